#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/BackKeyListener.h"

namespace game {

// The back key outside dialogs: back to the main menu through the loading scene.
class KeyBack : public engine::BackKeyListener {
public:
    void ButtonBack();
    bool onBackKey() override;

    static void describe(engine::TypeBuilder<KeyBack>& t) { t.op("ButtonBack", &KeyBack::ButtonBack); }
};

}  // namespace game
