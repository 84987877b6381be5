/*
 * Drives the built program as a child process on a private X display, with xdotool for mouse and
 * keys, and judges what it shows. The program answers through files beside its view report: the
 * report itself, which screen() reads, a picture written on request, and the answer to a picture
 * check. waitFor() polls screen(), so a program that ended stops a wait at once with its log.
 * start() numbers the runs, and report, log and missed look-ups carry that number. last_ keeps the
 * newest report read, which failure messages describe. SetUp() must have made the display before a
 * launch, and launch() starts the demo backend before the program.
 */
#include "walks/ProgramWalk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/display/ImageCodec.h"
#include "support/OptionalLookups.h"
#include "support/ReviewPicture.h"
#include "support/TextInk.h"
#include "support/ShellCommand.h"

// start() copies from this and filters the copy for the child, so the test's own environment stays
// as it was.
extern char** environ;

namespace walks {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A walk that cannot go on: gtest reports the exception as the test's
// failure, and TearDown still keeps the picture.
class WalkFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that is missing or cannot be opened reads as an empty text, not as an error. The polling
// callers count on this: an empty report or answer fails to parse and is looked at again.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Single quotes around a text for the shell.
std::string quoted(const std::string& text) {
    // A single quote cannot stand inside single quotes, so each one closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The pause between two looks at a condition another process changes: the
// condition is what the walk waits on, this only spaces the looks.
void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// A key the report leaves out takes the default given here. A key that is there with another type
// makes value() throw, so the types here must stay those the program writes.
ShownView viewOf(const nlohmann::json& v) {
    ShownView s;
    s.className = v.value("class", "");
    s.layer = v.value("layer", "");
    s.text = v.value("text", "");
    s.name = v.value("name", "");
    s.label = v.value("label", "");
    s.image = v.value("image", "");
    // Without a "shown" entry a view counts as showing what it holds, so typeInto() and
    // expectFields() see no difference between the two. s.text must be read before this line.
    s.shown = v.value("shown", s.text);
    s.x = v.value("x", 0);
    s.y = v.value("y", 0);
    s.width = v.value("width", 0);
    s.height = v.value("height", 0);
    s.control = v.value("control", false);
    s.pressable = v.value("pressable", false);
    s.clipped = v.value("clipped", false);
    s.disabled = v.value("disabled", false);
    s.selected = v.value("selected", false);
    s.focused = v.value("focused", false);
    s.row = v.value("row", false);
    s.imageError = v.value("imageError", false);
    s.imagePending = v.value("imagePending", false);
    // True when the report says nothing: otherwise waitForView() would take such a view for one
    // the render missed and wait for it to be drawn.
    s.drawn = v.value("drawn", true);
    return s;
}

// The folders all lie under the home passed in. `report` must be the path start() will work out
// for the same run, since screen() reads that one.
std::vector<std::string> launchArguments(const Launch& how, const fs::path& home, const fs::path& report) {
    std::vector<std::string> args{"--app-dir",     (home / "app").string(),       "--storage-dir",
                                  (home / "storage").string(), "--cache-dir",      (home / "cache").string(),
                                  "--documents-dir", (home / "Documents").string(), "--temp-dir",
                                  (home / "temp").string(),    "--view-report",    report.string()};
    // An empty text or a zero means the option is not passed at all, which leaves the choice to
    // the program. The extra arguments come last, after the options built here.
    if (!how.size.empty()) args.insert(args.end(), {"--size", how.size});
    if (how.screenDpi > 0) args.insert(args.end(), {"--screen-dpi", std::to_string(how.screenDpi)});
    if (!how.device.empty()) args.insert(args.end(), {"--device", how.device});
    if (how.photos) args.insert(args.end(), {"--photos", ProgramWalk::photoFolder().string()});
    args.insert(args.end(), how.extra.begin(), how.extra.end());
    return args;
}

}  // namespace

// Empty parts are left out, so a plain button reads: Button "Edit" at 10,20 80x30. Position and
// size are in the units of the report, which the clicks use too.
std::string ShownView::describe() const {
    std::string d = className;
    if (!text.empty()) d += " \"" + text + "\"";
    if (!name.empty()) d += " name=" + name;
    if (!label.empty()) d += " label=\"" + label + "\"";
    return d + " at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

// An alert takes the whole front: what lies under it is not listed, so find() cannot hand out a
// view the alert covers. Without an alert the front is the "screen" and "native" layers together,
// in the report's order.
std::vector<ShownView> Screen::front() const {
    std::vector<ShownView> shown;
    const std::string layer = alert ? "alert" : "screen";
    for (const auto& v : views)
        if (v.layer == layer || (!alert && v.layer == "native")) shown.push_back(v);
    // With no view in either layer the whole report stands in for the front. Under an alert an
    // empty front stays empty, so nothing beneath it is found by mistake.
    if (shown.empty() && !alert) return views;
    return shown;
}

// A pressable match wins over one that is not, and within each pass a text wins over a name. So a
// pressable view named "Continue" is returned before a plain label that reads "Continue". A label
// counts for inputs alone.
std::optional<ShownView> Screen::find(const std::string& textOrName) const {
    const auto shown = front();
    // Views are listed outside in: the last match is the innermost.
    for (bool pressable : {true, false}) {
        // Walking backwards gives the innermost view; a forward walk would return an outer one
        // whose text or name is the same.
        for (auto v = shown.rbegin(); v != shown.rend(); ++v)
            if (v->text == textOrName && v->pressable == pressable) return *v;
        for (auto v = shown.rbegin(); v != shown.rend(); ++v)
            if ((v->name == textOrName || (v->isInput() && v->label == textOrName)) && v->pressable == pressable)
                return *v;
    }
    // What lies over the screen outside it (the side menu).
    if (!alert)
        for (auto v = views.rbegin(); v != views.rend(); ++v)
            if (v->layer == "other" && v->text == textOrName && v->pressable) return *v;
    // No match is an ordinary result here: the waits call find() on report after report until it
    // gives a view.
    return std::nullopt;
}

std::string Screen::texts() const {
    std::string t = "screen " + (name.empty() ? std::string("(none)") : name) + (alert ? " with an alert" : "") +
                    (settled() ? "" : " (not settled)") + ", showing:";
    // Just the front is listed, so under an alert the message shows the alert's views. Views with
    // neither text nor name are left out unless they are inputs, whose emptiness may be what went
    // wrong.
    for (const auto& v : front())
        if (!v.text.empty() || !v.name.empty() || v.isInput()) t += "\n  " + v.describe();
    return t;
}

// Made absolute so that the path means the same folder whichever process uses it and wherever that
// process runs.
fs::path ProgramWalk::photoFolder() { return fs::absolute(BRISOLA_SOURCE_DIR) / "app" / "photos"; }

// A machine without xdotool or a private display skips the walks instead of failing them, as
// neither says anything about the program.
void ProgramWalk::SetUp() {
    int status = 0;
    test_support::runCommand("command -v xdotool", &status);
    if (status != 0) GTEST_SKIP() << "xdotool is not installed: the walks drive the window with it";
    // The display must be there before any launch: start() puts its name into the child's
    // environment, and xdotool() and windowId() use the same name.
    display_.emplace(1600, 1200);
    if (!display_->started()) GTEST_SKIP() << "no private X display for the program's window: " << display_->error();
}

// The picture is asked of the living program, so it is kept before quit(). A failed walk whose
// program has already ended keeps none, as nobody is left to answer.
void ProgramWalk::TearDown() {
    if (HasFailure() && running()) {
        keepPicture();
        std::cerr << failureContext() << "\n";
    }
    // The order matters: the program goes before the backend it talks to, and its list of missed
    // look-ups is read once it has ended and can add nothing more.
    quit();
    backend_.reset();
    checkMissedLookups();
}

// The run's number keeps the lists of several launches in one test apart; start() passes this same
// path to the program.
fs::path ProgramWalk::missedLookupsFile(int run) const {
    return home() / ("missed-lookups-" + std::to_string(run) + ".txt");
}

// What each run of the program asked the injector for and found nothing
// (it lists them when BRISOLA_MISSED_LOOKUPS names a file): only services
// meant to be optional.
void ProgramWalk::checkMissedLookups() {
    // The lists of all runs are merged in a set, so a service missed in three runs is named once.
    // A run that left no file adds nothing.
    std::set<std::string> misses;
    for (int run = 1; run <= runs_; ++run) {
        std::istringstream lines(readFile(missedLookupsFile(run)));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) misses.insert(line);
    }
    EXPECT_EQ(test_support::unexpectedMisses(misses), std::vector<std::string>{})
        << "services the program asked for that its composition never maps";
}

// Called by launch() when no backend is there yet. A test that needs options calls it first, and
// launch() then keeps that backend. The port must be known before the configuration is written, so
// the process is made first.
void ProgramWalk::startBackend(std::vector<std::string> options) {
    backend_ = std::make_unique<demo_tests::BackendProcess>(std::move(options));
    const fs::path app = home() / "app";
    backend_->writeAppFolder(app, fs::absolute(BRISOLA_SOURCE_DIR) / "app");
    // The demo backend's emulated social sites, as scripts/run names them.
    const fs::path config = app / "config" / "brisola_mobile.properties";
    // Lines for the three social sites are taken out here, so that each of their keys stands in
    // the file with this backend's value alone. Lines with other keys are kept in their order.
    std::string kept, line;
    {
        std::ifstream in(config);
        while (std::getline(in, line))
            if (line.rfind("facebook_", 0) != 0 && line.rfind("instagram_", 0) != 0 && line.rfind("dropbox_", 0) != 0)
                kept += line + "\n";
    }
    // Opening the link for writing would write through it into the source folder. With the link
    // gone, the next statement creates a file of the test's own.
    fs::remove(config);  // a link to the shipped file
    // The keys ending in _domain take the host and port without a scheme, the others the full
    // https form. Both come from the port of the backend just started.
    const std::string host = "127.0.0.1:" + std::to_string(backend_->port()), social = "https://" + host + "/social";
    std::ofstream(config) << kept << "facebook_graph_host=" << social << "/facebook/graph\nfacebook_web_host=" << social
                          << "/facebook/www\nfacebook_domain=" << host << "/social/facebook\ninstagram_api_host=" << social
                          << "/instagram\ninstagram_web_host=" << social << "/instagram/www\ninstagram_domain=" << host
                          << "/social/instagram\ndropbox_api_host=" << social << "/dropbox/api\ndropbox_content_host="
                          << social << "/dropbox/content\ndropbox_web_host=" << social
                          << "/dropbox/www\ndropbox_domain=" << host << "/social/dropbox\n";
}

// A program still running is ended first, while the backend stays: a second launch in the same
// test meets the same server state and the same home folder.
void ProgramWalk::launch(const Launch& how) {
    if (running()) quit();
    if (!backend_) startBackend();
    if (how.pictures) placePictures();
    std::vector<std::string> args{BRISOLA_PROGRAM};
    // start() raises runs_ before it names the report it will read, so the name given to the
    // program uses runs_ + 1. For the first launch both come to report-1.json; if they differed,
    // screen() would wait for a file that never comes.
    for (auto& a : launchArguments(how, home(), home() / ("report-" + std::to_string(runs_ + 1) + ".json")))
        args.push_back(a);
    // No process group of its own: quit() then signals this one process.
    start(std::move(args), {}, false);
}

fs::path ProgramWalk::picturesFolder() const { return home() / "Pictures"; }

void ProgramWalk::placePictures() {
    const fs::path pictures = picturesFolder();
    // An existing folder means the albums were copied by an earlier call. They are left alone, so
    // what a test or the program changed in them survives the next launch.
    if (fs::exists(pictures)) return;
    for (const auto& album : fs::directory_iterator(photoFolder())) {
        // Files lying beside the albums are passed over, and so are folders inside an album:
        // copying goes one level deep.
        if (!album.is_directory()) continue;
        fs::create_directories(pictures / album.path().filename());
        for (const auto& photo : fs::directory_iterator(album.path()))
            if (photo.is_regular_file())
                fs::copy_file(photo.path(), pictures / album.path().filename() / photo.path().filename());
    }
}

fs::path ProgramWalk::pictureAlbum(const std::string& album) {
    // The shipped albums must be copied before the new folder is made. Making it first would
    // create Pictures too, and placePictures() would then find it there and copy nothing.
    placePictures();
    const fs::path folder = picturesFolder() / album;
    fs::create_directories(folder);
    return folder;
}

// Draws `count` photos, each a plain ground with one white rectangle. Both callbacks get the
// photo's number, counted from 1, so a test can give each photo a colour and a place to know it
// by.
void ProgramWalk::drawAlbum(const std::string& album, int count, const std::function<uint32_t(int)>& colourOf,
                            const std::function<platform::Rectangle(int)>& squareOf, int jpegQuality) {
    const fs::path folder = pictureAlbum(album);
    for (int n = 1; n <= count; ++n) {
        // colourOf() gives red, green and blue; the top byte set here makes the pixel opaque
        // whatever it returns.
        platform::BitmapData photo(1200, 900, false, 0xFF000000u | colourOf(n));
        photo.fillRect(squareOf(n), 0xFFFFFFFFu);
        char name[32];
        // Two digits keep the names in the order of the numbers up to 99: photo02.jpg sorts before
        // photo10.jpg, where photo2.jpg would not.
        std::snprintf(name, sizeof name, "photo%02d.jpg", n);
        if (!platform::ImageCodec::writeJPEG(photo, (folder / name).string(), jpegQuality))
            throw WalkFailure("cannot write the walk's photo " + std::string(name));
    }
}

// Starts the program through the shell script, which brings its own backend, so neither backend_
// nor placePictures() is used here. What the script needs is handed over in its environment.
void ProgramWalk::launchAsUser() {
    if (running()) quit();
    // The run folder scripts/run expects, holding this build's programs.
    const fs::path runFolder = home() / "run";
    fs::create_directories(runFolder / "demo");
    // The error is taken and not looked at: on a second launch in the same test the links are
    // already there, and that must not stop it.
    std::error_code ec;
    fs::create_symlink(fs::absolute(BRISOLA_PROGRAM), runFolder / "brisola_mobile", ec);
    fs::create_symlink(fs::absolute(BRISOLA_DEMO_BACKEND), runFolder / "demo" / "brisola_demo_backend", ec);
    // stateFolder() falls back to this path when the walk has no backend of its own, so orders()
    // and payments() read the state of the script's backend.
    scriptState_ = home() / "demo-backend-state";
    fs::create_directories(home() / "tmp");
    // Numbered one ahead, as in launch(), because start() raises runs_ before it reads.
    const fs::path report = home() / ("report-" + std::to_string(runs_ + 1) + ".json");
    // These settings reach the script although start() drops inherited ones of the same prefix,
    // since they are added after that filter. The last argument gives the script its own process
    // group, through which quit() reaches what it started.
    start({"/bin/bash", (fs::absolute(BRISOLA_SOURCE_DIR) / "scripts" / "run").string(), "--view-report", report.string()},
          {"BRISOLA_SKIP_BUILD=1", "BRISOLA_RUN_DIR=" + runFolder.string(), "BRISOLA_DEMO_STATE=" + scriptState_.string(),
           "TMPDIR=" + (home() / "tmp").string()},
          true);
}

// Expects that no program is running: pid_ is overwritten, and the earlier process could then no
// longer be ended or reaped. Returns once the first report is written and the window can be found.
void ProgramWalk::start(std::vector<std::string> args, const std::vector<std::string>& more, bool ownGroup) {
    ++runs_;
    report_ = home() / ("report-" + std::to_string(runs_) + ".json");
    // A report or picture left under this name would be taken for this run's first answer.
    fs::remove(report_);
    fs::remove(report_.string() + ".png");
    // Cleared so that a failure before the first report does not describe the screen of the run
    // before.
    last_ = {};
    window_.clear();

    std::vector<std::string> env;
    static const char* dropped[] = {"HOME=", "XDG_", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    // A script's run takes its folders and backend from these: the test's.
    static const char* droppedForScripts[] = {"BRISOLA_", "TMPDIR="};
    // The entries are matched by their beginning: "HOME=" drops that one variable, "XDG_" the
    // whole family. Everything else, such as PATH, goes on to the child.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (auto* d : dropped) drop = drop || entry.rfind(d, 0) == 0;
        if (ownGroup)
            for (auto* d : droppedForScripts) drop = drop || entry.rfind(d, 0) == 0;
        if (!drop) env.push_back(entry);
    }
    // From here on the child's folders are the test's, so it neither reads nor changes the files
    // of the person running the tests. These lines must follow the filter, which would drop most
    // of them.
    env.push_back("HOME=" + home().string());
    env.push_back("XDG_DATA_HOME=" + (home() / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (home() / "cache").string());
    env.push_back("XDG_CONFIG_HOME=" + (home() / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home() / "runtime").string());
    env.push_back("DISPLAY=" + display_->name());
    env.push_back("BRISOLA_MISSED_LOOKUPS=" + missedLookupsFile(runs_).string());
    env.insert(env.end(), more.begin(), more.end());
    fs::create_directories(home() / "runtime");
    // The XDG rules ask that the runtime folder be open to its owner alone, and libraries may
    // refuse one that is not.
    fs::permissions(home() / "runtime", fs::perms::owner_all);
    // argv and envp hold pointers into the strings of args and env, so neither vector may change
    // after this. All of it is built before the fork, leaving the child little more to do than
    // system calls.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string logFile = (home() / ("run-" + std::to_string(runs_) + ".log")).string();
    // Taken before the fork, so that the child can tell whether its parent is still the test.
    const pid_t parent = getpid();
    pid_t pid = fork();
    // Below zero there is no child at all. Without this check the value would be kept in pid_ as
    // if there were one.
    if (pid < 0) throw WalkFailure("cannot start the program");
    if (pid == 0) {
        if (ownGroup) setpgid(0, 0);
        // The program goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended between fork() and prctl(), and then the death signal would
        // never come. A changed parent shows that, and the child leaves by itself.
        if (getppid() != parent) _exit(127);
        // With /dev/null as its input the program cannot wait on the terminal. Both output streams
        // go to one log, truncated at the start, which runLog() reads.
        int in = open("/dev/null", O_RDONLY), log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(log, 1);
        dup2(log, 2);
        // execve() does not search PATH, so the first argument must be a path to the program or
        // shell.
        execve(argv[0], argv.data(), envp.data());
        // Reached just when execve() failed. _exit() leaves without running the test's exit
        // handlers or flushing its buffered output a second time. The parent's next screen()
        // reports the end.
        _exit(127);
    }
    // Set on both sides of the fork, because either process may run first. Once start() goes on,
    // the group exists and quit() can signal it.
    if (ownGroup) setpgid(pid, pid);
    pid_ = pid;
    group_ = ownGroup;
    // The window is open once the first report is there.
    screen();
    // The report may come before the window is visible to xdotool, so the window is awaited on its
    // own. Mouse commands name window_, which must not be empty by then.
    const auto deadline = Clock::now() + patient(std::chrono::seconds(60));
    while ((window_ = windowId()).empty()) {
        if (Clock::now() > deadline) throw WalkFailure("the program's window never showed on the display");
        pause();
    }
}

void ProgramWalk::quit() {
    // This guard matters for more than tidiness: kill() with 0 signals the test's own process
    // group, and with -1 nearly every process the user owns.
    if (pid_ <= 0) return;
    // A script's run: the script, the program and the backend it started.
    kill(group_ ? -pid_ : pid_, SIGTERM);
    int status = 0;
    // waitpid() is asked again when a signal interrupts it. It returns when the process has ended
    // and is reaped, so the log and files are complete for whoever reads them next.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgotten once reaped: the system may give the number to another process, which a later
    // signal would then hit.
    pid_ = -1;
    window_.clear();
}

// Reads the arguments the running process really has, from /proc. With no program running the list
// is empty.
std::vector<std::string> ProgramWalk::commandLine() const {
    std::vector<std::string> args;
    if (pid_ <= 0) return args;
    const std::string all = readFile("/proc/" + std::to_string(pid_) + "/cmdline");
    // Each argument ends in a zero byte: the bytes of prog, 0, --size, 0, 960x540, 0 give three
    // entries, and the loop stops as `from` reaches the end. An empty argument in the middle is
    // kept as an empty text.
    for (std::size_t from = 0; from < all.size();) {
        const std::size_t end = all.find('\0', from);
        args.push_back(all.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // The first entry is the program itself, not an argument.
    if (!args.empty()) args.erase(args.begin());
    return args;
}

// Unlike quit(), this sends SIGKILL, which a process cannot catch, so the program gets no chance
// to save or tidy up. The next launch meets just what was on disk at that moment.
void ProgramWalk::killNow() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    window_.clear();
}

// Returns the newest whole report, waiting for the first one if need be. The other methods learn
// through this one that the program has ended.
Screen ProgramWalk::screen() {
    const auto deadline = Clock::now() + patient(std::chrono::seconds(120));
    for (;;) {
        if (pid_ > 0) {
            int status = 0;
            // WNOHANG makes this a look, not a wait: it gives 0 while the program runs. The status
            // in the message is the raw word of waitpid(), so an exit code of 127 appears as
            // 32512.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The process is reaped by the call above, so quit() must not signal this number
                // again. With pid_ at -1 a later screen() skips this look and still reads the last
                // report on disk.
                pid_ = -1;
                throw WalkFailure("the program ended (status " + std::to_string(status) + ")\n" + runLog());
            }
        }
        std::string text = readFile(report_);
        // Parsing without exceptions turns a missing or half-written file into a discarded value,
        // and the loop looks again after a pause.
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_discarded() && json.is_object()) {
            Screen s;
            s.sequence = json.value("sequence", 0LL);
            s.name = json.value("screen", "");
            s.process = json.value("process", "");
            s.enabled = json.value("enabled", false);
            s.transitioning = json.value("transitioning", false);
            s.animating = json.value("animating", false);
            s.scrolling = json.value("scrolling", false);
            s.alert = json.value("alert", false);
            s.tablet = json.value("tablet", false);
            s.width = json.value("width", 0);
            s.height = json.value("height", 0);
            for (const auto& v : json.value("views", nlohmann::json::array())) s.views.push_back(viewOf(v));
            // Kept for failureContext() and checkTextInk(), which describe or judge by the report
            // read last.
            last_ = s;
            return s;
        }
        if (Clock::now() > deadline) throw WalkFailure("the program never wrote its view report\n" + runLog());
        pause();
    }
}

// `what` completes the sentence "never ...", so callers word it as "reached the screen X" or "saw
// Y". `done` is called on each report read and may store what it found in its captures, as
// waitForView() does.
Screen ProgramWalk::waitFor(const std::function<bool(const Screen&)>& done, const std::string& what,
                            std::chrono::seconds bound) {
    const auto deadline = Clock::now() + patient(bound);
    for (;;) {
        Screen s = screen();
        // Asked before the deadline is looked at, so a condition that already holds passes even
        // with a bound of zero.
        if (done(s)) return s;
        if (Clock::now() > deadline) throw WalkFailure("never " + what + "\n" + failureContext());
        pause();
    }
}

// An alert over the wanted screen does not count as having reached it. The report returned is the
// one from before the picture's check, so a caller that needs positions afterwards reads screen()
// again.
Screen ProgramWalk::waitForScreen(const std::string& controller, std::chrono::seconds bound) {
    const Screen reached = waitFor([&](const Screen& s) { return s.name == controller && s.settled() && !s.alert; },
                                   "reached the screen " + controller, bound);
    checkPicture("the screen " + controller);
    return reached;
}

// Goes in stages: the view is listed on a settled screen, its text is drawn, the whole picture
// agrees with the stage, and the view is found once more. A plain text named by what it reads is
// then checked for ink.
ShownView ProgramWalk::waitForView(const std::string& textOrName, std::chrono::seconds bound) {
    std::optional<ShownView> found;
    waitFor(
        [&](const Screen& s) {
            // Overwritten on each report, also with nothing, so that after the wait `found`
            // belongs to the settled report that ended it and not to an earlier one.
            found = s.settled() ? s.find(textOrName) : std::nullopt;
            return found.has_value();
        },
        "saw \"" + textOrName + "\"", bound);
    if (!found->drawn) {
        // The report is written after the render of its frame: a text
        // listed and not drawn is one a render missed, which a later frame
        // that redraws its region may still mend.
        try {
            // The description is empty because this wait's own message is never seen: the catch
            // below throws one that names the view.
            waitFor(
                [&](const Screen& s) {
                    auto now = s.settled() ? s.find(textOrName) : std::nullopt;
                    if (now && now->drawn) found = now;
                    return now && now->drawn;
                },
                "", std::chrono::seconds(5));
        } catch (const std::runtime_error&) {
            throw WalkFailure("the report lists " + found->describe() +
                              " while the window's picture shows no text in its box\n" + failureContext());
        }
    }
    // `found` must hold a drawn view by now, or a missed text would be reported as a mere
    // difference of pictures.
    checkPicture("\"" + textOrName + "\"");
    // The check may wait for the screen to rest, and what arrived meanwhile
    // (the home's best sellers above its grid) may have moved the view:
    // where it is now, as it stands at rest.
    waitFor(
        [&](const Screen& s) {
            // Replaced only when found, so `found` keeps the earlier view until the new place is
            // known.
            auto now = s.settled() ? s.find(textOrName) : std::nullopt;
            if (now) found = now;
            return now.has_value();
        },
        "saw \"" + textOrName + "\" again after the picture's check", bound);
    // A text the step names is one a person reads: its ink in the picture.
    if (found->text == textOrName && !found->isInput()) checkTextInk(*found, textOrName);
    // The place is that of the last report the wait read. What moves afterwards is not followed;
    // click() looks again for that reason.
    return *found;
}

namespace {

// The boxes of the other texts of the front that reach into `view`'s box
// without holding it or lying in it (the line above in a panel of two).
std::vector<platform::Rectangle> neighbourTexts(const Screen& s, const ShownView& view) {
    std::vector<platform::Rectangle> boxes;
    // Shared edges count as inside, so a box equal to another lies in it and is passed over as its
    // holder or its content.
    const auto inside = [](const ShownView& a, const ShownView& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    for (const auto& v : s.front()) {
        if (v.text.empty() || v.text == view.text || inside(v, view) || inside(view, v)) continue;
        // Strict comparisons: boxes that merely touch do not count. For a view from y 100 to 120,
        // a line above ending at 100 is left out, and one ending at 104 is listed, reaching 4
        // pixels in.
        if (v.x < view.x + view.width && view.x < v.x + v.width && v.y < view.y + view.height && view.y < v.y + v.height)
            boxes.emplace_back(v.x, v.y, v.width, v.height);
    }
    return boxes;
}

}  // namespace

// Throws when the window's picture does not show `text` in the view's box. The view is the
// caller's from an earlier report, so its place may be out of date by the time the picture is
// taken.
void ProgramWalk::checkTextInk(const ShownView& view, const std::string& text) {
    ShownView at = view;
    std::optional<std::string> fault;
    platform::BitmapDataPtr seen;
    // A fault on the first look may come from a view that moved between report and picture, so its
    // place is read anew and judged on a second picture. A fault in both is the failure.
    for (int look = 0; look < 2; ++look) {
        seen = picture();
        if (!seen) throw WalkFailure("the window gave no picture to read \"" + text + "\" in\n" + failureContext());
        fault = test_support::textInkFault(*seen, platform::Rectangle(at.x, at.y, at.width, at.height), text, !at.clipped,
                                           neighbourTexts(last_, at));
        if (!fault) return;
        // After a first fault this gives the place for the next look; after the second it tells
        // whether the text is still there to be missed.
        const auto now = screen().find(text);
        if (!now || now->text != text) return;  // gone meanwhile: nothing left to read
        at = *now;
    }
    // The picture it was judged on, beside the walk's other pictures.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::current_path() / "review" / "walks";
    fs::create_directories(folder);
    // Named after the test, for instance Suite.Case.ink.png, so that the pictures of different
    // walks do not overwrite each other.
    const std::string kept = std::string(info->test_suite_name()) + "." + info->name() + ".ink.png";
    platform::ImageCodec::writePNG(*seen, (folder / kept).string());
    throw WalkFailure("on the screen " + last_.name + " " + *fault + " (the picture: review/walks/" + kept + ")\n" +
                      failureContext());
}

// `ask` is called at least once, and a settled answer is returned even when it comes after the
// bound. The bound is used as given, not stretched, so a walk passes it through patient() first.
// No running program is needed: the answers can be made by a test.
nlohmann::json ProgramWalk::settledCheck(const std::function<nlohmann::json()>& ask, const std::string& where,
                                         std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    long long looks = 0;
    for (;;) {
        const nlohmann::json got = ask();
        ++looks;
        // An answer without the entry counts as one given while the screen moved. The differences
        // are not looked at here; that is left to the caller.
        if (got.value("settled", false)) return got;
        // Something moving is drawn from what it kept: asked again at rest.
        if (Clock::now() > deadline)
            throw WalkFailure("at " + where + " the screen never rested for the picture's check (" + std::to_string(looks) +
                              " looks in " + std::to_string(bound.count() / 1000) + " s): something on it kept moving");
        pause();
    }
}

// Stretches a bound for a slow build or machine: with a factor of 5, 20 seconds become 100. Short
// fixed times that belong to a gesture, like the quarter second in click(), do not go through it.
std::chrono::milliseconds ProgramWalk::patient(std::chrono::milliseconds bound) {
    // A sanitized build runs the program several times slower; a loaded
    // machine says how much slower it runs in BRISOLA_WALK_PATIENCE.
#if defined(__SANITIZE_ADDRESS__)
    double factor = 5;
#else
    double factor = 1;
#endif
    // The larger of the two counts, so the variable can lengthen a wait and not shorten it: 3
    // against a factor of 5 leaves 5, and 8 gives 8. A text that is no number reads as 0 and
    // changes nothing.
    if (const char* given = std::getenv("BRISOLA_WALK_PATIENCE")) factor = std::max(factor, std::atof(given));
    return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(bound.count()) * factor));
}

