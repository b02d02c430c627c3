#pragma once
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One level tile of the level pages: its number, background tint and stars.
class LevelItem : public engine::Component {
public:
    engine::Ref<engine::UiText> txt;
    engine::Ref<engine::UiImage> imgStar;
    engine::Ref<engine::UiImage> BG;
    engine::SpriteRef star1;
    engine::SpriteRef star2;
    engine::SpriteRef star3;
    engine::SpriteRef starM1;  // a done mission level

    void changeBG(engine::Color bgnew);
    void setLevelName(const std::string& name);
    // 0 hides the stars, 1 to 3 show that many; other values change nothing.
    void setStar(int star);
    // 1 shows the done mark; other values change nothing.
    void setStarMisson(int star);

    static void describe(engine::TypeBuilder<LevelItem>& t);

private:
    void showStars(const engine::SpriteRef& sprite);
};

}  // namespace game
