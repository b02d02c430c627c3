#pragma once
#include "engine/core/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Shows or hides its own object from a wired call ("@/UICanvas/Menu:ObjectSwitch.Hide"),
// so buttons in template files can open and close panels without code of their own.
class ObjectSwitch : public Component {
public:
    void Show();
    void Hide();
    void Toggle();

    static void describe(TypeBuilder<ObjectSwitch>& t);
};

}  // namespace engine
