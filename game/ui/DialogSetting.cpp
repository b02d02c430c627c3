/*
 * Shows the app's name and version and flips two stored switches. onStart brings the pictures in
 * line with the stored values, and a click changes a value, stores it and redraws its picture. The
 * sound state is held in music between clicks, while slow motion is read back from StoredKeys at
 * each use.
 */
#include "game/ui/DialogSetting.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogRate.h"

namespace game {

void DialogSetting::onStart() {
    if (auto* name = txtGameName.get()) name->setText(engine::AppInfo::productName());
    if (auto* version = txtGameVersion.get()) version->setText("version: " + engine::AppInfo::version());
    // The stored value replaces whatever the template gave music.
    music = StoredKeys::music().get();
    showMusicPicture();
    showSlowMotionPicture();
}

void DialogSetting::showMusicPicture() {
    auto* picture = btnMusic.get();
    if (!picture) return;
    // For a value other than 0 or 1 the picture stays as it was.
    if (music == 1) picture->setSprite(soundOn);
    else if (music == 0) picture->setSprite(soundOff);
}

void DialogSetting::OnMusicClick() {
    // A stored value other than 0 or 1 is left alone: the switch does not guess.
    if (music != 0 && music != 1) return;
    music = music == 1 ? 0 : 1;
    // Takes effect at once; without an AudioManager the choice is still stored.
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->setMuted(music == 0);
    showMusicPicture();
    StoredKeys::music().set(music);
}

void DialogSetting::showSlowMotionPicture() {
    // Any non-zero value shows as on.
    if (auto* picture = btnSlowMotion.get())
        picture->setSprite(StoredKeys::slowMotion().get() == 0 ? slowMotionOff : slowMotionOn);
}

void DialogSetting::OnSlowMotionClick() {
    auto slowMotion = StoredKeys::slowMotion();
    // 0 becomes 1, and any other value becomes 0.
    slowMotion.set(slowMotion.get() == 0 ? 1 : 0);
    showSlowMotionPicture();
}

// With a null listener nobody is told when the rating dialog closes.
void DialogSetting::OnRate() { DialogRate::open(nullptr); }

void DialogSetting::describe(engine::TypeBuilder<DialogSetting>& t) {
    using D = DialogSetting;
    t.field("txtGameName", &D::txtGameName)
        .field("txtGameVersion", &D::txtGameVersion)
        .field("btnMusic", &D::btnMusic)
        .field("soundOn", &D::soundOn)
        .field("soundOff", &D::soundOff)
        .field("music", &D::music)
        .field("btnSlowMotion", &D::btnSlowMotion)
        .field("slowMotionOn", &D::slowMotionOn)
        .field("slowMotionOff", &D::slowMotionOff);
    t.op("OnMusicClick", &D::OnMusicClick).op("OnSlowMotionClick", &D::OnSlowMotionClick).op("OnRate", &D::OnRate);
}

}  // namespace game
