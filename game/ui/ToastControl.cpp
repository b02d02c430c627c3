/*
 * Drives a toast as a routine: play the show clip, write the text, wait, hide. The end of the wait
 * and onClose both lead to hide, which acts once. The routine reads text and time a single time
 * each, so they must be set before it gets to them.
 */
#include "game/ui/ToastControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/UiText.h"

namespace game {

void ToastControl::onStart() { startRoutine(run()); }

engine::Routine ToastControl::run() {
    isClosed = false;
    if (auto* player = gameObject().getComponent<engine::AnimationPlayer>()) player->play(anim_Show);
    // The message sits in BG/Text, direct children by name.
    engine::GameObject* text = nullptr;
    // The search ends at the first Text found; a BG without one lets it go on to the next BG.
    for (size_t i = 0; i < gameObject().childCount() && !text; ++i) {
        engine::GameObject* bg = gameObject().child(i);
        if (!bg || bg->name() != "BG") continue;
        for (size_t k = 0; k < bg->childCount(); ++k)
            if (engine::GameObject* c = bg->child(k); c && c->name() == "Text") {
                text = c;
                break;
            }
    }
    if (text)
        if (auto* label = text->getComponent<engine::UiText>())
            label->setText(textStr && !textStr->empty() ? *textStr : std::string("nothing to show"));
    co_await engine::WaitSeconds{time};
    if (!isClosed) hide();
}

void ToastControl::hide() {
    // Without this guard a second call would start the hide clip over and request the removal
    // again.
    if (hiding_) return;
    hiding_ = true;
    if (auto* player = gameObject().getComponent<engine::AnimationPlayer>()) player->play(anim_Hide);
    // The delay keeps the object alive while the hide clip plays.
    runtime().destroy(gameObject(), kRemoveDelay);
}

void ToastControl::onClose() {
    isClosed = true;
    hide();
}

void ToastControl::describe(engine::TypeBuilder<ToastControl>& t) {
    using T = ToastControl;
    t.field("time", &T::time).field("anim_Show", &T::anim_Show).field("anim_Hide", &T::anim_Hide);
    t.op("onClose", &T::onClose);
}

}  // namespace game
