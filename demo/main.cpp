// brisola_demo_backend: the demo retailer's backend on 127.0.0.1.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <thread>

#include "demo/backend/CommandLine.h"
#include "demo/backend/DemoBackend.h"

using namespace demo::backend;

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), BRISOLA_DEMO_DATA_DIR);
    if (cl.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl.options.fontsFolder.empty()) cl.options.fontsFolder = BRISOLA_DEMO_FONTS_DIR;
    if (!cl.error.empty()) {
        std::cerr << "brisola_demo_backend: " << cl.error << "\n" << CommandLine::usage();
        return 2;
    }
    // The signals are taken by one waiting thread rather than a handler, so
    // stopping the server happens outside signal context.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (cl.parentPid > 0) {
        // The kernel sends SIGTERM (taken by the stopper below) when the
        // parent ends; a parent that ended before this line is seen here.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != static_cast<pid_t>(cl.parentPid)) return 0;
    }
    try {
        DemoBackend backend(cl.options);
        backend.bind();
        std::cout << backend.origin() << std::endl;
        std::cerr << "brisola_demo_backend: serving " << backend.origin() << ", authority "
                  << backend.authorityFile().string() << std::endl;
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            backend.stop();
        });
        backend.listen();
        // listen() can only end through the stopper, which has then run.
        stopper.join();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "brisola_demo_backend: " << e.what() << "\n";
        return 1;
    }
}
