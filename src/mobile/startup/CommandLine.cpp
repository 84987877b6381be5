/*
 * Turns the argument list into StartOptions, then in a second step carries them out on disk and in
 * the process-wide settings. ArgumentReader hands out names and values, and parse() picks a branch
 * by name and stores the checked result. What the user got wrong ends in refuse(), and
 * std::invalid_argument from the native options is turned into the same CommandLineError, so main
 * has one type to catch for a bad command line. apply() takes the result of parse() and does its
 * folder checks before it changes platform::Folders.
 */
#include "mobile/startup/CommandLine.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "platform/display/BitmapData.h"
#include "platform/io/PathCheck.h"

namespace fs = std::filesystem;

namespace mobile::startup {

namespace {

using Kind = platform::Folders::Kind;
// folderOption() searches only this list: a kind left out of it has no folder option on the
// command line.
constexpr Kind kFolderKinds[] = {Kind::Application, Kind::Storage, Kind::Documents, Kind::Cache,
                                 Kind::Temporary};

// Callers count on this not returning: parseSize() reads *w and *h straight after its check.
[[noreturn]] void refuse(const std::string& message) { throw CommandLineError(message); }

// A whole decimal number in [low, high]; nothing else around it.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    // from_chars accepts a leading minus, so "-0" would pass as 0 where the range starts at 0.
    // Asking for a digit first refuses it.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first character that is no digit, so "12px" leaves end short of the
    // text and is refused. "99999999999" overflows int: from_chars reports that in ec and leaves
    // value at 0, which a range from 0 would otherwise accept.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

void parseSize(const std::string& text, StartOptions& o) {
    constexpr int kMax = platform::BitmapData::kMaxSide;
    // Splits at the first small "x": "1280x800" gives 1280 and 800, while "1x2x3" leaves "2x3" for
    // the height, which wholeNumber() refuses. Without an "x" both sides stay unset and the same
    // message follows.
    size_t x = text.find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
        w = wholeNumber(std::string_view(text).substr(0, x), 1, kMax);
        h = wholeNumber(std::string_view(text).substr(x + 1), 1, kMax);
    }
    if (!w || !h)
        refuse("--size takes WIDTHxHEIGHT with each side from 1 to " + std::to_string(kMax) + " pixels, not '" +
               text + "'");
    o.width = *w;
    o.height = *h;
}

// No match is not an error here: parse() goes on to the native options and the remaining cases.
std::optional<Kind> folderOption(const std::string& name) {
    for (Kind k : kFolderKinds)
        if (name == platform::Folders::optionName(k)) return k;
    return std::nullopt;
}

// Walks the arguments, splitting "--opt=value" and handing out values.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    bool done() const { return i_ >= args_.size(); }

    // The next argument; an attached "=value" is kept for value().
    std::string next() {
        // There is no bounds check, so done() must have been asked first.
        std::string a = args_[i_++];
        attached_.reset();
        size_t eq = a.find('=');
        // Only arguments starting with "--" are split, and at the first "=": "--temp-dir=a=b"
        // becomes "--temp-dir" with the value "a=b". "storage=x" stays whole and ends as an
        // unexpected argument.
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached_ = a.substr(eq + 1);
            a.resize(eq);
        }
        return a;
    }

    // Prefers the attached text and otherwise uses up the next argument. "--size=" counts as
    // attached but empty, so it is refused and does not take the argument after it.
    std::string value(const std::string& option, const char* what) {
        std::string v;
        if (attached_) {
            v = *attached_;
            attached_.reset();
        } else if (!done()) {
            v = args_[i_++];
        } else {
            refuse(option + " needs " + what);
        }
        if (v.empty()) refuse(option + " needs " + what + ", not an empty text");
        // Without this, "--storage-dir --verbose" would use up the second option as a folder name.
        // A single dash passes, so "--headless -5" gets the message about the range.
        if (v.rfind("--", 0) == 0) refuse(option + " needs " + what + ", not the option " + v);
        return v;
    }

    void noValue(const std::string& option) const {
        if (attached_) refuse(option + " takes no value");
    }

private:
    // A reference, not a copy: the argument list must outlive the reader.
    const std::vector<std::string>& args_;
    size_t i_ = 0;
    std::optional<std::string> attached_;
};

