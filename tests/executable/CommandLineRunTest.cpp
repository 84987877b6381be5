// Runs the real brisola_mobile with the arguments a user types and checks
// what it answers: bad arguments end with one line on stderr and exit 2,
// never with an abort.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/BackendProcess.h"
#include "executable/ProgramRun.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

namespace fs = std::filesystem;
using executable_tests::ProgramRun;
using executable_tests::runProgram;

namespace {

const fs::path kProgram = BRISOLA_PROGRAM;
const std::string kUsage = "usage: brisola_mobile [OPTIONS]";

class CommandLineRun : public ::testing::Test {
protected:
    // "@" in an argument stands for the test's own folder.
    ProgramRun run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        for (auto& a : args)
            for (size_t at = a.find('@'); at != std::string::npos; at = a.find('@', at + 1))
                a.replace(at, 1, home.path().string());
        return runProgram(kProgram, args, home.path(), env);
    }
    // The same against the demo backend, started on first use: the shipped
    // application folder with a configuration naming the backend.
    ProgramRun runAgainstBackend(std::vector<std::string> args) {
        if (!backend) startBackend();
        args.insert(args.begin(), {"--app-dir", (home / "app").string()});
        return run(std::move(args));
    }
    void startBackend(std::vector<std::string> backendArgs = {}) {
        backend = std::make_unique<demo_tests::BackendProcess>(std::move(backendArgs));
        backend->writeAppFolder(home / "app", BRISOLA_APP_DIR);
    }
    // A copy of the demo retailer's data with `key` of its retailer file set to `value`.
    std::string demoDataWith(const char* key, const char* value) {
        const fs::path copy = home / "retailer-data";
        fs::copy(BRISOLA_DEMO_DATA_DIR, copy, fs::copy_options::recursive);
        auto retailer = nlohmann::json::parse(std::ifstream(copy / "retailer.json"));
        retailer[key] = value;
        std::ofstream(copy / "retailer.json", std::ios::trunc) << retailer.dump(2);
        return copy.string();
    }
    // The running version, as the program states it ("brisola_mobile 0.1.0").
    std::string applicationVersion() {
        std::string out = run({"--version"}).out;
        return out.substr(out.find(' ') + 1, out.find('\n') - out.find(' ') - 1);
    }
    // The backend's log lines that hold `part`, in order.
    std::vector<std::string> backendLines(const std::string& part) const {
        std::istringstream lines(backend->log());
        std::vector<std::string> found;
        for (std::string line; std::getline(lines, line);)
            if (line.find(part) != std::string::npos) found.push_back(line.substr(line.find(part)));
        return found;
    }
    test_support::ScopedTempFolder home{"brisola-cli"};
    std::unique_ptr<demo_tests::BackendProcess> backend;
};

struct Refusal {
    std::vector<std::string> args;
    std::string firstLine;  // the whole first stderr line ("@": the test folder)
};

