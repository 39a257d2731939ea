#pragma once
// The rewarded-video service. For now it only takes its place among the run's managers.
#include "engine/core/component.h"

namespace game {

class AdsManager : public engine::Component {
public:
    static AdsManager* Instance();

    void Awake() override;
};

}  // namespace game
