#include "executable/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (auto& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

std::string ProgramRun::firstErrorLine() const { return err.substr(0, err.find('\n')); }

ProgramRun runProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& home,
                      const std::vector<std::string>& extraEnv, bool asNobody) {
    const fs::path outFile = home / "run.out", errFile = home / "run.err";
    std::vector<std::string> argv{"timeout", "-s", "KILL", "60", program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    if (asNobody)
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    std::vector<std::string> env = environmentFor(home, extraEnv);
    auto argp = pointers(argv);
    auto envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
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

}  // namespace executable_tests
