#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A debugging aid: logs the object's name and instance number when it first runs.
class ShowId : public engine::Component {
public:
    void onStart() override;
    static void describe(engine::TypeBuilder<ShowId>&) {}
};

}  // namespace game
