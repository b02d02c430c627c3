#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UiText;
}

namespace game {

// The title page shown when play enters a map: it holds play input off for two seconds
// of game time, then lets it go and removes itself.
class PageManager : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.f;

    engine::Ref<engine::UiText> text;

    void setText(const std::string& str);

    void onStart() override;

    static void describe(engine::TypeBuilder<PageManager>& t);

private:
    engine::Routine showThenLeave();
};

}  // namespace game