// A folder the program writes to: an existing folder, or one it can make.
void ensureWritableFolder(const std::string& option, const fs::path& folder) {
    std::error_code ec;
    fs::file_status st = fs::status(folder, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st)) refuse(option + ": " + folder.string() + " is not a folder");
        return;
    }
    // A missing folder can be reported through ec as well, so that one code still leads to
    // creation, with ec cleared first. Other errors skip creation and are reported by the next
    // line.
    if (!ec || ec == std::errc::no_such_file_or_directory) fs::create_directories(folder, ec = {});
    if (ec) refuse(option + ": cannot make the folder " + folder.string() + ": " + ec.message());
}

// The three rules differ by who owns the folder: the application's must already be there, the
// documents folder may be missing, and the others are made when missing.
void checkFolder(Kind kind, const fs::path& folder) {
    const std::string option = platform::Folders::optionName(kind);
    switch (kind) {
        case Kind::Application:
            if (std::string why = platform::whyNotAFolder(folder); !why.empty())
                refuse(option + ": " + why + ": " + folder.string());
            break;
        case Kind::Documents: {
            // Not made by the program: only a file in its place is wrong.
            std::error_code ec;
            fs::file_status st = fs::status(folder, ec);
            if (fs::exists(st) && !fs::is_directory(st))
                refuse(option + ": " + folder.string() + " is not a folder");
            break;
        }
        default: ensureWritableFolder(option, folder); break;
    }
}

}  // namespace

// Arguments are handled in order and a repeated single-value option overwrites the earlier one.
StartOptions CommandLine::parse(const std::vector<std::string>& args) {
    StartOptions o;
    ArgumentReader in(args);
    while (!in.done()) {
        const std::string a = in.next();
        // Returns before the rest is read and before the native options are validated: "--help
        // --bogus" gives help, but "--bogus --help" is refused at the first argument.
        if (a == "--help" || a == "-h") {
            in.noValue(a);
            o.mode = StartOptions::Mode::Help;
            return o;
        }
        if (a == "--version") {
            in.noValue(a);
            o.mode = StartOptions::Mode::Version;
            return o;
        }
        if (a == "--verbose") {
            in.noValue(a);
            o.verbose = true;
        } else if (a == "--choose-device") {
            in.noValue(a);
            o.chooseDevice = true;
        } else if (a == "--headless") {
            std::string v = in.value(a, "a number of frames");
            auto frames = wholeNumber(v, 0, kMaxHeadlessFrames);
            if (!frames)
                refuse("--headless takes a whole number of frames from 0 to " + std::to_string(kMaxHeadlessFrames) +
                       ", not '" + v + "'");
            // A data build keeps its mode whichever comes first: "storage D --headless 5" and
            // "--headless 5 storage D" both end as DataBuild with headlessFrames 5.
            if (o.mode != StartOptions::Mode::DataBuild) o.mode = StartOptions::Mode::Headless;
            o.headlessFrames = *frames;
        } else if (a == "--size") {
            parseSize(in.value(a, "WIDTHxHEIGHT"), o);
        } else if (a == "--view-report") {
            // Made absolute now, so that a later change of the working directory cannot move it.
            o.viewReport = fs::absolute(in.value(a, "a file"));
        } else if (a == "--screen-dpi") {
            std::string v = in.value(a, "a density");
            auto dpi = wholeNumber(v, kMinScreenDpi, kMaxScreenDpi);
            if (!dpi)
                refuse("--screen-dpi takes a whole number of dots per inch from " + std::to_string(kMinScreenDpi) +
                       " to " + std::to_string(kMaxScreenDpi) + ", not '" + v + "'");
            o.screenDpi = *dpi;
        } else if (auto kind = folderOption(a)) {
            o.folders.emplace_back(*kind, fs::absolute(in.value(a, "a folder")));
        } else if (platform::NativeCommandLine::isOption(a)) {
            // consume() gets a list of its own holding just name and value, so "--opt=value" and
            // "--opt value" look the same to it.
            std::vector<std::string> pair{a, in.value(a, "a value")};
            size_t i = 0;
            try {
                o.native.consume(pair, i);
            } catch (const std::invalid_argument& e) {
                refuse(e.what());
            }
        } else if (a == "storage" && o.mode != StartOptions::Mode::DataBuild) {
            // Accepted at any position but only once: a second "storage" fails the mode test above
            // and is refused as an unexpected argument.
            o.mode = StartOptions::Mode::DataBuild;
            o.dataBuildFolder = fs::absolute(in.value(a, "a folder"));
        } else if (a.rfind("-", 0) == 0) {
            refuse("unknown option " + a);
        } else {
            refuse("unexpected argument '" + a + "'");
        }
    }
    try {
        // Waits until the loop has collected all native options, so it judges the complete set.
        o.native.validate();
    } catch (const std::invalid_argument& e) {
        refuse(e.what());
    }
    return o;
}

