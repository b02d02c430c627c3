/*
 * Builds the one-line text "file: path: message", with "/" standing for an empty path, and keeps
 * the three parts separately.
 */
#include "DescriptionError.h"

namespace assetgen {

// The base class is built first, so the text is put together before the strings are moved into the
// members.
DescriptionError::DescriptionError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      message_(std::move(message)) {}

}  // namespace assetgen
