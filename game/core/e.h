#pragma once
// The game's enumerations. Their integers are what level files store, so every one is a
// 32-bit signed integer with explicit values.
#include <cstdint>

namespace game {

struct E {
    enum class GameStates : int32_t { None = 0, Pausing = 1, Playing = 2, GameOver = 3 };
    enum class BallState : int32_t { Idle = 0, Preparing = 1, Flying = 2, Dead = 3, Win = 4 };
    enum class PlayerCharacterState : int32_t { Idle = 0, Shooting = 1, Win = 2 };
    enum class BallDeadType : int32_t { OutOfMove = 0, OutOfBound = 1 };
    enum class DynamicObjectType : int32_t {
        None = 0,
        StartPoint = 1,
        CompletePoint = 2,
        CameraLeftBound = 3,
        CameraRightBound = 4,
    };
    enum class PopupMessageType : int32_t { None = 0, Win = 1, Lose = 2, Start = 3 };
    enum class ParticleType : int32_t { ALL = 0, ShootBallHill = 1, BallColliderHill = 2, BallColliderWater = 3 };
    enum class SfxType : int32_t {
        ShootWeak = 0,
        ShootMedium = 1,
        ShootStrong = 2,
        BallBounce = 3,
        WaterDrop = 4,
        BallHole = 5,
        UnlockSuccess = 6,
    };
    enum class BgmType : int32_t { InGame = 0 };
    enum class UISoundFX : int32_t { ButtonClick = 0 };
    enum class ExtraSoundFX : int32_t { Win = 0, Lose = 1, Fireworks = 2, StartGame = 3, CashCoin = 4 };
    enum class WindDirectionType : int32_t { None = 0, Left = 1, Right = 2 };
    enum class WindPower : int32_t { None = 0, Weak = 1, Medium = 2, Strong = 3 };
    enum class VideoRewardType : int32_t { None = 0, Coin = 1, SaveMe = 2 };
    enum class EnvironmentType : int32_t { HillDay = 0, HillNight = 1, Desert = 2, Winter = 3, Volcano = 4 };
};

/// Member names as the trace and the logs write them; "Undefined" for a value that names
/// no member (files can hold any integer).
const char* Name(E::GameStates v);
const char* Name(E::BallState v);
const char* Name(E::PlayerCharacterState v);
const char* Name(E::BallDeadType v);
const char* Name(E::DynamicObjectType v);
const char* Name(E::PopupMessageType v);
const char* Name(E::ParticleType v);
const char* Name(E::SfxType v);
const char* Name(E::BgmType v);
const char* Name(E::UISoundFX v);
const char* Name(E::ExtraSoundFX v);
const char* Name(E::WindDirectionType v);
const char* Name(E::WindPower v);
const char* Name(E::VideoRewardType v);
const char* Name(E::EnvironmentType v);

}  // namespace game
