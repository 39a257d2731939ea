// The message banner: which text and colour each moment shows, and how it opens and folds.
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ingame_ui/ui_message_popup.h"
#include "tests/game/ingame_ui/hud_world.h"

namespace game::testing {
namespace {

// Opens the banner through the HUD, as the game does, and then reads its text, colour and scale
// directly from the components.
class BannerTest : public HudWorld {
protected:
    UIMessagePopup& Banner() { return *Hud().uIMessage; }
    engine::Color Background() { return Banner().background->GetColor(); }
    // Compares red, green and blue only; alpha is left out, so a difference in opacity does not
    // fail the check.
    static void ExpectColor(engine::Color a, engine::Color b, const char* what) {
        EXPECT_FLOAT_EQ(a.r, b.r) << what;
        EXPECT_FLOAT_EQ(a.g, b.g) << what;
        EXPECT_FLOAT_EQ(a.b, b.b) << what;
    }
};

// The text is drawn from a list, so each moment is opened twelve times and every draw must belong
// to its own list. The colour is fixed by index: Win 0, Lose 1, Start 2.
TEST_F(BannerTest, EachMomentDrawsFromItsListWithItsColour) {
    Open();
    struct Case {
        E::PopupMessageType type;
        const std::vector<std::string>& list;
        std::size_t colour;
    };
    const Case cases[] = {
        {E::PopupMessageType::Start, UIMessagePopup::StartStrings(), 2},
        {E::PopupMessageType::Win, UIMessagePopup::WinStrings(), 0},
        {E::PopupMessageType::Lose, UIMessagePopup::FailStrings(), 1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 12; ++i) {
            // No frame runs between opening and reading, so text and colour must be set within the
            // call itself, even when the banner is already open.
            Hud().OpenMessagePopup(c.type);
            const std::string shown = Banner().messTxt->GetText();
            EXPECT_NE(std::find(c.list.begin(), c.list.end(), shown), c.list.end()) << Name(c.type) << ": " << shown;
            ExpectColor(Background(), Banner().colors[c.colour], Name(c.type));
        }
    }
    Hud().OpenMessagePopup(E::PopupMessageType::Start);
    EXPECT_EQ(Banner().messTxt->GetText(), "Good luck!!!");
}

// Pins wording, punctuation and order, so a change to a list has to be made here as well.
TEST_F(BannerTest, MessageListsAreTheGamesOwn) {
    EXPECT_EQ(UIMessagePopup::WinStrings(),
              (std::vector<std::string>{"Good job", "Fascinating job!", "Very Sexy!!!", "Your rock!!!"}));
    EXPECT_EQ(UIMessagePopup::FailStrings(),
              (std::vector<std::string>{"That's all", "No more ball", "You can do better!", "Getting There!"}));
    EXPECT_EQ(UIMessagePopup::StartStrings(), (std::vector<std::string>{"Good luck!!!"}));
}

TEST_F(BannerTest, EveryWinTextCanBeChosen) {
    Open();
    std::set<std::string> seen;
    // Stops as soon as all four texts have turned up. If they are equally likely, the chance of
    // missing a given one in 200 draws is 0.75 to the power 200, about 1 in 10^25.
    for (int i = 0; i < 200 && seen.size() < 4; ++i) {
        Hud().OpenMessagePopup(E::PopupMessageType::Win);
        seen.insert(Banner().messTxt->GetText());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(BannerTest, NoneReplaysTheLastTextAndColour) {
    Open();
    Hud().OpenMessagePopup(E::PopupMessageType::Lose);
    const std::string text = Banner().messTxt->GetText();
    const engine::Color colour = Background();
    // Runs past the banner's 1.05 s, so the replay starts from a banner that has already folded.
    Run(1.2);
    // The call returns how long the banner plays: 0.15 s opening, 0.7 s held and 0.2 s folding.
    EXPECT_EQ(Hud().OpenMessagePopup(E::PopupMessageType::None), 1.05f);
    EXPECT_EQ(Banner().messTxt->GetText(), text);
    ExpectColor(Background(), colour, "None");
    EXPECT_FLOAT_EQ(Banner().GetTransform().LocalScale().y, 0) << "it still plays from folded";
}

TEST_F(BannerTest, OpensFoldsAndPulsesOnTime) {
    Open();
    engine::Transform& t = Banner().GetTransform();
    engine::Transform& text = Banner().messTxt->GetTransform();
    const double from = engine.Time().time;
    Hud().OpenMessagePopup(E::PopupMessageType::Start);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 0);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
    // -1 stands for not seen yet, so each time is recorded once, at the first frame that shows it.
    double openAt = -1, foldStart = -1, closedAt = -1, peakAt = 0, dipAt = 0;
    float peak = 1, dip = 1;
    while (engine.Time().time < from + 1.2) {
        Frame();
        const double now = engine.Time().time - from;
        const float y = t.LocalScale().y, s = text.LocalScale().x;
        if (openAt < 0 && y == 1) openAt = now;
        // Counts only after the banner has been fully open; otherwise the growing frames, also
        // below 1, would be taken for the fold.
        if (openAt >= 0 && foldStart < 0 && y < 1) foldStart = now;
        if (foldStart >= 0 && closedAt < 0 && y == 0) closedAt = now;
        if (s > peak) { peak = s; peakAt = now; }
        if (s < dip) { dip = s; dipAt = now; }
    }
    // The scale is sampled once a frame, so a change can be seen late. Two frames are allowed,
    // plus a little for rounding.
    const double slack = 2 * DT + 1e-6;
    EXPECT_NEAR(openAt, 0.15, slack);
    EXPECT_NEAR(foldStart, 0.85, slack);
    EXPECT_NEAR(closedAt, 1.05, slack);
    // The text pulse: up to 1.15 at 0.225 s, down to 0.85 at 0.425 s, back to 1.
    EXPECT_FLOAT_EQ(peak, 1.15f);
    EXPECT_NEAR(peakAt, 0.225, slack);
    EXPECT_FLOAT_EQ(dip, 0.85f);
    EXPECT_NEAR(dipAt, 0.425, 2 * slack);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1);
}

}  // namespace
}  // namespace game::testing
