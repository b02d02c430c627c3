#pragma once
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// One map's block on a level page: its title, background, icon and the rows of tiles
// under `content`.
class LevelGroup : public engine::Component {
public:
    engine::Ref<engine::UiText> txt;
    engine::ObjectHandle content{};
    engine::ObjectHandle iconPanel{};
    engine::TemplateRef lockPrelab;

    void setLevelGroupName(const std::string& name);
    // The background picture, or its tint, of `content`'s image.
    void changeBG(const engine::SpriteRef& bgnew);
    void changeBG(engine::Color bgnew);
    // Places the map's icon, dark with a lock when the map is not open.
    void setIcon(const engine::TemplateRef& icon, bool unlock);

    static void describe(engine::TypeBuilder<LevelGroup>& t);
};

}  // namespace game
