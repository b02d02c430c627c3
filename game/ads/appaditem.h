#pragma once
#include <optional>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/ads/App.h"

namespace game {

// One slot of the cross-promotion strip: the app it shows, once it shows one.
class appaditem : public engine::Component {
public:
    std::optional<App> app;
    engine::SpriteRef img;
    // The slot does not replay its animation when the menu is shown again.
    bool animDone = false;

    void setImg(engine::SpriteRef value) { img = std::move(value); }
    const engine::SpriteRef& getImg() const { return img; }
    void setApp(App value) { app = std::move(value); }
    const std::optional<App>& getApp() const { return app; }

    static void describe(engine::TypeBuilder<appaditem>& t) {
        t.field("img", &appaditem::img).field("animDone", &appaditem::animDone);
    }
};

}  // namespace game
