#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EngineComponentTypes.h"
#include "game/core/GameComponentTypes.h"

// Every component a template can name must live through a few frames with its defaults
// alone, then be destroyed, without a crash: templates leave most fields unset.
TEST(ComponentTypes, EveryRegisteredTypeRunsWithItsDefaults) {
    engine::Log::setEcho(false);
    engine::ComponentRegistry registry;
    engine::EngineComponentTypes::registerAll(registry);
    game::GameComponentTypes::registerAll(registry);
    const auto names = registry.typeNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::Runtime runtime;
        engine::GameObject& obj = runtime.createObject("Probe");
        auto component = registry.create(name);
        ASSERT_TRUE(component);
        obj.attach(std::move(component), name);
        engine::ObjectHandle handle = obj.handle();
        for (int i = 0; i < 5; ++i) runtime.frame(1.f / 60);
        // Some remove their own object at once (a start-up object that has done its work).
        if (engine::GameObject* still = runtime.get(handle)) runtime.destroy(*still);
        runtime.frame(1.f / 60);
        EXPECT_FALSE(runtime.find("Probe"));
    }
    engine::Log::setEcho(true);
}
