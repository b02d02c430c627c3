#pragma once
#include <string>
#include <vector>

#include "Image.h"
#include "SpriteDef.h"

namespace assetgen {

// Lays every sprite out on one checkered sheet with its name beneath, for looking the
// whole set over at once. Large sprites are shown shrunk to fit a cell of `maxSide`.
bool writeContactSheet(const std::vector<SpriteDef>& sprites, const std::vector<Image>& images,
                       const std::string& path, int maxSide, int zoom, const std::string& filter, std::string* error);

}  // namespace assetgen
