/*
 * Draws an image element as a rectangle, rounded rectangle, circle or custom picture. DrawGraphic
 * lays down the shadow, then the fill, whole or cut by fillAmount, then the border; a custom
 * picture replaces all three. Outlines are built in canvas units, but their point counts follow
 * the size on screen, so curves stay smooth when scaled. StillDigest sums up the same settings
 * that drawing reads, which decides whether the canvas may reuse a kept picture.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/cached_layer.h"
#include "engine/render/tessellation.h"

namespace engine {
namespace {

// Limits the radius to half the shorter side so that opposite corners cannot overlap: on a 100 by
// 40 rect a radius of 30 becomes 20.
float ClampRadius(const Rect& r, float radius) {
    return Clamp(radius, 0.0f, std::min(std::fabs(r.width), std::fabs(r.height)) * 0.5f);
}

// Clockwise on screen from the top-left corner's arc.
void RoundedRectPoints(const Rect& r, float radius, int perCorner, std::vector<Vec2>& out) {
    out.clear();
    if (radius <= 0 || perCorner < 1) {
        out.insert(out.end(), {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}});
        return;
    }
    const Vec2 centres[4] = {{r.x + radius, r.y + radius}, {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius}, {r.x + radius, r.y + r.height - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, 180 degrees points left and 270 points up, so the first corner's arc runs
        // from the left edge to the top edge and each following corner starts a quarter turn on.
        // Both ends of an arc are included: 4 segments per corner give 20 points.
        const float start = 180.0f + 90.0f * static_cast<float>(corner);
        for (int s = 0; s <= perCorner; ++s) {
            const float a = (start + 90.0f * static_cast<float>(s) / static_cast<float>(perCorner)) * DEG2RAD;
            out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

// Measured in screen pixels. Below half a pixel the rounding cannot be seen, and 0 makes
// RoundedRectPoints return the four plain corners.
int SegmentsPerCorner(const DrawList& list, float radius) {
    const float px = radius * list.Transform().UniformScale();
    return px < 0.5f ? 0 : std::max(2, CircleSegmentCount(px) / 4);
}

// Point where a ray from the rect's centre at `degrees` (0 = +x, clockwise on screen) leaves it;
// on the inscribed ellipse for circles.
Vec2 EdgePoint(const Rect& r, float degrees, bool ellipse) {
    const Vec2 c = r.Center(), half = r.Size() * 0.5f;
    const Vec2 d{std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)};
    // Here the angle is the ellipse's parameter, not the direction seen from the centre: with half
    // sizes 50 and 20, 45 degrees gives about (35.4, 14.1).
    if (ellipse) return c + Vec2{d.x * half.x, d.y * half.y};
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. With half sizes 50 and 20 at 45 degrees they are about 70.7 and 28.3, giving (20,
    // 20) from the centre. Infinity stands in when the ray runs parallel to a side.
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : INFINITY;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : INFINITY;
    return c + d * std::min(tx, ty);
}

}  // namespace

// Passing still as true promises that the callback draws the same picture each time. State it
// captures is not seen by the digest, so a changed picture needs a new SetCustom call, which gives
// a new revision.
void Image::SetCustom(CustomDraw draw, bool still) {
    customDraw = std::move(draw);
    customStill = still;
    static uint64_t pictures = 0;  // one thread draws; a number never given twice names this picture
    customRevision = ++pictures;
    SetShape(ImageShape::Custom);
}

// A new field that alters the picture must be folded in here, or the kept picture would stay on
// screen after the field changes. On false the digest is left unwritten.
bool Image::StillDigest(const Rect& local, uint64_t& digest) const {
    if (shape == ImageShape::Custom && !customStill) return false;
    // A soft shadow's stacked translucent layers round differently once composed into a
    // picture before they land (5/255 in its rim): panels with one are drawn afresh.
    if (shadow.a > 0 && shadowSoftness > 0) return false;
    using D = CachedLayer;
    uint64_t h = D::Digest(0, static_cast<uint64_t>(shape));
    h = D::Digest(h, customRevision);
    for (float v : {local.x, local.y, local.width, local.height, cornerRadius, fillAmount, shadowOffset.x, shadowOffset.y,
                    shadowSoftness, borderWidth})
        h = D::Digest(h, v);
    // Doubling leaves the lowest bit free for the gradient flag, so each pair of method and flag
    // has its own number.
    h = D::Digest(h, static_cast<uint64_t>(fillMethod) * 2 + (hasGradient ? 1 : 0));
    for (engine::Color c : {color, tint, gradientBottom, shadow, border}) h = D::Digest(h, c);
    digest = h;
    return true;
}

void Image::SetShadow(engine::Color shadowColor, Vec2 offset, float softness) {
    shadow = shadowColor;
    shadowOffset = offset;
    // The comparison also turns NaN into 0, which means a hard-edged shadow.
    shadowSoftness = softness > 0 ? softness : 0;
}

void Image::FillShape(DrawList& list, const Rect& r, float radius, engine::Color top, engine::Color bottom) const {
    // Also refuses NaN sizes, and the empty rect of a fill that has shrunk to nothing.
    if (!(r.width > 0) || !(r.height > 0)) return;
    if (shape == ImageShape::Circle) {
        if (top == bottom) {
            list.FillEllipse(r.Center(), r.Size() * 0.5f, top);
            return;
        }
        const int n = CircleSegmentCount(std::max(r.width, r.height) * 0.5f * list.Transform().UniformScale());
        std::vector<Vec2> points;
        for (int i = 0; i < n; ++i) points.push_back(EdgePoint(r, 360.0f * static_cast<float>(i) / static_cast<float>(n), true));
        // The gradient spans the rect that was passed in, so a partly filled vertical bar shows
        // the whole gradient squeezed into its filled part.
        list.FillPolygonGradient(points, {r.y, top, r.y + r.height, bottom});
        return;
    }
    // Clamped against the filled rect, not the whole element: a bar 200 by 20 with radius 10,
    // filled to 0.05, is 10 wide and gets radius 5.
    radius = shape == ImageShape::RoundedRect ? ClampRadius(r, radius) : 0;
    if (top == bottom) {
        if (radius > 0) list.FillRoundedRect(r, radius, top);
        else list.FillRect(r, top);
        return;
    }
    if (radius <= 0) {
        list.FillRectGradient(r, top, bottom);
        return;
    }
    std::vector<Vec2> points;
    RoundedRectPoints(r, radius, SegmentsPerCorner(list, radius), points);
    list.FillPolygonGradient(points, {r.y, top, r.y + r.height, bottom});
}

// Draws a wedge from the centre, starting at the top and running clockwise, in one flat colour. A
// quarter fill takes 16 steps over 90 degrees; tiny fills still get 2.
void Image::FillRadial(DrawList& list, const Rect& r, engine::Color c) const {
    const bool ellipse = shape == ImageShape::Circle;
    const float start = -90.0f, sweep = 360.0f * fillAmount;
    std::vector<float> angles;
    const int samples = std::max(2, static_cast<int>(std::ceil(64 * fillAmount)));
    for (int i = 0; i <= samples; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(samples));
    if (!ellipse) {
        // The rect's corners must be outline points or the wipe would cut them off.
        const float cx = std::atan2(r.height, r.width) * RAD2DEG;
        // For a square the corners lie at 45 degrees to the axes: a half fill sweeps from -90 to
        // 90 and so picks up -45 and 45, the two right-hand corners. The sort below puts them back
        // in outline order.
        for (float corner : {-cx, cx, 180.0f - cx, 180.0f + cx, 360.0f - cx})
            if (corner > start && corner < start + sweep) angles.push_back(corner);
        std::sort(angles.begin(), angles.end());
    }
    std::vector<Vec2> points{r.Center()};
    for (float a : angles) points.push_back(EdgePoint(r, a, ellipse));
    list.FillPolygon(points, c);
}

// Multiplies in the graphic's own alpha so the shadow fades with it. The shadow follows the full
// shape, whatever fillAmount is.
void Image::DrawShadow(DrawList& list, const Rect& local, float alpha) const {
    const float a = shadow.a * alpha;
    if (a <= 0 || shape == ImageShape::Custom) return;
    const Rect base{local.x + shadowOffset.x, local.y + shadowOffset.y, local.width, local.height};
    const engine::Color c = shadow.WithAlpha(a);
    if (!(shadowSoftness > 0)) {
        if (shape == ImageShape::Circle) list.FillEllipse(base.Center(), base.Size() * 0.5f, c);
        else if (shape == ImageShape::RoundedRect) list.FillRoundedRect(base, ClampRadius(local, cornerRadius), c);
        else list.FillRect(base, c);
        return;
    }
    // One shape whose rim fades out across the softness, centred on the outline: smooth, and
    // cheaper than stacked translucent copies. Softer than the shape is small would turn the
    // solid middle inside out, and a corner rounder than half the softness keeps its arc.
    const float soft = std::min(shadowSoftness, std::min(base.width, base.height));
    std::vector<Vec2> points;
    if (shape == ImageShape::Circle) {
        const int n = CircleSegmentCount(std::max(base.width, base.height) * 0.5f * list.Transform().UniformScale());
        for (int i = 0; i < n; ++i) points.push_back(EdgePoint(base, 360.0f * static_cast<float>(i) / static_cast<float>(n), true));
    } else {
        // A rounded corner of 4 with a softness of 20 becomes 10; a plain rectangle keeps its
        // square outline.
        const float radius = shape == ImageShape::RoundedRect ? std::max(ClampRadius(local, cornerRadius), soft * 0.5f) : 0;
        RoundedRectPoints(base, ClampRadius(base, radius), SegmentsPerCorner(list, radius), points);
    }
    list.FillConvexPolygonSoft(points, soft, c);
}

void Image::DrawGraphic(DrawList& list, const Rect& local, const UiDrawContext& context) {
    const engine::Color c = DrawColor();
    // The alpha it shows with, its group's fade included.
    const float shown = c.a * list.Opacity();
    // True just while the shown alpha differs from the last draw, so the marking ends once a fade
    // settles.
    if (startsOverlayWhileFading && shown > 0 && shown != lastDrawnAlpha) list.MarkOverlay();
    lastDrawnAlpha = shown;
    if (shape == ImageShape::Custom) {
        if (!customDraw || c.a <= 0) return;
        // The callback receives the alpha as list opacity, while colour and tint stay its own
        // affair. The pop restores the opacity the list came with.
        list.PushOpacity(c.a);
        customDraw(list, local);
        list.PopOpacity();
        return;
    }
    DrawShadow(list, local, c.a);
    // An empty fill keeps its shadow but ends here, before the border.
    if (fillAmount <= 0 && fillMethod != FillMethod::None) return;
    // The bottom colour takes the tint, so a pressed or disabled look covers both ends, and it
    // uses the shared alpha instead of its own. Without a gradient it equals the top, which sends
    // FillShape to its plain fills.
    const engine::Color bottom = hasGradient
        ? engine::Color{gradientBottom.r * tint.r, gradientBottom.g * tint.g, gradientBottom.b * tint.b, c.a}
        : c;
    switch (fillMethod) {
        case FillMethod::None: FillShape(list, local, cornerRadius, c, bottom); break;
        case FillMethod::Horizontal:
            FillShape(list, {local.x, local.y, local.width * fillAmount, local.height}, cornerRadius, c, bottom);
            break;
        case FillMethod::Vertical: {
            // Grows from the bottom: at a height of 80 and a fill of 0.25 the filled part is 20
            // high and starts 60 down.
            const float h = local.height * fillAmount;
            FillShape(list, {local.x, local.y + local.height - h, local.width, h}, cornerRadius, c, bottom);
            break;
        }
        case FillMethod::Radial:
            if (fillAmount >= 1) FillShape(list, local, cornerRadius, c, bottom);
            else FillRadial(list, local, c);
            break;
    }
    if (borderWidth > 0 && border.a > 0) {
        const engine::Color b = border.WithAlpha(border.a * c.a);
        // Moves the stroke's path in by half its width, so a centred stroke stays inside the
        // element. A 200 by 50 element with border 4 and radius 12 is stroked along 196 by 46 with
        // radius 10.
        const float inset = borderWidth * 0.5f;
        const Rect r{local.x + inset, local.y + inset, local.width - borderWidth, local.height - borderWidth};
        if (r.width <= 0 || r.height <= 0) return;
        if (shape == ImageShape::Circle) list.StrokeCircle(r.Center(), std::min(r.width, r.height) * 0.5f, borderWidth, b);
        else list.StrokeRoundedRect(r, shape == ImageShape::RoundedRect ? std::max(0.0f, ClampRadius(local, cornerRadius) - inset) : 0, borderWidth, b);
    }
}

// Circles test the ellipse inside the rect; other shapes, rounded corners included, use the base
// test. The point is scaled to a unit circle: in 100 by 50, (90, 25) becomes (0.8, 0) and hits,
// while (90, 45) becomes (0.8, 0.8) and misses.
bool Image::HitTest(Vec2 local, Vec2 size) const {
    if (shape != ImageShape::Circle) return Graphic::HitTest(local, size);
    if (!(size.x > 0) || !(size.y > 0)) return false;
    const Vec2 d{(local.x - size.x * 0.5f) / (size.x * 0.5f), (local.y - size.y * 0.5f) / (size.y * 0.5f)};
    return d.SqrLength() <= 1.0f;
}

}  // namespace engine
