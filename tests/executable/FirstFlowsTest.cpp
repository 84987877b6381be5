// The program against the demo backend in the ways of working its retailer
// allows: start-up ends in the first flow of that mode, as navigation logs
// it (each flow started, each screen enabled).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "demo/BackendProcess.h"
#include "executable/ProgramRun.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The navigation lines of a run's log, without their times.
Lines navigationLines(const std::string& err) {
    Lines lines;
    std::istringstream in(err);
    const std::string tag = "[corvane:NavManager INFO] ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(tag, 0) != 0) continue;
        line = line.substr(tag.size());
        lines.push_back(line.substr(0, line.rfind(" : ")));
    }
    return lines;
}

TEST(FirstFlows, EachWayOfWorkingOpensItsFirstFlowAfterStartUp) {
    const Lines start = {"process started: SplashProcess (current)", "screen enabled: SplashScreenController",
                         "process started: InitialProcess (current)"};
    const struct {
        const char* modes;
        Lines then;
    } table[] = {
        {"mobile", {"process started: HomeProcess (pushed)", "screen enabled: HomeScreenController"}},
        {"mobile,in-store",
         {"process started: AppModeSelectionProcess (pushed)", "screen enabled: AppModeSelectionController"}},
        {"transfers", {"process started: BrisolaAirProcess (pushed)", "screen enabled: BrisolaAirHomeController"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.modes);
        test_support::ScopedTempFolder home("brisola-first-flows");
        demo_tests::BackendProcess backend({"--app-modes", row.modes});
        backend.writeAppFolder(home / "app", BRISOLA_APP_DIR);
        auto run = executable_tests::runProgram(BRISOLA_PROGRAM, {"--app-dir", (home / "app").string(), "--headless", "300"},
                                                home.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Lines expected = start;
        expected.insert(expected.end(), row.then.begin(), row.then.end());
        EXPECT_EQ(navigationLines(run.err), expected) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
        // The first flow opens once the current customer is set up and its
        // saved cart read back, both after start-up; the transfer-only mode
        // has no customer session.
        if (std::string(row.modes) == "transfers") continue;
        const auto complete = run.err.find("startupComplete");
        const auto customer = run.err.find("customer set up: ", complete);
        const auto cart = run.err.find("localCartItemsRetrieved", customer);
        const auto flow = run.err.find(row.then.front(), cart);
        EXPECT_TRUE(complete != std::string::npos && customer != std::string::npos && cart != std::string::npos &&
                    flow != std::string::npos)
            << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    }
}

}  // namespace
