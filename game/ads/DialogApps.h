#pragma once
#include <string>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace game {

class LoadListAds;

// The full list of the maker's other apps, in rows of five; a tap on an app opens its
// store page. Shows nothing when the list is not there.
class DialogApps : public engine::Component {
public:
    static constexpr const char* kTemplate = "Ovenbird/DialogApps";
    static constexpr int kPerRow = 5;

    engine::TemplateRef ItemPrelad;
    engine::ObjectHandle grid{};
    engine::TemplateRef rowPrelab;
    engine::Ref<LoadListAds> AppCenter;
    std::string anim_Show = "ShowPopup_Zoom";
    std::string anim_Hide = "HidePopup_AlphaHide";

    // Opens the dialog under "UICanvas".
    static void show();
    // Plays the disappear clip and removes the dialog 0.5 s later.
    void hide();
    void onItemClick(const std::string& package, engine::ObjectHandle anim);

    void onStart() override;

    static void describe(engine::TypeBuilder<DialogApps>& t);
};

}  // namespace game
