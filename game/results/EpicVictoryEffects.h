#pragma once
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// A small viewer for victory-effect templates: shows one of `list` under `root` at the
// world origin and steps through them.
class EpicVictoryEffects : public engine::Component {
public:
    engine::ObjectHandle root{};
    std::vector<engine::TemplateRef> list;
    int index = 0;

    void next();
    void back();
    void re();    // the current effect again, from its start
    void Clear();  // removes whatever is shown

    void onCreate() override;

    static void describe(engine::TypeBuilder<EpicVictoryEffects>& t);

private:
    void showCurrent();
};

}  // namespace game
