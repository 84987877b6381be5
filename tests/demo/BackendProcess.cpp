/*
 * Runs the demo backend as a child process for the tests and prepares application folders that
 * point at it. The constructor spawns the program, then polls for its port file while watching for
 * an early exit, and reads the port that url() and the written configuration use. The process
 * number doubles as the state: it is -1 once the child has been waited for, which makes stop()
 * harmless to repeat and lets the destructor call it after a test already has. Log, port file and
 * default state share one temporary folder that lives as long as the object.
 */
#include "demo/BackendProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace demo_tests {

namespace {

// With WNOHANG, waitpid gives 0 while the child runs and its number once it has ended. A true
// result has also reaped the child, so the number must not be signalled or waited for again.
bool hasExited(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }

}  // namespace

// state_ is built from folder_, which works because folder_ is declared before it in the class.
BackendProcess::BackendProcess(std::vector<std::string> extraArgs) : state_(folder_ / "state") {
    std::vector<std::string> args{BRISOLA_DEMO_BACKEND, "--port",  "0", "--port-file",
                                  (folder_ / "port").string(), "--state", state_.string(),
                                  "--stop-with-parent", std::to_string(getpid())};
    // Appended last so that a test's own option, such as a second "--state", can override the one
    // given above.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until the spawn; the
    // null pointer after them ends the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string logFile = (folder_ / "backend.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Errors and log lines go to a file, which log() reads back, also for the message of a failed
    // start.
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number rather than setting errno.
    if (rc != 0) throw std::runtime_error("cannot start the demo backend");
    // Waits on the port file, the backend's own sign of readiness; the
    // bound is only there so that a backend that hangs fails the test. A
    // sanitized backend builds a large catalogue (--scale-products) several
    // times slower.
#if defined(__SANITIZE_ADDRESS__)
    const auto bound = std::chrono::seconds(300);
#else
    const auto bound = std::chrono::seconds(60);
#endif
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!std::filesystem::exists(folder_ / "port")) {
        int status = 0;
        if (hasExited(pid_, status)) {
            // Already reaped by hasExited.
            pid_ = -1;
            throw std::runtime_error("the demo backend ended at start: " + log());
        }
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the demo backend never bound");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream(folder_ / "port") >> port_;
}

BackendProcess::~BackendProcess() { stop(); }

int BackendProcess::stop() {
    if (pid_ < 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    // A signal to the test process can interrupt the wait; without the retry the child would stay
    // unreaped.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

std::string BackendProcess::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string BackendProcess::adminAuthorization() {
    // The user name and password of demo/data/retailer.json.
    const std::string pair = "mobile_app:R5342@mojv8Q";
    // Base64 turns every three bytes, the last group padded, into four characters, and
    // EVP_EncodeBlock adds a closing zero byte: 23 bytes make 8 groups, so 4 * 8 + 1 = 33. The
    // returned length, 32, leaves out the zero, and the resize cuts it off.
    std::string encoded(4 * ((pair.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(pair.data()), static_cast<int>(pair.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return "Basic " + encoded;
}

std::string BackendProcess::log() const { return folder_.read("backend.log"); }

void BackendProcess::writeAppFolder(const std::filesystem::path& app, const std::filesystem::path& shipped) const {
    namespace fs = std::filesystem;
    fs::create_directories(app);
    // A folder is visited before its contents, so the parent of a link exists by the time the link
    // is made.
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path target = app / fs::relative(entry.path(), shipped);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::absolute(entry.path()), target);
    }
    const fs::path config = app / "config" / "brisola_mobile.properties";
    std::ifstream in(shipped / "config" / "brisola_mobile.properties");
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("server_domain=", 0) != 0 && line.rfind("certificate_authority_file=", 0) != 0)
            text += line + "\n";
    // At this point config is a link to the shipped file. Without removing it first, the stream
    // below would write through the link and change the shipped configuration.
    fs::remove(config);
    std::ofstream(config) << text << "server_domain=127.0.0.1:" << port_
                          << "\ncertificate_authority_file=" << authorityFile().string() << "\n";
}

}  // namespace demo_tests
