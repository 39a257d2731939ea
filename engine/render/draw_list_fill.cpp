// Filled outlines for DrawList. Small shapes are fans or ear-clipped; large ones are cut into
// vertical slabs, each an upright middle plus thin caps, the middles merged into wide rectangles,
// because a software rasteriser pays for every triangle's bounding box (long slivers cost more
// than the shape itself) and for every row of every rectangle.
#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/feather.h"
#include "engine/render/tessellation.h"

namespace engine {
namespace {

using feather::LeftNormal;
using feather::MiterOffset;
// Shapes whose bounding box is smaller than this are fanned or ear-clipped: fewer vertices.
constexpr float SLAB_MIN_AREA_PX = 48.0f * 48.0f;
// Keeps caps and rim pieces short so their bounding boxes stay small.
constexpr float SLAB_MAX_WIDTH_PX = 64.0f;

}  // namespace

void DrawList::FillOutline(bool convex, float featherPx) {
    const float halfFeather = featherPx * 0.5f;
    SimplifyOutline(scratchScreen, scratchRing);
    const size_t n = scratchRing.size();
    if (n < 3) return;
    double twiceArea = 0;
    for (size_t k = 0; k < n; ++k) {
        const Vec2 p = scratchScreen[scratchRing[k]], q = scratchScreen[scratchRing[(k + 1) % n]];
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (std::fabs(twiceArea) < 1e-6) return;
    if (twiceArea < 0) std::reverse(scratchRing.begin(), scratchRing.end());

    scratchMiter.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Vec2 a = scratchScreen[scratchRing[(k + n - 1) % n]], p = scratchScreen[scratchRing[k]],
                   c = scratchScreen[scratchRing[(k + 1) % n]];
        scratchMiter[k] = MiterOffset(LeftNormal(a, p), LeftNormal(p, c));
    }

    BeginTriangles();
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto count = static_cast<uint32_t>(n);
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    bool uniform = true;
    for (size_t k = 0; k < n; ++k) {
        const Vec2 p = scratchScreen[scratchRing[k]] - scratchMiter[k] * halfFeather;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        uniform = uniform && scratchColors[scratchRing[k]] == scratchColors[scratchRing[0]];
        AddVertex(p, scratchColors[scratchRing[k]]);
    }
    for (size_t k = 0; k < n; ++k)
        AddVertex(scratchScreen[scratchRing[k]] + scratchMiter[k] * halfFeather, scratchColors[scratchRing[k]].WithAlpha(0));

    if ((hi.x - lo.x) * (hi.y - lo.y) > SLAB_MIN_AREA_PX) {
        FillSlabs(base, count);  // core and rim
        EndTriangles();
        return;
    }
    if (convex && uniform) {
        // A fan around the centre keeps every triangle's box small (a fan from a corner does not).
        Vec2 centre;
        for (uint32_t k = 0; k < count; ++k) centre += vertices[base + k].position;
        const uint32_t c = AddVertex(centre / static_cast<float>(count), scratchColors[scratchRing[0]]);
        for (uint32_t k = 0; k < count; ++k) AddTriangle(c, base + k, base + (k + 1) % count);
    } else if (convex) {
        for (uint32_t k = 1; k + 1 < count; ++k) AddTriangle(base, base + k, base + k + 1);
    } else {
        scratchTriangles.clear();
        TriangulateRing(scratchScreen, scratchRing, scratchTriangles);
        for (size_t t = 0; t + 2 < scratchTriangles.size(); t += 3)
            AddTriangle(base + scratchTriangles[t], base + scratchTriangles[t + 1], base + scratchTriangles[t + 2]);
    }
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t j = (k + 1) % count;
        AddTriangle(base + k, base + j, base + count + j);
        AddTriangle(base + k, base + count + j, base + count + k);
    }
    EndTriangles();
}

