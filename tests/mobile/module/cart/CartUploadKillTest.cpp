// The upload paths killed with SIGKILL and started again over the same
// folder, against the demo backend. The cart's: killed while it sends photos,
// the stored cart is whole, the next run sends exactly the photos not recorded
// as sent, and every photo ends up in the demo's upload folder. The account
// uploads': killed during a set-up and while paused by hand and while sending,
// the set-up's records are all there or none, "online" is still paused after
// the restart, and once resumed every photo reaches the album.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo/BackendProcess.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Item i uses photos i and i + 1: every photo is in the cart, most in two items.
// Enough photos that a run killed after two never ends by itself first.
constexpr int ITEMS = 20;
constexpr int PHOTOS = ITEMS + 1;

// One run of the driver, its output in a log file of its own.
class DriverRun {
public:
    DriverRun(const std::vector<std::string>& args, const fs::path& log) {
        // The argument list is the driver's own: mode, folder, backend, authority, counts.
        std::vector<std::string> all{BRISOLA_CART_UPLOAD_DRIVER};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~DriverRun() {
        if (!ended()) {
            kill(pid_, SIGKILL);
            wait(true);
        }
    }
    bool started() const { return pid_ > 0; }
    // Whether it has ended (its status is then kept).
    bool ended() { return pid_ <= 0 || status_.has_value() || wait(false); }
    void killNow() {
        kill(pid_, SIGKILL);
        wait(true);
    }
    bool exitedWell() const { return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0; }
    bool killed() const { return status_ && WIFSIGNALED(*status_) && WTERMSIG(*status_) == SIGKILL; }

private:
    bool wait(bool block) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (got == pid_) status_ = status;
        return status_.has_value();
    }
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class CartUploadKill : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().extension() == ".log") std::cerr << "--- " << entry.path().filename() << "\n" << read(entry.path());
        std::cerr << "--- the backend's log\n" << backend_->log();
    }

    std::vector<std::string> args(const std::string& mode) const {
        return {mode, folder.path().string(), backend_->url("/quenlowPHP/latest"), backend_->authorityFile().string()};
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The progress file's lines from `from` on.
    std::vector<std::string> lines(std::size_t from = 0) const {
        std::vector<std::string> out;
        std::istringstream in(read(folder / "progress"));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        if (from >= out.size()) return {};
        return {out.begin() + static_cast<std::ptrdiff_t>(from), out.end()};
    }
    // The local photo ids of the "uploaded" lines.
    static std::set<int64_t> sent(const std::vector<std::string>& progress) {
        std::set<int64_t> ids;
        for (const auto& line : progress)
            if (line.rfind("uploaded ", 0) == 0) ids.insert(std::stoll(line.substr(9)));
        return ids;
    }
    // Waits until `done` or the run ends; the bound only turns a hang into a failure.
    static bool waitFor(DriverRun& run, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (run.ended() || std::chrono::steady_clock::now() > deadline) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A run of `mode` to its end; its progress lines.
    std::vector<std::string> runToEnd(const std::string& mode, std::vector<std::string> extra = {}) {
        auto a = args(mode);
        a.insert(a.end(), extra.begin(), extra.end());
        const auto from = lines().size();
        DriverRun run(a, folder / (mode + "-" + std::to_string(++runs) + ".log"));
        EXPECT_TRUE(run.started());
        EXPECT_TRUE(waitFor(run, [&] { return run.ended(); }));
        EXPECT_TRUE(run.exitedWell()) << mode;
        return lines(from);
    }
    // A run of `mode` killed once `due` holds of its progress lines; they are returned.
    std::vector<std::string> killWhen(const std::string& mode,
                                      const std::function<bool(const std::vector<std::string>&)>& due) {
        const auto from = lines().size();
        DriverRun run(args(mode), folder / (mode + "-" + std::to_string(++runs) + ".log"));
        EXPECT_TRUE(run.started());
        EXPECT_TRUE(waitFor(run, [&] { return due(lines(from)); })) << mode << " never reached the moment of the kill";
        run.killNow();
        EXPECT_TRUE(run.killed()) << mode << " killed, not ended by itself";
        return lines(from);
    }
    static bool has(const std::vector<std::string>& progress, const std::string& line) {
        return std::find(progress.begin(), progress.end(), line) != progress.end();
    }
    std::vector<platform::orm::Row> query(const std::string& sql) const {
        platform::orm::SqliteDatabase db;
        platform::orm::DatabaseError e;
        std::vector<platform::orm::Row> rows;
        EXPECT_TRUE(db.open(folder / "brisola_database_cache.db", &e)) << e.details();
        EXPECT_TRUE(db.run(sql, {}, &rows, &e)) << e.details();
        return rows;
    }
    // The photos' local ids with the remote id the database holds for each.
    std::map<int64_t, int64_t> remoteIds() const {
        std::map<int64_t, int64_t> ids;
        for (const auto& row : query("SELECT id, remoteId FROM AlbumImage"))
            ids[row.get("id").toInt64()] = row.get("remoteId").toInt64();
        return ids;
    }
    std::vector<std::string> storedItems() const {
        std::vector<std::string> ids;
        for (const auto& row : query("SELECT projectId, projectXml FROM SavedCartItem ORDER BY id"))
            ids.push_back(row.get("projectId").toString() + " " + std::to_string(row.get("projectXml").toString().size()));
        return ids;
    }
    int32_t customerAlbum() const {
        std::istringstream in(read(folder / "account.txt"));
        int32_t id = 0;
        in >> id;
        return id * 10;
    }
    fs::path onServer(int64_t remoteId) const {
        return backend_->stateFolder() / "uploads" / std::to_string(customerAlbum()) / std::to_string(remoteId);
    }

    test_support::ScopedTempFolder folder{"cart-upload-kill"};
    int runs = 0;
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(CartUploadKill, AKilledRunLosesNothingAndTheNextRunSendsWhatWasNotRecordedAsSent) {
    {
        auto a = args("prepare");
        a.insert(a.end(), {std::to_string(PHOTOS), std::to_string(ITEMS)});
        DriverRun prepare(a, folder / "prepare.log");
        ASSERT_TRUE(prepare.started());
        ASSERT_TRUE(waitFor(prepare, [&] { return prepare.ended(); }));
        ASSERT_TRUE(prepare.exitedWell());
    }
    const auto cart = storedItems();
    ASSERT_EQ(cart.size(), static_cast<std::size_t>(ITEMS));
    const auto before = remoteIds();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(PHOTOS));
    for (const auto& [id, remote] : before) ASSERT_EQ(remote, 0) << "photo " << id;

    // The first run is killed once it has sent two photos.
    std::size_t firstLines = 0;
    {
        DriverRun first(args("upload"), folder / "first.log");
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(waitFor(first, [&] { return sent(lines()).size() >= 2; })) << "two photos sent";
        first.killNow();
        firstLines = lines().size();
        EXPECT_TRUE(first.killed()) << "killed, not ended by itself";
    }
    const auto afterKill = remoteIds();
    std::set<int64_t> recorded, due;
    for (const auto& [id, remote] : afterKill) (remote > 0 ? recorded : due).insert(id);
    EXPECT_EQ(storedItems(), cart) << "the stored cart is whole";
    std::printf("killed after %zu photos sent, %zu recorded as sent, %zu due\n", sent(lines()).size(), recorded.size(),
                due.size());

    // The second run sends what is due, and only that.
    {
        DriverRun second(args("upload"), folder / "second.log");
        ASSERT_TRUE(second.started());
        ASSERT_TRUE(waitFor(second, [&] { return second.ended(); }));
        ASSERT_TRUE(second.exitedWell());
    }
    const auto secondLines = lines(firstLines);
    ASSERT_FALSE(secondLines.empty());
    EXPECT_EQ(secondLines.back(), "done");
    EXPECT_EQ(sent(secondLines), due);

    EXPECT_EQ(storedItems(), cart);
    const auto after = remoteIds();
    ASSERT_EQ(after.size(), static_cast<std::size_t>(PHOTOS));
    std::set<int64_t> remotes;
    for (const auto& [id, remote] : after) {
        SCOPED_TRACE("photo " + std::to_string(id));
        ASSERT_GT(remote, 0) << "recorded as sent";
        if (recorded.count(id)) {
            EXPECT_EQ(remote, afterKill.at(id)) << "sent once before the kill, kept";
        }
        EXPECT_TRUE(fs::is_regular_file(onServer(remote))) << "on the server: " << onServer(remote);
        remotes.insert(remote);
    }
    EXPECT_EQ(remotes.size(), after.size()) << "one server copy per photo";

    // A third run finds nothing due.
    {
        DriverRun third(args("upload"), folder / "third.log");
        ASSERT_TRUE(waitFor(third, [&] { return third.ended(); }));
        ASSERT_TRUE(third.exitedWell());
    }
    EXPECT_EQ(lines(firstLines + secondLines.size()), (std::vector<std::string>{"done"}));
}

TEST_F(CartUploadKill, AccountUploadsKilledDuringASetUpAndWhileSendingStayPausedAsLeftAndAllReachTheAlbum) {
    constexpr int photos = 16;
    runToEnd("prepare", {std::to_string(photos), "0"});
    const auto pending = [&] { return query("SELECT COUNT(*) AS n FROM PendingUpload")[0].get("n").toInt64(); };
    const auto pausedPreference = [&] {
        auto rows = query("SELECT preferenceValue FROM CustomerPreference WHERE preferenceName = 'onlineUploadManuallyPaused'");
        return rows.empty() ? std::string() : rows[0].get("preferenceValue").toString();
    };

    // Killed as the set-up starts: its records are all stored or none.
    killWhen("set-up", [](const auto& progress) { return has(progress, "setting up"); });
    const auto afterFirst = pending();
    EXPECT_TRUE(afterFirst == 0 || afterFirst == photos) << afterFirst << " of " << photos << " records";

    // Set up again and killed while waiting, paused by hand.
    const auto setUp = killWhen("set-up", [](const auto& progress) {
        return !progress.empty() && progress.back().rfind("set up ", 0) == 0;
    });
    ASSERT_FALSE(setUp.empty());
    EXPECT_EQ(setUp.back(), "set up " + std::to_string(photos) + " paused");
    EXPECT_EQ(pending(), afterFirst + photos) << "every set-up's records are stored";
    EXPECT_EQ(pausedPreference(), "true");
    for (const auto& [id, remote] : remoteIds()) EXPECT_EQ(remote, 0) << "nothing sent while paused: photo " << id;

    // Restarted: the queue takes the waiting uploads, once each, and is still
    // paused; resumed, it is killed once two photos are sent.
    const auto first = killWhen("resume", [](const auto& progress) { return has(progress, "resumed") && sent(progress).size() >= 2; });
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "queued " + std::to_string(photos) + " paused") << "still paused after the restart";
    EXPECT_EQ(pausedPreference(), "false") << "resumed by hand";
    std::set<int64_t> due;
    for (const auto& [id, remote] : remoteIds())
        if (remote == 0) due.insert(id);
    EXPECT_LT(due.size(), static_cast<std::size_t>(photos));
    std::set<int64_t> waiting;
    for (const auto& row : query("SELECT albumImageId FROM PendingUpload")) waiting.insert(row.get("albumImageId").toInt64());
    for (auto id : due) EXPECT_TRUE(waiting.count(id)) << "photo " << id << " not sent keeps its record";

    std::printf("set-up killed as it began: %lld records; killed after %zu photos sent, %zu due\n",
                static_cast<long long>(afterFirst), sent(first).size(), due.size());

    // A photo whose remote id was written just before the kill, but whose
    // record had not gone yet, is sent again: only the one in flight.
    std::size_t inFlight = 0;
    for (auto id : waiting) inFlight += due.count(id) ? 0 : 1;
    EXPECT_LE(inFlight, 1u) << "records left of photos recorded as sent";

    // The next run sends what is waiting, running at once.
    const auto second = runToEnd("resume");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "queued " + std::to_string(waiting.size()) + " running");
    EXPECT_EQ(second.back(), "done");
    EXPECT_EQ(sent(second), waiting);
    EXPECT_EQ(pending(), 0) << "every record goes with its upload";
    for (const auto& [id, remote] : remoteIds()) {
        SCOPED_TRACE("photo " + std::to_string(id));
        ASSERT_GT(remote, 0);
        EXPECT_TRUE(fs::is_regular_file(onServer(remote))) << onServer(remote);
    }
}

}  // namespace
