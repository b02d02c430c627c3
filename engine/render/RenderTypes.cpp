/*
 * Ties each render component class to its name in the component registry, so that components can
 * be looked up by the names in template files.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

// The strings must match the spelling in template files: renaming a class is free, while changing
// a string leaves files with the old name unmatched.
void registerRenderTypes(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<CameraShake>("CameraShake");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<TextRenderer>("TextRenderer");
    registry.add<AnimationPlayer>("AnimationPlayer");
}

}  // namespace engine
