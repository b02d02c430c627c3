#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// The path-terrain materials level files may use, by index; on the level manager's object.
class MatarialControl : public engine::Component {
public:
    std::vector<std::string> Materials;  // material names, in the order files number them

    // Index of the first material of that name, both sides read without " (Instance)";
    // 0 (the first material) when none matches.
    int GetIndex(std::string_view name) const;

    static void describe(engine::TypeBuilder<MatarialControl>& t) {
        t.field("Materials", &MatarialControl::Materials);
    }
};

}  // namespace game
