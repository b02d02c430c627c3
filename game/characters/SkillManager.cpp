/*
 * Blinks the enemies that have the skill by switching their objects active and inactive. Reset
 * collects handles and blinks at once; update repeats SkillNinja whenever scene time reaches time.
 * Handles are resolved at each blink, so a destroyed figure is skipped.
 */
#include "game/characters/SkillManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/characters/Enemy.h"

namespace game {

void SkillManager::Reset() {
    totalEnemy.clear();
    for (engine::GameObject* o : runtime().findAllWithTag("Evil")) totalEnemy.push_back(o->handle());
    SkillNinja();
}

void SkillManager::SkillNinja() {
    for (engine::ObjectHandle h : totalEnemy) {
        engine::GameObject* figure = runtime().get(h);
        if (!figure) continue;
        Enemy* e = figure->getComponent<Enemy>();
        if (!e || e->isDie || !e->canSkill) continue;
        figure->setActive(Visiable);
        // Once per skill figure: with two, the second always gets the opposite.
        Visiable = !Visiable;
    }
}

void SkillManager::update() {
    if (totalEnemy.empty()) return;
    float now = runtime().time().timeSinceLevelLoad;
    if (now < static_cast<float>(time)) return;
    // Computed before SkillNinja flips Visiable, so it reads the state about to be applied: at 5.3
    // s, showing gives 6 and hiding gives 7.
    time = static_cast<int>(now) + (Visiable ? 1 : 2);
    SkillNinja();
}

void SkillManager::describe(engine::TypeBuilder<SkillManager>& t) {
    t.field("time", &SkillManager::time).field("Visiable", &SkillManager::Visiable);
    t.op("Reset", &SkillManager::Reset).op("SkillNinja", &SkillManager::SkillNinja);
}

}  // namespace game
