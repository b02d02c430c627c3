/*
 * Declares a component whose two texts are registered as fields, so that data can replace the
 * defaults below.
 */
#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A fixed label set once at creation.
class SetText : public engine::Component {
public:
    std::string iOSText = "Open Leaderboard";
    // The text that onCreate writes to the label.
    std::string AndroidText = "Open Leaderboard";

    void onCreate() override;

    static void describe(engine::TypeBuilder<SetText>& t) {
        t.field("iOSText", &SetText::iOSText).field("AndroidText", &SetText::AndroidText);
    }
};

}  // namespace game
