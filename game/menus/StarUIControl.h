#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The animated one-to-three-star row of the result dialogs: each won star pops in with a
// scale shake, half a second after the one before it.
class StarUIControl : public engine::Component {
public:
    engine::ObjectHandle s1{};
    engine::ObjectHandle s2{};
    engine::ObjectHandle s3{};

    // Hides all three stars.
    void Reset();
    // 1 to 3 stars pop in (the first after 1 s); any other number shows nothing.
    void setStar(int num);
    void DoStart(engine::ObjectHandle g);

    static void describe(engine::TypeBuilder<StarUIControl>& t);

private:
    void popIn(engine::ObjectHandle star, float delaySeconds);
};

}  // namespace game
