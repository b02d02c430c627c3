#include <algorithm>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/characters/Accessories.h"
#include "game/characters/Beard.h"
#include "game/characters/BodyChanger.h"
#include "game/characters/Enemy.h"
#include "game/characters/Eye.h"
#include "game/characters/Mouth.h"
#include "game/characters/RandomSprite.h"
#include "game/characters/Smoke.h"
#include "tests/game/characters/FigureFixture.h"

using namespace chartest;

namespace {

class FaceTest : public FigureTest {
protected:
    static std::vector<std::string> eyePictures(game::Eye& eye) {
        std::vector<std::string> out;
        for (auto& r : eye.eyes) out.push_back(r->sprite().name);
        return out;
    }
    static std::vector<engine::SpriteRef> refs(std::initializer_list<const char*> names) {
        std::vector<engine::SpriteRef> out;
        for (const char* n : names) out.push_back({n});
        return out;
    }
};

bool contains(const std::vector<engine::SpriteRef>& list, const engine::SpriteRef& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// The first blink comes at once and lasts 0.3 s; the next one 5 to 14 whole seconds later.
TEST_F(FaceTest, EyesBlinkAtOnceThenEveryFewSeconds) {
    engine::GameObject* figure = spawn("Enemy");
    game::Eye& eye = *figure->getComponent<game::Enemy>()->eye.get();
    const std::vector<std::string> open(2, "sprites/eye_open"), closed(2, "sprites/eye_close");
    frames(1);
    EXPECT_EQ(eyePictures(eye), closed);
    EXPECT_GE(eye.time, 5);
    EXPECT_LE(eye.time, 14);
    seconds(0.28f);
    EXPECT_EQ(eyePictures(eye), closed);
    seconds(0.04f);
    EXPECT_EQ(eyePictures(eye), open);
    int next = eye.time;
    auto runUntil = [&](float t) {
        while (runtime.time().timeSinceLevelLoad < t) frames(1);
    };
    runUntil(static_cast<float>(next) - 0.05f);
    EXPECT_EQ(eyePictures(eye), open);
    EXPECT_EQ(eye.time, next);
    runUntil(static_cast<float>(next) + 0.1f);
    EXPECT_EQ(eyePictures(eye), closed);
    EXPECT_GE(eye.time, next + 5);
    EXPECT_LE(eye.time, next + 14);
}

// An eye whose figure dies during a blink keeps the dead picture, and never blinks again.
TEST_F(FaceTest, AnEyeThatDiesMidBlinkStaysDead) {
    engine::GameObject* figure = spawn("EnemySkeleton");
    game::Enemy& e = *figure->getComponent<game::Enemy>();
    frames(1);
    EXPECT_EQ(eyePictures(*e.eye.get()), std::vector<std::string>(2, "sprites/eye_socket_close"));
    seconds(0.1f);
    e.Die({}, game::EnumState::DieType::HEADSHOT);
    const std::vector<std::string> dead(2, "sprites/eye_socket_die");
    EXPECT_EQ(eyePictures(*e.eye.get()), dead);
    seconds(20.f);
    EXPECT_EQ(eyePictures(*e.eye.get()), dead);
    EXPECT_EQ(e.mouth->gameObject().getComponent<engine::SpriteRenderer>()->sprite().name, "sprites/mouth_skull_die");
}

// Looks drawn when a figure appears: mouth, beard and colour, random accessory, body
// picture; each from its own list, each list's entries all turning up over many figures.
TEST_F(FaceTest, LooksAreDrawnFromTheirLists) {
    const auto mouths = refs({"sprites/mouth_o", "sprites/mouth_grin", "sprites/mouth_frown"});
    const auto beards = refs({"sprites/beard_full", "sprites/beard_goatee"});
    const std::vector<engine::Color> colors{{1, 0, 0, 1}, {0, 0, 1, 1}};
    const auto hats = refs({"sprites/acc_cap", "sprites/acc_crown"});
    const auto looks = refs({"sprites/torso_normal", "sprites/torso_worker"});
    int kept = 0, red = 0;
    std::vector<std::string> seen;
    for (int i = 0; i < 90; ++i) {
        engine::GameObject& mouth = runtime.createObject("Mouth");
        mouth.addComponent<engine::SpriteRenderer>();
        mouth.addComponent<game::Mouth>().sprite = mouths;  // picked when first active
        // Components added before the object is first active draw at that moment.
        engine::GameObject& face = runtime.createObject("Face");
        face.setActive(false);
        face.addComponent<engine::SpriteRenderer>().setSprite("sprites/mouth_smile");
        face.addComponent<game::Mouth>().sprite = mouths;
        auto& beard = face.addComponent<game::Beard>();
        beard.sprite = beards;
        beard.color = colors;
        face.setActive(true);
        auto* r = face.getComponent<engine::SpriteRenderer>();
        EXPECT_TRUE(contains(beards, r->sprite()));  // the beard draws last on a shared renderer
        red += r->color.r == 1.f;
        seen.push_back(r->sprite().name);

        engine::GameObject& hat = runtime.createObject("Hat");
        hat.setActive(false);
        hat.addComponent<engine::SpriteRenderer>().setSprite("sprites/acc_helmet");
        hat.addComponent<game::Accessories>().accessories = hats;
        hat.setActive(true);
        const auto& worn = hat.getComponent<engine::SpriteRenderer>()->sprite();
        kept += worn.name == "sprites/acc_helmet";
        EXPECT_TRUE(worn.name == "sprites/acc_helmet" || contains(hats, worn));
        seen.push_back(worn.name);

        engine::GameObject& ui = runtime.createObject("Icon");
        ui.setActive(false);
        ui.addComponent<engine::UiImage>();
        ui.addComponent<game::RandomSprite>().sprites = looks;
        auto& uiBeard = ui.addComponent<game::Beard>();
        uiBeard.color = colors;
        ui.setActive(true);
        EXPECT_TRUE(contains(looks, ui.getComponent<engine::UiImage>()->sprite()));
        seen.push_back(ui.getComponent<engine::UiImage>()->sprite().name);

        engine::GameObject& part = runtime.createObject("Part");
        part.setActive(false);
        part.addComponent<engine::SpriteRenderer>();
        part.addComponent<engine::UiImage>();
        part.addComponent<game::BodyChanger>().sprite = looks;
        part.setActive(true);
        EXPECT_EQ(part.getComponent<engine::SpriteRenderer>()->sprite(), part.getComponent<engine::UiImage>()->sprite());
        EXPECT_TRUE(contains(looks, part.getComponent<engine::SpriteRenderer>()->sprite()));
        seen.push_back(part.getComponent<engine::SpriteRenderer>()->sprite().name);
    }
    // About a third keep the template's picture; colours and pictures all come up.
    EXPECT_GT(kept, 15);
    EXPECT_LT(kept, 45);
    EXPECT_GT(red, 25);
    EXPECT_LT(red, 65);
    for (const char* name : {"sprites/beard_full", "sprites/beard_goatee", "sprites/acc_cap", "sprites/acc_crown",
                             "sprites/torso_normal", "sprites/torso_worker"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
}

// A body part that changes looks comes loose on its first contact.
TEST_F(FaceTest, BodyChangerComesLooseOnContact) {
    engine::GameObject& part = runtime.createObject("Part");
    part.addComponent<engine::RigidBody2D>().setBodyType(engine::BodyType::Static);
    auto& changer = part.addComponent<game::BodyChanger>();
    changer.onContactBegin(knock(0.f));
    EXPECT_EQ(part.getComponent<engine::RigidBody2D>()->getBodyType(), engine::BodyType::Dynamic);
}

// Smoke put on a head attaches to its figure and fades 1 s after the figure dies (checked
// once a second); smoke that meets no head by its first check never attaches.
TEST_F(FaceTest, SmokeHangsOnAHeadUntilItsFigureDies) {
    engine::GameObject* figure = spawn("Enemy", {0.f, 0.f, 0.f});
    game::Enemy& e = *figure->getComponent<game::Enemy>();
    frames(1);
    engine::GameObject* smoke = spawn("Smoke", {0.f, 0.5f, 0.f});
    engine::GameObject* stray = spawn("Smoke", {5.f, 5.f, 0.f});
    engine::ObjectHandle sh = smoke->handle(), strayHandle = stray->handle();
    frames(3);
    EXPECT_EQ(smoke->getComponent<game::Smoke>()->enemy.get(), &e);
    EXPECT_FALSE(smoke->getComponent<engine::CircleCollider2D>());
    EXPECT_FALSE(stray->getComponent<game::Smoke>()->enemy);
    EXPECT_FALSE(stray->getComponent<engine::CircleCollider2D>());

    // A figure walking into the stray smoke later changes nothing.
    spawn("Enemy", {5.f, 4.6f, 0.f});
    frames(3);
    EXPECT_FALSE(stray->getComponent<game::Smoke>()->enemy);

    seconds(2.f);
    EXPECT_TRUE(smoke->getComponent<engine::ParticleSystem>()->isPlaying());
    e.Die({}, game::EnumState::DieType::BULLET);
    seconds(1.05f);  // the next check has come
    ASSERT_TRUE(runtime.get(sh));
    EXPECT_FALSE(smoke->getComponent<engine::ParticleSystem>()->isPlaying());
    seconds(1.05f);
    EXPECT_FALSE(runtime.get(sh));
    EXPECT_TRUE(runtime.get(strayHandle));
}
