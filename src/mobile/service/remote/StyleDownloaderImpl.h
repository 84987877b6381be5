#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "mobile/service/remote/AbstractURLLoader.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace mobile::service::events {
class GenericServiceEvent;
}

namespace mobile::service::remote {

class GenericService;

// Asks the generic service for the skin list, then downloads its files one
// after the other, in list order: on a phone-sized screen files whose type
// (any case) contains "tablet" are skipped, elsewhere those whose type
// contains "phone". Each file that is not blank is appended without its
// comments ("/*" to the nearest "*/") and with a line feed. The first
// failure (of the list or of any file) ends the whole download; nothing is
// retried. A list answer without `data` or `version.version` fails too. A
// new call while a file is on its way starts afresh: that file is dropped.
class StyleDownloaderImpl : public AbstractURLLoader, public StyleDownloader {
public:
    explicit StyleDownloaderImpl(platform::Injector& injector);

    void downloadStyle(int userGroup, std::function<void(bool)> onComplete = {}) override;

    // Whether the device counts as a phone (the screen's size class by default).
    void setPhoneScreen(std::function<bool()> isPhone) { isPhone_ = std::move(isPhone); }

    // The text without its comments; an unclosed "/*" is kept as it is.
    static std::string removeComments(std::string_view text);

protected:
    void processResponse(const std::string& data) override;
    void dispatchError() override;

private:
    void onSkins(const events::GenericServiceEvent& event);
    void nextFile();
    bool suitsDevice(const platform::Value& file) const;
    void finish(bool success);
    // True when the answer that came belongs to an earlier list (then the
    // current list goes on).
    bool droppedStaleLoad();

    std::shared_ptr<GenericService> genericService_;
    std::function<bool()> isPhone_;
    std::function<void(bool)> callback_;
    platform::Subscription onResponse_;
    platform::Subscription onFailure_;
    platform::Value files_;
    std::size_t nextIndex_ = 0;
    std::string css_;
    int version_ = -1;
    bool listActive_ = false;
    bool staleLoad_ = false;
};

}  // namespace mobile::service::remote
