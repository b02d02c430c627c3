/*
 * Keeps one list, shared by the whole process, of the enabled back key listeners in the order they
 * were enabled. Enabling appends; disabling or destruction removes.
 */
#include "engine/ui/BackKeyListener.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"

namespace engine {
namespace {
std::vector<BackKeyListener*>& listeners() {
    static std::vector<BackKeyListener*> list;
    return list;
}
}  // namespace

bool BackKeyListener::onBackKey() {
    onBack.invoke();
    return true;
}

BackKeyListener::~BackKeyListener() { unlist(); }

void BackKeyListener::onEnable() {
    // The flag keeps a listener from being listed twice and lets unlist() run again harmlessly.
    if (listed_) return;
    listeners().push_back(this);
    listed_ = true;
}

void BackKeyListener::onDisable() { unlist(); }

void BackKeyListener::unlist() {
    if (!listed_) return;
    auto& v = listeners();
    // Keeps the order of the remaining listeners, which decides who hears the key first.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listed_ = false;
}

const std::vector<BackKeyListener*>& BackKeyListener::live() { return listeners(); }

void BackKeyListener::describe(TypeBuilder<BackKeyListener>& t) { t.field("onBack", &BackKeyListener::onBack); }

}  // namespace engine
