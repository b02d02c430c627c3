#pragma once

namespace engine {

class ComponentRegistry;

// Registers the render components under the names template files use: "Camera",
// "CameraShake", "SpriteRenderer", "LineRenderer", "MeshRenderer", "ParticleSystem",
// "TextRenderer" and "AnimationPlayer".
void registerRenderTypes(ComponentRegistry& registry);

}  // namespace engine
