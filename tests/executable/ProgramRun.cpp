/*
 * Starts the real program with an environment built for the test and collects what it writes.
 * runProgram blocks until the child ends and reads both outputs back from files in home, while
 * RunningProgram leaves the child running and gathers its stderr from a pipe whenever the test
 * asks. Both write run.out in home, so a later run with the same home replaces the earlier output.
 */
#include "executable/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace executable_tests {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> environmentFor(const fs::path& home, const std::vector<std::string>& extra) {
    // These are prefixes: "XDG_" drops each variable that starts so, while "HOME=" drops HOME
    // alone and would keep HOME_X=1.
    static const char* dropped[] = {"HOME=", "XDG_", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (auto* d : dropped) drop = drop || entry.rfind(d, 0) == 0;
        if (!drop) env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_DOCUMENTS_DIR=" + (home / "Documents").string());
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    // The pointers borrow the strings' buffers, so the vector must be complete before this call
    // and outlive the spawn.
    for (auto& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

std::string ProgramRun::firstErrorLine() const { return err.substr(0, err.find('\n')); }

ProgramRun runProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& home,
                      const std::vector<std::string>& extraEnv, bool permissionsHold) {
    const fs::path outFile = home / "run.out", errFile = home / "run.err";
    std::vector<std::string> argv{"timeout", "-s", "KILL", "60", program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Placed in front, setpriv starts timeout, which starts the program, so the reduced
    // capabilities reach both.
    if (permissionsHold)
        argv.insert(argv.begin(), {"setpriv", "--inh-caps=-dac_override,-dac_read_search",
                                   "--bounding-set=-dac_override,-dac_read_search"});
    std::vector<std::string> env = environmentFor(home, extraEnv);
    auto argp = pointers(argv);
    auto envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // With files the child can write any amount while the parent only waits; a pipe that nobody
    // reads would fill and block it.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // The first argument is a bare command name, so this needs the spawn call that searches PATH.
    int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + program.string());

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    ProgramRun run;
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        // timeout reports the program's own death by a signal as 128 + signal.
        if (run.exitCode > 128) {
            // For example, 137 becomes signal 9 with exitCode -1, the same result as the branch
            // below gives for a direct kill.
            run.signal = run.exitCode - 128;
            run.exitCode = -1;
        }
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    run.out = readAll(outFile);
    run.err = readAll(errFile);
    return run;
}

RunningProgram::RunningProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& home,
                               const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = environmentFor(home, extraEnv);
    auto argp = pointers(argv);
    auto envp = pointers(env);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the program's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (home / "run.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // No timeout wrapper here: pid_ is the program itself, so the destructor's SIGTERM reaches it
    // directly.
    int rc = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, reading would never report the end of the stream, even
    // after the program had ended.
    close(fds[1]);
    errFd_ = fds[0];
    // A constructor that throws gets no destructor call, so the read end is closed here.
    if (rc != 0) {
        close(errFd_);
        throw std::runtime_error("cannot start " + program.string());
    }
}

RunningProgram::~RunningProgram() {
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    close(errFd_);
}

bool RunningProgram::readFor(int ms) {
    pollfd p{errFd_, POLLIN, 0};
    // A wait that ran out also returns true, so true does not mean that new text came.
    if (poll(&p, 1, ms) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(errFd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    err_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool RunningProgram::waitForText(const std::string& text, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Searching all the text kept so far finds a match split over two reads, and returns at once
    // for text already there.
    while (err_.find(text) == std::string::npos) {
        // The clock is checked between reads of up to 1000 ms, so the wait can pass the deadline
        // by about a second.
        if (std::chrono::steady_clock::now() > deadline || !readFor(1000)) return false;
    }
    return true;
}

}  // namespace executable_tests
