/*
 * Typed access shared by save files and preferences. What file() returns picks the table in
 * Storage: null means the preferences, a name that save file's rows. Each call makes one Storage
 * call and keeps nothing here.
 */
#include "engine/store/TypedTable.h"

#include <utility>

#include "engine/store/Storage.h"

namespace engine {

namespace {

// T is named by the caller, so the tag on disk follows the method used: stored<bool>(true) has
// index 1 and stored<int>(1) index 0, and getInt on a key written by setBool therefore returns its
// fallback.
template <typename T, typename Value>
StoredValue stored(Value&& value) {
    return StoredValue(std::in_place_type<T>, std::forward<Value>(value));
}

}  // namespace

int TypedTable::getInt(std::string_view key, int fallback) const {
    return std::get<int>(storage_->read(file(), key, stored<int>(fallback)));
}

bool TypedTable::getBool(std::string_view key, bool fallback) const {
    return std::get<bool>(storage_->read(file(), key, stored<bool>(fallback)));
}

float TypedTable::getFloat(std::string_view key, float fallback) const {
    return std::get<float>(storage_->read(file(), key, stored<float>(fallback)));
}

std::string TypedTable::getString(std::string_view key, std::string_view fallback) const {
    return std::get<std::string>(storage_->read(file(), key, stored<std::string>(fallback)));
}

bool TypedTable::setInt(std::string_view key, int value) {
    return storage_->write(file(), key, stored<int>(value));
}

bool TypedTable::setBool(std::string_view key, bool value) {
    return storage_->write(file(), key, stored<bool>(value));
}

bool TypedTable::setFloat(std::string_view key, float value) {
    return storage_->write(file(), key, stored<float>(value));
}

bool TypedTable::setString(std::string_view key, std::string_view value) {
    return storage_->write(file(), key, stored<std::string>(value));
}

bool TypedTable::hasKey(std::string_view key) const { return storage_->has(file(), key); }

}  // namespace engine
