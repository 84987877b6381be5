#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

struct sqlite3;

namespace platform::orm {

// Keeps a connection's write-ahead log short without holding a frame.
//
// SQLite's own checkpoints run inside the commit that fills the log: they
// copy the log back into the file and wait for the disk, which took up to a
// second in the frame of a large stock store. attach() turns them off for
// the connection and instead, whenever a commit leaves PAGES or more pages in
// the log, hands one passive checkpoint to the background thread, which runs
// it through a connection of its own (a passive checkpoint never blocks the
// writer; what it cannot copy yet goes with the next one). At most one is
// waiting or running per connection.
//
// detach() returns only after the connection's checkpoint has ended, so that
// the caller may close the connection and move its files: the background
// connection never outlives it and is never the last one (which would
// remove the log by name).
class WalCheckpoints {
public:
    static constexpr int PAGES = 1000;

    WalCheckpoints() = default;
    WalCheckpoints(const WalCheckpoints&) = delete;
    WalCheckpoints& operator=(const WalCheckpoints&) = delete;
    ~WalCheckpoints() { detach(); }

    void attach(sqlite3* db, std::filesystem::path file);
    void detach();

private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int pages);
    void schedule();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::shared_ptr<std::atomic<bool>> pending_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform::orm