// The outline's solid vertices are base .. base+count-1 and its rim vertices follow them. Every
// edge is split where it crosses a slab boundary; the split vertices (solid, rim pairs) are shared
// by the slab caps and the rim, so no slanted edge has a T-junction that could open a crack once
// the rasteriser snaps corners to pixels (T-junctions on upright lines are harmless).
void DrawList::FillSlabs(uint32_t base, uint32_t count) {
    auto& xs = scratchSlabX;
    xs.clear();
    for (uint32_t k = 0; k < count; ++k) xs.push_back(vertices[base + k].position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (size_t j = 0; j + 1 < xs.size(); ++j) {
        const float gap = xs[j + 1] - xs[j];
        if (gap <= SLAB_MAX_WIDTH_PX) continue;
        const int pieces = static_cast<int>(std::ceil(gap / SLAB_MAX_WIDTH_PX));
        const float from = xs[j];
        for (int i = 1; i < pieces; ++i)
            xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(++j), from + gap * static_cast<float>(i) / static_cast<float>(pieces));
    }
    auto slabOf = [&](float x) { return static_cast<uint32_t>(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin()); };

    scratchEdges.resize(count);
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t k1 = (k + 1) % count;
        const DrawVertex a = vertices[base + k], b = vertices[base + k1];
        const DrawVertex ra = vertices[base + count + k], rb = vertices[base + count + k1];
        SlabEdge& e = scratchEdges[k];
        e = {slabOf(a.position.x), slabOf(b.position.x), static_cast<uint32_t>(vertices.size())};
        const int step = e.slabTo > e.slabFrom ? 1 : -1;
        for (auto j = static_cast<int>(e.slabFrom) + step; e.slabFrom != e.slabTo && j != static_cast<int>(e.slabTo); j += step) {
            const float x = xs[static_cast<size_t>(j)];
            const float t = (x - a.position.x) / (b.position.x - a.position.x);
            const Color c = Color::Lerp(a.color, b.color, t);
            AddVertex({x, a.position.y + (b.position.y - a.position.y) * t}, c);
            AddVertex(ra.position + (rb.position - ra.position) * t, c.WithAlpha(0));
        }
    }

    // Sweep the slabs left to right keeping the edges that span the current one.
    scratchOrder.resize(count);
    for (uint32_t k = 0; k < count; ++k) scratchOrder[k] = k;
    auto firstSlab = [&](uint32_t k) { return std::min(scratchEdges[k].slabFrom, scratchEdges[k].slabTo); };
    auto lastSlab = [&](uint32_t k) { return std::max(scratchEdges[k].slabFrom, scratchEdges[k].slabTo); };
    std::sort(scratchOrder.begin(), scratchOrder.end(), [&](uint32_t p, uint32_t q) { return firstSlab(p) < firstSlab(q); });
    scratchActive.clear();
    size_t nextEdge = 0;
    scratchColumns.clear();
    for (size_t j = 0; j + 1 < xs.size(); ++j) {
        while (nextEdge < count && firstSlab(scratchOrder[nextEdge]) <= j) scratchActive.push_back(scratchOrder[nextEdge++]);
        std::erase_if(scratchActive, [&](uint32_t k) { return lastSlab(k) < j + 1; });
        scratchCrossing.clear();
        for (uint32_t k : scratchActive) {
            const float midY = 0.5f * (vertices[SlabVertex(k, j, base, count)].position.y +
                                       vertices[SlabVertex(k, j + 1, base, count)].position.y);
            scratchCrossing.push_back({midY, k});
        }
        std::sort(scratchCrossing.begin(), scratchCrossing.end());
        // Inside lies between the first and second crossing edge, the third and fourth, ...
        for (size_t i = 0; i + 1 < scratchCrossing.size(); i += 2)
            FillSlabTrapezoid(scratchCrossing[i].second, scratchCrossing[i + 1].second, j, base, count);
    }
    FillColumns();

    for (uint32_t k = 0; k < count; ++k) {
        const SlabEdge& e = scratchEdges[k];
        const uint32_t k1 = (k + 1) % count;
        auto rimOf = [&](uint32_t solid) {
            return solid == base + k ? base + count + k : (solid == base + k1 ? base + count + k1 : solid + 1);
        };
        uint32_t prev = base + k;
        // A level edge's split points all lie exactly on it, so one rim quad meets them cleanly.
        const bool level = vertices[base + k].position.y == vertices[base + k1].position.y;
        const int step = e.slabTo >= e.slabFrom ? 1 : -1;
        for (auto j = static_cast<int>(e.slabFrom) + step;; j += step) {
            const uint32_t next = e.slabFrom == e.slabTo || level ? base + k1 : SlabVertex(k, static_cast<size_t>(j), base, count);
            AddTriangle(prev, next, rimOf(next));
            AddTriangle(prev, rimOf(next), rimOf(prev));
            prev = next;
            if (next == base + k1) break;
        }
    }
}

uint32_t DrawList::SlabVertex(uint32_t edge, size_t slab, uint32_t base, uint32_t count) const {
    const SlabEdge& e = scratchEdges[edge];
    if (slab == e.slabFrom) return base + edge;
    if (slab == e.slabTo) return base + (edge + 1) % count;
    const size_t along = e.slabTo > e.slabFrom ? slab - e.slabFrom : e.slabFrom - slab;
    return e.firstSplit + 2 * static_cast<uint32_t>(along - 1);
}

