#include "game/menus/LoadingScene.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneProvider.h"
#include "game/core/StoredKeys.h"

namespace game {

void LoadingScene::onStart() {
    runtime().setTimeScale(1.f);  // a loading started from a paused game runs normally
    auto next = StoredKeys::sceneNext();
    sceneNext_ = next.get();
    next.set("MainMenu");  // names the next scene for one loading only
    startRoutine(load(sceneNext_));
}

engine::Routine LoadingScene::load(std::string sceneName) {
    std::shared_ptr<engine::SceneLoad> loading = runtime().loadSceneAsync(sceneName);
    co_await engine::WaitUntil{[&loading] { return loading->done; }};
}

void LoadingScene::describe(engine::TypeBuilder<LoadingScene>&) {}

}  // namespace game
