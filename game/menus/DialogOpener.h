#pragma once
#include <string>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A menu button's dialog: Open() instantiates `dialog` under the scene object named
// `parentName`. An empty or missing dialog template does nothing.
class DialogOpener : public engine::Component {
public:
    engine::TemplateRef dialog;
    std::string parentName = "UICanvas";

    void Open();

    static void describe(engine::TypeBuilder<DialogOpener>& t);
};

}  // namespace game
