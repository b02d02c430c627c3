/*
 * Forwards typed preference reads and writes to Storage with a null file pointer, which makes
 * Storage use the preferences table. The wanted type travels as the alternative held by a
 * StoredValue: a getter wraps its fallback in it, and Storage::read answers with that same
 * alternative, whether stored value or fallback, so the std::get that follows finds what it asks
 * for.
 */
#include "engine/store/Preferences.h"

#include "engine/store/Storage.h"

namespace engine {

int Preferences::getInt(std::string_view key, int fallback) const {
    return std::get<int>(storage_->read(nullptr, key, StoredValue(std::in_place_type<int>, fallback)));
}

bool Preferences::getBool(std::string_view key, bool fallback) const {
    return std::get<bool>(
        storage_->read(nullptr, key, StoredValue(std::in_place_type<bool>, fallback)));
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    return std::get<float>(
        storage_->read(nullptr, key, StoredValue(std::in_place_type<float>, fallback)));
}

// The fallback view is copied into an owned std::string, so the result does not depend on the
// caller's buffer.
std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    return std::get<std::string>(
        storage_->read(nullptr, key, StoredValue(std::in_place_type<std::string>, fallback)));
}

bool Preferences::setInt(std::string_view key, int value) {
    return storage_->write(nullptr, key, StoredValue(std::in_place_type<int>, value));
}

bool Preferences::setBool(std::string_view key, bool value) {
    return storage_->write(nullptr, key, StoredValue(std::in_place_type<bool>, value));
}

bool Preferences::setFloat(std::string_view key, float value) {
    return storage_->write(nullptr, key, StoredValue(std::in_place_type<float>, value));
}

bool Preferences::setString(std::string_view key, std::string_view value) {
    return storage_->write(nullptr, key, StoredValue(std::in_place_type<std::string>, value));
}

bool Preferences::hasKey(std::string_view key) const { return storage_->has(nullptr, key); }

}  // namespace engine
