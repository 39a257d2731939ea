// The sound manager: the two stored settings and their toggles, the channel volumes a call
// sets, the clips it picks and the music's turns.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "game/audio/sound_manager.h"
#include "game/scenes/sound_setup.h"

namespace game {
namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioClipPtr;

// The tests reach the store directly with these two keys, so they must match the strings the
// manager reads and writes.
constexpr const char* MUSIC_KEY = "music_onoff";
constexpr const char* SFX_KEY = "sfx_onoff";
// The single effects setting covers these three channels. Music is left out because it has its own
// key.
constexpr AudioChannel EFFECT_CHANNELS[] = {AudioChannel::Sfx, AudioChannel::Extra, AudioChannel::Ui};

// Builds a non-empty clip of constant samples; a 2 second clip holds 2 x SAMPLE_RATE of them. The
// length decides when a music track ends, and the name is what the tests compare with the recorded
// plays.
AudioClipPtr Clip(const std::string& name, double seconds = 0.5) {
    return std::make_shared<const AudioClip>(
        name, 1, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), 100));
}

// Shared setup: a real engine with an in-memory store and a device that records instead of
// sounding. A test can change the store or the device before it calls Open, which is how it stages
// what the manager finds at its start.
class SoundManagerTest : public ::testing::Test {
protected:
    // The members declared below are already initialised when this body runs, so the store and the
    // device exist. They are registered here so that they are in place before a scene creates the
    // manager.
    SoundManagerTest() {
        engine.SetService<engine::KeyValueStore>(store);
        engine.SetService<engine::IAudioDevice>(device);
        // Without capture the trace test further down would have no lines to search.
        engine.GetTrace().Capture(true);
    }

    /// Builds a scene holding the manager; `author` sets its fields as a scene would.
    SoundManager& Open(const std::function<void(SoundManager&)>& author = {}) {
        // The builder keeps its own copy of author. It runs author right after adding the
        // component and before the tick below, so Start sees the authored fields.
        engine.Scenes().Register("Sound", [this, author](engine::Scene& scene) {
            manager = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
            if (author) author(*manager);
        });
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(engine.Scenes().LoadScene("Sound"));
        engine.Scenes().ActivatePending();
        engine.Tick(1.0f / 60.0f);  // Start runs before the first frame
        return *manager;
    }

    // Steps at 60 frames a second until the engine's own clock has passed the target, so a run can
    // overshoot by up to one frame. The loop ends only because Tick advances that clock.
    void RunFor(double seconds) {
        const double end = engine.Time().time + seconds;
        while (engine.Time().time < end) engine.Tick(1.0f / 60.0f);
    }

    bool Muted(AudioChannel c) const { return device->ChannelMute(c); }

    /// The names of the music tracks started so far, in order.
    std::vector<std::string> Tracks() const {
        std::vector<std::string> out;
        for (const auto& p : device->Plays())
            if (p.music) out.push_back(p.clip);
        return out;
    }

    // Needs at least one recorded play, as back() on an empty list is undefined. Read the
    // reference before the next sound, because the list may move when it grows.
    const engine::NullAudioDevice::Play& LastPlay() const { return device->Plays().back(); }

    engine::Engine engine;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::shared_ptr<engine::NullAudioDevice> device = std::make_shared<engine::NullAudioDevice>();
    // Not owned: it belongs to the object in the scene. It is null until the scene builder in Open
    // has run.
    SoundManager* manager = nullptr;
};

