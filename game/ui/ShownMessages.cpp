/*
 * Keeps two in-memory lists, one for toasts and one for alerts; once a list holds 1000 texts, new
 * ones are dropped and the earliest stay.
 */
#include "game/ui/ShownMessages.h"

namespace game {
namespace {
// Capped: a soak run must not grow without end.
constexpr size_t kMaxKept = 1000;
// A function-local static is built on first use, so the list exists whenever the first message
// comes.
std::vector<std::string>& toastList() {
    static std::vector<std::string> list;
    return list;
}
std::vector<std::string>& alertList() {
    static std::vector<std::string> list;
    return list;
}
void keep(std::vector<std::string>& list, const std::string& text) {
    if (list.size() < kMaxKept) list.push_back(text);
}
}  // namespace

void ShownMessages::toast(const std::string& text) { keep(toastList(), text); }
void ShownMessages::alert(const std::string& text) { keep(alertList(), text); }
const std::vector<std::string>& ShownMessages::toasts() { return toastList(); }
const std::vector<std::string>& ShownMessages::alerts() { return alertList(); }
void ShownMessages::clear() {
    toastList().clear();
    alertList().clear();
}

}  // namespace game
