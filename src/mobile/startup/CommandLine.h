#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Folders.h"
#include "platform/native/NativeCommandLine.h"

namespace mobile::startup {

// A command line the program cannot run: the message is one line for the
// user, naming the option and what was wrong with its value.
class CommandLineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The density a window is taken to have without --screen-dpi: the default
// 540 x 960 window is a phone's screen (5.5 inches across), and one of more
// than 1,340 pixels across its diagonal (1280 x 800) a tablet's.
inline constexpr int kDefaultScreenDpi = 200;

// What one start of the program was asked to do.
struct StartOptions {
    enum class Mode { Window, Headless, DataBuild, Help, Version };

    Mode mode = Mode::Window;
    int headlessFrames = 0;
    int width = 540;
    int height = 960;
    // Every log level on stderr instead of information and up.
    bool verbose = false;
    // The development switch: a windowed run first asks for a simulated
    // tablet or phone (off unless asked for).
    bool chooseDevice = false;
    // For a program that drives the window from outside (the whole-program
    // walks): the file that always describes what the window shows
    // (mobile::module::ViewReport), empty for none.
    std::filesystem::path viewReport;
    // The density the screen is taken to have, with the window's size as
    // the screen's resolution, so that the phone or tablet layout follows
    // --size alone: a window is an emulated device's screen, not a part of
    // the desktop's (whose density would make every window a tablet).
    int screenDpi = kDefaultScreenDpi;
    // The folder a data-build run ("storage <folder>") fills.
    std::filesystem::path dataBuildFolder;
    // The folder options in the order given (a later one wins).
    std::vector<std::pair<platform::Folders::Kind, std::filesystem::path>> folders;
    platform::NativeCommandLine native;
};

// The program's command line:
//
//   brisola_mobile [OPTIONS]
//   brisola_mobile storage <folder> [OPTIONS]
//
//   StartOptions o = CommandLine::parse({argv + 1, argv + argc});  // throws CommandLineError
//   if (o.mode == StartOptions::Mode::Help) ...
//   CommandLine::apply(o);                                          // throws CommandLineError
//
// Every option with a value takes it as "--opt value" or "--opt=value"; an
// empty value, or one starting with "--", is refused rather than taken as a
// folder or a number. Numbers are whole decimal numbers with nothing around
// them. "--help"/"-h" and "--version" end the parse at once. parse() only
// reads the arguments; apply() checks what they name on disk (folders that
// must exist or be made, files that must exist), creates the writable
// folders, then sets platform::Folders and installs the native runtime.
class CommandLine {
public:
    static constexpr int kMaxHeadlessFrames = 1'000'000;
    static constexpr int kMinScreenDpi = 50;
    static constexpr int kMaxScreenDpi = 1000;

    static StartOptions parse(const std::vector<std::string>& args);
    static void apply(const StartOptions& options);

    // The full help text (for stdout) and the two-line synopsis shown after
    // an error (for stderr).
    static std::string help();
    static std::string synopsis();
};

}  // namespace mobile::startup
