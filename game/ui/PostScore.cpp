#include "game/ui/PostScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/ui/UiButton.h"

namespace game {

void PostScore::onCreate() {
    auto* button = gameObject().getComponent<engine::UiButton>();
    if (!button) return;
    // A weak reference: the button may outlive this component.
    button->addClickListener([self = engine::Ref<PostScore>(this)] {
        if (PostScore* post = self.get()) engine::LocalLeaderboard::instance().reportScore(post->score);
    });
}

}  // namespace game
