#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace test_support {

// Caps the size of files the process may write, for the scope, so that a
// write fails for real (root included). SIGXFSZ is ignored meanwhile, so the
// write reports the failure instead of ending the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) : oldHandler_(signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    sighandler_t oldHandler_;
    rlimit saved_{};
};

}  // namespace test_support
