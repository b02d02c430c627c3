#pragma once
#include <string>
#include <string_view>

namespace engine {

class Storage;

// The platform preferences: int, bool, float and string values by key, in their own table
// of the Storage database (so a StoreTransaction covers them with the save files). Reads
// pass a default; writes replace the value and are durable as SaveStore's are.
class Preferences {
public:
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;

    // False (and logged) when the value could not be stored.
    bool setInt(std::string_view key, int value);
    bool setBool(std::string_view key, bool value);
    bool setFloat(std::string_view key, float value);  // NaN is refused
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;

private:
    friend class Storage;
    explicit Preferences(Storage& storage) : storage_(&storage) {}

    Storage* storage_;  // the owner; it outlives this
};

}  // namespace engine
