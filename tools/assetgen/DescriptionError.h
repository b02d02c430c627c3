#pragma once
#include <stdexcept>
#include <string>

namespace assetgen {

// A description that cannot be used: which file, where in it (a JSON pointer such as
// "/sprites/coin/shapes/2/r"), and what is wrong. Every parse and validation failure is
// one of these, so the tool can name the exact spot before it writes anything.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string file, std::string jsonPath, std::string message);

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string message_;
};

}  // namespace assetgen
