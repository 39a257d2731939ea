// The error screen's words: fitted inside its panel, naming the level as the player knows it,
// and never showing a file or a reason meant for the log.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_measurer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/look/level_error_screen.h"
#include "game/look/text_wrap.h"

namespace game {
namespace {

/// Every character half the size wide; lines the size high: easy to reason about.
struct HalfEm final : engine::ITextMeasurer {
    // Measures without a font and ignores the bold flag. "ab\nabc" at size 10 is 15 wide and 20
    // high. Empty text is still one line high, and a newline at the end adds a line.
    engine::Vec2 MeasureText(std::string_view text, float size, bool) const override {
        float widest = 0, line = 0, lines = 1;
        for (char c : text) {
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0;
                ++lines;
            } else {
                line += size * 0.5f;
            }
        }
        // The last line has no newline after it to record its width, so it is compared here.
        return {std::max(widest, line), lines * size};
    }
};

// A newline at the very end adds no empty entry, and empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct WrapCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* text;
    float width;  // at size 10: 5 units a character
    std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksBetweenWordsWithinTheWidth) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Lines(WrapText(HalfEm{}, c.text, c.width, 10, true)), c.lines);
}

// A width equal to the limit fits: "one two" is 7 characters, 35 units. At 40 the full 13
// characters need 65, so "three" moves down. "unbreakable" needs 55 of 20 and still stays whole on
// a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"fits", "one two", 100, {"one two"}},
                      WrapCase{"exactly_fits", "one two", 35, {"one two"}},
                      WrapCase{"breaks", "one two three", 40, {"one two", "three"}},
                      WrapCase{"every_word", "one two three", 25, {"one", "two", "three"}},
                      WrapCase{"long_word_alone", "a unbreakable b", 20, {"a", "unbreakable", "b"}},
                      WrapCase{"own_breaks_kept", "one\ntwo three", 100, {"one", "two three"}},
                      WrapCase{"spaces_collapse", "one   two", 100, {"one two"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(FitText, ShrinksOnlyWhenTheWrappedLinesStillDoNotFit) {
    const HalfEm m;
    // Eight words of five letters: at 20, 50 units a word, two a line in 110: four lines, 80 high.
    const std::string text = "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh";
    // Two words and their space take exactly 110, and four lines of 20 stay under 100, so the
    // starting size holds.
    const FittedText roomy = FitText(m, text, {110, 100}, 20, 10, true);
    EXPECT_EQ(roomy.size, 20);
    EXPECT_EQ(Lines(roomy.text).size(), 4u);

    // Smaller letters help twice, as lines get lower and hold more words. At 13 three words need
    // 110.5, so there are still four lines, 52 high; at 12 they need 102, which leaves three
    // lines, 36 high. The checks measure the result and pin no exact size.
    const FittedText tight = FitText(m, text, {110, 50}, 20, 10, true);
    EXPECT_LT(tight.size, 20);
    const engine::Vec2 used = m.MeasureText(tight.text, tight.size, true);
    EXPECT_LE(used.x, 110);
    EXPECT_LE(used.y, 50);

    // At 10 each word takes 25 of the 30 units, so eight lines stand 80 high in a box of 5. The
    // size stops at the minimum even though the text overflows.
    const FittedText hopeless = FitText(m, text, {30, 5}, 20, 10, true);
    EXPECT_EQ(hopeless.size, 10) << "the smallest size allowed, wrapped";
}

TEST(LevelErrorScreen, TheMessageNamesTheLevelAsTheMapDoes) {
    // The space after the number keeps "#11" from matching a longer number such as "#110".
    EXPECT_NE(LevelErrorScreen::PlayerMessage(11).find("Level #11 "), std::string::npos);
    EXPECT_NE(LevelErrorScreen::PlayerMessage(160).find("Level #160 "), std::string::npos);
    EXPECT_EQ(LevelErrorScreen::PlayerMessage(0).find('#'), std::string::npos) << "no number when unknown";
}

TEST(LevelErrorScreen, ItsTextsStayInsideThePanelAndKeepTheReasonOffScreen) {
    engine::Engine engine;
    // Turned on before Show, so that the line it traces can be read back at the end.
    engine.GetTrace().Capture(true);
    engine.Scenes().Register("S", [](engine::Scene&) {});
    engine.Scenes().LoadScene("S");
    engine.Scenes().ActivatePending();
    auto* screen = engine.Scenes().ActiveScene()->CreateObject("LevelErrorScreen")->AddComponent<LevelErrorScreen>();
    engine.Tick(1 / 60.0f);
    // "Map/" is the marker followed through this test: it must be missing from both labels and
    // present in the trace. The reason says level 10, while the number passed for the player is
    // 11.
    const std::string reason = "level 10 could not be built: resource 'Map/Level_10': not found";
    screen->Show(reason, 11);
    ASSERT_TRUE(screen->Showing());

    engine::GameObject* panel = engine.Scenes().ActiveScene()->Find("LevelErrorCanvas")->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 panelSize = panel->GetComponent<engine::RectTransform>()->Size();
    for (const char* name : {"Title", "Reason"}) {
        engine::GameObject* label = panel->FindChild(name);
        ASSERT_NE(label, nullptr) << name;
        auto* text = label->GetComponent<engine::Text>();
        const engine::Vec2 box = label->GetComponent<engine::RectTransform>()->Size();
        // The size the text needs, held against the box it was given: a label may be no larger
        // than its box, and the box must be narrower than the panel.
        const engine::Vec2 used = text->PreferredSize();
        EXPECT_LE(used.x, box.x) << name << ": " << text->GetText();
        EXPECT_LE(used.y, box.y) << name << ": " << text->GetText();
        EXPECT_LT(box.x, panelSize.x - 2 * 40) << name << " clear of the rounded border";
        EXPECT_EQ(text->GetText().find("Map/"), std::string::npos) << name;
    }
    // Checks that the number given to Show reaches the label, not just PlayerMessage.
    const std::string shown = panel->FindChild("Reason")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(shown.find("#11"), std::string::npos) << shown;

    // The reason is kept for whoever reads the trace, next to what the player read.
    bool traced = false;
    // If several lines carry the event, the last one decides. Reason and number must stand on the
    // same line.
    for (const std::string& line : engine.GetTrace().Lines()) {
        if (line.find("\"error_screen\"") == std::string::npos) continue;
        traced = line.find("Map/Level_10") != std::string::npos && line.find("\"level\":11") != std::string::npos;
    }
    EXPECT_TRUE(traced);
}

}  // namespace
}  // namespace game
