#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// The map switcher of the casual page: previous / next through the casual maps, the
// position label and the shown map's icon.
class PageCalsualControl : public engine::Component {
public:
    engine::Ref<engine::UiText> txtIndex;
    engine::ObjectHandle IconPanel{};
    engine::TemplateRef lockPrelab;

    void Previus();
    void Next();
    // Shows the map's icon, dark with a lock while none of the map's levels is open.
    void setIcon(const engine::TemplateRef& iconPrelab);

    int index() const { return index_; }
    void onStart() override;

    static void describe(engine::TypeBuilder<PageCalsualControl>& t);

private:
    int mapCount() const;
    void moveTo(int index);
    void showIndex();

    int index_ = 0;
    engine::ObjectHandle icon_{};
    engine::ObjectHandle lock_{};  // dropped with the icon it belonged to
};

}  // namespace game
