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

namespace {

bool hasNoBlankOrControl(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// One address of a mail link's recipients: a local part and a domain, of
// the characters an address may hold unquoted.
bool isMailRecipient(const std::string& address) {
    const size_t at = address.find('@');
    if (at == 0 || at == std::string::npos || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    static const std::string OTHERS = ".!#$%&'*+/=^_`{|}~-";
    return std::all_of(address.begin(), address.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '@' || OTHERS.find(static_cast<char>(c)) != std::string::npos;
    });
}

// "mailto:" and recipients separated by commas, then, after a "?", the
// header fields (the body holds a whole log, so longer than an
// address of the web may be).
bool isMailLink(const std::string& url) {
    constexpr size_t MAX_MAIL_LINK = 65536;
    static const std::string SCHEME = "mailto:";
    if (url.size() > MAX_MAIL_LINK || url.size() <= SCHEME.size()) return false;
    for (size_t i = 0; i < SCHEME.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
    if (!hasNoBlankOrControl(url)) return false;
    const size_t query = url.find('?', SCHEME.size());
    const std::string recipients = url.substr(SCHEME.size(), query == std::string::npos ? query : query - SCHEME.size());
    // No recipient is allowed (the mail program asks), but then fields must follow.
    if (recipients.empty()) return query != std::string::npos && query + 1 < url.size();
    size_t start = 0;
    while (true) {
        const size_t comma = recipients.find(',', start);
        if (!isMailRecipient(recipients.substr(start, comma == std::string::npos ? comma : comma - start))) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

bool UrlOpener::isOpenable(const std::string& url) { return isWebAddress(url) || isMailLink(url); }

bool UrlOpener::isWebAddress(const std::string& url) {
    if (url.size() > 8192) return false;
    if (!hasNoBlankOrControl(url)) return false;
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

bool UrlOpener::isSecureWebAddress(const std::string& url) {
    if (!isWebAddress(url)) return false;
    std::string scheme = url.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://";
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        warn("UrlOpener", "refused to open an address that is not http, https or a mail link");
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