// The name becomes the suffix of the generated test name, so it may hold only characters gtest
// accepts there, without spaces or dashes.
struct StoredCase {
    const char* name;
    std::optional<int> music;  // nothing stored when empty
    std::optional<int> sfx;
    bool musicOn;  // flag and channel after start
    bool sfxOn;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class StoredSettingsTest : public SoundManagerTest, public ::testing::WithParamInterface<StoredCase> {};

// The values go into the store before Open because the manager applies them at its start. For
// MusicOff, 0 and 1 are stored, so the music flag is false and its channel muted, while the three
// effect channels stay open.
TEST_P(StoredSettingsTest, StartAppliesTheStoredSettings) {
    const StoredCase& c = GetParam();
    if (c.music) store->SetInt(MUSIC_KEY, *c.music);
    if (c.sfx) store->SetInt(SFX_KEY, *c.sfx);
    SoundManager& m = Open();
    EXPECT_EQ(m.isMusicOn, c.musicOn);
    EXPECT_EQ(Muted(AudioChannel::Music), !c.musicOn);
    EXPECT_EQ(m.isSfxOn, c.sfxOn);
    for (AudioChannel ch : EFFECT_CHANNELS) EXPECT_EQ(Muted(ch), !c.sfxOn) << engine::AudioChannelName(ch);
    // Reading never writes: what was stored stays as it was.
    EXPECT_EQ(store->HasKey(MUSIC_KEY), c.music.has_value());
    // On a fresh install there is no value to compare, and the key's absence has just been
    // checked.
    if (c.music) {
        EXPECT_EQ(store->GetInt(MUSIC_KEY), *c.music);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredSettingsTest,
    ::testing::Values(StoredCase{"FreshInstall", std::nullopt, std::nullopt, true, true},
                      StoredCase{"BothOn", 1, 1, true, true},
                      StoredCase{"MusicOff", 0, 1, false, true},
                      StoredCase{"EffectsOff", 1, 0, true, false},
                      StoredCase{"BothOff", 0, 0, false, false},
                      // Any other value touches neither the flags nor the channels.
                      StoredCase{"StrangeValuesLeaveEverythingOn", 2, -1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In the table above the channels begin unmuted, so a start that wrongly unmuted them would go
// unnoticed. Muting two of them first shows that a value other than 0 or 1 leaves the channel as
// it was.
TEST_F(SoundManagerTest, AStoredStrangeValueLeavesAMutedChannelMutedToo) {
    device->SetChannelMute(AudioChannel::Music, true);
    device->SetChannelMute(AudioChannel::Ui, true);
    store->SetInt(MUSIC_KEY, 2);
    store->SetInt(SFX_KEY, 7);
    SoundManager& m = Open();
    EXPECT_TRUE(Muted(AudioChannel::Music));
    EXPECT_TRUE(Muted(AudioChannel::Ui));
    // This channel was not muted beforehand, and the stored 7 does not mute it either.
    EXPECT_FALSE(Muted(AudioChannel::Sfx));
    EXPECT_TRUE(m.isMusicOn) << "the flag keeps its start value";
}

// One table serves both settings: each toggle test stores the value under its own key, toggles
// once and checks the same expected results.
struct ToggleCase {
    const char* name;
    std::optional<int> stored;
    int storedAfter;
    bool onAfter;
    bool mutedAfter;
};

class ToggleTest : public SoundManagerTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, MusicToggle) {
    const ToggleCase& c = GetParam();
    if (c.stored) store->SetInt(MUSIC_KEY, *c.stored);
    SoundManager& m = Open();
    m.SetSoundOnOff();
    // The fallback of -100 is expected by no case, so a toggle that stored nothing on a fresh
    // install would fail here.
    EXPECT_EQ(store->GetInt(MUSIC_KEY, -100), c.storedAfter);
    EXPECT_EQ(m.isMusicOn, c.onAfter);
    EXPECT_EQ(Muted(AudioChannel::Music), c.mutedAfter);
    for (AudioChannel ch : EFFECT_CHANNELS) EXPECT_FALSE(Muted(ch)) << "effects are a setting of their own";
}

TEST_P(ToggleTest, EffectsToggle) {
    const ToggleCase& c = GetParam();
    if (c.stored) store->SetInt(SFX_KEY, *c.stored);
    SoundManager& m = Open();
    m.SetSoundSFXOnOff();
    EXPECT_EQ(store->GetInt(SFX_KEY, -100), c.storedAfter);
    EXPECT_EQ(m.isSfxOn, c.onAfter);
    for (AudioChannel ch : EFFECT_CHANNELS) EXPECT_EQ(Muted(ch), c.mutedAfter) << engine::AudioChannelName(ch);
    EXPECT_FALSE(Muted(AudioChannel::Music)) << "music is a setting of its own";
}

// A missing value counts as on, so the first toggle stores 0. The toggle goes by the stored
// number, not by the flag: with 2 stored the flag is true, yet nothing turns off and the 2 stays.
INSTANTIATE_TEST_SUITE_P(Toggles, ToggleTest,
                         ::testing::Values(ToggleCase{"FreshInstallTurnsOff", std::nullopt, 0, false, true},
                                           ToggleCase{"OnTurnsOff", 1, 0, false, true},
                                           ToggleCase{"OffTurnsOn", 0, 1, true, false},
                                           ToggleCase{"AStoredTwoStaysTwo", 2, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// From a fresh install each setting goes to 0 and then to 1, so both keys now exist although
// nothing was stored at the start.
TEST_F(SoundManagerTest, TogglingTwiceComesBackToOn) {
    SoundManager& m = Open();
    m.SetSoundOnOff();
    m.SetSoundOnOff();
    m.SetSoundSFXOnOff();
    m.SetSoundSFXOnOff();
    EXPECT_EQ(store->GetInt(MUSIC_KEY, -1), 1);
    EXPECT_EQ(store->GetInt(SFX_KEY, -1), 1);
    EXPECT_TRUE(m.isMusicOn && m.isSfxOn);
    for (AudioChannel ch : {AudioChannel::Music, AudioChannel::Sfx, AudioChannel::Extra, AudioChannel::Ui})
        EXPECT_FALSE(Muted(ch)) << engine::AudioChannelName(ch);
}

TEST_F(SoundManagerTest, AVolumeArgumentReplacesTheChannelVolumeAndZeroMeansItsOwn) {
    // The three volumes differ, so a call that used another channel's field would show.
    SoundManager& m = Open([](SoundManager& s) {
        s.sfxVolume = 0.6f;
        s.extraSfxVolume = 0.5f;
        s.uiAudioVolume = 0.4f;
        s.ballBounce = Clip("bounce");
        s.ballHole = Clip("hole");
        s.extraWinFX = Clip("win");
        s.buttonClick = Clip("click");
    });
    // The channel takes 0.75 itself, not 0.6 x 0.75 = 0.45.
    m.PlaySfxSound(E::SfxType::BallBounce, 0.75f);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Sfx), 0.75f);
    EXPECT_EQ(LastPlay().clip, "bounce");
    // Zero does not mean silence: it selects the authored 0.6, which also replaces the 0.75 left
    // by the previous call.
    m.PlaySfxSound(E::SfxType::BallHole, 0);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Sfx), 0.6f);
    EXPECT_FLOAT_EQ(LastPlay().volumeScale, 1.0f) << "not multiplied with the channel volume";

    m.PlayExtraSfxSound(E::ExtraSoundFX::Win, 0.3f);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Extra), 0.3f);
    m.PlayExtraSfxSound(E::ExtraSoundFX::Win, 0);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Extra), 0.5f);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Sfx), 0.6f) << "each call sets its own channel";

    m.PlayUISoundFX(E::UISoundFX::ButtonClick);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Ui), 0.4f);
    EXPECT_EQ(LastPlay().channel, AudioChannel::Ui);
}

