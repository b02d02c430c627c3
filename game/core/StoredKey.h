#pragma once
#include <string>
#include <type_traits>

namespace game {

// Which store a key lives in: the save file Const::FILECOMMON or the preferences.
enum class StoreKind { Save, Preferences };

// One stored value with its type and its default: reads return the default when the key
// is absent (or nothing is open), writes replace the value. Counters change by add(),
// which is the load-with-default, add and save the whole game uses.
template <typename T>
class StoredKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>);

public:
    StoredKey(StoreKind kind, std::string key, T fallback)
        : kind_(kind), key_(std::move(key)), fallback_(std::move(fallback)) {}

    T get() const;
    // False (and logged by the store) when it could not be written.
    bool set(const T& value) const;
    bool exists() const;
    // The value after adding delta (ints only).
    T add(T delta) const requires std::is_same_v<T, int>;

    const std::string& key() const { return key_; }
    const T& fallback() const { return fallback_; }
    StoreKind kind() const { return kind_; }

private:
    StoreKind kind_;
    std::string key_;
    T fallback_;
};

extern template class StoredKey<int>;
extern template class StoredKey<bool>;
extern template class StoredKey<std::string>;

}  // namespace game
