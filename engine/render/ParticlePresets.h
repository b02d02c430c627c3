#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/ParticleSettings.h"

namespace engine {

// Ready-made looks for the effects a level needs, sized for a view about 10 units wide:
// "blood", "sparks", "smoke", "explosion", "confetti" and "touch".
class ParticlePresets {
public:
    static ParticleSettings blood();
    static ParticleSettings sparks();
    static ParticleSettings smoke();
    static ParticleSettings explosion();
    static ParticleSettings confetti();
    static ParticleSettings touch();

    static std::optional<ParticleSettings> byName(std::string_view name);
    static std::vector<std::string_view> names();
};

}  // namespace engine