TEST_F(SoundManagerTest, WithEffectsOffASoundStillPlaysMutedAndLeavesTheVolumeAlone) {
    store->SetInt(SFX_KEY, 0);
    SoundManager& m = Open([](SoundManager& s) {
        s.sfxVolume = 0.6f;
        s.waterDrop = Clip("drop");
        s.cashCoin = Clip("coin");
        s.buttonClick = Clip("click");
    });
    // 0.9 differs from both the authored 0.6 and the argument 0.75, so a write from either source
    // would be noticed.
    device->SetChannelVolume(AudioChannel::Sfx, 0.9f);
    m.PlaySfxSound(E::SfxType::WaterDrop, 0.75f);
    EXPECT_EQ(LastPlay().clip, "drop");
    EXPECT_TRUE(LastPlay().muted);
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Sfx), 0.9f);
    m.PlayExtraSfxSound(E::ExtraSoundFX::CashCoin, 0);
    EXPECT_TRUE(LastPlay().muted);
    // Nothing in this test set the Extra volume, so 1.0 is the value the device began with.
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Extra), 1.0f);
    m.PlayUISoundFX(E::UISoundFX::ButtonClick);
    EXPECT_TRUE(LastPlay().muted);
}

TEST_F(SoundManagerTest, EachKindPlaysItsClipOnItsChannel) {
    SoundManager& m = Open([](SoundManager& s) {
        // The order matters: the swing clips are picked by position, weak first and strong last.
        s.golfSwingClips = {Clip("weak"), Clip("medium"), Clip("strong")};
        s.ballBounce = Clip("bounce");
        s.waterDrop = Clip("drop");
        s.ballHole = Clip("hole");
        s.unlockSuccess = Clip("unlock");
        s.extraWinFX = Clip("win");
        s.extraLoseFX = Clip("lose");
        s.extraStartGame = Clip("start");
        s.cashCoin = Clip("coin");
    });
    struct Sfx { E::SfxType kind; const char* clip; };
    for (const Sfx& c : {Sfx{E::SfxType::ShootWeak, "weak"}, Sfx{E::SfxType::ShootMedium, "medium"},
                         Sfx{E::SfxType::ShootStrong, "strong"}, Sfx{E::SfxType::BallBounce, "bounce"},
                         Sfx{E::SfxType::WaterDrop, "drop"}, Sfx{E::SfxType::BallHole, "hole"},
                         Sfx{E::SfxType::UnlockSuccess, "unlock"}}) {
        m.PlaySfxSound(c.kind, 0);
        EXPECT_EQ(LastPlay().clip, c.clip);
        EXPECT_EQ(LastPlay().channel, AudioChannel::Sfx);
    }
    struct Extra { E::ExtraSoundFX kind; const char* clip; };
    for (const Extra& c : {Extra{E::ExtraSoundFX::Win, "win"}, Extra{E::ExtraSoundFX::Lose, "lose"},
                           Extra{E::ExtraSoundFX::StartGame, "start"}, Extra{E::ExtraSoundFX::CashCoin, "coin"}}) {
        m.PlayExtraSfxSound(c.kind, 0);
        EXPECT_EQ(LastPlay().clip, c.clip);
        EXPECT_EQ(LastPlay().channel, AudioChannel::Extra);
    }
}

