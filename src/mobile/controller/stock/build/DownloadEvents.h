#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Event.h"

namespace mobile::controller::stock::build {

// Progress of the data-build run's stock images; nobody in the application
// listens, it is there for a progress display.
class StockDownloadProgressEvent : public platform::Event {
public:
    static constexpr const char* STOCK_DOWNLOAD_PROGRESS = "stockDownloadProgress";

    StockDownloadProgressEvent(int imagesDownloaded, int imagesTotal, std::int64_t currentBytesDownloaded = 0,
                               std::int64_t currentBytesTotal = 0)
        : Event(STOCK_DOWNLOAD_PROGRESS),
          imagesDownloaded(imagesDownloaded),
          imagesTotal(imagesTotal),
          currentBytesDownloaded(currentBytesDownloaded),
          currentBytesTotal(currentBytesTotal) {}
    platform::EventPtr clone() const override { return std::make_shared<StockDownloadProgressEvent>(*this); }

    int imagesDownloaded, imagesTotal;
    std::int64_t currentBytesDownloaded, currentBytesTotal;
};

}  // namespace mobile::controller::stock::build
