// The selection scene on screens of every shape, from a tall phone held upright through 4:3 to
// 20:9: the buttons that belong to something in the world stay beside it, no two buttons of a
// screen overlap, and what must reach the screen's edges (a locked chapter's veil, the sky)
// does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/character_select_controller.h"
#include "game/characters/character_selection_controller.h"
#include "game/characters/items_scrolling_screen.h"
#include "game/core/game_constants.h"
#include "game/level_select/map_pictures.h"
#include "map_fixture.h"
#include "tests/engine/platform/offscreen_renderer.h"

namespace game::testing {
namespace {

using K = GameConstants;

struct Shape {
    int width, height;
};

std::string Name(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenShapesTest : public MapSceneTest {
protected:
    void Resize(Shape s) {
        engine.GetInput().SetScreenSize(s.width, s.height);
        Run(1);  // the camera and the interface settle on the new shape
    }

    engine::RectTransform& Element(const std::string& name) {
        engine::GameObject* o = engine.Scenes().ActiveScene()->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<engine::RectTransform>();
    }

    /// How far below `world` the element stands on screen, in interface units.
    float DropBelow(const std::string& element, engine::Vec3 world) {
        engine::RectTransform& rect = Element(element);
        return (rect.ScreenCenter().y - Device(world).y) / rect.GetCanvas()->Scale();
    }

    std::vector<engine::Button*> ShownButtons() {
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        std::vector<engine::Button*> out;
        for (engine::Component* c : all)
            if (auto* b = dynamic_cast<engine::Button*>(c); b && b->Object()->ActiveInHierarchy()) out.push_back(b);
        return out;
    }

};

const Shape SHAPES[] = {{1024, 768}, {1080, 1920}, {1080, 2340}, {2400, 1080}, {1600, 1000}, {800, 600}};
constexpr Shape REFERENCE{1920, 1080};

TEST_F(ScreenShapesTest, ButtonsStayBesideTheirObjectsOnEveryShape) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 15);
    Save(K::DATA_SELECTED_CHAPTER, 1);
    Open(false);
    struct Case {
        std::function<void()> open;
        std::function<engine::Vec3()> object;
        std::vector<std::string> elements;
    };
    const std::string home = "LevelSelectCanvas/HomeUI/", map = "LevelSelectCanvas/ChapterSelectionUI/",
                      golfers = "LevelSelectCanvas/CharacterScreen/";
    auto bigGolfer = [this] { return Map().bigPos->GetTransform().Position(); };
    // The golfer screen's panel as the carousel shows it for a locked golfer (3) or an unlocked one.
    auto centre = [](int golfer) { CharacterSelectController::Instance()->UpdateUI(golfer); };
    const Case cases[] = {
        {[] {}, [this] { return Showcase().GetSelectedObject()->GetTransform().Position(); },
         {home + "ShowcaseLeftButton", home + "ShowcaseRightButton", home + "PlayButton", home + "HomeCharactersButton"}},
        {[this] { Map().OpenChapterSelectionUI(true); }, [this] { return Current().GetTransform().Position(); },
         {map + "NextChapterButton", map + "PreviousChapterButton"}},
        {[this] { Map().OpenCharacterSelectionUI(true); }, bigGolfer, {golfers + "UnlockedArea"}},
        {[centre] { centre(3); }, bigGolfer, {golfers + "LockIcon", golfers + "LockedArea"}},
    };
    std::map<std::string, float> reference;
    for (const Case& c : cases) {
        c.open();
        Resize(REFERENCE);
        for (const std::string& e : c.elements) reference[e] = DropBelow(e, c.object());
        for (Shape s : SHAPES) {
            Resize(s);
            for (const std::string& e : c.elements)
                EXPECT_NEAR(DropBelow(e, c.object()), reference[e], 1.0f) << e << " on " << Name(s);
        }
    }

    // Shown after the shape changed, the panel stands in its place from its first frame.
    Resize({1080, 1920});
    centre(0);
    EXPECT_NEAR(DropBelow(golfers + "UnlockedArea", bigGolfer()), reference[golfers + "UnlockedArea"], 1.0f);
}

TEST_F(ScreenShapesTest, NoTwoButtonsOfAScreenOverlapAndAllAreOnScreen) {
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 15);
    Save(K::DATA_SELECTED_CHAPTER, 1);
    Open(false);
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"home", [] {}},
        {"map", [this] { Map().OpenChapterSelectionUI(true); }},
        {"golfers", [this] { Map().OpenCharacterSelectionUI(true); }},
    };
    std::vector<Shape> shapes(std::begin(SHAPES), std::end(SHAPES));
    shapes.push_back(REFERENCE);
    for (const auto& [screen, open] : screens) {
        open();
        for (Shape s : shapes) {
            Resize(s);
            const std::vector<engine::Button*> buttons = ShownButtons();
            ASSERT_GE(buttons.size(), 2u) << screen;
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const engine::Rect a = buttons[i]->Object()->GetComponent<engine::RectTransform>()->ScreenRect();
                const std::string where = std::string(screen) + " on " + Name(s) + ": " + buttons[i]->Object()->Name();
                EXPECT_GE(a.x, 0) << where;
                EXPECT_GE(a.y, 0) << where;
                EXPECT_LE(a.x + a.width, s.width) << where;
                EXPECT_LE(a.y + a.height, s.height) << where;
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(Overlap(a, buttons[j]->Object()->GetComponent<engine::RectTransform>()->ScreenRect()))
                        << where << " and " << buttons[j]->Object()->Name();
            }
        }
    }
}

