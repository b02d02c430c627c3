/*
 * Walks child names from a start node, one path part at a time. Empty parts are skipped, so
 * "/Body//Head" equals "Body/Head" and an empty path gives the start node; among siblings of one
 * name the first wins.
 */
#include "engine/assets/TemplateDef.h"

namespace engine {

int TemplateDef::findNode(int from, const std::string& path) const {
    if (from < 0 || from >= static_cast<int>(nodes.size())) return -1;
    int cur = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty()) continue;
        int next = -1;
        for (int c : nodes[static_cast<size_t>(cur)].children)
            if (nodes[static_cast<size_t>(c)].name == part) {
                next = c;
                break;
            }
        if (next < 0) return -1;
        cur = next;
    }
    return cur;
}

}  // namespace engine
