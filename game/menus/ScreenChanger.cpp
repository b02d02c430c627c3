/*
 * Shows a randomly drawn sprite, at that entry's own size, whenever the scene clock reaches the
 * next whole second held in time_.
 */
#include "game/menus/ScreenChanger.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace game {

void ScreenChanger::update() {
    float sceneTime = runtime().time().timeSinceLevelLoad;
    if (sceneTime < static_cast<float>(time_)) return;
    // Rounding down and adding one gives the next whole second: a change at 2.3 s sets 3, and a
    // long frame causes one change, not several to catch up.
    time_ = static_cast<int>(std::floor(sceneTime)) + 1;
    if (list.empty()) return;  // nothing to show: the scene was set up without pictures
    int drawn = index_;
    // The bound ends the search when nothing but the current picture can be drawn.
    for (int attempt = 0; attempt < 5; ++attempt) {
        drawn = engine::Random::range(0, static_cast<int>(list.size()));
        if (drawn != index_) {
            index_ = drawn;
            break;
        }
    }
    const Bean& bean = list[static_cast<size_t>(drawn)];
    if (engine::UiImage* image = img.get()) {
        image->setSprite(bean.sprite);
        if (auto* rect = image->gameObject().getComponent<engine::UiRect>()) rect->setSize({bean.w, bean.h});
    }
}

void ScreenChanger::describe(engine::TypeBuilder<ScreenChanger>& t) {
    t.field("img", &ScreenChanger::img).field("list", &ScreenChanger::list);
}

}  // namespace game
