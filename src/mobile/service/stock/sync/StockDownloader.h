#pragma once

namespace mobile::service::stock::sync {

// Downloads the parts of the stock model that are still missing.
// - load() asks, through the stock request events, for exactly the parts
//   `Stock` lacks in the current mode; while a download is pending it does
//   nothing. Follow-up requests (texts once the languages are verified, the
//   per-category data once the main categories arrived) join the download.
// - The download ends when its last request is answered; with at least one
//   failed request it registers one load failure with `Stock`.
class StockDownloader {
public:
    virtual ~StockDownloader() = default;
    virtual bool isLoading() const = 0;
    virtual void load() = 0;
};

}  // namespace mobile::service::stock::sync
