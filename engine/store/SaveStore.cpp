/*
 * Typed reads and writes for one save file, each passed to Storage with the file's name, so equal
 * keys in two save files are separate rows. Getters pack the fallback as a StoredValue of the
 * wanted type; a missing key, a row of another type and a failed read all give that fallback back.
 */
#include "engine/store/SaveStore.h"

#include "engine/store/Storage.h"

namespace engine {

int SaveStore::getInt(std::string_view key, int fallback) const {
    return std::get<int>(storage_->read(&name_, key, StoredValue(std::in_place_type<int>, fallback)));
}

bool SaveStore::getBool(std::string_view key, bool fallback) const {
    return std::get<bool>(
        storage_->read(&name_, key, StoredValue(std::in_place_type<bool>, fallback)));
}

float SaveStore::getFloat(std::string_view key, float fallback) const {
    return std::get<float>(
        storage_->read(&name_, key, StoredValue(std::in_place_type<float>, fallback)));
}

std::string SaveStore::getString(std::string_view key, std::string_view fallback) const {
    return std::get<std::string>(
        storage_->read(&name_, key, StoredValue(std::in_place_type<std::string>, fallback)));
}

bool SaveStore::setInt(std::string_view key, int value) {
    return storage_->write(&name_, key, StoredValue(std::in_place_type<int>, value));
}

bool SaveStore::setBool(std::string_view key, bool value) {
    return storage_->write(&name_, key, StoredValue(std::in_place_type<bool>, value));
}

bool SaveStore::setFloat(std::string_view key, float value) {
    return storage_->write(&name_, key, StoredValue(std::in_place_type<float>, value));
}

bool SaveStore::setString(std::string_view key, std::string_view value) {
    return storage_->write(&name_, key, StoredValue(std::in_place_type<std::string>, value));
}

// Looks for the row only, not its type: a key stored as a string is present here even though
// getInt would return its fallback.
bool SaveStore::hasKey(std::string_view key) const { return storage_->has(&name_, key); }

}  // namespace engine
