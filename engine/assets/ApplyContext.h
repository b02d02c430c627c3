#pragma once
#include <vector>

namespace engine {

class GameObject;
class Runtime;

// What a compiled field needs when a definition is instantiated: the objects just built,
// by node index, so references by path cost no look-up.
struct ApplyContext {
    Runtime& runtime;
    std::vector<GameObject*>& nodes;
    int nodeBase = 0;  // offset of the current component's own definition in nodes

    GameObject* node(int index) const {
        int i = nodeBase + index;
        return i >= 0 && i < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(i)] : nullptr;
    }
};

}  // namespace engine
