#pragma once
#include "engine/physics/ContactNotice.h"

namespace engine {

// Receives a step's notices once Box2D has finished the step. The world is not locked:
// listeners may add forces, change bodies and create things; destroy requests made now
// are held until every notice of the step has been delivered, so the ids in later
// notices of the same step stay valid.
class ContactNoticeListener {
public:
    virtual ~ContactNoticeListener() = default;
    virtual void onNotice(const ContactNotice& notice) = 0;
    // After all of a step's notices and the destroys they asked for.
    virtual void onStepEnd() {}
};

}  // namespace engine
