#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Runtime;
}

namespace game {

// What the strip's slots and the apps dialog's items share: an object with a button, an
// animation player, and the children "Image" (a raw image, animated) and "Text" (a text,
// animated); the icon download; the store-link click.
class AdSlotParts {
public:
    // Plays the object's animation player's default clip (or its first clip), if any.
    static void playAnimation(engine::GameObject* object);
    // The direct children with this name (the slot's "Image" and "Text").
    static std::vector<engine::GameObject*> childrenNamed(engine::GameObject& object, std::string_view name);
    static engine::GameObject* childNamed(engine::GameObject& object, std::string_view name);
    // Removes every click handler of the object's button, the file-wired ones included.
    static void clearClicks(engine::GameObject& object);

    // Only http and https icon addresses are fetched (redirects are held to the same by the
    // HTTP client); anything else is logged and left alone.
    static bool isFetchableIcon(std::string_view url);

    // Downloads the icon at url into the raw image of `image`, after a random wait of up to
    // 0.5 s; on success plays the slot's animation and, with showName, 1 s later shows and
    // animates the slot's "Text" children. A failed download, or bytes that are not a
    // picture, are logged and leave the picture the slot had. Start it on the slot's owner.
    static engine::Routine downloadIcon(engine::Runtime& runtime, engine::ObjectHandle slot,
                                        engine::ObjectHandle image, std::string url, bool showName);
    // Waits 0.5 s, then opens the store page of the package (nothing for an empty link).
    static engine::Routine openLater(std::string package);
};

}  // namespace game