void DrawList::FillSlabTrapezoid(uint32_t topEdge, uint32_t bottomEdge, size_t slab, uint32_t base, uint32_t count) {
    const uint32_t tl = SlabVertex(topEdge, slab, base, count), tr = SlabVertex(topEdge, slab + 1, base, count);
    const uint32_t bl = SlabVertex(bottomEdge, slab, base, count), br = SlabVertex(bottomEdge, slab + 1, base, count);
    const Color c = vertices[tl].color;
    const float ytl = vertices[tl].position.y, ytr = vertices[tr].position.y;
    const float ybl = vertices[bl].position.y, ybr = vertices[br].position.y;
    const float top = std::max(ytl, ytr), bottom = std::min(ybl, ybr);
    const bool uniform = vertices[tr].color == c && vertices[bl].color == c && vertices[br].color == c;
    if (!uniform || !(top < bottom)) {
        AddTriangle(tl, tr, br);
        AddTriangle(tl, br, bl);
        return;
    }
    // The upright middle goes to FillColumns; the slanted ends become caps against it.
    const float x0 = scratchSlabX[slab], x1 = scratchSlabX[slab + 1];
    if (ytl < top) AddTriangle(tl, tr, AddVertex({x0, top}, c));
    if (ytr < top) AddTriangle(tl, tr, AddVertex({x1, top}, c));
    if (ybl > bottom) AddTriangle(AddVertex({x0, bottom}, c), br, bl);
    if (ybr > bottom) AddTriangle(bl, AddVertex({x1, bottom}, c), br);
    scratchColumns.push_back({x0, x1, top, bottom, c});
}

// Covers the upright middles of neighbouring slabs with as few, as wide rectangles as it can:
// a software renderer pays for every row of every rectangle, and slabs are narrow.
void DrawList::FillColumns() {
    auto& columns = scratchColumns;
    size_t start = 0;
    while (start < columns.size()) {
        // A run: columns side by side, one colour, overlapping in height (the same region).
        size_t end = start + 1;
        while (end < columns.size() && columns[end].x0 == columns[end - 1].x1 && columns[end].color == columns[start].color &&
               columns[end].top < columns[end - 1].bottom && columns[end].bottom > columns[end - 1].top)
            ++end;
        CoverColumns(start, end);
        start = end;
    }
}

void DrawList::CoverColumns(size_t from, size_t to) {
    const auto& columns = scratchColumns;
    // Split where a column has nothing left to cover.
    while (from < to) {
        while (from < to && !(columns[from].top < columns[from].bottom)) ++from;
        size_t end = from;
        while (end < to && columns[end].top < columns[end].bottom) ++end;
        if (from == end) return;
        float top = -INFINITY, bottom = INFINITY;
        for (size_t i = from; i < end; ++i) {
            top = std::max(top, columns[i].top);
            bottom = std::min(bottom, columns[i].bottom);
        }
        const Color c = columns[from].color;
        const float x0 = columns[from].x0, x1 = columns[end - 1].x1;
        if (top < bottom) {
            const uint32_t a = AddVertex({x0, top}, c), b = AddVertex({x1, top}, c);
            const uint32_t r = AddVertex({x1, bottom}, c), d = AddVertex({x0, bottom}, c);
            AddTriangle(a, b, r);
            AddTriangle(a, r, d);
            // What is left of each column above and below the shared band.
            const size_t mark = scratchColumns.size();
            for (size_t i = from; i < end; ++i) scratchColumns.push_back({columns[i].x0, columns[i].x1, columns[i].top, top, c});
            for (size_t i = from; i < end; ++i) scratchColumns.push_back({columns[i].x0, columns[i].x1, bottom, columns[i].bottom, c});
            const size_t n = end - from;
            CoverColumns(mark, mark + n);
            CoverColumns(mark + n, mark + 2 * n);
            scratchColumns.resize(mark);
        } else {
            // No band common to all: give the shortest column its own rectangle and split there.
            size_t shortest = from;
            for (size_t i = from; i < end; ++i)
                if (columns[i].bottom - columns[i].top < columns[shortest].bottom - columns[shortest].top) shortest = i;
            const size_t mark = scratchColumns.size();
            scratchColumns.push_back(columns[shortest]);
            CoverColumns(mark, mark + 1);
            scratchColumns.resize(mark);
            CoverColumns(from, shortest);
            CoverColumns(shortest + 1, end);
        }
        from = end;
    }
}

}  // namespace engine
