#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage;

// Typed values by key in one table of the Storage database: a named save file, or the
// preferences. Every read passes the default returned when the key is absent, or stored
// with another type (logged once); every write replaces the value and, outside a
// StoreTransaction, is on disk when it returns true. Keys are never deleted.
class TypedTable {
public:
    TypedTable(const TypedTable&) = delete;
    TypedTable& operator=(const TypedTable&) = delete;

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

protected:
    // saveFile names a save file's rows; none addresses the preferences table.
    TypedTable(Storage& storage, std::optional<std::string> saveFile)
        : storage_(&storage), file_(std::move(saveFile)) {}
    ~TypedTable() = default;

    const std::string* file() const { return file_ ? &*file_ : nullptr; }

private:
    Storage* storage_;  // the owner; it outlives this
    std::optional<std::string> file_;
};

}  // namespace engine
