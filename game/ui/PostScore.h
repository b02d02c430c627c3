#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// On a button: a click reports `score` to the default leaderboard.
class PostScore : public engine::Component {
public:
    int score = 10;

    void onCreate() override;
    static void describe(engine::TypeBuilder<PostScore>& t) { t.field("score", &PostScore::score); }
};

}  // namespace game
