#pragma once

#include <cstdint>
#include <string>

#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Signal.h"

namespace mobile::module::brisolaair {

// Statistics of a wireless transfer, fed by following one upload at a time:
// the bytes sent, the photos completed and failed and the time taken. No
// flow attaches one yet (the completion screen shows its text when one is
// attached to the transfer destination).
class TransferInfo {
public:
    // Starts following `upload` from now (its bytes counted from 0).
    void track(const model::transient::ImageUploadPtr& upload);
    // Stops following without counting.
    void cancel();
    // Six lines, each ended by a line break; the speed reads "n/a" before a whole second passed.
    std::string text() const;

    int completeCount() const { return complete_; }
    int failedCount() const { return failed_; }
    double totalBytes() const { return bytes_; }

private:
    void onStateChanged();

    model::transient::ImageUploadPtr upload_;
    platform::ScopedConnection changes_;
    double startMs_ = 0;
    double countedBytes_ = 0;
    double bytes_ = 0;
    double totalMs_ = 0;
    int complete_ = 0;
    int failed_ = 0;
};

}  // namespace mobile::module::brisolaair
