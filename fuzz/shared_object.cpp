// The persistent key-value store reading whatever lies in its file, then
// writing and reading itself back.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/io/FileIO.h"
#include "platform/io/SharedObject.h"
#include "support/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    static const fs::path folder = [] {
        // The process id keeps fuzzers running side by side out of each other's store file.
        auto dir = fs::temp_directory_path() / ("brisola-fuzz-so-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    // Closing precedes the write so that open reads this input, not a store still held from an
    // earlier one.
    platform::SharedObject::closeAll();
    fuzz::require(platform::writeFileAtomically(folder / "store.json", fuzz::text(data, size)), "store written");
    std::string name = "store";
    auto store = platform::SharedObject::open(name, folder);
    // Contents that cannot be opened end the run without counting as a broken property.
    if (!store) return 0;
    const std::string before = store->data().toJsonText();
    store->flush();
    // Without this close the second open could be answered from memory, and the check would prove
    // nothing about the file.
    platform::SharedObject::closeAll();
    auto again = platform::SharedObject::open(name, folder);
    fuzz::require(again && again->data().toJsonText() == before, "a flushed store reads back");
    platform::SharedObject::closeAll();
    return 0;
}
