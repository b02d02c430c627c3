#pragma once
#include <string>
#include <string_view>

namespace engine {

class Storage;

// A named save file inside the Storage database: typed values by key. Every read passes
// the default returned when the key is absent, or stored with another type (logged once);
// every write replaces the value and, outside a StoreTransaction, is on disk when it
// returns true. Keys are never deleted. Get one from Storage::save(name).
class SaveStore {
public:
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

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
    const std::string& name() const { return name_; }

private:
    friend class Storage;
    SaveStore(Storage& storage, std::string name) : storage_(&storage), name_(std::move(name)) {}

    Storage* storage_;  // the owner; it outlives this
    std::string name_;
};

}  // namespace engine