void CommandLine::apply(const StartOptions& options) {
    // All folders are checked before one is set, so a refusal here leaves platform::Folders as it
    // was, though folders already made stay. Overridden entries are checked too: with "--temp-dir
    // a --temp-dir b" both are made and b is set.
    for (const auto& [kind, folder] : options.folders) checkFolder(kind, folder);
    for (const auto& [kind, folder] : options.folders) platform::Folders::set(kind, folder);
    if (!options.viewReport.empty()) {
        if (fs::is_directory(options.viewReport)) refuse("--view-report: " + options.viewReport.string() + " is a folder");
        // The report file itself need not exist, but its folder must, so it is made here when
        // missing.
        ensureWritableFolder("--view-report", options.viewReport.parent_path());
    }
    try {
        // Comes last: when this is refused, the folders above have already been set.
        options.native.install();
    } catch (const std::invalid_argument& e) {
        refuse(e.what());
    }
}

std::string CommandLine::synopsis() {
    return "usage: brisola_mobile [OPTIONS]\n"
           "       brisola_mobile storage <folder> [OPTIONS]\n"
           "Run brisola_mobile --help for the options.\n";
}

// The limits come from the constants that parse() checks against. The 540x960 default is plain
// text and must be changed together with StartOptions.
std::string CommandLine::help() {
    std::string text =
        "usage: brisola_mobile [OPTIONS]\n"
        "       brisola_mobile storage <folder> [OPTIONS]\n"
        "\n"
        "Brisola Mobile, the photo ordering application. Without options it opens\n"
        "a window. storage <folder> is the data-build run that fills <folder> with\n"
        "a ready database, stock images and logs.\n"
        "Every option with a value also takes it as --option=VALUE.\n"
        "\n"
        "  --headless FRAMES      run FRAMES frames (0 to " + std::to_string(kMaxHeadlessFrames) +
        ") without a window, then exit\n"
        "  --size WxH             the window (the screen) in pixels, each side 1 to " +
        std::to_string(platform::BitmapData::kMaxSide) + " (540x960, the\n"
        "                         phone layout; --size 1280x800 gives the tablet layout)\n"
        "  --verbose              log every level to stderr (default: information and up)\n"
        "  --screen-dpi N         take the screen to be the window at N dots per inch (" +
        std::to_string(kMinScreenDpi) + " to " + std::to_string(kMaxScreenDpi) + "; " +
        std::to_string(kDefaultScreenDpi) + "),\n"
        "                         so --size alone chooses the layout: a screen under 6.7\n"
        "                         inches across is a phone's, a larger one a tablet's\n"
        "  --view-report FILE     keep FILE describing the top screen and the views that show\n"
        "                         (JSON); the window's picture goes to FILE.png when\n"
        "                         FILE.picture-request is made, and FILE.check.json tells\n"
        "                         where it differs from a full redraw when\n"
        "                         FILE.check-request is made\n"
        "  --choose-device        development: ask for a simulated tablet or phone first\n"
        "  --app-dir D            the application's assets (found beside the program)\n"
        "  --storage-dir D        private data ($XDG_DATA_HOME/brisola_mobile); made if missing\n"
        "  --documents-dir D      the documents folder ($XDG_DOCUMENTS_DIR or ~/Documents)\n"
        "  --cache-dir D          files that may be thrown away ($XDG_CACHE_HOME/brisola_mobile)\n"
        "  --temp-dir D           scratch files (a private folder under $TMPDIR)\n"
        "  -h, --help             show this text and exit\n"
        "  --version              show the version and exit\n"
        "\n"
        "The device (a desktop by default, whose photo library is the user's pictures\n"
        "folder, or the demo photos when that holds none; --device emulates a phone):\n";
    // The text so far ends in a colon because the native option list continues it.
    text += platform::NativeCommandLine::usage();
    return text;
}

}  // namespace mobile::startup
