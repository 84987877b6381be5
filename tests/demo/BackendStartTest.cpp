#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program to its end; returns its output and sets the exit code.
std::string runToEnd(const std::string& args, int& exitCode) {
    std::string command = std::string(BRISOLA_DEMO_BACKEND) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace

TEST_F(DemoBackendTest, ProbeAnswersOverTlsTrustedThroughTheGeneratedAuthority) {
    HttpResponse byAddress = fetch(HttpRequest("GET", backend().url("/quenlowPHP/check.php")));
    EXPECT_EQ(byAddress.status, 200);
    EXPECT_EQ(byAddress.body, "OK");
    // The certificate names localhost too.
    HttpResponse byName = fetch(HttpRequest("GET", "https://localhost:" + std::to_string(backend().port()) +
                                                       "/quenlowPHP/check.php"));
    EXPECT_EQ(byName.status, 200) << byName.errorText;
}

TEST_F(DemoBackendTest, ClientWithoutTheAuthorityRefusesTheServer) {
    HttpClient untrusting(loop);
    HttpResponse r = fetchWith(untrusting, HttpRequest("GET", backend().url("/quenlowPHP/check.php")));
    EXPECT_EQ(r.error, HttpError::Security) << r.errorText;
}

TEST(DemoBackendStart, KeepsItsAuthorityAcrossStartsOnTheSameState) {
    BackendProcess first;
    std::string authority = readFile(first.authorityFile());
    ASSERT_NE(authority.find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_EQ(first.stop() & 0x7f, 0) << "ended by a signal";
    BackendProcess second({"--state", first.stateFolder().string()});
    EXPECT_EQ(readFile(first.authorityFile()), authority);
}

TEST(DemoBackendStart, KeysAreReadableByTheOwnerOnly) {
    BackendProcess backend;
    for (const char* name : {"tls/server-key.pem", "tls/ca-key.pem"}) {
        auto perms = std::filesystem::status(backend.stateFolder() / name).permissions();
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << name;
    }
}

TEST(DemoBackendStart, HelpListsTheOptionsAndBadOptionsAreRefused) {
    int code = -1;
    std::string help = runToEnd("--help", code);
    EXPECT_EQ(code, 0);
    for (const char* option :
         {"--port N", "--port-file PATH", "--state DIR", "--data DIR", "--scale-products N", "--app-modes LIST",
          "--missing-slide", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {Case{"--bogus", "unknown option --bogus"}, Case{"--port", "--port needs a value"},
                          Case{"--port 65536", "--port needs a number from 0 to 65535"},
                          Case{"--port -1", "--port needs a number from 0 to 65535"},
                          Case{"--scale-products many", "--scale-products needs a number from 0 to 500000"},
                          Case{"--scale-products 500001", "--scale-products needs a number from 0 to 500000"},
                          Case{"--app-modes kiosk", "--app-modes needs a list of mobile, in-store and transfers"}}) {
        std::string out = runToEnd(c.args, code);
        EXPECT_EQ(code, 2) << c.args;
        EXPECT_EQ(out.substr(0, out.find('\n')), std::string("brisola_demo_backend: ") + c.message) << c.args;
    }
}

TEST(DemoBackendStart, UnreadableRetailerDataEndsTheStartWithItsReason) {
    test_support::ScopedTempFolder data("brisola-demo-data");
    data.write("retailer.json", R"({"userGroupId": 1})");
    int code = -1;
    std::string out = runToEnd("--port 0 --state " + (data / "state").string() + " --data " + data.path().string(),
                               code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("retailer.json: missing \"retailerName\""), std::string::npos) << out;
}
