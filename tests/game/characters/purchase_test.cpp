/*
 * Presses the unlock button for golfers in different states and checks that coins, ownership,
 * selection, popup and analytics agree afterwards. The fixture builds the screen; a test then puts
 * coins in the store, moves the carousel to a golfer and calls the panel, which takes no argument
 * and acts on the golfer in the centre. The store is the state they share, so it has to be filled
 * before the press. Results of a press are checked at once, while animations are checked after
 * counted frames, 60 to the second.
 */
#include "characters_fixture.h"

namespace game::testing {
namespace {

class Purchase : public CharacterStage {
protected:
    void SetUp() override {
        BuildScreen();
        Frame();
    }
    // Lists the names in the order they were reported since the test began, so a second press adds
    // to the list and does not replace it.
    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (auto& e : Events("analytics")) names.push_back(e["name"]);
        return names;
    }
    // The button rests at 1 and swells to about 1.25.
    float ButtonScale() const { return panel->characterCoinBtn->GetTransform().LocalScale().x; }
};

TEST_F(Purchase, FiveHundredCoinsBuyAndChooseTheGolferInOneGo) {
    // Exactly the price, the lowest sum that still buys.
    store->SetInt("coins_collected", 500);
    carousel->SetActiveItem(3);
    EXPECT_TRUE(panel->lockedArea->ActiveSelf());
    EXPECT_EQ(panel->characterCoinPrice->GetText(), "500");
    panel->UnlockCharacter();
    // The default of -1 tells a purse stored as 0 from a key that is not there.
    EXPECT_EQ(store->GetInt("coins_collected", -1), 0);
    EXPECT_EQ(store->GetInt("character_3", 0), 1);
    EXPECT_EQ(store->GetInt("selected_character", 0), 3);
    EXPECT_EQ(shownCoins, 0);
    EXPECT_EQ(Entry(3).currentState, ItemScrollingElement::State::Big);
    EXPECT_EQ(Entry(3).skeleton->Data(), Entry(3).normalMat);
    EXPECT_TRUE(panel->unlockedArea->ActiveSelf());
    EXPECT_FALSE(panel->lockedArea->ActiveSelf());
    EXPECT_TRUE(popup->Object()->ActiveSelf());
    EXPECT_EQ(popup->skeleton->SkinName(), "char4");
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"FB_Purchase_Character_Success", "FB_Purchase_Character_Click"}));
    // The figure pops in, then the fireworks.
    EXPECT_FALSE(popup->effect->ActiveSelf());
    // 32 frames are about 0.53 s, long enough for the figure to reach full size and for the effect
    // to start.
    Frames(32);
    EXPECT_FLOAT_EQ(popup->popupContent->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(popup->effect->ActiveSelf());
    popup->ClosePopup();
    // Closing is animated too, so the popup is inactive only after these frames.
    Frames(32);
    EXPECT_FALSE(popup->Object()->ActiveSelf());
    EXPECT_EQ(carousel->SelectedItem()->id, 3);
}

TEST_F(Purchase, ShortOfCoinsTheButtonSwellsOnceAndNothingIsSpent) {
    // One coin short of the price.
    store->SetInt("coins_collected", 499);
    carousel->SetActiveItem(3);
    panel->UnlockCharacter();
    Frames(9);  // 0.15 s: at the top of the swell
    EXPECT_NEAR(ButtonScale(), 1.25f, 0.02f);
    // A swell restarted here, at frame 9, would be near its top again ten frames later; a scale of
    // exactly 1 at frame 19 shows that this press did not restart it.
    panel->UnlockCharacter();  // ignored while it runs
    Frames(10);
    EXPECT_FLOAT_EQ(ButtonScale(), 1);
    EXPECT_TRUE(purchase.canBtnAnim);
    EXPECT_EQ(store->GetInt("coins_collected", -1), 499);
    EXPECT_EQ(store->GetInt("character_3", 0), 0);
    EXPECT_FALSE(popup->Object()->ActiveSelf());
    // Both presses are reported as clicks, the ignored one as well, and neither as a success.
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"FB_Purchase_Character_Click", "FB_Purchase_Character_Click"}));
    // Once it is over, a new press swells again.
    panel->UnlockCharacter();
    Frames(9);
    EXPECT_NEAR(ButtonScale(), 1.25f, 0.02f);
}

// A purchase the store could not keep (a full disk, or a purse it failed to read) shows,
// plays and reports nothing of a purchase; the player is told, once, that progress is not saved.
TEST_F(Purchase, AStoreThatCannotCommitKeepsTheCoinsAndTheLock) {
    // More than enough coins, so a refusal can come only from the store.
    store->SetInt("coins_collected", 800);
    carousel->SetActiveItem(5);
    for (const bool failReads : {false, true}) {
        SCOPED_TRACE(failReads ? "reads fail" : "writes fail");
        if (failReads) {
            store->SetFailReads(true);
        } else {
            store->SetFailWrites(true);
        }
        panel->UnlockCharacter();
        // The failures are lifted right after the press, because the checks below read through the
        // same store and need its real contents.
        store->SetFailReads(false);
        store->SetFailWrites(false);
        Frames(9);  // where a swell would be at its top
        const float scale = ButtonScale();
        // 20 frames in all, longer than a whole swell, so nothing from this pass is still moving
        // in the next.
        Frames(11);
        EXPECT_EQ(store->GetInt("coins_collected", -1), 800);
        EXPECT_EQ(store->GetInt("character_5", 0), 0);
        EXPECT_EQ(store->GetInt("selected_character", 0), 0);
        EXPECT_EQ(shownCoins, -1) << "no coin total shown";
        EXPECT_FALSE(popup->Object()->ActiveSelf());
        for (const auto& sound : Events("sound"))
            EXPECT_NE(sound["channel"], "extra") << "no jingle for a purchase that did not happen: " << sound;
        EXPECT_NEAR(scale, 1.0f, 1e-3) << "a failed save is not a lack of coins";
        // Events add up over both passes, so a count of 1 in the second pass means that its
        // failure raised no further notice.
        EXPECT_EQ(Events("notice").size(), 1u);
        EXPECT_EQ(Events("notice")[0]["text"], "Progress can't be saved right now");
    }
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"FB_Purchase_Character_Click", "FB_Purchase_Character_Click"}));
}

TEST_F(Purchase, CharacterZeroAlwaysShowsTheChooseButtonAndChoosingGoesBackToTheMap) {
    bool backToMap = false;
    // Replaces the way to the map with a flag, so leaving the screen can be seen without a map.
    panel->openChapterMap = [&] { backToMap = true; };
    carousel->SetActiveItem(0);
    EXPECT_TRUE(panel->unlockedArea->ActiveSelf());
    EXPECT_FALSE(panel->lockIcon->Object()->ActiveSelf());
    // Golfer 0 needed no key above; golfer 6 is marked as owned before the carousel moves to it.
    store->SetInt("character_6", 1);
    carousel->SetActiveItem(6);
    panel->SelectCharacter();
    EXPECT_EQ(store->GetInt("selected_character", 0), 6);
    EXPECT_TRUE(backToMap);
}

}  // namespace
}  // namespace game::testing
