#pragma once
#include <string>
#include <vector>

namespace game {

// Every toast and dialog text shown during the run, in order, for the headless report.
class ShownMessages {
public:
    static void toast(const std::string& text);
    static void alert(const std::string& text);
    static const std::vector<std::string>& toasts();
    static const std::vector<std::string>& alerts();
    static void clear();
};

}  // namespace game
