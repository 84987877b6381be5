#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace mobile::service::media {

// Writes `bytes` whole into `file` (missing folders made, atomic rename) on
// the media services' writer thread, so no frame waits for the disk, and
// calls `done(success)` on the frame loop while `receiver` lives. Writes run
// one at a time in the order handed in. A `cache` file (fetched again when
// lost) is not flushed to the disk (platform::writeCacheFile).
void writeOffLoop(const std::filesystem::path& file, std::string bytes, std::weak_ptr<void> receiver,
                  std::function<void(bool)> done, bool cache = false);

// Waits until every write handed in so far has ended. The process's exit
// (a return from main, std::exit) does so by itself, so a photo being saved
// as the customer quits is written whole and no write runs on while the
// process takes itself apart; the program also calls it before it exits.
void finishOffLoopWrites();

}  // namespace mobile::service::media