// Has the program compare its window with the stage drawn afresh, and throws when they differ.
// Request and answer are files beside the report, matched by a number.
void ProgramWalk::checkPicture(const std::string& where) {
    if (!running()) return;
    const fs::path answer = report_.string() + ".check.json";
    // The same bound serves twice: for one request to be answered, and for the screen to come to
    // rest over all requests.
    const auto bound = patient(std::chrono::seconds(20));
    nlohmann::json got;
    try {
        got = settledCheck(
            [&] {
                // A new number for each request, so that an answer to an earlier one, written
                // late, is not taken for this one.
                const std::string id = std::to_string(++checks_);
                fs::remove(answer);
                const fs::path request = report_.string() + ".check-request", partial = request.string() + ".partial";
                std::ofstream(partial) << id << "\n";
                // The request appears under its real name in one step and already whole; written
                // there directly, the program could read it before the number was in it.
                fs::rename(partial, request);
                const auto deadline = Clock::now() + bound;
                for (;;) {
                    screen();  // fails at once when the program ended
                    // An answer caught half-written does not parse and is read again on the next
                    // turn, like the report in screen().
                    auto answered = nlohmann::json::parse(readFile(answer), nullptr, false);
                    if (!answered.is_discarded() && answered.is_object() && answered.value("id", "") == id)
                        return answered;
                    if (Clock::now() > deadline)
                        throw WalkFailure("the program never answered the picture's check at " + where);
                    pause();
                }
            },
            "the screen " + last_.name + ", " + where, bound);
    } catch (const WalkFailure& failure) {
        // settledCheck() has no walk at hand and so cannot tell what was on the screen or in the
        // log. That is added here, for the inner failures as well.
        throw WalkFailure(std::string(failure.what()) + "\n" + failureContext());
    }
    {
        // An answer without the list counts as having no differences.
        const auto differences = got.value("differences", nlohmann::json::array());
        if (differences.empty()) return;
        std::string what = "at " + where + " the window's picture differs from its stage drawn afresh:";
        for (const auto& d : differences) {
            // Each difference becomes a line such as "at 10,20 80x30 (152 pixels)", followed by
            // the views the program names for that region.
            what += "\n  at " + std::to_string(d.value("x", 0)) + "," + std::to_string(d.value("y", 0)) + " " +
                    std::to_string(d.value("width", 0)) + "x" + std::to_string(d.value("height", 0)) + " (" +
                    std::to_string(d.value("pixels", 0L)) + " pixels)";
            const auto views = d.value("views", nlohmann::json::array());
            if (!views.empty()) what += ", where the report lists:";
            for (const auto& v : views) what += "\n    " + v.get<std::string>();
        }
        // Both pictures beside the walk's other pictures.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name();
        const fs::path folder = fs::current_path() / "review" / "walks";
        fs::create_directories(folder);
        // A picture that cannot be copied must not replace the failure being reported, so the
        // error is not looked at.
        std::error_code ec;
        for (const char* kind : {"drawn", "redrawn"})
            fs::copy_file(report_.string() + "." + kind + ".png", folder / (name + "." + kind + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        throw WalkFailure(what + "\n(the pictures: review/walks/" + name + ".drawn.png and .redrawn.png)\n" +
                          failureContext());
    }
}

// Ends on the first report without the text, settled or not. find() sees the front and the side
// menu, so a text that an alert has covered counts as gone.
void ProgramWalk::waitForGone(const std::string& text, std::chrono::seconds bound) {
    waitFor([&](const Screen& s) { return !s.find(text); }, "saw \"" + text + "\" go", bound);
}

void ProgramWalk::click(const std::string& textOrName, std::chrono::seconds bound) {
    // A view that still moves (the home's grid pushed down when its best
    // sellers arrive) is clicked once it has stood in one place for a
    // quarter of a second, as a person's eye waits for a page to stop.
    auto view = waitForView(textOrName, bound);
    // A view at y 300 that is pushed to 340 fails the comparison, is found again at 340 and must
    // then stand there for a new quarter of a second. After ten such rounds the click goes to the
    // last place found.
    for (int moved = 0; moved < 10; ++moved) {
        const auto until = Clock::now() + std::chrono::milliseconds(250);
        bool still = true;
        while (still && Clock::now() < until) {
            pause();
            const auto now = screen().find(textOrName);
            // A view that is missing from a report counts as moved, so waitForView() has to find
            // it again before the click.
            still = now && now->x == view.x && now->y == view.y && now->width == view.width && now->height == view.height;
        }
        if (still) break;
        view = waitForView(textOrName, bound);
    }
    click(view);
}

// For views the caller has already found; nothing is waited for or checked again here.
void ProgramWalk::click(const ShownView& view) { clickAt(view.centreX(), view.centreY()); }

// The place counts from the window's top left corner, not the display's. Move and press go in one
// command, so no other mouse command comes between them.
void ProgramWalk::clickAt(int x, int y) {
    xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// Multiplying before dividing makes the twelfth step land exactly on the target. From x 100 to 50
// the first step gives 100 - 50 / 12 = 96 in whole numbers, the last 100 - 50 = 50. The whole
// gesture is one xdotool command, so the pace does not depend on starting a process for each move.
void ProgramWalk::drag(int fromX, int fromY, int toX, int toY) {
    std::string steps = "mousemove --window " + window_ + " " + std::to_string(fromX) + " " + std::to_string(fromY) +
                        " mousedown 1";
    // A finger's pace: a move every 20 ms, held still at the end so that the
    // content follows without a fling.
    for (int i = 1; i <= 12; ++i)
        steps += " sleep 0.02 mousemove --window " + window_ + " " + std::to_string(fromX + (toX - fromX) * i / 12) +
                 " " + std::to_string(fromY + (toY - fromY) * i / 12);
    xdotool(steps + " sleep 0.1 mouseup 1");
}

namespace {

// Matches by name or label, never by what the field holds, so the same field is found before and
// after typing. An alert keeps fields outside it from being found.
std::optional<ShownView> inputOf(const Screen& s, const std::string& textOrName) {
    const auto named = [&](const ShownView& v) { return v.isInput() && (v.name == textOrName || v.label == textOrName); };
    for (const auto& v : s.front())
        if (named(v)) return v;
    // Then one over the screen outside it (a dialogue the screen shows itself).
    if (!s.alert)
        for (const auto& v : s.views)
            if (v.layer == "other" && named(v)) return v;
    return std::nullopt;
}

}  // namespace

// Replaces what the field holds and returns once the report shows the new text. Each stage waits
// for the one before, because keys go to whatever has the focus at that moment.
void ProgramWalk::fill(const std::string& textOrName, const std::string& text) {
    // The input inside the field named so, or the one labelled so.
    auto shown = waitFor([&](const Screen& s) { return s.settled() && inputOf(s, textOrName); },
                         "saw the text field \"" + textOrName + "\"");
    // Taken from the very report that ended the wait, so the field is certain to be in it.
    click(*inputOf(shown, textOrName));
    const auto focused = waitFor(
        [&](const Screen& s) {
            auto input = inputOf(s, textOrName);
            return input && input->focused;
        },
        "saw the text field \"" + textOrName + "\" take the focus");
    // What it holds taken back first, from its end: the click leaves the
    // caret where it landed, which may be within the text.
    const std::string held = inputOf(focused, textOrName)->text;
    // A masked field reports one star for a character, so the number of BackSpaces comes out right
    // for it too.
    takeBack(held);
    if (!held.empty())
        waitFor([&](const Screen& s) { auto input = inputOf(s, textOrName); return input && input->text.empty(); },
                "saw \"" + textOrName + "\" emptied");
    // Typed after the report shows the field empty, or was empty from the start, so old and new
    // text cannot mix.
    type(text);
    waitFor([&](const Screen& s) { return holdsTyped(inputOf(s, textOrName), text); },
            "saw \"" + textOrName + "\" hold \"" + text + "\" as typed");
}

// Differs from fill() in where it looks for the field at first, and in also comparing what the
// field shows with what it holds. After the click the field must be where inputOf() finds it.
void ProgramWalk::typeInto(const std::string& textOrName, const std::string& text) {
    // Where the field shows: on the front, or on the screen under what lies
    // over it (an open drop-down's list, which a click outside it closes).
    const auto anyInput = [&](const Screen& s) -> std::optional<ShownView> {
        // A field on the front comes first, so one of the same name in another layer is taken only
        // when the front has none.
        if (auto input = inputOf(s, textOrName)) return input;
        for (const auto& v : s.views)
            if (v.isInput() && (v.name == textOrName || v.label == textOrName)) return v;
        return std::nullopt;
    };
    const auto shown = waitFor([&](const Screen& s) { return s.settled() && anyInput(s); },
                               "saw the text field \"" + textOrName + "\"");
    click(*anyInput(shown));
    // Focused, and at rest: a drop-down the click closed is gone, as a person sees it go before typing.
    waitFor(
        [&](const Screen& s) {
            auto input = inputOf(s, textOrName);
            return input && input->focused && s.settled();
        },
        "saw the text field \"" + textOrName + "\" take the focus after a click on it");
    // No wait for an empty field follows: the keys are sent in order, and the last wait judges the
    // final text.
    takeBack(inputOf(screen(), textOrName)->text);
    type(text);
    std::string holds, shows;
    try {
        waitFor(
            [&](const Screen& s) {
                auto input = inputOf(s, textOrName);
                // Kept outside the wait so that the failure can tell what the field held and
                // showed at the last look.
                holds = input ? input->text : "", shows = input ? input->shown : "";
                // Two forms of `shown` pass: the typed text itself, or the same as the report's
                // text, which covers a field that reports stars and shows stars.
                return holdsTyped(input, text) && (input->shown == text || input->shown == input->text);
            },
            "", std::chrono::seconds(20));
    } catch (const std::runtime_error&) {
        throw WalkFailure("\"" + textOrName + "\" holds \"" + holds + "\" and shows \"" + shows + "\" after \"" +
                          text + "\" was typed into it\n" + failureContext());
    }
}

// Counts characters, not bytes, since one BackSpace removes one character. "Zoë" has four bytes,
// and the last one, 0xAB, is a continuation byte and is not counted, so three are sent.
void ProgramWalk::takeBack(const std::string& held) {
    std::size_t characters = 0;  // a UTF-8 lead byte each
    for (const unsigned char c : held)
        if ((c & 0xC0) != 0x80) ++characters;
    // BackSpace removes what stands before the caret, so the caret goes to the end first.
    key("End");
    if (characters > 0) xdotool("key --delay 20 --repeat " + std::to_string(characters) + " BackSpace");
}

// A field that is not there holds nothing and gives false. For "abc" both "abc" and "***" pass, so
// for a masked field it is the length that is checked.
bool ProgramWalk::holdsTyped(const std::optional<ShownView>& input, const std::string& text) {
    // A password field's report masks what it holds: a star a character.
    return input && (input->text == text || input->text == std::string(text.size(), '*'));
}

// Checks several fields on one settled report and records each mismatch without throwing, so one
// run tells about all of them.
void ProgramWalk::expectFields(const std::vector<std::pair<std::string, std::string>>& fields) {
    const auto s = waitFor([](const Screen& s) { return s.settled(); }, "saw the form at rest");
    for (const auto& [field, text] : fields) {
        // All layers are searched and the last match is kept, which is the innermost, as views are
        // listed outside in.
        std::optional<ShownView> input;
        for (const auto& v : s.views)
            if (v.isInput() && (v.name == field || v.label == field)) input = v;
        if (!input) {
            ADD_FAILURE() << "no text field \"" << field << "\" shows\n" << s.texts();
            continue;
        }
        EXPECT_TRUE(holdsTyped(input, text)) << "the field " << field << " holds \"" << input->text << "\", not \""
                                             << text << "\" as typed";
        // A masked field holds stars in the report and is not compared with the plain text it was
        // given.
        if (input->text == text) {
            EXPECT_EQ(input->shown, text) << "the field " << field << " shows another text than it holds";
        }
    }
}

// Click and typing are one xdotool command, so the first key follows the click without a wait for
// the focus, unlike in fill(). Nothing is taken back first: the field has to be empty for the text
// to match.
void ProgramWalk::clickAndType(const std::string& textOrName, const std::string& text) {
    auto shown = waitFor([&](const Screen& s) { return s.settled() && inputOf(s, textOrName); },
                         "saw the text field \"" + textOrName + "\"");
    const auto input = *inputOf(shown, textOrName);
    xdotool("mousemove --window " + window_ + " " + std::to_string(input.centreX()) + " " +
            std::to_string(input.centreY()) + " click 1 type --delay 40 -- " + quoted(text));
    std::string held;
    try {
        waitFor(
            [&](const Screen& s) {
                auto now = inputOf(s, textOrName);
                held = now ? now->text : "";
                return now && now->text == text;
            },
            "saw \"" + textOrName + "\" hold what was typed", std::chrono::seconds(20));
    } catch (const std::runtime_error&) {
        throw std::runtime_error("\"" + textOrName + "\" holds \"" + held + "\" after \"" + text +
                                 "\" was typed right after the click\n" + failureContext());
    }
}

// The -- ends xdotool's options, so a text that begins with a dash is typed and not read as one.
void ProgramWalk::type(const std::string& text) { xdotool("type --delay 40 -- " + quoted(text)); }

void ProgramWalk::key(const std::string& name) { xdotool("key " + name); }

// Asks the program for a picture of its window by creating a request file. Gives null when no
// program runs or none comes in time, and leaves it to the caller whether that is a failure.
platform::BitmapDataPtr ProgramWalk::picture() {
    if (!running()) return nullptr;
    const fs::path file = report_.string() + ".png";
    // The old picture goes before the request is made, so that a file found below is the answer to
    // this request.
    fs::remove(file);
    std::ofstream(report_.string() + ".picture-request").put('\n');
    const auto deadline = Clock::now() + patient(std::chrono::seconds(30));
    while (!fs::exists(file)) {
        if (Clock::now() > deadline) return nullptr;
        pause();
    }
    auto decoded = platform::ImageCodec::decodeFile(file.string());
    return decoded.bitmap;
}

// Gives a picture that equals the one before it pixel for pixel, or null when none did or a
// picture failed to come. `looks` counts the first picture too: 8 allows seven comparisons.
platform::BitmapDataPtr ProgramWalk::stillPicture(int looks) {
    auto before = picture();
    for (int look = 1; before && look < looks; ++look) {
        auto now = picture();
        if (!now) return nullptr;
        // The sizes are compared first, so the loops do not read outside the smaller picture after
        // a resize.
        bool same = now->width() == before->width() && now->height() == before->height();
        for (int y = 0; same && y < now->height(); ++y)
            for (int x = 0; same && x < now->width(); ++x) same = now->getPixel32(x, y) == before->getPixel32(x, y);
        if (same) return now;
        before = now;
    }
    return nullptr;
}

platform::BitmapDataPtr ProgramWalk::restingPicture() {
    // The picture once it stands still: a picture fading in (a thumbnail
    // arriving, a note) shows pale for a moment. A caret blinks for as long
    // as its field has the focus, so a few looks are all it gets.
    auto p = stillPicture(8);
    // A window that never stands still gives its picture as it is now. Null is left for a window
    // that gives none.
    return p ? p : picture();
}

void ProgramWalk::shot(const std::string& name) {
    const auto p = restingPicture();
    if (!p) {
        // Recorded and not thrown: the walk can go on without this picture.
        ADD_FAILURE() << "the window gave no picture for " << name;
        return;
    }
    // Every text the window lists, on every layer, is a customer's: no key.
    std::vector<std::string> shown;
    // Inputs are left out, so what was typed into a field is not passed on as a text of the
    // program.
    for (const auto& v : screen().views)
        if (!v.text.empty() && !v.isInput()) shown.push_back(v.text);
    test_support::writeReviewPicture(*p, fs::current_path() / "review" / "walks" / (name + ".png"), shown);
}

// Gives the smallest box around all pixels of the colour, joined or not: two separate spots give
// one box over both. Alpha is ignored, and the match is exact.
platform::Rectangle ProgramWalk::findColour(const platform::BitmapData& picture, unsigned rgb) {
    // Started inside out, so the first match sets all four edges; `right` still at -1 afterwards
    // means there was none.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.getPixel32(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // The edges are pixels inside the box, hence the 1: matches from x 10 to 14 are 5 wide.
    return platform::Rectangle(left, top, right - left + 1, bottom - top + 1);
}

// Wants the same box in two pictures in a row, so something still sliding in is not taken for
// arrived. A picture without the colour, or none at all, starts the comparison anew. picture()
// waits by itself, so no pause is needed.
platform::Rectangle ProgramWalk::waitForColour(unsigned rgb, const std::string& what, std::chrono::seconds bound) {
    const auto deadline = Clock::now() + patient(bound);
    platform::Rectangle before;
    for (;;) {
        auto p = picture();
        platform::Rectangle now = p ? findColour(*p, rgb) : platform::Rectangle();
        if (!now.isEmpty() && now == before) return now;
        before = now;
        if (Clock::now() > deadline) throw WalkFailure("never saw " + what + " in the window\n" + failureContext());
    }
}

// The logs of all runs of this test in order, where runLog() gives that of the latest launch
// alone.
std::string ProgramWalk::log() const {
    std::string all;
    for (int i = 1; i <= runs_; ++i) all += readFile(home() / ("run-" + std::to_string(i) + ".log"));
    return all;
}

std::string ProgramWalk::runLog() const { return readFile(home() / ("run-" + std::to_string(runs_) + ".log")); }

// Searches the current run's log from its start, so a line written before the call counts at once.
// To await a repetition, a caller has to count for itself.
void ProgramWalk::waitForLog(const std::string& text, std::chrono::seconds bound) {
    const auto deadline = Clock::now() + patient(bound);
    while (runLog().find(text) == std::string::npos) {
        if (Clock::now() > deadline) throw WalkFailure("the program never logged \"" + text + "\"\n" + failureContext());
        screen();  // fails at once when the program ended
        pause();
    }
}

// The walk's own backend comes first; without one it is the folder launchAsUser() gave the script.
fs::path ProgramWalk::stateFolder() const { return backend_ ? backend_->stateFolder() : scriptState_; }

std::map<long long, nlohmann::json> ProgramWalk::orders() {
    std::map<long long, nlohmann::json> found;
    const fs::path folder = stateFolder() / "orders";
    if (!fs::exists(folder)) return found;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        // Keeps names whose first dot begins the ending: in 123.json it stands at 3 = 8 - 5. In
        // 123.payment.json it also stands at 3, but 16 - 5 is 11, so the file is left to
        // payments(). The length is tested first, so the subtraction cannot run below zero.
        if (name.size() < 6 || name.find('.') != name.size() - 5 || file.path().extension() != ".json") continue;
        auto json = nlohmann::json::parse(readFile(file.path()), nullptr, false);
        // atoll() reads the digits up to the dot, so the number in the file's name becomes the
        // key. A file that does not parse, perhaps half-written, is left out.
        if (!json.is_discarded()) found[std::atoll(name.c_str())] = json.value("order", nlohmann::json::object());
    }
    return found;
}

// Keyed by the number before the first dot, so 123.payment.json lands under the same 123 as its
// order, and paidOrders() can join the two.
std::map<long long, nlohmann::json> ProgramWalk::payments() {
    std::map<long long, nlohmann::json> found;
    const fs::path folder = stateFolder() / "orders";
    if (!fs::exists(folder)) return found;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        if (name.find(".payment.json") == std::string::npos) continue;
        auto json = nlohmann::json::parse(readFile(file.path()), nullptr, false);
        if (!json.is_discarded()) found[std::atoll(name.c_str())] = json;
    }
    return found;
}

// An order counts as paid when its payment says Success and the order itself could be read. The
// map is sorted by number, so its last entry is the one with the highest.
std::map<long long, nlohmann::json> ProgramWalk::paidOrders() {
    std::map<long long, nlohmann::json> paid;
    auto all = orders();
    for (const auto& [id, payment] : payments())
        if (payment.value("status", "") == "Success" && all.count(id)) paid[id] = all[id];
    return paid;
}

// `paidBefore` must be the size of paidOrders() taken before the payment. Exactly one more is
// accepted, so an order paid twice over fails as one not paid does.
nlohmann::json ProgramWalk::payAndFindTheOrder(const std::string& cardholder, std::size_t paidBefore) {
    payOnWindcave(cardholder);
    waitForView("Thank you for your order!");
    const auto paid = paidOrders();
    if (paid.size() != paidBefore + 1)
        throw WalkFailure("the demo backend holds " + std::to_string(paid.size()) + " paid orders, " +
                          std::to_string(paidBefore) + " before this one\n" + failureContext());
    return paid.rbegin()->second;
}

// Gives a JSON null when the file does not parse or no account has the number. Calling value() on
// that throws, so such a test fails at that point.
nlohmann::json ProgramWalk::account(long long customerId) {
    auto data = nlohmann::json::parse(readFile(stateFolder() / "accounts.json"), nullptr, false);
    if (data.is_discarded() || !data.contains("accounts")) return nullptr;
    for (const auto& a : data["accounts"])
        if (a.value("id", 0LL) == customerId) return a;
    return nullptr;
}

// Needs backend_, which holds the certificate authority and the address; a backend started by the
// script gives neither to the walk.
nlohmann::json ProgramWalk::adminGet(const std::string& path) {
    if (!backend_) throw WalkFailure("the admin call " + path + " needs the walk's own demo backend");
    int status = 0;
    // The backend's certificate comes from an authority of its own, which curl is told to accept
    // for this call alone, so the check of the connection stays on.
    const std::string out = test_support::runCommand(
        "curl -sS --cacert " + quoted(backend_->authorityFile().string()) + " -H " +
            quoted("Authorization: " + demo_tests::BackendProcess::adminAuthorization()) + " " +
            quoted(backend_->url(path)),
        &status);
    if (status != 0) throw WalkFailure("the admin call " + path + " failed");
    // An answer that is not JSON gives a discarded value, not an exception. curl ends with 0 on an
    // HTTP error too, so the body of an error answer is returned here like any other.
    return nlohmann::json::parse(out, nullptr, false);
}

// Called from TearDown() while the program still runs, since the picture is asked of it. Log and
// report are kept even when no picture comes.
void ProgramWalk::keepPicture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // The failure's evidence as the window shows it, whatever it shows.
    const fs::path folder = fs::current_path() / "review" / "walks";
    fs::create_directories(folder);
    if (const auto p = restingPicture()) platform::ImageCodec::writePNG(*p, (folder / (name + ".png")).string());
    // The program's log beside it, and the last report.
    std::ofstream(folder / (name + ".log")) << log();
    // A report that is not there must not throw out of TearDown(), so the error is not looked at.
    std::error_code ec;
    fs::copy_file(report_, folder / (name + ".json"), fs::copy_options::overwrite_existing, ec);
}

