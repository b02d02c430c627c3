/*
 * Builds the default instance on first request and keeps it; without a factory the result is null.
 */
#include "engine/assets/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

const Component* ComponentType::prototype() const {
    if (!prototype_ && create) prototype_ = create();
    return prototype_.get();
}

}  // namespace engine
