#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/RecordBuilder.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

namespace game {

// Changes the loading picture once a second, to another one of its list when it can.
class ScreenChanger : public engine::Component {
public:
    struct Bean {
        engine::SpriteRef sprite;
        float w = 100.f;
        float h = 100.f;

        static void describe(engine::RecordBuilder<Bean>& r) {
            r.field("sprite", &Bean::sprite).field("w", &Bean::w).field("h", &Bean::h);
        }
    };

    engine::Ref<engine::UiImage> img;
    std::vector<Bean> list;

    void update() override;
    int index() const { return index_; }

    static void describe(engine::TypeBuilder<ScreenChanger>& t);

private:
    int index_ = 0;
    int time_ = 0;
};

}  // namespace game
