#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The loading scene's controller: opens the scene the preference "sceneNext" names
// (the main scene unless told otherwise), asynchronously, and resets the preference.
class LoadingScene : public engine::Component {
public:
    void onStart() override;
    engine::Routine load(std::string sceneName);

    static void describe(engine::TypeBuilder<LoadingScene>& t);

private:
    std::string sceneNext_ = "MainMenu";
};

}  // namespace game
