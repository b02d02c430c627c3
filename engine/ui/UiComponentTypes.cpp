/*
 * Ties each UI component class to the type name it goes by in template files, so that the registry
 * can find the class from the name. The strings belong to the file format: changing one here
 * leaves templates that use the old name without a match, while renaming the C++ class alone does
 * no harm.
 */
#include "engine/ui/UiComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/BackKeyListener.h"
#include "engine/ui/ObjectSwitch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRowLayout.h"
#include "engine/ui/UiText.h"

namespace engine {

void UiComponentTypes::registerAll(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<UiImage>("UiImage");
    registry.add<UiRawImage>("UiRawImage");
    registry.add<UiText>("UiText");
    registry.add<UiButton>("UiButton");
    registry.add<UiInputField>("UiInputField");
    registry.add<UiRowLayout>("UiRowLayout");
    registry.add<UiGridLayout>("UiGridLayout");
    registry.add<BackKeyListener>("BackKeyListener");
    registry.add<ObjectSwitch>("ObjectSwitch");
}

}  // namespace engine
