#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI components under the names template files use: "Canvas", "UiRect",
// "CanvasGroup", "UiImage", "UiRawImage", "UiText", "UiButton", "UiInputField",
// "UiRowLayout", "UiGridLayout" and "BackKeyListener".
class UiComponentTypes {
public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace engine
