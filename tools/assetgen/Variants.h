#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace assetgen {

// Fills one variant into a description tree: a string "$name" becomes the variable's
// value (any JSON value), "{variant}" inside a string or key becomes the variant's name,
// and in a "shapes" list a variable holding a list is spliced in place. A variable that
// is not defined is an error at its own JSON pointer.
nlohmann::json substituteVariant(const nlohmann::json& tree, const std::string& variant, const nlohmann::json& vars,
                                 const std::string& file, const std::string& basePath);

}  // namespace assetgen
