#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::line(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::line("routine ended by an exception");
    }
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Handle child = release();
    parent.promise().wait = {RoutineWait::Kind::Child, 0.f, {}};
    // False when the child ran to its end at once: the parent then goes straight on.
    return Runtime::current().startChildRoutine(parent, child);
}

}  // namespace engine
