/*
 * Carries typed reads and writes from a StoredKey to the save file or the preferences, as its
 * kind_ says. Each call looks up the open storage afresh and keeps nothing in the key object, so
 * keys can be built and dropped freely. With no storage open, get() gives the default, while set()
 * and exists() give false.
 */
#include "game/core/StoredKey.h"

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "game/core/Const.h"

namespace game {
namespace {

engine::Storage* storage() {
    engine::Storage* s = engine::Storage::current();
    if (!s || !s->isOpen()) {
        // One log line per run: each read and write passes through here and would otherwise repeat
        // it.
        static bool logged = false;
        if (!logged) engine::Log::line("no save store is open: stored values read as their defaults");
        logged = true;
        return nullptr;
    }
    return s;
}

template <typename Store, typename T>
T readFrom(const Store& store, const std::string& key, const T& fallback) {
    // The choice must be made at compile time: with a plain if, the getInt() branch would also
    // have to compile for a text value.
    if constexpr (std::is_same_v<T, int>) return store.getInt(key, fallback);
    else if constexpr (std::is_same_v<T, bool>) return store.getBool(key, fallback);
    else return store.getString(key, fallback);
}

template <typename Store, typename T>
bool writeTo(Store& store, const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, int>) return store.setInt(key, value);
    else if constexpr (std::is_same_v<T, bool>) return store.setBool(key, value);
    else return store.setString(key, value);
}

}  // namespace

template <typename T>
T StoredKey<T>::get() const {
    engine::Storage* s = storage();
    if (!s) return fallback_;
    if (kind_ == StoreKind::Save) return readFrom(s->save(Const::FILECOMMON), key_, fallback_);
    return readFrom(s->preferences(), key_, fallback_);
}

template <typename T>
bool StoredKey<T>::set(const T& value) const {
    engine::Storage* s = storage();
    if (!s) return false;
    if (kind_ == StoreKind::Save) return writeTo(s->save(Const::FILECOMMON), key_, value);
    return writeTo(s->preferences(), key_, value);
}

template <typename T>
bool StoredKey<T>::exists() const {
    engine::Storage* s = storage();
    if (!s) return false;
    if (kind_ == StoreKind::Save) return s->save(Const::FILECOMMON).hasKey(key_);
    return s->preferences().hasKey(key_);
}

// Starts from the default when the key is absent: with default 0, add(300) stores and returns 300.
template <typename T>
T StoredKey<T>::add(T delta) const requires std::is_same_v<T, int> {
    T value = get() + delta;
    set(value);
    return value;
}

// Matches the extern declarations in the header. Another type needs both of these, the header's
// static_assert and branches in readFrom() and writeTo().
template class StoredKey<int>;
template class StoredKey<bool>;
template class StoredKey<std::string>;

}  // namespace game
