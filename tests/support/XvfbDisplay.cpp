/*
 * Starts an Xvfb child process, learns its display number through a pipe, and stops and reaps it
 * on destruction; a second type swaps the environment variables that direct clients to a display.
 * The pid is stored only once a display number has arrived, so after a failed start the destructor
 * has nothing to stop. The environment belongs to the whole process, so nested swaps must end in
 * reverse order to restore the first values.
 */
#include "support/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace test_support {

namespace {

// The first line the server writes to the descriptor: its display number.
std::string readLine(int fd) {
    std::string line;
    char c = 0;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') return line;
        line += c;
    }
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "no pipe";
        return;
    }
    // Only the read end closes on exec: the server must inherit the write end, whose number it is
    // given as an argument.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp",
                                  "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end open, readLine would never see an end of file from a
    // server that stopped early.
    close(ready[1]);
    if (rc != 0) {
        close(ready[0]);
        error_ = "Xvfb cannot be started (is it installed?)";
        return;
    }
    // The server writes its number once it accepts clients; an end of file
    // first means it stopped.
    std::string number = readLine(ready[0]);
    close(ready[0]);
    if (number.empty()) {
        int status = 0;
        kill(pid, SIGTERM);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        error_ = "Xvfb ended before it was ready";
        return;
    }
    pid_ = pid;
    name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

ScopedDisplay::ScopedDisplay(const std::string& display)
    : display_(save("DISPLAY")), driver_(save("SDL_VIDEODRIVER")) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
}

ScopedDisplay::~ScopedDisplay() {
    restore("DISPLAY", display_);
    restore("SDL_VIDEODRIVER", driver_);
}

ScopedDisplay::Saved ScopedDisplay::save(const char* name) {
    const char* value = getenv(name);
    // Keeps an unset variable distinct from an empty one, so that restore can unset it again.
    return value ? Saved{true, value} : Saved{};
}

void ScopedDisplay::restore(const char* name, const Saved& saved) {
    if (saved.set) setenv(name, saved.value.c_str(), 1);
    else unsetenv(name);
}

}  // namespace test_support