TEST_F(SoundManagerTest, AKindWithoutAClipPlaysNothingButIsStillTraced) {
    SoundManager& m = Open();
    // Counted after Open, so that only the two calls below can change the number.
    const size_t before = device->Plays().size();
    m.PlaySfxSound(E::SfxType::BallBounce, 0.75f);
    // The fireworks list is empty here, so this also covers a random pick with nothing to choose
    // from.
    m.PlayExtraSfxSound(E::ExtraSoundFX::Fireworks, 0);
    EXPECT_EQ(device->Plays().size(), before);
    // The 0.75 was not applied: a missing clip leaves the channel volume alone too.
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Sfx), 1.0f);
    int traced = 0;
    // Both the event and the kind must be on the same line, so the fireworks call is not counted.
    for (const auto& line : engine.GetTrace().Lines())
        if (line.find("\"event\":\"sound\"") != std::string::npos && line.find("BallBounce") != std::string::npos)
            ++traced;
    EXPECT_EQ(traced, 1);
}

TEST_F(SoundManagerTest, FireworksPickEitherOfTheFirstTwoClips) {
    SoundManager& m = Open([](SoundManager& s) { s.extraFireworks = {Clip("fw1"), Clip("fw2"), Clip("fw3")}; });
    std::set<std::string> heard;
    // If both clips are equally likely, the chance that 60 picks miss one of them is 2 x 0.5^60,
    // far too small to make the test unsteady.
    for (int i = 0; i < 60; ++i) {
        m.PlayExtraSfxSound(E::ExtraSoundFX::Fireworks, 0);
        heard.insert(LastPlay().clip);
    }
    // Comparing the whole set checks two things at once: both of the first clips were heard, and
    // the third was not.
    EXPECT_EQ(heard, (std::set<std::string>{"fw1", "fw2"}));
}

TEST_F(SoundManagerTest, TheMainTrackStartsAtTheMusicVolume) {
    Open([](SoundManager& s) {
        s.bgmVolume = 0.7f;
        s.bgmAudioClips = {Clip("main", 3), Clip("other", 3)};
    });
    EXPECT_EQ(Tracks(), std::vector<std::string>{"main"});
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Music), 0.7f);
    EXPECT_FALSE(device->Plays().front().loop) << "the manager itself chooses what follows";
    // The track lasts 3 seconds and only one frame has passed, so it is still running.
    manager->PlayBGM(E::BgmType::InGame);
    EXPECT_EQ(Tracks().size(), 1u) << "a running track is not restarted";
}

TEST_F(SoundManagerTest, MusicThatWasOffAtTheStartKeepsItsVolumeWhenSwitchedOn) {
    store->SetInt(MUSIC_KEY, 0);
    // Set apart from the authored 0.8 to show which of the two values the channel ends up with.
    device->SetChannelVolume(AudioChannel::Music, 0.3f);
    SoundManager& m = Open([](SoundManager& s) {
        s.bgmVolume = 0.8f;
        s.bgmAudioClips = {Clip("main", 30)};
    });
    EXPECT_TRUE(device->IsMusicPlaying()) << "a muted track runs on silently";
    // Switching on only lifts the mute. The music volume is applied when a track starts with music
    // on, and this track started while it was off.
    m.SetSoundOnOff();
    EXPECT_FALSE(Muted(AudioChannel::Music));
    EXPECT_FLOAT_EQ(device->ChannelVolume(AudioChannel::Music), 0.3f);
}

