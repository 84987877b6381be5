/*
 * Adds up bytes, time and outcomes over uploads followed one after another. Each state signal
 * moves the byte total on, and a completed or failed upload closes its own account and ends the
 * connection. The totals run on across uploads, while the start time and counted bytes belong to
 * the current one.
 */
#include "mobile/module/brisolaair/model/TransferInfo.h"

#include "common/util/maths/Num.h"
#include "platform/core/Clock.h"

namespace mobile::module::brisolaair {

using common::util::maths::Num;

void TransferInfo::track(const model::transient::ImageUploadPtr& upload) {
    // An upload still being followed is dropped here: its bytes so far stay in the total, but its
    // time and outcome are not counted.
    cancel();
    upload_ = upload;
    if (!upload_) return;
    startMs_ = platform::Clock::current().now();
    countedBytes_ = 0;
    changes_ = platform::ScopedConnection(upload_->stateUpdated().connect([this](model::transient::ImageUpload&) { onStateChanged(); }));
}

void TransferInfo::cancel() {
    changes_.disconnect();
    upload_ = nullptr;
}

void TransferInfo::onStateChanged() {
    if (!upload_) return;
    if (!upload_->isComplete() && !upload_->isFailed()) {
        // bytesUploaded() is a running figure, so only the growth is added: readings of 100 and
        // then 250 add 100 and 150.
        bytes_ += upload_->bytesUploaded() - countedBytes_;
        countedBytes_ = upload_->bytesUploaded();
        return;
    }
    if (upload_->isComplete()) {
        ++complete_;
        // Tops up to the full size: with 250 of 400 bytes counted, 150 more are added. A failed
        // upload gets no such top-up.
        bytes_ += upload_->bytesTotal() - countedBytes_;
    } else {
        ++failed_;
    }
    totalMs_ += platform::Clock::current().now() - startMs_;
    cancel();
}

std::string TransferInfo::text() const {
    // Cuts to whole seconds: 125900 ms gives 125, shown as "2min. 5 sec" and used as the divisor
    // of the speed.
    const auto seconds = static_cast<long long>(totalMs_ / 1000);
    const std::string speed = seconds > 0 ? Num::formatBytesSize(bytes_ / static_cast<double>(seconds)) : "n/a";
    return "Total transfers: " + std::to_string(complete_ + failed_) + "\n" +
           "Complete transfers: " + std::to_string(complete_) + "\n" +
           "Failed transfers: " + std::to_string(failed_) + "\n" +
           "Total bytes transferred: " + Num::formatBytesSize(bytes_) + "\n" +
           "Total transfer time: " + std::to_string(seconds / 60) + "min. " + std::to_string(seconds % 60) + " sec\n" +
           "Av. transfer speed: " + speed + (seconds > 0 ? "/s" : "") + "\n";
}

}  // namespace mobile::module::brisolaair
