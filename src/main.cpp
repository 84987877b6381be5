// brisola_mobile: the photo ordering application.
//
//   brisola_mobile [--headless FRAMES] [--app-dir D] [--storage-dir D]
//                  [--documents-dir D] [--cache-dir D] [--temp-dir D]
//   brisola_mobile storage <folder>      data-build run
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/io/Folders.h"

int main(int argc, char** argv) {
    std::string error;
    if (!platform::Folders::consumeArguments(argc, argv, &error)) {
        std::cerr << "brisola_mobile: " << error << "\n";
        return 2;
    }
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
