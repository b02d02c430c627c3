#pragma once
#include <optional>
#include <string>

namespace game {

// A short message that shows for a while and goes away by itself.
class Toast {
public:
    static void show(const std::optional<std::string>& str, float time);
};

}  // namespace game
