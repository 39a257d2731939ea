/*
 * Turns the game's enumeration values into their member names. Each overload hands its list to
 * NameIn, which uses the value as an index, so a list must keep the order of its enumeration in
 * e.h.
 */
#include "game/core/e.h"

#include <cstddef>

namespace game {

namespace {

// Every enumeration runs 0, 1, 2, ... so a name is an index into its list.
template <typename Enum, std::size_t N>
const char* NameIn(Enum v, const char* const (&names)[N]) {
    // The sign is tested before the conversion to size_t, which would turn -1 into a huge index.
    // For BallState, 3 gives "Dead" and 5 gives "Undefined".
    const auto i = static_cast<int32_t>(v);
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[i] : "Undefined";
}

}  // namespace

// N comes from the braced list itself. The array lasts only for the call, but the returned pointer
// is to a string literal and stays valid.
const char* Name(E::GameStates v) { return NameIn(v, {"None", "Pausing", "Playing", "GameOver"}); }
const char* Name(E::BallState v) { return NameIn(v, {"Idle", "Preparing", "Flying", "Dead", "Win"}); }
const char* Name(E::PlayerCharacterState v) { return NameIn(v, {"Idle", "Shooting", "Win"}); }
const char* Name(E::BallDeadType v) { return NameIn(v, {"OutOfMove", "OutOfBound"}); }
const char* Name(E::DynamicObjectType v) {
    return NameIn(v, {"None", "StartPoint", "CompletePoint", "CameraLeftBound", "CameraRightBound"});
}
const char* Name(E::PopupMessageType v) { return NameIn(v, {"None", "Win", "Lose", "Start"}); }
const char* Name(E::ParticleType v) {
    return NameIn(v, {"ALL", "ShootBallHill", "BallColliderHill", "BallColliderWater"});
}
// A member added to the enumeration but not here would read as "Undefined".
const char* Name(E::SfxType v) {
    return NameIn(v, {"ShootWeak", "ShootMedium", "ShootStrong", "BallBounce", "WaterDrop", "BallHole",
                      "UnlockSuccess"});
}
const char* Name(E::BgmType v) { return NameIn(v, {"InGame"}); }
const char* Name(E::UISoundFX v) { return NameIn(v, {"ButtonClick"}); }
const char* Name(E::ExtraSoundFX v) { return NameIn(v, {"Win", "Lose", "Fireworks", "StartGame", "CashCoin"}); }
const char* Name(E::WindDirectionType v) { return NameIn(v, {"None", "Left", "Right"}); }
const char* Name(E::WindPower v) { return NameIn(v, {"None", "Weak", "Medium", "Strong"}); }
const char* Name(E::VideoRewardType v) { return NameIn(v, {"None", "Coin", "SaveMe"}); }
const char* Name(E::EnvironmentType v) { return NameIn(v, {"HillDay", "HillNight", "Desert", "Winter", "Volcano"}); }

}  // namespace game
