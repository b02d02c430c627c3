/*
 * Finds a material's place in the list by exact, case-sensitive name, after stripping the instance
 * suffix from both sides.
 */
#include "game/level/MatarialControl.h"

namespace game {
namespace {
std::string withoutInstance(std::string_view name) {
    static constexpr std::string_view kSuffix = " (Instance)";
    std::string out(name);
    // Repeats until no suffix is left: "Rock (Instance) (Instance)" ends as "Rock".
    for (size_t at = out.find(kSuffix); at != std::string::npos; at = out.find(kSuffix)) out.erase(at, kSuffix.size());
    return out;
}
}  // namespace

int MatarialControl::GetIndex(std::string_view name) const {
    const std::string wanted = withoutInstance(name);
    for (size_t i = 0; i < Materials.size(); ++i)
        if (withoutInstance(Materials[i]) == wanted) return static_cast<int>(i);
    return 0;
}

}  // namespace game
