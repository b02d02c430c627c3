#pragma once

namespace engine {

class Storage;

// Groups writes to the save files and the preferences of one Storage into one SQLite
// transaction, taken with the write lock (BEGIN IMMEDIATE) so another process cannot
// interleave a read-modify-write. Reads inside the scope see its own writes.
//
//   StoreTransaction group(storage);
//   save.setInt("mmm", save.getInt("mmm", 0) + 50);
//   prefs.setString("clclclc", "12");
//   group.commit();   // both stored, on disk when this returns true
//
// Leaving the scope without commit() rolls every write of the group back. A write that
// fails inside the group (disk error, lock timeout) rolls the group back at once; later
// writes in it are refused (logged) and commit() returns false.
//
// Scopes nest by joining the outermost: an inner commit() only closes the inner scope
// (returning whether the group is still whole), the outermost commit() stores the lot, and
// an inner scope left without commit() rolls back the whole group. The Storage must
// outlive its scopes; they belong to the main thread.
class StoreTransaction {
public:
    explicit StoreTransaction(Storage& storage);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when the group is (for the outermost scope) or can still be (inner) stored.
    // Calling it twice logs and returns false.
    bool commit();

private:
    Storage* storage_;
    bool done_ = false;
};

}  // namespace engine
