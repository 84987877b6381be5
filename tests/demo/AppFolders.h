#pragma once

#include <filesystem>
#include <utility>

#include "demo/BackendProcess.h"
#include "platform/io/Folders.h"

namespace demo_tests {

// Points the application's folders below `scratch`: an application folder
// for `backend` (the shipped app/ folder with a configuration naming it) and
// empty storage, cache, documents and temporary folders, as a fresh install
// talking to the demo backend has them.
inline void useFoldersFor(const BackendProcess& backend, const std::filesystem::path& scratch) {
    backend.writeAppFolder(scratch / "app", std::filesystem::path(BRISOLA_SOURCE_DIR) / "app");
    using Kind = platform::Folders::Kind;
    platform::Folders::set(Kind::Application, scratch / "app");
    for (auto [kind, name] : {std::pair{Kind::Storage, "storage"}, std::pair{Kind::Cache, "cache"},
                              std::pair{Kind::Documents, "documents"}, std::pair{Kind::Temporary, "tmp"}}) {
        std::filesystem::create_directories(scratch / name);
        platform::Folders::set(kind, scratch / name);
    }
}

}  // namespace demo_tests
