// Renders the golfer offscreen: the ten skins side by side, the locked silhouette and
// frames of each swing, saved as PNGs beside the test binary, and checks the pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/ortho_camera.h"
#include "engine/skeleton/golfer_skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/engine/platform/offscreen_renderer.h"

namespace engine {
namespace {

constexpr float PIXELS_PER_UNIT = 100;
constexpr float SPACING = 1.4f;  // world units between figures

std::string BuildDirFile(const std::string& name) {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + name;
}

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class SkeletonLook : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
    }
    void TearDown() override { CloseOffscreen(video, renderer); }

    bool Open(int width, int height) { return OpenOffscreen(video, renderer, width, height); }

    SkeletonAnimation* AddFigure(const std::shared_ptr<const SkeletonData>& data, Vec2 at, const std::string& skin,
                                 std::string_view anim, float time) {
        GameObject* o = engine.Scenes().ActiveScene()->CreateObject("golfer");
        o->GetTransform().SetPosition(Vec3(at));
        auto* figure = o->AddComponent<SkeletonAnimation>();
        figure->SetSkeletonData(data);
        figure->SetSkin(skin);
        figure->SetAnimation(anim, false);
        figure->Advance(time);
        figures.push_back(figure);
        return figure;
    }

    // A row of figures over a sky and a strip of grass; y = 0 is the ground line.
    PixelImage RenderRow(int width, int height, float groundPx, bool ground = true, float ppu = PIXELS_PER_UNIT) {
        OrthoCamera camera(width, height);
        camera.SetOrthographicSize(static_cast<float>(height) / (2 * ppu));
        const float worldWidth = static_cast<float>(width) / ppu;
        camera.SetPosition({worldWidth * 0.5f - SPACING * 0.5f, (static_cast<float>(height) * 0.5f - groundPx) / ppu});
        DrawList list;
        list.FillRectGradient({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color::Hex(0x5DB8F5),
                              Color::Hex(0xCDEBFF));
        const float groundY = static_cast<float>(height) - groundPx;
        if (ground) {
            list.FillRect({0, groundY, static_cast<float>(width), groundPx}, Color::Hex(0x8A5A3B));
            list.FillRect({0, groundY, static_cast<float>(width), 12}, Color::Hex(0x6CC24A));
        }
        list.SetTransform(camera.WorldToScreenTransform());
        RenderContext context{camera};
        for (SkeletonAnimation* f : figures) f->Draw(list, context);
        video.Clear({0, 0, 0, 1});
        renderer->Render(list);
        PixelImage image;
        EXPECT_TRUE(video.ReadPixels(image));
        return image;
    }

    // Pixels of a colour (within a tolerance) in the column band of figure i.
    int CountNear(const PixelImage& image, int figure, Color target, float tolerance = 0.06f) const {
        const int x0 = static_cast<int>(static_cast<float>(figure) * SPACING * PIXELS_PER_UNIT);
        const int x1 = x0 + static_cast<int>(SPACING * PIXELS_PER_UNIT);
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = x0; x < x1; ++x) n += Distance(image.At(x, y), target) < tolerance;
        return n;
    }

    Engine engine;
    SdlVideo video;
    std::unique_ptr<SdlDrawListRenderer> renderer;
    std::vector<SkeletonAnimation*> figures;
};

TEST_F(SkeletonLook, TenSkinsShowTheirOwnShirts) {
    const int width = static_cast<int>(SPACING * PIXELS_PER_UNIT * GOLFER_SKIN_COUNT), height = 260;
    ASSERT_TRUE(Open(width, height)) << video.LastError();
    const auto data = GolferSkeleton();
    for (int i = 0; i < GOLFER_SKIN_COUNT; ++i)
        AddFigure(data, {static_cast<float>(i) * SPACING, 0}, "char" + std::to_string(i + 1), GOLFER_IDLE_ANIMATION, 0.5f);
    const PixelImage image = RenderRow(width, height, 30);
    ASSERT_TRUE(video.SaveScreenshot(BuildDirFile("golfers.png")));
    for (int i = 0; i < GOLFER_SKIN_COUNT; ++i) {
        const Color shirt = data->ResolveColor(data->FindSkin("char" + std::to_string(i + 1)), "shirt");
        // The torso is about 40 x 50 pixels; most of it shows the shirt colour unshaded.
        EXPECT_GT(CountNear(image, i, shirt), 600) << "char" << i + 1;
    }
}

// One figure large enough to judge faces and hands by eye.
TEST_F(SkeletonLook, CloseUpShowsFaceAndHands) {
    constexpr float PPU = 280;
    const int width = static_cast<int>(2 * SPACING * PPU), height = static_cast<int>(2.3f * PPU);
    ASSERT_TRUE(Open(width, height)) << video.LastError();
    const auto data = GolferSkeleton();
    AddFigure(data, {0, 0}, "char1", GOLFER_IDLE_ANIMATION, 0);
    AddFigure(data, {SPACING, 0}, "char7", GOLFER_SWING_MEDIUM, 0.58f);
    RenderRow(width, height, 40, true, PPU);
    ASSERT_TRUE(video.SaveScreenshot(BuildDirFile("golfer_closeup.png")));
}

