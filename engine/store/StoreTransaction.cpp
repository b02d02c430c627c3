/*
 * Ties a Storage scope to an object's lifetime: construction opens it, commit() ends it as kept,
 * and destruction without commit() rolls the group back.
 */
#include "engine/store/StoreTransaction.h"

#include "engine/core/Log.h"
#include "engine/store/Storage.h"

namespace engine {

StoreTransaction::StoreTransaction(Storage& storage) : storage_(&storage) {
    storage_->beginScope();
}

StoreTransaction::~StoreTransaction() {
    if (!done_) storage_->endScope(false);
}

bool StoreTransaction::commit() {
    if (done_) {
        Log::line("store: commit() called twice on one transaction scope");
        return false;
    }
    // Set first, so the destructor does not end the scope again even when the commit fails.
    done_ = true;
    return storage_->endScope(true);
}

}  // namespace engine
