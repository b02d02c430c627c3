#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// On a button: a click shows every leaderboard.
class OpenLeaderboard : public engine::Component {
public:
    void onCreate() override;
    static void describe(engine::TypeBuilder<OpenLeaderboard>&) {}
};

}  // namespace game
