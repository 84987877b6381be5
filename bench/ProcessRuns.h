#pragma once

// A program run as a process of its own, measured from outside: its wall
// time to its end and to the first output line holding a mark, its CPU time
// (user and system, all threads) and its peak resident memory, as the kernel
// counts them for the child.
//
// Usage:
//   bench::ProcessRun run = bench::runProcess({program, "--headless", "300"}, "] startupComplete");
//   if (run.status != 0 || run.markMs == 0) ...
//
// Standard input is /dev/null; standard output and error go to one pipe
// that this thread reads until the program closes it, so a timed program
// never blocks on a full pipe. `env` empty: the benchmark's own environment.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessRun {
    int status = -1;      // exit status; 128 + the signal when killed
    double endMs = 0;     // from its start to its end
    double markMs = 0;    // to the first output holding the mark; 0 when none came
    double cpuMs = 0;     // user and system time of all its threads
    double peakKiB = 0;   // peak resident memory
    std::string output;   // standard output and error, interleaved
};

// An environment whose home and XDG folders lie in `home` (made here), so a
// measured program never reads or writes the real home; PATH and a UTF-8
// locale kept.
inline std::vector<std::string> ownHomeEnvironment(const std::filesystem::path& home) {
    std::filesystem::create_directories(home);
    std::vector<std::string> env{"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                                 "XDG_CACHE_HOME=" + (home / "cache").string(),
                                 "XDG_CONFIG_HOME=" + (home / "config").string(), "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    return env;
}

inline ProcessRun runProcess(std::vector<std::string> args, const std::string& mark = {},
                             std::vector<std::string> env = {}) {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    ProcessRun run;
    char buffer[65536];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const std::size_t from = run.output.size() > mark.size() ? run.output.size() - mark.size() : 0;
        run.output.append(buffer, static_cast<std::size_t>(n));
        if (!mark.empty() && run.markMs == 0 && run.output.find(mark, from) != std::string::npos)
            run.markMs = msSince(start);
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.endMs = msSince(start);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}

}  // namespace bench
