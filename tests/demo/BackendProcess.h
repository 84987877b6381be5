#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedTempFolder.h"

namespace demo_tests {

// The real brisola_demo_backend, started on a free loopback port with its
// state in a fresh temporary folder, and stopped (SIGTERM, then waited for)
// when the object goes. The constructor returns once the port file exists;
// it throws std::runtime_error when the program ends first or never binds.
class BackendProcess {
public:
    explicit BackendProcess(std::vector<std::string> extraArgs = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path) const;
    // Of its own state folder, not of one given with "--state".
    std::filesystem::path authorityFile() const { return state_ / "tls/ca.pem"; }
    const std::filesystem::path& stateFolder() const { return state_; }
    // Makes `app` an application folder for it: links to every file of the
    // `shipped` one, with a configuration naming this backend and its authority.
    void writeAppFolder(const std::filesystem::path& app, const std::filesystem::path& shipped) const;
    // The demo retailer's REST credential as an Authorization header: the
    // REST entry and every admin route take it.
    static std::string adminAuthorization();
    // What the backend has logged so far.
    std::string log() const;
    // Stops it and returns its exit status (as waitpid gives it).
    int stop();

private:
    test_support::ScopedTempFolder folder_{"brisola-demo-backend"};
    std::filesystem::path state_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace demo_tests
