#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SpriteImage.h"

namespace engine {

// Pictures by sprite name: "sprites/enemy" is sprites/enemy.png in the content folder (or
// in the folder of generated art). Each name is read
// once and kept. A missing or broken picture gives one log line and the placeholder (a
// magenta and black checker), never a null image. Changing the content roots empties the
// cache.
class SpriteLibrary {
public:
    static std::shared_ptr<SpriteImage> get(std::string_view name);
    static std::shared_ptr<SpriteImage> placeholder();
    // Built-in looks for particles: a soft round dot and a plain white square.
    static std::shared_ptr<SpriteImage> softDot();
    static std::shared_ptr<SpriteImage> whiteSquare();
    // Forgets every picture read so far (their textures go with the last user).
    static void clear();
};

}  // namespace engine
