// The golfer's ten looks: colours, head wear and hair for "char1" ... "char10".
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/skeleton/golfer_parts.h"

namespace engine::golfer {

namespace {

using S = SkeletonShape;

// The top of a dome: an arc over the head closed along its base.
S Dome(Vec2 center, Vec2 radii, const char* role, float shade = 0) {
    // Gives 25 points from the right end over the top to the left, 7.5 degrees apart. `center` is
    // the middle of the flat base, not of the whole shape.
    return S::Polygon(ArcPoints(center, radii, 0, 180, 24), role, shade);
}

}  // namespace

// Offsets are from the head centre in the standing pose, with +x the way the face looks. Later
// shapes in a list cover earlier ones, and only the roles "cap" and "capAccent" are used, so a
// skin can recolour any style.
SkeletonAttachment MakeCap(const SkeletonData& d, CapStyle style) {
    const Vec2 h = HEAD_CENTER;
    switch (style) {
        // The dome's top is 0.06 + 0.215 = 0.275 above the head centre, so it clears the head
        // radius of 0.245. The button at 0.272 sits right on it.
        case CapStyle::Baseball:
            return InBoneSpace(d, HEAD,
                               {Dome(h + Vec2{-0.005f, 0.06f}, {0.262f, 0.215f}, "cap"),
                                S::Ellipse(h + Vec2{0.28f, 0.058f}, {0.165f, 0.036f}, "cap", -6, -0.2f),
                                S::Circle(h + Vec2{0.11f, 0.16f}, 0.045f, "capAccent"),
                                S::Circle(h + Vec2{-0.005f, 0.272f}, 0.028f, "cap", -0.12f)});
        // The same dome as the baseball cap with the peak moved to -x, behind the head.
        case CapStyle::Backwards:
            return InBoneSpace(d, HEAD,
                               {Dome(h + Vec2{-0.005f, 0.06f}, {0.262f, 0.215f}, "cap"),
                                S::Ellipse(h + Vec2{-0.27f, 0.05f}, {0.13f, 0.034f}, "cap", 8, -0.2f),
                                S::RoundedRect(h + Vec2{0.13f, 0.085f}, {0.09f, 0.04f}, 0.02f, "capAccent"),
                                S::Circle(h + Vec2{-0.005f, 0.272f}, 0.028f, "cap", -0.12f)});
        // The band is centred at 0.065 and comes after the dome, so it hides the dome's flat base
        // at 0.05.
        case CapStyle::Beanie:
            return InBoneSpace(d, HEAD,
                               {Dome(h + Vec2{0, 0.05f}, {0.262f, 0.25f}, "cap"),
                                S::Ellipse(h + Vec2{0.06f, 0.17f}, {0.09f, 0.06f}, "cap", 20, 0.12f),
                                S::RoundedRect(h + Vec2{0, 0.065f}, {0.54f, 0.085f}, 0.04f, "capAccent"),
                                S::Circle(h + Vec2{-0.01f, 0.315f}, 0.06f, "capAccent")});
        // Has no dome, so the crown stays open.
        case CapStyle::Visor:
            return InBoneSpace(d, HEAD,
                               {S::RoundedRect(h + Vec2{0, 0.085f}, {0.5f, 0.065f}, 0.03f, "cap"),
                                S::Ellipse(h + Vec2{0.28f, 0.07f}, {0.165f, 0.036f}, "cap", -6, -0.2f),
                                S::RoundedRect(h + Vec2{0.1f, 0.085f}, {0.08f, 0.03f}, 0.015f, "capAccent")});
        // The brim comes first so that dome and band cover its upper edge. The dome's base at 0.09
        // lies below the brim's top at 0.11, which leaves no gap between them.
        case CapStyle::Bucket:
            return InBoneSpace(d, HEAD,
                               {S::Polygon({h + Vec2{-0.35f, 0.0f}, h + Vec2{0.37f, 0.0f}, h + Vec2{0.25f, 0.11f},
                                            h + Vec2{-0.23f, 0.11f}},
                                           "cap", -0.12f),
                                Dome(h + Vec2{0.01f, 0.09f}, {0.235f, 0.19f}, "cap"),
                                S::RoundedRect(h + Vec2{0.01f, 0.115f}, {0.47f, 0.05f}, 0.02f, "capAccent")});
        case CapStyle::Flat:
            return InBoneSpace(d, HEAD,
                               {Dome(h + Vec2{0.02f, 0.065f}, {0.27f, 0.18f}, "cap"),
                                S::Ellipse(h + Vec2{0.13f, 0.16f}, {0.2f, 0.085f}, "cap", -8, 0.08f),
                                S::Ellipse(h + Vec2{0.27f, 0.07f}, {0.11f, 0.03f}, "cap", -4, -0.22f)});
    }
    // Reached only by a value outside the enum, which yields an empty attachment.
    return {};
}

// The hair slot is painted before the face, so only what reaches past the head is seen. The shapes
// are therefore shifted towards -x, the back of the head.
SkeletonAttachment MakeHair(const SkeletonData& d, HairStyle style) {
    const Vec2 h = HEAD_CENTER;
    const S back = S::Ellipse(h + Vec2{-0.07f, 0.04f}, {0.23f, 0.215f}, "hair");
    switch (style) {
        case HairStyle::Short:
            return InBoneSpace(d, HEAD, {back});
        case HairStyle::Curly: {
            std::vector<S> curls{back};
            for (int i = 0; i < 7; ++i) {
                // Seven curls at 95, 121 and so on up to 251 degrees: from just behind the top,
                // down the back of the head, to below it.
                const float a = (95.0f + 26.0f * static_cast<float>(i)) * DEG2RAD;
                curls.push_back(S::Circle(h + Vec2{-0.04f + 0.215f * std::cos(a), 0.03f + 0.215f * std::sin(a)}, 0.08f, "hair"));
            }
            return InBoneSpace(d, HEAD, std::move(curls));
        }
        case HairStyle::Ponytail:
            // The tail is listed before the back hair so that its root is covered; the hair tie
            // comes last and takes the cap's accent colour.
            return InBoneSpace(d, HEAD,
                               {S::Capsule(h + Vec2{-0.22f, 0.07f}, h + Vec2{-0.36f, -0.17f}, 0.065f, "hair"), back,
                                S::Circle(h + Vec2{-0.245f, 0.05f}, 0.038f, "capAccent")});
        case HairStyle::Long:
            return InBoneSpace(d, HEAD,
                               {back, S::RoundedRect(h + Vec2{-0.14f, -0.12f}, {0.25f, 0.38f}, 0.12f, "hair")});
    }
    return {};
}

namespace {

// Filled by position in the table below, so reordering fields silently swaps colours of the same
// type. Fields with defaults stay at the end; a row that sets `shoes` must also spell out
// `collar`.
struct Look {
    uint32_t shirt, trousers, cap, capAccent, skin, hair;
    CapStyle capStyle;
    HairStyle hairStyle;
    uint32_t collar = 0xFFFFFF, shoes = 0xFFFFFF;
    bool moustache = false;
};

// The row's position is the skin's number: the first is "char1". Inserting a row in the middle
// renumbers those after it.
constexpr Look LOOKS[] = {
    {0xE8504A, 0x2F3E5C, 0xFFFFFF, 0xE8504A, 0xF5C9A0, 0x5A3A22, CapStyle::Baseball, HairStyle::Short},
    {0x3A8DF0, 0xD9C8A0, 0x1F3F73, 0xFFFFFF, 0xE0A878, 0x2B2B2B, CapStyle::Baseball, HairStyle::Short},
    {0x4CC35A, 0xF4F4F4, 0xFFC83D, 0x2E8B3A, 0x8D5A3B, 0x1E1E1E, CapStyle::Backwards, HairStyle::Curly, 0xFFFFFF,
     0x2B2B33},
    {0xFFC83D, 0x6B4F3A, 0xFFFFFF, 0xE8504A, 0xF2D3B8, 0xE8B04A, CapStyle::Visor, HairStyle::Ponytail},
    {0x9B59D0, 0x3A3A44, 0x26A69A, 0xFFFFFF, 0xC68A5E, 0x3B2618, CapStyle::Beanie, HairStyle::Short},
    {0xFF8FB1, 0x6C7A89, 0xFFFFFF, 0xFF5C8A, 0xF7D6BC, 0xC8502A, CapStyle::Baseball, HairStyle::Ponytail},
    {0xF5F5F5, 0x5DA9E9, 0x2E7D32, 0x2E7D32, 0x6B4228, 0xDADADA, CapStyle::Flat, HairStyle::Short, 0x1F3F73,
     0x8A5A3B, true},
    {0xFF7A1A, 0x1E2A33, 0xE0D2B0, 0xFF7A1A, 0xE8B48A, 0xD2691E, CapStyle::Bucket, HairStyle::Curly, 0xFFFFFF,
     0x8A5A3B},
    {0x1ABC9C, 0xF6F1E7, 0x1E1E28, 0x1ABC9C, 0xA86F4A, 0x6D4C41, CapStyle::Baseball, HairStyle::Long},
    {0x262630, 0xFFFFFF, 0xFFC83D, 0x262630, 0xF0C8A8, 0xF0E6C8, CapStyle::Backwards, HairStyle::Short, 0xFFC83D,
     0x262630},
};

}  // namespace

// Needs the head bone in place, because caps, hair and the moustache are converted to its space
// here.
void AddSkins(SkeletonData& d) {
    // Must agree with GOLFER_SKIN_COUNT in golfer_skeleton.h; this file does not include that
    // header, so change both together.
    static_assert(std::size(LOOKS) == 10);
    for (size_t i = 0; i < std::size(LOOKS); ++i) {
        const Look& look = LOOKS[i];
        SkinData& skin = d.AddSkin("char" + std::to_string(i + 1));
        skin.SetColor("shirt", Color::Hex(look.shirt))
            .SetColor("trousers", Color::Hex(look.trousers))
            .SetColor("cap", Color::Hex(look.cap))
            .SetColor("capAccent", Color::Hex(look.capAccent))
            .SetColor("skin", Color::Hex(look.skin))
            .SetColor("hair", Color::Hex(look.hair))
            .SetColor("collar", Color::Hex(look.collar))
            .SetColor("shoes", Color::Hex(look.shoes));
        // The body already wears the baseball cap and short hair, so only other styles need an
        // attachment: "char1" and "char2" set colours alone, "char9" also sets hair. If AddSlots
        // gets other defaults, these two conditions must change with it.
        if (look.capStyle != CapStyle::Baseball) skin.SetAttachment("cap", MakeCap(d, look.capStyle));
        if (look.hairStyle != HairStyle::Short) skin.SetAttachment("hair", MakeHair(d, look.hairStyle));
        // Fills the slot the body leaves empty. The "hair" role makes it follow the skin's hair
        // colour, and at about -0.06 it sits just above the mouth at -0.085.
        if (look.moustache) {
            const Vec2 h = HEAD_CENTER;
            skin.SetAttachment("moustache",
                               InBoneSpace(d, HEAD,
                                           {SkeletonShape::Ellipse(h + Vec2{0.2f, -0.062f}, {0.065f, 0.024f}, "hair", -8),
                                            SkeletonShape::Ellipse(h + Vec2{0.14f, -0.06f}, {0.05f, 0.022f}, "hair", 12)}));
        }
    }
}

}  // namespace engine::golfer
