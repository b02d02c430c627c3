#pragma once

#include "engine/store/TypedTable.h"

namespace engine {

// The platform preferences: typed values by key in their own table of the Storage
// database (so a StoreTransaction covers them with the save files), read and written as
// a save file's are.
class Preferences : public TypedTable {
private:
    friend class Storage;
    explicit Preferences(Storage& storage) : TypedTable(storage, std::nullopt) {}
};

}  // namespace engine