// With a golfer from the middle of the row chosen, golfers stand on both sides of the centre:
// none of them, on any shape, is hidden under a button of the golfers screen.
TEST_F(ScreenShapesTest, NoButtonOfTheGolfersScreenCoversTheRow) {
    Save(std::string(K::DATA_CHARACTER_UNLOCKED) + "3", 1);
    Save(K::DATA_SELECTED_CHARACTER, 3);
    Open(false);
    Map().OpenCharacterSelectionUI(true);
    std::vector<Shape> shapes(std::begin(SHAPES), std::end(SHAPES));
    shapes.push_back(REFERENCE);
    for (Shape s : shapes) {
        Resize(s);
        RunSeconds(1);  // the row at rest
        std::vector<engine::Component*> all;
        engine.CollectComponents(all);
        engine::GameObject* row = nullptr;
        for (engine::Component* c : all)
            if (auto* carousel = dynamic_cast<ItemsScrollingScreen*>(c)) row = carousel->scrollRoot.Get();
        ASSERT_NE(row, nullptr);
        int seen = 0;
        for (std::size_t i = 0; i < row->GetTransform().ChildCount(); ++i) {
            engine::Transform* child = row->GetTransform().GetChild(i);
            if (!child->OwnerObject()->ActiveInHierarchy() || child->OwnerObject()->Name() != "Golfer") continue;
            // Feet, waist and head of a golfer of the row (about 1.9 units tall).
            for (float up : {0.2f, 0.95f, 1.7f}) {
                const engine::Vec2 p = Device(child->Position() + engine::Vec3{0, up, 0});
                if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) continue;
                ++seen;
                for (engine::Button* b : ShownButtons()) {
                    const engine::Rect r = b->Object()->GetComponent<engine::RectTransform>()->ScreenRect();
                    EXPECT_FALSE(p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height)
                        << b->Object()->Name() << " covers a golfer of the row at (" << p.x << ", " << p.y << ") on "
                        << Name(s);
                }
            }
        }
        EXPECT_GT(seen, 0) << "no golfer of the row on screen on " << Name(s);
    }
}

// The world as the map camera shows it, drawn offscreen without the interface over it.
class MapLookTest : public ScreenShapesTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::OpenOffscreen(video, renderer, GetParam().width, GetParam().height)) << video.LastError();
        engine.GetInput().SetScreenSize(GetParam().width, GetParam().height);
    }
    void TearDown() override { engine::CloseOffscreen(video, renderer); }

    engine::PixelImage DrawWorld() {
        for (const char* canvas : {"LevelSelectCanvas", "LevelSelectPopups", "LoadingCanvas"})
            if (engine::GameObject* o = engine.Scenes().ActiveScene()->Find(canvas)) o->SetActive(false);
        engine::RenderSystem render(engine, nullptr);
        engine::DrawList list;
        video.Clear(render.RecordFrame(list, nullptr));
        renderer->Render(list);
        renderer->EndFrame();
        engine::PixelImage image;
        EXPECT_TRUE(video.ReadPixels(image));
        return image;
    }

    static float Sum(engine::Color c) { return c.r + c.g + c.b; }

    engine::SdlVideo video;
    std::unique_ptr<engine::SdlDrawListRenderer> renderer;
};

TEST_P(MapLookTest, ALockedChapterIsDarkenedToEveryEdgeOfTheScreen) {
    Open();  // chapter 0; chapter 1 is not reached yet
    Map().MoveToNextChapter();
    RunSeconds(0.4f);
    ASSERT_TRUE(Map().chapterLockedArea->ActiveInHierarchy());
    const engine::PixelImage veiled = DrawWorld();
    Map().chapterLockedArea->SetActive(false);
    const engine::PixelImage open = DrawWorld();

    // Everywhere but under the lock in the middle of the page, the veil darkens the picture.
    const engine::Vec2 lock = Device({0, 0, 0});
    const float lockReach = 3.2f * engine::Camera::Main()->PixelsPerUnit();
    const int w = GetParam().width, h = GetParam().height;
    int darkened = 0, seen = 0;
    for (int y = 0; y < h; y += 6)
        for (int x = 0; x < w; x += 6) {
            if (std::abs(x - lock.x) < lockReach && std::abs(y - lock.y) < lockReach) continue;
            ++seen;
            darkened += Sum(veiled.At(x, y)) < 0.8f * Sum(open.At(x, y));
        }
    EXPECT_EQ(darkened, seen);
    // The corners above all, where a tall screen sees past the page.
    for (engine::Vec2 corner : {engine::Vec2{1, 1}, engine::Vec2{w - 2.0f, 1}, engine::Vec2{1, h - 2.0f}, engine::Vec2{w - 2.0f, h - 2.0f}}) {
        const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
        EXPECT_LT(Sum(veiled.At(x, y)), 0.8f * Sum(open.At(x, y))) << x << "," << y;
    }
}

TEST_P(MapLookTest, ThePagesSkyReachesTheTopOfTheScreen) {
    // A night chapter: its sky is far from the day blue behind the pages.
    Save(K::DATA_MAX_LEVEL_UNLOCKED, 20);
    Save(K::DATA_SELECTED_CHAPTER, 2);
    Open();
    const engine::PixelImage image = DrawWorld();
    const engine::Color sky = map_pictures::SkyTopColor(2);
    int near = 0, seen = 0;  // a star may twinkle on the top row of a 16:9 screen
    for (int x = 0; x < GetParam().width; x += 5, ++seen) {
        const engine::Color c = image.At(x, 1);
        near += std::max({std::fabs(c.r - sky.r), std::fabs(c.g - sky.g), std::fabs(c.b - sky.b)}) < 0.03f;
    }
    EXPECT_GE(near, seen * 95 / 100);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapLookTest,
                         ::testing::Values(Shape{960, 540}, Shape{512, 384}, Shape{540, 960}, Shape{480, 1040},
                                           Shape{1200, 540}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace game::testing