TEST_F(SkeletonLook, LockedLookIsOneDarkSilhouette) {
    const int width = static_cast<int>(SPACING * PIXELS_PER_UNIT * 2), height = 260;
    ASSERT_TRUE(Open(width, height)) << video.LastError();
    AddFigure(GolferSkeleton(), {0, 0}, "char3", GOLFER_IDLE_ANIMATION, 0);
    AddFigure(LockedGolferSkeleton(), {SPACING, 0}, "char3", GOLFER_IDLE_ANIMATION, 0);
    const PixelImage image = RenderRow(width, height, 30, false);
    ASSERT_TRUE(video.SaveScreenshot(BuildDirFile("golfer_locked.png")));
    const int unlockedDark = CountNear(image, 0, GOLFER_SILHOUETTE_COLOR);
    const int lockedDark = CountNear(image, 1, GOLFER_SILHOUETTE_COLOR);
    EXPECT_LT(unlockedDark, 200);
    EXPECT_GT(lockedDark, 5000);  // the whole figure, about 2 units tall
    EXPECT_EQ(CountNear(image, 1, Color::Hex(0x4CC35A)), 0);  // no trace of the skin's shirt
}

TEST_F(SkeletonLook, SwingFramesMoveTheClubAroundTheBody) {
    struct Sheet {
        std::string_view swing;
        std::vector<float> times;
    };
    const std::vector<Sheet> sheets = {
        {GOLFER_SWING_WEAK, {0, 0.06f, 0.11f, 0.16f, 0.2f, 0.26f, 0.37f, 0.9f}},
        {GOLFER_SWING_MEDIUM, {0, 0.1f, 0.22f, 0.3f, 0.35f, 0.42f, 0.58f, 1.2f}},
        {GOLFER_SWING_STRONG, {0, 0.12f, 0.25f, 0.31f, 0.35f, 0.41f, 0.53f, 1.2f}},
        {GOLFER_WIN_ANIMATION, {0, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 0.99f}},
    };
    const auto data = GolferSkeleton();
    const Color clubhead = data->ResolveColor(nullptr, "clubhead");
    for (const Sheet& sheet : sheets) {
        figures.clear();
        engine.Scenes().ActiveScene()->Clear();
        const int width = static_cast<int>(SPACING * PIXELS_PER_UNIT * static_cast<float>(sheet.times.size()));
        const int height = 300;
        if (!video.IsOpen()) {
            ASSERT_TRUE(Open(width, height)) << video.LastError();
        }
        for (size_t i = 0; i < sheet.times.size(); ++i)
            AddFigure(data, {static_cast<float>(i) * SPACING, 0}, "char1", sheet.swing, sheet.times[i]);
        const PixelImage image = RenderRow(width, height, 40);
        ASSERT_TRUE(video.SaveScreenshot(BuildDirFile("golfer_" + std::string(sheet.swing) + ".png")));
        if (sheet.swing == GOLFER_WIN_ANIMATION) continue;
        // Club head near the ground at address and impact, high at the top of the backswing.
        // Where the head is comes from the pose (a neighbour's club may reach into a
        // figure's column); the pixels must then show the head drawn there.
        const SkeletonPose rest(*data);
        const int club = data->FindBone("club");
        ASSERT_GE(club, 0);
        // The head's centre as drawn over the standing figure, carried along by the club bone.
        const Vec2 headAtRest{0.035f, 0.06f};
        auto clubHead = [&](int figure) {
            const SkeletonPose& pose = figures[static_cast<size_t>(figure)]->Pose();
            const Vec2 local = (pose.World(club) * rest.World(club).Inverse()).TransformPoint(headAtRest);
            return local + Vec2{static_cast<float>(figure) * SPACING, 0};
        };
        auto headPixels = [&](int figure) {
            const Vec2 w = clubHead(figure);
            const int cx = static_cast<int>((w.x + SPACING * 0.5f) * PIXELS_PER_UNIT);
            const int cy = static_cast<int>(static_cast<float>(height - 40) - w.y * PIXELS_PER_UNIT);
            int n = 0;
            for (int y = cy - 10; y <= cy + 10; ++y)
                for (int x = cx - 10; x <= cx + 10; ++x)
                    if (x >= 0 && y >= 0 && x < image.width && y < image.height)
                        n += Distance(image.At(x, y), clubhead) < 0.05f;
            return n;
        };
        for (int frame : {0, 2, 4}) EXPECT_GT(headPixels(frame), 20) << sheet.swing << " frame " << frame;
        EXPECT_NEAR(clubHead(0).y, 0.06f, 0.1f) << sheet.swing << " address";
        EXPECT_NEAR(clubHead(4).y, 0.06f, 0.14f) << sheet.swing << " impact";
        EXPECT_GT(clubHead(2).y, 1.0f) << sheet.swing << " top of the backswing";
        // At impact the head meets the ball where the figure expects it.
        EXPECT_NEAR(clubHead(4).x - 4 * SPACING, GOLFER_BALL_POSITION.x, 0.2f) << sheet.swing << " impact";
    }
}

}  // namespace
}  // namespace engine
