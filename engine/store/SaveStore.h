#pragma once
#include <string>

#include "engine/store/TypedTable.h"

namespace engine {

// A named save file inside the Storage database; its typed reads and writes are
// TypedTable's. Get one from Storage::save(name).
class SaveStore : public TypedTable {
public:
    const std::string& name() const { return *file(); }

private:
    friend class Storage;
    SaveStore(Storage& storage, std::string name) : TypedTable(storage, std::move(name)) {}
};

}  // namespace engine
