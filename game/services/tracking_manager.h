#pragma once
// Analytics. For now there is no analytics client: every event goes to the trace.
#include <string_view>

#include "engine/core/component.h"

namespace game {

class TrackingManager : public engine::Component {
public:
    static TrackingManager* Instance();

    void Awake() override;

    /// One event with one text parameter.
    void SendEvent(std::string_view eventName, std::string_view key, std::string_view value);
};

}  // namespace game
