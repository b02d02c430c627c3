#pragma once
#include <string>

namespace engine {

// The name of an asset a field refers to. A missing asset is not a load error: the
// renderer draws a placeholder and the audio stays silent, each with one log line.
template <typename Tag>
struct AssetName {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};

struct SpriteTag {};
struct SoundTag {};
struct FontTag {};
using SpriteRef = AssetName<SpriteTag>;
using SoundRef = AssetName<SoundTag>;
using FontRef = AssetName<FontTag>;

}  // namespace engine
