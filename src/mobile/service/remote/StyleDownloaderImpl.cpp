/*
 * Gathers the style files of a user group into one text. `downloadStyle` asks for the list and
 * `onSkins` stores it; from then on `nextFile` and `processResponse` take turns, one file per
 * round, until `finish` sends one event and then calls the callback. Position, text and version
 * are members because they must last from one asynchronous answer to the next. `listActive_` tells
 * whether a list is being worked through, `staleLoad_` that the file on its way is not part of it.
 */
#include "mobile/service/remote/StyleDownloaderImpl.h"

#include <algorithm>
#include <cctype>

#include "common/util/logging/Log.h"
#include "common/util/string/StringUtil.h"
#include "common/util/types/Lax.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/events/StyleServiceEvent.h"
#include "mobile/service/remote/GenericService.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::service::remote {

using common::util::logging::Log;
using common::util::types::Lax;
using events::GenericServiceEvent;
using events::StyleServiceEvent;

namespace {

std::string lowerCase(std::string text) {
    // The character is taken as unsigned because `std::tolower` is undefined for negative values,
    // which a plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

StyleDownloaderImpl::StyleDownloaderImpl(platform::Injector& injector)
    : AbstractURLLoader(injector),
      genericService_(injector.get<GenericService>()),
      isPhone_([] { return ::util::system::DeviceScreen::isPhoneSize(); }) {}

void StyleDownloaderImpl::downloadStyle(int userGroup, std::function<void(bool)> onComplete) {
    auto& bus = eventDispatcher();
    // Both subscriptions are made before `getSkins` is called, so that even an answer given at
    // once would be heard.
    onResponse_ = bus.subscribe(GenericServiceEvent::GET_SKINS_RESPONSE,
                                [this](platform::Event& e) { onSkins(static_cast<GenericServiceEvent&>(e)); });
    onFailure_ = bus.subscribe(GenericServiceEvent::GET_SKINS_FAILURE,
                               [this](platform::Event& e) { onSkins(static_cast<GenericServiceEvent&>(e)); });
    callback_ = std::move(onComplete);
    genericService_->getSkins(userGroup);
}

void StyleDownloaderImpl::onSkins(const GenericServiceEvent& event) {
    onResponse_ = {};
    onFailure_ = {};
    if (event.type() == GenericServiceEvent::GET_SKINS_FAILURE || !event.response || !event.response->isSuccess()) {
        finish(false);
        return;
    }
    const platform::Value& result = event.response->result();
    const platform::Value data = result["data"];
    const platform::Value version = result["version"]["version"];
    if (!data.isArray() || version.isNullish()) {
        Log::e("The skin list cannot be read: it lacks its files or its version", "StyleDownloaderImpl");
        finish(false);
        return;
    }
    files_ = data;
    listActive_ = true;
    version_ = Lax::toInt(version);
    nextIndex_ = 0;
    css_.clear();
    // A file of an earlier list still on its way is dropped when it arrives.
    if (isRunning())
        staleLoad_ = true;
    else
        nextFile();
}

// Both ends of a load ask this first, so neither the text nor the failure of an old file touches
// the current list. If a new list came meanwhile, its first file is started here, since `onSkins`
// left that undone; if the new list failed, `listActive_` is false and nothing is started.
bool StyleDownloaderImpl::droppedStaleLoad() {
    if (!staleLoad_) return false;
    staleLoad_ = false;
    if (listActive_) nextFile();
    return true;
}

// A type that names neither kind of device suits both, and one that names both suits none:
// "Phone_Tablet" is skipped on a phone for "tablet" and elsewhere for "phone".
bool StyleDownloaderImpl::suitsDevice(const platform::Value& file) const {
    const std::string type = lowerCase(Lax::toString(file["type"]));
    const bool phone = isPhone_();
    if (phone && type.find("tablet") != std::string::npos) return false;
    if (!phone && type.find("phone") != std::string::npos) return false;
    return true;
}

void StyleDownloaderImpl::nextFile() {
    const auto& list = files_.asArray();
    while (nextIndex_ < list.size()) {
        // The index moves on before the load starts, so the answer to this file continues with the
        // one after it. A list without a suitable file runs through to `finish(true)` with an
        // empty text.
        const platform::Value file = list[nextIndex_++];
        if (!suitsDevice(file)) continue;
        load(Lax::toString(file["file_url"]));
        return;
    }
    finish(true);
}

void StyleDownloaderImpl::processResponse(const std::string& data) {
    if (droppedStaleLoad()) return;
    // The check is made on the raw text, so a file made up only of comments still adds its line
    // feed.
    if (!common::util::string::StringUtil::isEmpty(data)) css_ += removeComments(data) + "\n";
    nextFile();
}

void StyleDownloaderImpl::dispatchError() {
    if (!droppedStaleLoad()) finish(false);
}

void StyleDownloaderImpl::finish(bool success) {
    // The text is taken out and the list is closed before the event is sent, so a listener finds
    // the download already over. The `clear` is needed because a moved-from string has no defined
    // content.
    std::string css = std::move(css_);
    css_.clear();
    files_ = platform::Value();
    listActive_ = false;
    if (isRunning()) staleLoad_ = true;
    if (success)
        dispatch<StyleServiceEvent>(StyleServiceEvent::STYLES_DOWNLOAD_COMPLETE, std::move(css), version_);
    else
        dispatch<StyleServiceEvent>(StyleServiceEvent::STYLES_DOWNLOAD_FAILED, std::nullopt, -1);
    if (auto callback = std::move(callback_)) {
        // The member is emptied before the call, not after it: a callback that starts a new
        // download sets `callback_` again, and that one must survive.
        callback_ = nullptr;
        callback(success);
    }
}

std::string StyleDownloaderImpl::removeComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find("/*", pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find("*/", open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        pos = close + 2;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace mobile::service::remote
