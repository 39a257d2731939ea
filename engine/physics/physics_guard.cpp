/*
 * Range checks that let a caller drop a bad number with one log line; the Accept functions warn,
 * IsSaneVec only answers.
 */
#include "engine/physics/internal/physics_guard.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"

namespace engine::detail {

namespace {
// World-wide calls such as queries pass no owner and are logged as "?".
const char* NameOf(const GameObject* owner) { return owner ? owner->Name().c_str() : "?"; }
}  // namespace

bool AcceptFloat(std::string_view what, const GameObject* owner, float v, float lo, float hi) {
    if (std::isfinite(v) && v >= lo && v <= hi) return true;
    spdlog::warn("physics: refused {} {} on '{}' (allowed {} to {})", what, v, NameOf(owner), lo, hi);
    return false;
}

bool IsSaneVec(Vec2 v, float maxLength) {
    // The length test still matters after the per-axis ones: with a limit of 10, (8, 8) passes
    // both axes but is about 11.3 long.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= maxLength && std::fabs(v.y) <= maxLength &&
           v.Length() <= maxLength;
}

void WarnRefused(std::string_view what, const GameObject* owner, Vec2 v) {
    spdlog::warn("physics: refused {} ({}, {}) on '{}'", what, v.x, v.y, NameOf(owner));
}

bool AcceptVec(std::string_view what, const GameObject* owner, Vec2 v, float maxLength) {
    if (IsSaneVec(v, maxLength)) return true;
    WarnRefused(what, owner, v);
    return false;
}

}  // namespace engine::detail
