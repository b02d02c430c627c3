#pragma once
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The blinking skill of the level's enemies (on the level manager's object): every skill
// figure in turn is shown or hidden, shown for 1 s and hidden for 2 s when there is one; a
// hidden figure cannot be hit.
class SkillManager : public engine::Component {
public:
    int time = 0;          // whole seconds of scene time at which the next blink is due
    bool Visiable = false; // what the next skill figure is given
    std::vector<engine::ObjectHandle> totalEnemy;

    // Takes the enemies of the level just placed and blinks once.
    void Reset();
    // One blink step over every living skill figure, in order.
    void SkillNinja();

    void update() override;

    static void describe(engine::TypeBuilder<SkillManager>& t);
};

}  // namespace game