TEST_F(SoundManagerTest, TheMainTrackAlternatesWithARandomOtherOneEvenWhileMuted) {
    // Short tracks give many turns: with at most 3 seconds from one start to the next, 40 seconds
    // hold at least 13 starts, above the 10 required below.
    Open([](SoundManager& s) { s.bgmAudioClips = {Clip("main", 2), Clip("b", 2), Clip("c", 2)}; });
    manager->SetSoundOnOff();  // muting never stops the turns
    RunFor(40);
    const auto tracks = Tracks();
    ASSERT_GE(tracks.size(), 10u);
    std::set<std::string> others;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Even positions belong to the first clip in the list, odd ones to a pick from the rest.
        if (i % 2 == 0) {
            EXPECT_EQ(tracks[i], "main") << i;
        } else {
            EXPECT_TRUE(tracks[i] == "b" || tracks[i] == "c") << i << ": " << tracks[i];
            others.insert(tracks[i]);
        }
    }
    EXPECT_EQ(others.size(), 2u) << "both other tracks get their turn";
    // A track is replaced within a second of its end.
    const auto& plays = device->Plays();
    // No effects are played in this test, so neighbouring entries are consecutive tracks. The
    // bound is the 2 second clip, up to 1 second of delay and a small allowance for rounding.
    for (size_t i = 1; i < plays.size(); ++i) EXPECT_LE(plays[i].time - plays[i - 1].time, 2.0 + 1.0 + 1e-6);
}

TEST_F(SoundManagerTest, ASingleTrackStartsAgainWhenItEnds) {
    Open([](SoundManager& s) { s.bgmAudioClips = {Clip("only", 2)}; });
    // A third track begins at 4 seconds or later and so ends at 6 at the earliest, which leaves no
    // room for a fourth start.
    RunFor(5.5);  // ends at 2 and 4 s
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"only", "only", "only"}));
}

TEST_F(SoundManagerTest, GoingToTheBackgroundHoldsTheSound) {
    Open([](SoundManager& s) { s.bgmAudioClips = {Clip("main", 2)}; });
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(device->Paused());
    // More than twice the length of the clip, so a track that was not held would have ended and
    // been started again.
    RunFor(5);
    EXPECT_EQ(Tracks().size(), 1u) << "a held track does not end";
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(device->Paused());
}

TEST_F(SoundManagerTest, ALaterCopyGivesWayToTheFirst) {
    SoundManager& first = Open();
    // This builder does not assign the fixture's manager pointer, which keeps pointing at the
    // first one.
    engine.Scenes().Register("Again", [](engine::Scene& scene) {
        scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    });
    ASSERT_TRUE(engine.Scenes().LoadScene("Again"));
    // ActivatePending is not called here as it is in Open, so bringing up the second scene is left
    // to these ticks.
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    // Compares addresses: the first manager must remain the instance even though a new scene
    // brought its own.
    EXPECT_EQ(SoundManager::Instance(), &first);
}

// Needs no engine or scene: a bare manager is filled by the same function that authors the real
// scene, and only its fields are read.
TEST(SoundManagerClips, TheSceneFillsEveryClipFromTheLibrary) {
    engine::SoundLibrary library;
    SoundManager m;
    AuthorSoundManager(m, library);
    std::vector<AudioClipPtr> all = {m.buttonClick, m.ballBounce, m.ballHole, m.waterDrop, m.extraWinFX,
                                     m.extraLoseFX, m.extraStartGame, m.unlockSuccess, m.cashCoin};
    // Exactly three, one for each swing strength. Being an ASSERT, it also guards the indexing at
    // the end of the test.
    ASSERT_EQ(m.golfSwingClips.size(), 3u);
    // Fireworks choose between the first two clips, and the music needs a second track to
    // alternate with the main one.
    ASSERT_GE(m.extraFireworks.size(), 2u);
    ASSERT_GE(m.bgmAudioClips.size(), 2u);
    for (const auto& list : {m.golfSwingClips, m.extraFireworks, m.bgmAudioClips})
        all.insert(all.end(), list.begin(), list.end());
    std::set<std::string> names;
    for (const auto& clip : all) {
        ASSERT_TRUE(clip && !clip->Empty());
        names.insert(clip->Name());
    }
    // The set drops repeated names, so equal sizes mean that each field and list entry has a clip
    // name of its own.
    EXPECT_EQ(names.size(), all.size()) << "no clip stands in for another";
    for (const auto& track : m.bgmAudioClips) EXPECT_GE(track->LengthSeconds(), 20.0) << track->Name();
    EXPECT_LT(m.golfSwingClips[0]->PeakLevel(), m.golfSwingClips[2]->PeakLevel()) << "a strong swing is louder";
}

}  // namespace
}  // namespace game
