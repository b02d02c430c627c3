#pragma once
#include <string>

#include "Image.h"

namespace assetgen {

// Saves pixels as a PNG through SDL_image. Returns false (with the reason in `error`)
// when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* error);

}  // namespace assetgen
