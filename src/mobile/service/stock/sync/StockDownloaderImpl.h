#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/stock/sync/StockDownloader.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Actor.h"

namespace mobile::model {
class Stock;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::service::stock {
class StockDataVersions;
}

namespace mobile::service::stock::sync {

// The first download of the stock (and every retry). An injected singleton.
//
// Every request is remembered with what answers it: its answer and failure
// event types, its main-category code or language id and the user group it
// was asked for. An event counts only for a request still open that it
// matches (a texts answer matches whatever language it names; a failure,
// which names no category, the oldest open request of its type), so stray
// answers nobody here asked for never move the counts, and the pending count
// never goes below 0. Listeners run at the highest priority, before the store
// commands and the completeness test hearing the same events.
//
// A request whose answer was counted but whose records the database then
// refused (its failure event follows the answer) is an error of the
// download too: while the download runs it counts as one, after it ended a
// load failure is registered once, so the stock is retried, never awaited.
class StockDownloaderImpl : public platform::Actor, public StockDownloader {
public:
    static constexpr int LISTENER_PRIORITY = 2147483647;

    explicit StockDownloaderImpl(platform::Injector& injector);

    bool isLoading() const override { return pending_ > 0; }
    void load() override;

    int pendingCount() const { return pending_; }
    int errorCount() const { return errors_; }

private:
    struct Request {
        std::string answerType;
        std::string failureType;
        std::optional<std::string> value;
        bool anyValue = false;  // the texts answer may name another language
        std::int32_t userGroupId = 0;
    };

    void send(const char* requestType, const char* answerType, const char* failureType,
              std::optional<std::string> value = std::nullopt, bool anyValue = false);
    void sendPerCategory();
    void listen(const std::string& type);
    void onEvent(platform::Event& event);
    std::optional<std::size_t> findOpen(const platform::Event& event, bool isFailure) const;
    bool takeAnswered(const std::string& failureType);
    void finish();
    std::string currentLanguage() const;

    model::Stock& stock() const;
    local::ApplicationProperties& properties() const;

    platform::Injector& injector_;
    int pending_ = 0;
    int errors_ = 0;
    bool failureRegistered_ = false;
    std::vector<Request> open_;
    std::vector<Request> answered_;
    std::map<std::string, platform::Subscription> listeners_;
};

}  // namespace mobile::service::stock::sync
