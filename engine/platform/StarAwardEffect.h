#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"

namespace engine {

template <typename T>
class TypeBuilder;
class GameObject;

// The stars of a result: restart() shows star 1 at once and each further earned star
// `delay` seconds after the one before, each popping in (growing from popScale times its
// size, overshooting a little); the stars beyond `ea` stay empty.
//
// The stars are the objects of `stars`, or, when that list is empty, the children named
// "Star1", "Star2", ... in turn. A star shows through its SpriteRenderer or UI image:
// with emptySprite set, every star shows that picture until it is earned and fullSprite
// (when set) once it is; without emptySprite, stars are hidden until earned. Waits and
// pops run on real time, so the effect plays in a dialog that pauses the game. Calling
// restart again (or while a run is going on) starts over from the beginning; an effect
// restarted while inactive shows its end state at once.
class StarAwardEffect : public Component {
public:
    int ea = 3;             // stars earned
    float delay = 0.3f;     // seconds between one star and the next
    std::vector<ObjectHandle> stars;
    SpriteRef fullSprite;   // empty: the star keeps the picture it has
    SpriteRef emptySprite;  // empty: unearned stars are hidden
    float popScale = 0.f;   // a star grows from this times its size
    float popDuration = 0.35f;

    static void describe(TypeBuilder<StarAwardEffect>& t);

    void restart();
    // Sets the count and the delay, then restarts.
    void show(int count, float secondsBetween);

    // Stars shown as earned so far in the current run.
    int shownCount() const { return shown_; }

private:
    struct Star {
        ObjectHandle object;
        Vec3 scale{1.f, 1.f, 1.f};  // as found before any pop
    };

    void resolveStars();
    Routine play(int count, float seconds);
    void showEarned(size_t index, bool pop);
    void showEmpty(GameObject& star);
    static void setLook(GameObject& star, const SpriteRef& sprite);

    std::vector<Star> resolved_;
    int shown_ = 0;
    RoutineId running_{};
};

}  // namespace engine
