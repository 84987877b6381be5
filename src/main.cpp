// brisola_mobile: the photo ordering application.
//
//   brisola_mobile [--headless FRAMES] [--size WxH] [--app-dir D] [--storage-dir D]
//                  [--documents-dir D] [--cache-dir D] [--temp-dir D]
//   brisola_mobile storage <folder>      data-build run
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/display/Capabilities.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/native/NativeCommandLine.h"
#include "platform/window/StageWindow.h"
#include "util/system/DeviceScreen.h"

namespace {

// The screen facts the runtime reports, handed to the foundation library.
void reportScreen() {
    util::system::DeviceScreen::RuntimeFacts facts;
    facts.dpi = platform::Capabilities::screenDPI();
    facts.resolutionX = platform::Capabilities::screenResolutionX();
    facts.resolutionY = platform::Capabilities::screenResolutionY();
    util::system::DeviceScreen::setRuntimeFacts(facts);
}

void usage() {
    std::cout << "usage: brisola_mobile [--headless FRAMES] [--size WxH]\n"
                 "                      [--app-dir D] [--storage-dir D] [--documents-dir D]\n"
                 "                      [--cache-dir D] [--temp-dir D]\n"
              << platform::NativeCommandLine::usage() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!platform::Folders::consumeArguments(argc, argv, &error)) {
        std::cerr << "brisola_mobile: " << error << "\n";
        return 2;
    }
    // A peer closing a socket must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    int headlessFrames = -1;
    int width = 540, height = 960;
    std::vector<std::string> args(argv, argv + argc);
    platform::NativeCommandLine native;
    try {
        for (size_t i = 1; i < args.size(); ++i) {
            if (native.consume(args, i)) continue;
            const std::string& a = args[i];
            if (a == "--headless" && i + 1 < args.size()) {
                headlessFrames = std::atoi(args[++i].c_str());
            } else if (a == "--size" && i + 1 < args.size()) {
                if (std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 ||
                    height <= 0) {
                    std::cerr << "brisola_mobile: --size takes WIDTHxHEIGHT\n";
                    return 2;
                }
            } else if (a == "--help") {
                usage();
                return 0;
            } else {
                std::cerr << "brisola_mobile: unknown argument " << a << "\n";
                usage();
                return 2;
            }
        }
        native.install();
    } catch (const std::invalid_argument& e) {
        std::cerr << "brisola_mobile: " << e.what() << "\n";
        return 2;
    }

    auto& loop = platform::FrameLoop::main();
    auto stage = std::make_shared<platform::Stage>(width, height, &loop);

    if (headlessFrames >= 0) {
        reportScreen();
        for (int i = 0; i < headlessFrames; ++i) loop.runFrame();
        return 0;
    }

    platform::StageWindow window(stage, &loop);
    if (!window.open()) {
        std::cerr << "brisola_mobile: cannot open a window (" << window.lastError()
                  << "); use --headless FRAMES without a display\n";
        return 1;
    }
    reportScreen();
    loop.run();
    return 0;
}
