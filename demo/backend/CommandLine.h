#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/backend/DemoBackend.h"

namespace demo::backend {

// What the command line asks for: options to serve with, or the help text.
struct CommandLine {
    BackendOptions options;
    bool help = false;
    // Set by "--stop-with-parent PID": the backend stops when that process,
    // its parent, ends, so a test that crashes leaves no server behind.
    long long parentPid = 0;
    std::string error;  // not empty: the arguments could not be read

    // `defaultRetailerFolder` is the data folder beside the sources.
    static CommandLine parse(const std::vector<std::string>& args, const std::string& defaultRetailerFolder);
    static std::string usage();
};

// "ID=PRICE[,ID=PRICE...]": product numbers above 0 and prices from 0 up to
// ten million; false (and `prices` untouched) for anything else.
bool readPrices(const std::string& text, std::map<long long, double>& prices);

}  // namespace demo::backend
