/*
 * Reveals up to three stars by delayed scale shakes, each star being switched on only when its own
 * tween starts. setStar hides nothing itself, so a row used before needs Reset first.
 */
#include "game/menus/StarUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"

namespace game {

void StarUIControl::Reset() {
    for (engine::ObjectHandle star : {s3, s2, s1})
        if (engine::GameObject* g = runtime().get(star)) g->setActive(false);
}

void StarUIControl::DoStart(engine::ObjectHandle g) {
    if (engine::GameObject* star = runtime().get(g)) star->setActive(true);
}

void StarUIControl::popIn(engine::ObjectHandle star, float delaySeconds) {
    engine::GameObject* g = runtime().get(star);
    if (!g) return;
    engine::ShakeOptions shake;
    shake.strength = {1, 1, 1};
    shake.vibrato = 10;
    shake.randomness = 90;
    shake.fadeOut = true;
    // The tween starts a second or more later, so its callback keeps a Ref and a handle and looks
    // both up again then.
    engine::Ref<StarUIControl> self(this);
    engine::ObjectTweens(*g).shakeScale(1.f, shake).setDelay(delaySeconds).onStart([self, star] {
        if (StarUIControl* row = self.get()) row->DoStart(star);
    });
}

void StarUIControl::setStar(int num) {
    if (num < 1 || num > 3) return;
    // For num = 2, s1 starts at 1 s and s2 at 1.5 s, while s3 is left as it was.
    popIn(s1, 1.f);
    if (num >= 2) popIn(s2, 1.5f);
    if (num >= 3) popIn(s3, 2.f);
}

void StarUIControl::describe(engine::TypeBuilder<StarUIControl>& t) {
    t.field("s1", &StarUIControl::s1).field("s2", &StarUIControl::s2).field("s3", &StarUIControl::s3);
    // DialogFinish passes these two names to WiredCall as strings, so a rename must be made in
    // both places.
    t.op("Reset", &StarUIControl::Reset).op("setStar", &StarUIControl::setStar);
}

}  // namespace game
