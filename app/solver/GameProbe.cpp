/*
 * Answers questions about the running level by searching the scene through Runtime, the main
 * camera and the game's static state. The lookups that fill an out parameter return false and
 * leave it untouched when their object is absent, so callers must test the result before using the
 * point. Positions are in world units.
 */
#include "app/solver/GameProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "game/characters/CharactorMoving.h"
#include "game/characters/Enemy.h"
#include "game/core/Const.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/results/ResetPanelManager.h"
#include "game/weapons/BulletRocket.h"
#include "game/weapons/Genenader.h"
#include "game/weapons/Weapon1.h"

namespace app::solver {

game::LevelManager* GameProbe::level() const {
    game::MainMenu* menu = game::MainMenu::instane();
    return menu ? menu->levelManager.get() : nullptr;
}

bool GameProbe::playable() const {
    // An open dialog also makes the level unplayable, so a caller can wait on this for one to
    // close.
    const game::LevelManager* l = level();
    return l && l->LoadDone && game::LevelManager::isActive && !game::Const::DialogShowing;
}

bool GameProbe::gunPosition(engine::Vec2& out) const {
    auto* weapon = runtime_.findObjectOfType<game::Weapon1>();
    if (!weapon) return false;
    out = weapon->transform().position().xy();
    return true;
}

bool GameProbe::touchArea(engine::Vec2& min, engine::Vec2& max) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::WorldRect view = camera->viewRect();
    // Away from the edges, and below the top bar of buttons.
    min = view.min + engine::Vec2{0.4f, 1.2f};
    // A view from (0, 0) to (10, 6) gives an area from (0.4, 1.2) to (9.6, 3.8).
    max = view.max - engine::Vec2{0.4f, 2.2f};
    return true;
}

bool GameProbe::weaponButton(engine::Vec2& out) const {
    engine::GameObject* button = runtime_.find("GunSelect");
    if (!button || !button->activeInHierarchy()) return false;
    out = button->transform().position().xy();
    return true;
}

// Walks the canvas tree with a stack of its own and stops at the first active object of that name.
bool GameProbe::dialogChoice(const char* buttonName, engine::Vec2& out) const {
    engine::GameObject* canvas = runtime_.find("UICanvas");
    if (!canvas) return false;
    std::vector<engine::GameObject*> open{canvas};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        // An inactive object is dropped with its whole subtree, so a row under a hidden parent is
        // not found.
        if (!o->activeInHierarchy()) continue;
        if (o->name() == buttonName) {
            out = o->transform().position().xy();
            return true;
        }
        for (auto h : o->childHandles())
            if (engine::GameObject* c = runtime_.get(h)) open.push_back(c);
    }
    return false;
}

bool GameProbe::dialogShowing() const { return game::Const::DialogShowing; }

bool GameProbe::projectileInFlight() const {
    // Bullets are found by tag, the other two kinds by component type; one of them in the scene is
    // enough.
    return runtime_.findWithTag("bullet") || runtime_.findObjectOfType<game::Genenader>() ||
           runtime_.findObjectOfType<game::BulletRocket>();
}

bool GameProbe::anythingMoving() const {
    for (auto* moving : runtime_.findObjectsOfType<game::CharactorMoving>())
        if (moving->IsMoving()) return true;
    return false;
}

bool GameProbe::retryShowing() const {
    for (auto* panel : runtime_.findObjectsOfType<game::ResetPanelManager>())
        if (panel->isShowing()) return true;
    return false;
}

// The smallest distance over all pairs of a shot and a living enemy's body. It is 1e9 when either
// side is missing, so a caller taking a minimum is not misled.
float GameProbe::nearestProjectileToEnemy() const {
    std::vector<engine::Vec2> shots;
    for (auto* b : runtime_.findAllWithTag("bullet")) shots.push_back(b->transform().position().xy());
    for (auto* g : runtime_.findObjectsOfType<game::Genenader>()) shots.push_back(g->transform().position().xy());
    for (auto* r : runtime_.findObjectsOfType<game::BulletRocket>()) shots.push_back(r->transform().position().xy());
    if (shots.empty()) return 1e9f;
    float best = 1e9f;
    for (auto* figure : runtime_.findAllWithTag("Evil")) {
        auto* enemy = figure->getComponentInChildren<game::Enemy>();
        // Dead figures are skipped, or a shot passing a corpse would look like a near miss.
        if (!enemy || enemy->IsDie()) continue;
        for (auto* body : figure->getComponentsInChildren<engine::RigidBody2D>()) {
            engine::Vec2 at = body->position();
            for (engine::Vec2 s : shots) best = std::min(best, (s - at).length());
        }
    }
    return best;
}

}  // namespace app::solver
