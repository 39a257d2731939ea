/*
 * Hands the sound library's clips to the fields of a sound manager. The overload taking an engine
 * decides whether there is anything to do and finds the library; the one taking a library does the
 * assigning.
 */
#include "game/scenes/sound_setup.h"

namespace game {

void AuthorSoundManager(SoundManager& m, engine::SoundLibrary& library) {
    using L = engine::SoundLibrary;
    // Emptied first because the loop appends, so authoring the same manager twice does not list
    // the music twice. The other fields are simply overwritten.
    m.bgmAudioClips.clear();
    for (std::string_view name : L::MusicNames()) m.bgmAudioClips.push_back(library.Get(name));
    m.buttonClick = library.Get(L::BUTTON_CLICK);
    m.golfSwingClips = {library.Get(L::SWING_WEAK), library.Get(L::SWING_MEDIUM), library.Get(L::SWING_STRONG)};
    m.ballBounce = library.Get(L::BALL_BOUNCE);
    m.ballHole = library.Get(L::BALL_HOLE);
    m.waterDrop = library.Get(L::WATER_DROP);
    m.extraWinFX = library.Get(L::WIN);
    m.extraLoseFX = library.Get(L::LOSE);
    m.extraFireworks = {library.Get(L::FIREWORKS_1), library.Get(L::FIREWORKS_2)};
    m.extraStartGame = library.Get(L::START_GAME);
    m.unlockSuccess = library.Get(L::UNLOCK_SUCCESS);
    m.cashCoin = library.Get(L::CASH_COIN);
}

void AuthorSoundManager(SoundManager& manager, engine::Engine& engine) {
    if (SoundManager::Instance()) return;
    if (auto* library = engine.GetService<engine::SoundLibrary>()) AuthorSoundManager(manager, *library);
}

}  // namespace game