TEST_F(CommandLineRun, BadArgumentsGiveOneLineAndExitTwo) {
    home.write("afile", "x");
    home.write("ca/missing-not", "");
    const std::string longPath = "/" + std::string(5000, 'p');
    fs::create_directory_symlink(home / "loopB", home / "loopA");
    fs::create_directory_symlink(home / "loopA", home / "loopB");
    const Refusal table[] = {
        {{"--photos", "", "--device", "android"}, "--photos needs a value, not an empty text"},
        {{"--device", "android", "--photos", longPath}, "--photos: File name too long: " + longPath},
        {{"--device", "ios", "--photos", "@/loopA"}, "--photos: Too many levels of symbolic links: @/loopA"},
        {{"--device", "ios", "--photos", "@/nothing"}, "--photos: no such folder: @/nothing"},
        {{"--size", "100000x100000"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '100000x100000'"},
        {{"--size", "16385x1"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '16385x1'"},
        {{"--size", "1x16385"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '1x16385'"},
        {{"--size", "100x100junk"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '100x100junk'"},
        {{"--size", "0x10"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '0x10'"},
        {{"--size=-5x5"}, "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '-5x5'"},
        {{"--headless", "abc"}, "--headless takes a whole number of frames from 0 to 1000000, not 'abc'"},
        {{"--headless", "10abc"}, "--headless takes a whole number of frames from 0 to 1000000, not '10abc'"},
        {{"--headless", ""}, "--headless needs a number of frames, not an empty text"},
        {{"--headless", "-1"}, "--headless takes a whole number of frames from 0 to 1000000, not '-1'"},
        {{"--headless", "4294967297"}, "--headless takes a whole number of frames from 0 to 1000000, not '4294967297'"},
        {{"--headless", "1000001"}, "--headless takes a whole number of frames from 0 to 1000000, not '1000001'"},
        {{"--headless", " 5"}, "--headless takes a whole number of frames from 0 to 1000000, not ' 5'"},
        {{"--headless"}, "--headless needs a number of frames"},
        {{"--storage-dir", "@/afile", "--headless", "0"}, "--storage-dir: @/afile is not a folder"},
        {{"--storage-dir", "@/afile/sub", "--headless", "0"},
         "--storage-dir: cannot make the folder @/afile/sub: Not a directory"},
        {{"--cache-dir=@/afile", "--headless", "0"}, "--cache-dir: @/afile is not a folder"},
        {{"--app-dir", "@/nothing", "--headless", "0"}, "--app-dir: no such folder: @/nothing"},
        {{"--device", "android", "--kiosk-ca", "@/nothing.pem"}, "--kiosk-ca: no such file: @/nothing.pem"},
        {{"--storage-dir", "--headless", "3"}, "--storage-dir needs a folder, not the option --headless"},
        {{"--photos=--device", "--device", "ios"}, "--photos needs a value, not the option --device"},
        {{"--storage-dir="}, "--storage-dir needs a folder, not an empty text"},
        {{"--device", "windows"}, "--device: expected android or ios, not windows"},
        {{"--kiosk-ports", "46000:46001"}, "the device and kiosk options need --device android|ios"},
        {{"--photos", "@/nothing"}, "--photos: no such folder: @/nothing"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"photos"}, "unexpected argument 'photos'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"storage"}, "storage needs a folder"},
        {{"storage", "--headless"}, "storage needs a folder, not the option --headless"},
    };
    for (const auto& row : table) {
        ProgramRun r = run(row.args);
        std::string expected = row.firstLine;
        for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@', at + 1))
            expected.replace(at, 1, home.path().string());
        SCOPED_TRACE(row.args.empty() ? "" : row.args.front() + " ...");
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.firstErrorLine(), "brisola_mobile: " + expected);
        EXPECT_NE(r.err.find(kUsage), std::string::npos) << "usage follows the error on stderr";
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CommandLineRun, PhotoFolderUnderAnUnsearchableFolderIsRefused) {
    // Root searches every folder: drop the capabilities that let it.
    const bool asRoot = geteuid() == 0;
    fs::create_directories(home / "locked" / "photos");
    fs::permissions(home / "locked", fs::perms::none);
    ProgramRun r = runProgram(kProgram, {"--device", "android", "--photos", (home / "locked/photos").string()},
                              home.path(), {}, asRoot);
    fs::permissions(home / "locked", fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.firstErrorLine(),
              "brisola_mobile: --photos: Permission denied: " + (home / "locked" / "photos").string());
}

struct GoodRun {
    std::vector<std::string> args;
};

// What a good run says: the start-up phases, one INFO line each, the
// database's own notice of the file it opened, the session restorer's start
// and warnings, never an error; with enough frames for the
// database steps, up to "startupComplete", after which navigation opens
// the first flows up to the enabled home screen, which tells how many main
// categories it shows (deep links stay off without the platform's
// extension, silently).
void expectStartupPhasesOnly(const std::string& err, bool complete) {
    std::istringstream lines(err);
    std::string line, last, lastNavigation;
    int count = 0;
    while (std::getline(lines, line)) {
        if (line.find(":NavManager INFO] ") != std::string::npos) {
            lastNavigation = line;
            continue;
        }
        if (line.find(":LocalDataStore INFO] ") != std::string::npos) continue;
        // After start-up the customer session says who is current, and the
        // cart what it restored, re-checked and queued.
        if (line.find(":CustomerSession INFO] customer set up: ") != std::string::npos) continue;
        bool cartLine = false;
        for (const char* tag : {":UpdateCartAfterDataUpdateCommand INFO] ", ":CartCommands INFO] ",
                                ":LoadCartItemIfAvailableCommand INFO] "})
            cartLine = cartLine || line.find(tag) != std::string::npos;
        if (cartLine) continue;
        // The session restorer says once that it listens, at the end of start-up.
        if (line.find(":SessionRestorer INFO] Initialising") != std::string::npos) continue;
        // The software resolver says when it asks the backend.
        if (line.find(":SoftwareInfoResolverImpl INFO] setConnected()") != std::string::npos) continue;
        // The home screen says how many main categories it shows.
        if (line.find(":HomeScreenController INFO] main categories shown: ") != std::string::npos) continue;
        // So does its best sellers' strip, how many products it shows.
        if (line.find(":BestSellersController INFO] best sellers shown: ") != std::string::npos) continue;
        // The demo backend's texts may warn (an empty translation); errors never pass.
        if (line.find(" WARN] ") != std::string::npos) continue;
        EXPECT_NE(line.find(":startup INFO] "), std::string::npos) << line;
        last = line;
        ++count;
    }
    if (!complete) {
        EXPECT_GT(count, 0);
        return;
    }
    EXPECT_EQ(count, 25);
    EXPECT_NE(last.find("] startupComplete"), std::string::npos) << last;
    EXPECT_NE(lastNavigation.find("] screen enabled: HomeScreenController : "), std::string::npos) << lastNavigation;
}

TEST_F(CommandLineRun, GoodArgumentsRunHeadlessToStartupComplete) {
    const GoodRun table[] = {
        {{"--headless", "0"}},
        {{"--headless=300"}},
        {{"--size", "16384x1", "--headless", "300"}},
        {{"--size=1x16384", "--headless", "1"}},
        {{"--headless", "300", "--storage-dir", "@/made/storage", "--cache-dir=@/made/cache"}},
        {{"--headless", "300", "--device=ios", "--photos=@", "--kiosk-ports=46000:46001"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.args.back());
        // Each run a first start: a short run leaves a database behind.
        fs::remove_all(home / "data");
        ProgramRun r = runAgainstBackend(row.args);
        EXPECT_EQ(r.exitCode, 0) << "signal " << r.signal << "\n" << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        bool enoughFrames = std::find(row.args.begin(), row.args.end(), "300") != row.args.end() ||
                            std::find(row.args.begin(), row.args.end(), "--headless=300") != row.args.end();
        expectStartupPhasesOnly(r.err, enoughFrames);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(fs::is_directory(home / "made" / "storage"));
    EXPECT_TRUE(fs::is_directory(home / "made" / "cache"));
}

TEST_F(CommandLineRun, HelpAndVersionGoToStdout) {
    for (const char* option : {"--help", "-h"}) {
        ProgramRun r = run({option, "--bogus"});
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_EQ(r.err, "") << option;
        EXPECT_EQ(r.out.rfind(kUsage, 0), 0u) << option;
        for (const char* named : {"storage <folder>", "--headless FRAMES", "(540x960, the",
                                  "--size 1280x800 gives the tablet layout", "--verbose", "--device", "--storage-dir D",
                                  "--version"})
            EXPECT_NE(r.out.find(named), std::string::npos) << option << " names " << named;
    }
    ProgramRun v = run({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "brisola_mobile 0.1.0\n");
}

TEST_F(CommandLineRun, DataBuildRunEndsCleanlyAfterTheBuildData) {
    ProgramRun r = runAgainstBackend({"storage", "@/out"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("] appModeValidated"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("startupComplete"), std::string::npos) << "a data-build run never completes start-up";
    // The demo catalogue is stored: every table holds the demo's rows.
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(home / "out" / "brisola_database_cache.db", &e)) << e.details();
    for (const char* table : {"Maincat", "Product", "ProductPriceBreak", "PaperType", "Language", "RetailerAsset"}) {
        std::vector<platform::orm::Row> rows;
        ASSERT_TRUE(db.run(std::string("SELECT COUNT(*) AS n FROM ") + table, {}, &rows, &e)) << e.details();
        EXPECT_GT(rows.at(0)["n"].asDouble(), 0) << table;
    }
    EXPECT_TRUE(fs::is_regular_file(home / "out" / "locale" / "locale_1.json"));
}

TEST_F(CommandLineRun, DataBuildRunWithoutABackendExitsWithItsErrorLine) {
    // A backend that is gone: its port is closed once it has stopped.
    runAgainstBackend({"--version"});
    backend->stop();
    ProgramRun r = runAgainstBackend({"storage", "@/out"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("brisola_mobile: storage " + (home / "out").string() +
                         ": - App mode settings could not be fetched: the backend could not be reached"),
              std::string::npos)
        << r.err;
}

// The TLS check refusing the backend's certificate is said as such, naming
// the setting to look at: an authority that did not sign it, none at the
// path named, a file of noise. It used to read as an unreachable backend.
TEST_F(CommandLineRun, DataBuildRunWhoseBackendCertificateIsRefusedSaysSoAndNamesTheSetting) {
    startBackend();
    const demo_tests::BackendProcess other;
    home.write("noise.pem", std::string("\x9c\x01\xfe\x7f-----BEGIN nothing\n\x02\x03", 24));
    const fs::path config = home / "app/config/brisola_mobile.properties";
    std::string kept;
    {
        std::ifstream in(config);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("certificate_authority_file=", 0) != 0) kept += line + "\n";
    }
    for (const fs::path& authority : {other.authorityFile(), home / "missing.pem", home / "noise.pem"}) {
        SCOPED_TRACE(authority.string());
        std::ofstream(config, std::ios::trunc) << kept << "certificate_authority_file=" << authority.string() << "\n";
        ProgramRun r = runAgainstBackend({"storage", "@/out"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("brisola_mobile: storage " + (home / "out").string() +
                             ": - App mode settings could not be fetched: the backend's certificate was refused "
                             "(check certificate_authority_file in config/brisola_mobile.properties)"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(CommandLineRun, FirstStartDownloadsTheStockAndASecondStartIsWarm) {
    ProgramRun first = runAgainstBackend({"--verbose", "--headless", "300"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.err.find("] localStockDataIncomplete"), std::string::npos);
    EXPECT_NE(first.err.find(":RetrieveAllStockDataCommand DEBUG] execute"), std::string::npos);
    EXPECT_NE(first.err.find(":startup INFO] startupComplete"), std::string::npos) << first.err;

    ProgramRun second = runAgainstBackend({"--verbose", "--headless", "300"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.err.find(":CheckLocalStockDataCompletenessCommand DEBUG] Stock data complete"), std::string::npos);
    for (const char* fetched : {"RetrieveAllStockDataCommand", "GetMaincatsCommand", "GetCountriesCommand",
                                "GetAppModeSettingsCommand", "localStockDataIncomplete"})
        EXPECT_EQ(second.err.find(fetched), std::string::npos) << fetched << " on a warm start";
    EXPECT_NE(second.err.find(":startup INFO] startupComplete"), std::string::npos) << second.err;
    for (const auto* run : {&first, &second}) EXPECT_EQ(run->err.find(" ERROR]"), std::string::npos) << run->err;
}

// The software is resolved once, through the backend, before the first
// remoting call; the calls then go to the core version it resolved to.
TEST_F(CommandLineRun, StartupResolvesTheSoftwareThroughTheBackend) {
    ProgramRun r = runAgainstBackend({"--headless", "300"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    expectStartupPhasesOnly(r.err, true);
    const auto resolutions = backendLines("/app_update/");
    ASSERT_FALSE(resolutions.empty()) << backend->log();
    EXPECT_EQ(resolutions.front(), "/app_update/" + applicationVersion() + " 200");
    const auto calls = backendLines("/amfphp_19/gateway.php");
    ASSERT_FALSE(calls.empty()) << backend->log();
    EXPECT_EQ(backendLines("/quenlowPHP/3.0.1/amfphp_19/gateway.php 200").size(), calls.size()) << backend->log();
    const std::string log = backend->log();
    EXPECT_LT(log.find("/app_update/"), log.find("/amfphp_19/gateway.php")) << log;
}

// A backend that serves no core version for this application version: the
// data-build run ends with the upgrade's error line and a failure status.
TEST_F(CommandLineRun, DataBuildRunOnSoftwareTheBackendNoLongerServesExitsWithItsErrorLine) {
    startBackend({"--data", demoDataWith("coreVersion", "")});
    ProgramRun r = runAgainstBackend({"storage", "@/out"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("brisola_mobile: storage " + (home / "out").string() +
                         ": - Version is not setup correctly, core version could not be found"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(backendLines("/amfphp_19/gateway.php").empty()) << "no call goes to an unserved version";
}

TEST_F(CommandLineRun, NoDisplayEndsWithTheMessageInsteadOfAnUnseenRun) {
    for (std::vector<std::string> env : {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=:97531"}}) {
        ProgramRun r = run({}, env);
        EXPECT_EQ(r.exitCode, 1);
        // SDL may write lines of its own first.
        EXPECT_NE(r.err.find("brisola_mobile: cannot open a window ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("); use --headless FRAMES without a display\n"), std::string::npos) << r.err;
    }
}

// A start without a display never loads the browser engine's libraries; one
// where a display may be found loads the engine module, which finds all it
// needs in the program (a symbol missing there would refuse the module).
TEST_F(CommandLineRun, TheBrowserEngineIsLoadedOnlyWhereADisplayMayBeFound) {
#ifndef BRISOLA_WEBKIT_MODULE
    GTEST_SKIP() << "built without the browser engine";
#else
    const std::string loaded = "the engine module ";
    ProgramRun without = run({"--verbose", "--headless", "1"});
    EXPECT_EQ(without.exitCode, 0) << without.err;
    EXPECT_EQ(without.err.find(loaded), std::string::npos) << without.err;
    ProgramRun with = run({"--verbose", "--headless", "1"}, {"DISPLAY=:97531"});
    EXPECT_EQ(with.exitCode, 0) << with.err;
    EXPECT_NE(with.err.find(std::string("/") + BRISOLA_WEBKIT_MODULE + " is loaded"), std::string::npos) << with.err;
    EXPECT_EQ(with.err.find("cannot be loaded"), std::string::npos) << with.err;
#endif
}

// A run without a window never maps SDL2 (nor the libraries it brings):
// the window loads it when it opens.
TEST_F(CommandLineRun, ARunWithoutAWindowNeverLoadsSdl) {
    ProgramRun headless = run({"--headless", "1"}, {"LD_DEBUG=files"});
    EXPECT_EQ(headless.exitCode, 0) << headless.err.substr(0, 2000);
    EXPECT_NE(headless.err.find("libsqlite3"), std::string::npos) << "the loader told nothing";
    EXPECT_EQ(headless.err.find("libSDL2"), std::string::npos) << "a headless run mapped SDL2";
}

TEST_F(CommandLineRun, VerboseEchoesEveryLogLevelToStderr) {
    ProgramRun quiet = runAgainstBackend({"--headless", "300"});
    expectStartupPhasesOnly(quiet.err, true);
    ProgramRun verbose = run({"--verbose", "--headless", "1"});
    EXPECT_EQ(verbose.exitCode, 0) << "signal " << verbose.signal << "\n"
                                   << verbose.err.substr(verbose.err.size() > 3000 ? verbose.err.size() - 3000 : 0);
    EXPECT_NE(verbose.err.find(":main DEBUG] running 1 frames without a window"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find(":AppMediator VERBOSE] Handling invoke event=standard, arguments="), std::string::npos);
    EXPECT_EQ(verbose.out, "");
}

}  // namespace
