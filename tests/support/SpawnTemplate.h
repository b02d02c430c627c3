#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace testsupport {

// A copy of a template placed at `at` (a failed test, with the loader's last log line,
// when the template does not load).
inline engine::GameObject* spawnTemplate(engine::TemplateLibrary& library, engine::Runtime& runtime,
                                         const std::string& templ, engine::Vec3 at = {},
                                         engine::GameObject* parent = nullptr) {
    auto def = library.load(templ);
    EXPECT_TRUE(def) << templ << ": " << (engine::Log::lines().empty() ? "" : engine::Log::lines().back());
    if (!def) return nullptr;
    engine::Instantiator::Placement p;
    p.position = at;
    return engine::Instantiator::instantiate(runtime, *def, parent, p);
}

}  // namespace testsupport
