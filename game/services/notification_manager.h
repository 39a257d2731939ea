#pragma once
// The return reminder. For now it only takes its place among the run's managers.
#include "engine/core/component.h"

namespace game {

class NotificationManager : public engine::Component {
public:
    static NotificationManager* Instance();

    void Awake() override;
};

}  // namespace game
