#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens web addresses outside the application, in the user's browser, and
// mail links in the user's mail program. Only http and https addresses and
// well-formed "mailto:" links (recipients of the form local@domain, then
// the header fields) are opened: anything else (file:, javascript:, custom
// schemes, text with blanks or control characters) is refused.
//
// On the desktop the address goes to xdg-open, started with posix_spawn and an
// argument vector (never through a shell); tests put their own spawner in.
class UrlOpener {
public:
    // Starts a program: argv[0] is the program, searched on PATH. True when it
    // was started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // True for a well-formed http or https address or mail link.
    static bool isOpenable(const std::string& url);
    // True for a well-formed http or https address (what a web view loads).
    static bool isWebAddress(const std::string& url);
    // True for a well-formed https address (what a view made https-only loads).
    static bool isSecureWebAddress(const std::string& url);
    // What a view made with `httpsOnly` (or not) opens.
    static bool opensInWebView(const std::string& url, bool httpsOnly) {
        return httpsOnly ? isSecureWebAddress(url) : isWebAddress(url);
    }
    // Opens the address; false when it was refused or could not be started.
    static bool open(const std::string& url);

    static void setSpawner(Spawner spawner);
    // Starts the program without waiting for it (the child is reaped). The
    // child inherits standard input, output and error only.
    static bool spawnDetached(const std::vector<std::string>& argv);
};

// The runtime's name for it.
inline bool navigateToURL(const std::string& url) { return UrlOpener::open(url); }

}  // namespace platform
