#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A button that reloads the app's first scene.
class ReloadScene : public engine::Component {
public:
    static constexpr const char* kFirstScene = "LoadingScreen";

    void onCreate() override;
    void OnClicked();

    static void describe(engine::TypeBuilder<ReloadScene>& t) { t.op("OnClicked", &ReloadScene::OnClicked); }
};

}  // namespace game
