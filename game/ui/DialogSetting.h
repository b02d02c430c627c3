#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The settings dialog: the app's name and version, the sound switch (stored as the
// preference "Music"), the slow-motion switch for the last kill (the preference
// "SlowMotion") and the way to the rating dialog.
class DialogSetting : public engine::Component {
public:
    engine::Ref<engine::UiText> txtGameName;
    engine::Ref<engine::UiText> txtGameVersion;
    engine::Ref<engine::UiImage> btnMusic;
    engine::SpriteRef soundOn;
    engine::SpriteRef soundOff;
    int music = 1;  // 1 sound on, 0 sound off
    engine::Ref<engine::UiImage> btnSlowMotion;
    engine::SpriteRef slowMotionOn;
    engine::SpriteRef slowMotionOff;

    void onStart() override;
    void OnMusicClick();
    void OnSlowMotionClick();
    // Opens the rating dialog even when the player has rated already.
    void OnRate();

    static void describe(engine::TypeBuilder<DialogSetting>& t);

private:
    void showMusicPicture();
    void showSlowMotionPicture();
};

}  // namespace game
