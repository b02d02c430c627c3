#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundDef.h"

namespace assetgen {

// Reads one sound description file: {"sounds": {"shot": {"duration": 0.3, "layers": [...]}}}.
// README.md lists the keys. Throws DescriptionError at the first problem.
std::vector<SoundDef> parseSounds(const std::string& file, const nlohmann::json& root);

}  // namespace assetgen
