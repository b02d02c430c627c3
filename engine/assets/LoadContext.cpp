/*
 * Formats load errors from the file name and the path stack, where "children", "0" prints as
 * /children/0 and an empty stack as /.
 */
#include "engine/assets/LoadContext.h"

namespace engine {

void LoadContext::error(const std::string& message) {
    errors_.push_back(file_ + ": " + jsonPath() + ": " + message);
}

std::string LoadContext::jsonPath() const {
    std::string p;
    for (const auto& part : path_) p += "/" + part;
    return p.empty() ? "/" : p;
}

}  // namespace engine
