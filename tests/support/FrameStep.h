#pragma once

namespace testsupport {

// The fixed frame the tests step the runtime by.
inline constexpr float kFrame = 1.f / 60.f;

}  // namespace testsupport
