#pragma once

#include "common/util/io/FileUtil.h"
#include "mobile/service/local/LocalDataStore.h"
#include "platform/core/FrameLoop.h"

namespace local_test {

// Turns the frame loop until `done` holds (or gives up after 5000 turns).
template <class F>
void turnUntil(F done) {
    for (int i = 0; i < 5000 && !done(); ++i) platform::FrameLoop::main().turn(false);
}

// Turns the loop until the store has no transaction waiting and no file
// operation is pending, so a test can close or reopen the database.
inline void settleStore(const mobile::service::local::LocalDataStore* store) {
    for (int i = 0; i < 5000; ++i) {
        bool busy = common::util::io::FileUtil::pendingOperations() > 0 ||
                    (store && store->mapper() && store->mapper()->waitingTransactions() > 0);
        platform::FrameLoop::main().turn(false);
        if (!busy) break;
    }
}

}  // namespace local_test
