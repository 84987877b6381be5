#include "platform/web/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/core/Diagnostics.h"

extern char** environ;

namespace platform {

namespace {
UrlOpener::Spawner& spawner() {
    static UrlOpener::Spawner s = UrlOpener::spawnDetached;
    return s;
}
}  // namespace

bool UrlOpener::isOpenable(const std::string& url) {
    if (url.size() > 8192) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // no blanks or control characters
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t rest;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    // A host must follow.
    if (rest >= url.size()) return false;
    char first = url[rest];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        warn("UrlOpener", "refused to open an address that is not http or https");
        return false;
    }
    auto& s = spawner();
    return s && s({"xdg-open", url});
}

void UrlOpener::setSpawner(Spawner s) { spawner() = s ? std::move(s) : Spawner(spawnDetached); }

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child gets standard input, output and error only: sockets and
    // files of ours opened without close-on-exec stay ours.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        warn("UrlOpener", std::string("could not start ") + argv[0]);
        return false;
    }
    // Reap the child when it ends, so it does not linger.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
