// brisola_mobile: the photo ordering application.
//
//   brisola_mobile [--headless FRAMES] [folder options]
//   brisola_mobile storage <folder>      data-build run
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/core/FrameLoop.h"

int main(int argc, char** argv) {
    int headlessFrames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless" && i + 1 < argc) {
            headlessFrames = std::atoi(argv[++i]);
        } else if (a == "--help") {
            std::cout << "usage: brisola_mobile [--headless FRAMES]\n";
            return 0;
        }
    }
    auto& loop = platform::FrameLoop::main();
    if (headlessFrames >= 0) {
        for (int i = 0; i < headlessFrames; ++i) loop.runFrame();
        return 0;
    }
    loop.run();
    return 0;
}
