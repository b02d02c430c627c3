/*
 * Plays a star rating: restart collects the stars, returns each to its unearned look and resting
 * size, then starts a routine that reveals the earned ones in turn. resolved_ carries the resting
 * sizes from one run to the next, and running_ identifies the routine so that a new run can stop
 * the old one. The old routine and its tweens have to end before the reset, or they would go on
 * changing stars that the new run has just cleared.
 */
#include "engine/platform/StarAwardEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiImage.h"

namespace engine {

void StarAwardEffect::describe(TypeBuilder<StarAwardEffect>& t) {
    t.field("ea", &StarAwardEffect::ea)
        .field("delay", &StarAwardEffect::delay)
        .field("stars", &StarAwardEffect::stars)
        .field("fullSprite", &StarAwardEffect::fullSprite)
        .field("emptySprite", &StarAwardEffect::emptySprite)
        .field("popScale", &StarAwardEffect::popScale)
        .field("popDuration", &StarAwardEffect::popDuration);
    t.op("restart", &StarAwardEffect::restart);
}

void StarAwardEffect::show(int count, float secondsBetween) {
    ea = count;
    delay = secondsBetween;
    restart();
}

void StarAwardEffect::resolveStars() {
    std::vector<ObjectHandle> wanted = stars;
    if (wanted.empty())
        for (int i = 1;; ++i) {
            // The first missing number ends the search: with Star1, Star2 and Star4 present, two
            // stars are found.
            GameObject* child = gameObject().find("Star" + std::to_string(i));
            if (!child) break;
            wanted.push_back(child->handle());
        }
    // Sizes are read once per star, before any pop has touched them.
    std::vector<Star> next;
    for (ObjectHandle h : wanted) {
        // A restart in the middle of a pop would otherwise record the half-grown scale as the
        // star's full size.
        auto known = std::find_if(resolved_.begin(), resolved_.end(), [h](const Star& s) { return s.object == h; });
        if (known != resolved_.end()) {
            next.push_back(*known);
        } else if (GameObject* o = runtime().get(h)) {
            next.push_back({h, o->transform().localScale()});
        } else {
            // A handle without an object keeps its slot, so the later stars keep their positions
            // in the count.
            next.push_back({h, Vec3::one()});
        }
    }
    resolved_ = std::move(next);
}

void StarAwardEffect::setLook(GameObject& star, const SpriteRef& sprite) {
    if (sprite.empty()) return;
    if (auto* s = star.getComponent<SpriteRenderer>()) s->setSprite(sprite);
    if (auto* u = star.getComponent<UiImage>()) u->setSprite(sprite);
}

void StarAwardEffect::showEmpty(GameObject& star) {
    if (emptySprite.empty()) {
        star.setActive(false);
        return;
    }
    setLook(star, emptySprite);
    star.setActive(true);
}

void StarAwardEffect::showEarned(size_t index, bool pop) {
    const Star& star = resolved_[index];
    GameObject* o = runtime().get(star.object);
    // Counted before the object is checked, so a star that has gone still advances shownCount.
    ++shown_;
    if (!o) return;
    setLook(*o, fullSprite);
    o->setActive(true);
    o->transform().setLocalScale(star.scale);
    // The negated comparison also catches a NaN duration, which leaves the star at full size with
    // no tween.
    if (!pop || !(popDuration > 0.f)) return;
    const float from = std::isfinite(popScale) ? popScale : 0.f;
    // Only x and y grow: a star of size 2 with popScale 0.5 starts at 1.
    ObjectTweens(*o)
        .scaleFrom({star.scale.x * from, star.scale.y * from, star.scale.z}, popDuration)
        .setEase(Ease::OutBack)
        .setUnscaled(true);
}

void StarAwardEffect::restart() {
    if (!running_.isNull()) stopRoutine(running_);
    running_ = {};
    resolveStars();
    shown_ = 0;
    for (const Star& star : resolved_) {
        GameObject* o = runtime().get(star.object);
        if (!o) continue;
        // A tween left running would overwrite the scale set on the next line.
        ObjectTweens(*o).killAll();
        o->transform().setLocalScale(star.scale);
        showEmpty(*o);
    }
    // With three stars, an ea of 5 reveals three and an ea of -1 reveals none.
    const int count = std::clamp(ea, 0, int(resolved_.size()));
    const float seconds = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
    if (!isActiveAndEnabled()) {
        for (int i = 0; i < count; ++i) showEarned(size_t(i), false);
        return;
    }
    running_ = startRoutine(play(count, seconds));
}

Routine StarAwardEffect::play(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        // Three stars with 0.3 seconds between them appear at about 0, 0.3 and 0.6 seconds. With
        // zero seconds they all appear without a wait.
        if (i > 0 && seconds > 0.f) co_await WaitUnscaledSeconds{seconds};
        showEarned(size_t(i), true);
    }
}

}  // namespace engine
