/*
 * Records a drawing once into a list of its own, then hands out that same list as a layer while
 * the inputs digest, scale, turn, opacity and sub-pixel position stay equal. Draw compares these
 * with the last recording, and on a difference records again and raises the revision.
 * DrawAtWholePixel rounds the position first and then goes through Draw. Callers build the inputs
 * by chaining Digest calls, starting from 0.
 */
#include "engine/render/cached_layer.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
std::atomic<uint64_t> nextLayerId{1};
}

CachedLayer::CachedLayer() : content(std::make_shared<DrawList>()), id(NewId()) {}

uint64_t CachedLayer::NewId() { return nextLayerId++; }

uint64_t CachedLayer::Digest(uint64_t digest, uint64_t value) {
    // FNV-1a over the value's bytes.
    if (digest == 0) digest = 1469598103934665603ull;
    // Low byte first by shifting, so the digest does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
        digest ^= (value >> (8 * i)) & 0xFF;
        digest *= 1099511628211ull;
    }
    return digest;
}

uint64_t CachedLayer::Digest(uint64_t digest, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Digest(digest, static_cast<uint64_t>(bits));
}

uint64_t CachedLayer::Digest(uint64_t digest, Color value) {
    return Digest(Digest(Digest(Digest(digest, value.r), value.g), value.b), value.a);
}

void CachedLayer::Draw(DrawList& list, uint64_t newInputs, const std::function<void(DrawList&)>& record) {
    const Affine2D& m = list.Transform();
    // The whole-pixel part of the translation is where the pixels are copied to; the rest is
    // drawn into them, so the layer lands exactly where the live drawing would.
    const float wholeX = std::floor(m.tx), wholeY = std::floor(m.ty);
    const float partX = m.tx - wholeX, partY = m.ty - wholeY;
    const bool same = valid && newInputs == inputs && m.a == a && m.b == b && m.c == c && m.d == d && partX == fractionX &&
                      partY == fractionY && list.Opacity() == opacity;
    if (!same) {
        if (content.use_count() > 1) content = std::make_shared<DrawList>();  // a frame still holds the old one
        content->Clear();
        // The recording keeps the scale and turn but only the fraction of the translation: at x =
        // 12.25 it is drawn at 0.25 and placed at 12.
        content->SetTransform({m.a, m.b, m.c, m.d, partX, partY});
        if (list.Opacity() != 1) content->PushOpacity(list.Opacity());
        record(*content);
        if (list.Opacity() != 1) content->PopOpacity();
        content->SetTransform(Affine2D::Identity());
        inputs = newInputs;
        a = m.a, b = m.b, c = m.c, d = m.d, opacity = list.Opacity();
        fractionX = partX, fractionY = partY;
        valid = true;
        ++revision;
    }
    list.DrawLayer({content, id, revision, {wholeX, wholeY}});
}

void CachedLayer::DrawAtWholePixel(DrawList& list, Vec2 origin, uint64_t newInputs,
                                   const std::function<void(DrawList&)>& record) {
    const Affine2D kept = list.Transform();
    const Vec2 at = kept.TransformPoint(origin);
    // Rounding leaves a fraction of 0, so Draw finds the recording still valid while the picture
    // drifts: 10.4 goes to 10, 10.6 to 11.
    list.SetTransform({kept.a, kept.b, kept.c, kept.d, std::floor(at.x + 0.5f), std::floor(at.y + 0.5f)});
    Draw(list, newInputs, record);
    list.SetTransform(kept);
}

}  // namespace engine