// Uses last_ and does not read a new report: screen() may throw, and this is called while another
// failure's message is being put together.
std::string ProgramWalk::failureContext() {
    std::string context = last_.texts();
    const std::string log = runLog();
    std::size_t from = log.size();
    // Walks back from the end until forty line ends are counted. A shorter log brings `from` to 0
    // and is shown whole.
    for (int lines = 0; from > 0 && lines < 40;)
        if (log[--from] == '\n') ++lines;
    return context + "\nthe program's last lines:\n" + log.substr(from);
}

// The arguments go through a shell as they stand, so a caller must pass free text through
// quoted(). Error output is joined to the rest so that the failure can show it.
void ProgramWalk::xdotool(const std::string& arguments) {
    int status = 0;
    const std::string out =
        test_support::runCommand("DISPLAY=" + display_->name() + " xdotool " + arguments + " 2>&1", &status);
    if (status != 0) throw WalkFailure("xdotool " + arguments + " failed: " + out);
}

// An empty text means the window is not there yet, which start() waits on. The name has to match
// in full, and windows not yet visible are not found.
std::string ProgramWalk::windowId() {
    int status = 0;
    std::string out = test_support::runCommand(
        "DISPLAY=" + display_->name() + " xdotool search --onlyvisible --name '^Brisola Mobile$' 2>/dev/null", &status);
    if (status != 0) return "";
    // xdotool prints one window a line, and the first is taken.
    return out.substr(0, out.find('\n'));
}

}  // namespace walks
