/*
 * Checks how the demo backend starts and ends: its TLS identity, its option parsing, its exit
 * codes and its end together with a parent process. The tests on the fixture talk to a running
 * backend over HTTPS; the others start backends of their own, through BackendProcess, through a
 * shell whose output is collected, or as the child of a shell that is then killed. Exit code 2
 * stands for a refused option and 1 for data that cannot be used, and both come with a reason in
 * the output.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

// A file that cannot be opened reads as empty text, so callers that compare two readings should
// first check that one has content.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program to its end; returns its output and sets the exit code.
std::string runToEnd(const std::string& args, int& exitCode) {
    // The shell splits args into words, so a path with spaces would need quotes. Error output is
    // merged in because popen hands back standard output alone.
    std::string command = std::string(BRISOLA_DEMO_BACKEND) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    // A program ended by a signal has no exit code; -1 keeps that apart from the codes the tests
    // expect.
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
    // A client of its own, never told of the generated authority. The request has to fail while
    // the certificate is verified, which the Security error shows, and not for want of a
    // connection.
    HttpClient untrusting(loop);
    HttpResponse r = fetchWith(untrusting, HttpRequest("GET", backend().url("/quenlowPHP/check.php")));
    EXPECT_EQ(r.error, HttpError::Security) << r.errorText;
}

TEST(DemoBackendStart, KeepsItsAuthorityAcrossStartsOnTheSameState) {
    BackendProcess first;
    std::string authority = readFile(first.authorityFile());
    // Guards the comparison at the end: two unreadable files would both give empty text and count
    // as equal.
    ASSERT_NE(authority.find("BEGIN CERTIFICATE"), std::string::npos);
    // The low seven bits of a wait status hold the signal that ended the process; 0 means the
    // backend caught SIGTERM and exited by itself.
    EXPECT_EQ(first.stop() & 0x7f, 0) << "ended by a signal";
    // The later "--state" wins over the backend's own. The first object is stopped but still
    // alive, which keeps its folder on disk, and the authority is read through it because
    // second.authorityFile() would name a folder not in use.
    BackendProcess second({"--state", first.stateFolder().string()});
    EXPECT_EQ(readFile(first.authorityFile()), authority);
}

TEST(DemoBackendStart, KeysAreReadableByTheOwnerOnly) {
    BackendProcess backend;
    for (const char* name : {"tls/server-key.pem", "tls/ca-key.pem"}) {
        auto perms = std::filesystem::status(backend.stateFolder() / name).permissions();
        // Masks out the owner's bits; what remains must be empty, so 0600 passes and 0640 does
        // not.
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
          "--missing-slide", "--album-photos N", "--picture-delay MS", "--storage-type T", "--kiosk", "--kiosk-response-port N",
          "--guest-data-capture", "--facebook-login", "--stop-with-parent PID", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    struct Case {
        const char* args;
        const char* message;
    };
    // Number rows lie just outside their range, such as 65536 for a limit of 65535, so a limit
    // that is off by one shows. Process number 1 is refused although it is a number.
    for (const Case& c : {Case{"--bogus", "unknown option --bogus"}, Case{"--port", "--port needs a value"},
                          Case{"--port 65536", "--port needs a number from 0 to 65535"},
                          Case{"--port -1", "--port needs a number from 0 to 65535"},
                          Case{"--scale-products many", "--scale-products needs a number from 0 to 500000"},
                          Case{"--scale-products 500001", "--scale-products needs a number from 0 to 500000"},
                          Case{"--album-photos 1001", "--album-photos needs a number from 0 to 1000"},
                          Case{"--picture-delay 60001",
                               "--picture-delay needs a number of milliseconds from 0 to 60000"},
                          Case{"--storage-type FTP", "--storage-type is S3 or SILO"},
                          Case{"--kiosk-response-port 0", "--kiosk-response-port needs a number from 1 to 65535"},
                          Case{"--stop-with-parent 1", "--stop-with-parent needs a process number"},
                          Case{"--stop-with-parent me", "--stop-with-parent needs a process number"},
                          Case{"--app-modes kiosk", "--app-modes needs a list of mobile, in-store and transfers"}}) {
        std::string out = runToEnd(c.args, code);
        EXPECT_EQ(code, 2) << c.args;
        // Compares the first line alone, so further lines may follow the reason.
        EXPECT_EQ(out.substr(0, out.find('\n')), std::string("brisola_demo_backend: ") + c.message) << c.args;
    }
}

TEST(DemoBackendStart, UnreadableRetailerDataEndsTheStartWithItsReason) {
    test_support::ScopedTempFolder data("brisola-demo-data");
    // Well-formed JSON that lacks a required name: the start must fail on the content, not on the
    // syntax.
    data.write("retailer.json", R"({"userGroupId": 1})");
    int code = -1;
    std::string out = runToEnd("--port 0 --state " + (data / "state").string() + " --data " + data.path().string(),
                               code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("retailer.json: missing \"retailerName\""), std::string::npos) << out;
}

// A test program that crashes never stops the backend it started; the backend
// must end with its parent rather than serve on for ever.
TEST(DemoBackendStart, EndsWhenTheParentNamedToItEnds) {
    test_support::ScopedTempFolder folder("brisola-demo-orphan");
    // The orphan comes to this process, which can then wait for it (whatever
    // the machine's first process does with orphans).
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // A shell stands for the test program: it starts the backend as its child,
    // names itself as the parent, writes the backend's number and waits.
    std::string script = "\"$0\" --port 0 --port-file \"$1/port\" --state \"$1/state\" --stop-with-parent $$ "
                         "2>/dev/null & echo $! > \"$1/pid\"; wait";
    std::string folderPath = folder.path().string();
    // After "-c script" the shell takes the next arguments as $0 and $1, here the backend's path
    // and the folder, so neither has to be quoted into the script.
    std::vector<std::string> args{"/bin/sh", "-c", script, BRISOLA_DEMO_BACKEND, folderPath};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t shell = -1;
    ASSERT_EQ(posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
    // One deadline covers both waits, for the port file and for the backend's end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(folder / "port") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(folder / "port")) << "the backend never bound";
    pid_t backend = 0;
    std::ifstream(folder / "pid") >> backend;
    // A failed read leaves 0, and kill(0, ...) further down would signal this test's whole process
    // group.
    ASSERT_GT(backend, 1);

    // SIGKILL cannot be caught, so the shell gets no chance to end its child: the backend has to
    // notice by itself, as after a crash.
    kill(shell, SIGKILL);
    int status = 0;
    waitpid(shell, &status, 0);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline) {
        // Works on a grandchild because this process adopts orphans. Until the adoption waitpid
        // gives -1, which counts as not gone yet.
        gone = waitpid(backend, &status, WNOHANG) == backend;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Cleans up before the verdict, so a failing run leaves no backend behind.
    if (!gone) {
        kill(backend, SIGKILL);
        waitpid(backend, &status, 0);
    }
    // The setting belongs to the whole process; left on, later tests would adopt orphans too.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(gone) << "the backend served on after its parent ended";
}
