// The resting map's kept pictures (its land, path and nodes) hold still, and what moves on it
// (the clouds, the marker's bobbing pin) moves as kept pictures a whole pixel at a time, never
// recorded again.
#include <map>

#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "tests/game/level_select/map_fixture.h"

namespace game::testing {
namespace {

TEST_F(MapSceneTest, WhatMovesOnTheRestingMapIsCopiedNotRecordedAgain) {
    Open();
    RunSeconds(0.5f);  // the page has settled
    engine::RenderSystem render(engine, nullptr);
    engine::DrawList list;
    std::map<uint64_t, engine::LayerItem> first, last;
    for (int frame = 0; frame < 90; ++frame) {
        Run(1);
        render.RecordFrame(list, nullptr);
        for (const engine::LayerItem& layer : list.Layers()) {
            if (auto seen = last.find(layer.id); seen != last.end()) EXPECT_EQ(layer.revision, seen->second.revision) << frame;
            first.emplace(layer.id, layer);
            last[layer.id] = layer;
        }
    }
    int moved = 0;
    for (const auto& [id, layer] : last) moved += layer.offset.x != first.at(id).offset.x || layer.offset.y != first.at(id).offset.y;
    EXPECT_GE(moved, 3);  // the pin and at least two clouds of chapter 1's sky
}

}  // namespace
}  // namespace game::testing
