/*
 * Sets a level tile's text, tint and star picture. Both star setters draw through showStars() on
 * the one imgStar image, so the last call decides what is seen.
 */
#include "game/menus/LevelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

void LevelItem::changeBG(engine::Color bgnew) {
    if (engine::UiImage* bg = BG.get()) bg->color = bgnew;
}

void LevelItem::setLevelName(const std::string& name) {
    if (engine::UiText* t = txt.get()) t->setText(name);
}

void LevelItem::showStars(const engine::SpriteRef& sprite) {
    engine::UiImage* image = imgStar.get();
    if (!image) return;
    // setStar(0) may have switched this object off earlier, so it is activated again along with
    // the new picture.
    image->gameObject().setActive(true);
    image->setSprite(sprite);
}

void LevelItem::setStar(int star) {
    switch (star) {
        case 0:
            if (engine::UiImage* image = imgStar.get()) image->gameObject().setActive(false);
            break;
        case 1: showStars(star1); break;
        case 2: showStars(star2); break;
        case 3: showStars(star3); break;
        default: break;
    }
}

// A 0 does not hide a mark already shown; only setStar(0) switches the image off.
void LevelItem::setStarMisson(int star) {
    if (star == 1) showStars(starM1);
}

void LevelItem::describe(engine::TypeBuilder<LevelItem>& t) {
    using L = LevelItem;
    t.field("txt", &L::txt)
        .field("imgStar", &L::imgStar)
        .field("BG", &L::BG)
        .field("star1", &L::star1)
        .field("star2", &L::star2)
        .field("star3", &L::star3)
        .field("starM1", &L::starM1);
    t.op("setStar", &L::setStar).op("setStarMisson", &L::setStarMisson);
}

}  // namespace game
