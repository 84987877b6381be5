/*
 * Runs a stock download as a round of event requests and counts their answers. load() opens the
 * round, send() records each request before dispatching it, and onEvent() matches incoming events
 * to the open requests, sends follow-ups and calls finish() once none is pending. open_ and
 * pending_ change together, while answered_ keeps the counted answers until the next load() so
 * that a later storage failure can still be tied to this round.
 */
#include "mobile/service/stock/sync/StockDownloaderImpl.h"

#include <algorithm>

#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::service::stock::sync {

using events::UpdateServiceFailureEvent;
using events::UpdateServiceResponseEvent;
using model::events::StockEvent;
using Req = UpdateServiceRequestEvent;
using Res = UpdateServiceResponseEvent;
using Fail = UpdateServiceFailureEvent;

namespace {

// The main-category code or language id an answer names, if any.
std::optional<std::string> valueOf(const platform::Event& event) {
    // No value means the event names no category or language; findOpen() then matches it by type
    // and user group alone.
    if (auto* r = dynamic_cast<const UpdateServiceResponseEvent*>(&event)) return r->value;
    if (auto* s = dynamic_cast<const StockEvent*>(&event)) return s->maincatCode();
    return std::nullopt;
}

}  // namespace

StockDownloaderImpl::StockDownloaderImpl(platform::Injector& injector) : Actor(injector), injector_(injector) {}

model::Stock& StockDownloaderImpl::stock() const { return *injector_.get<model::Stock>(); }
local::ApplicationProperties& StockDownloaderImpl::properties() const {
    return *injector_.get<local::ApplicationProperties>();
}
// Read anew on each call, so a texts request sent as a follow-up uses the language set at that
// moment.
std::string StockDownloaderImpl::currentLanguage() const { return std::to_string(properties().languageId()); }

// Starts a round only when none is pending. When the stock lacks nothing, no request goes out,
// pending_ stays 0 and finish() is not called.
void StockDownloaderImpl::load() {
    if (pending_ > 0) return;
    errors_ = 0;
    failureRegistered_ = false;
    open_.clear();
    answered_.clear();
    // Drops the failure listeners finish() left in place, so the new round subscribes afresh.
    listeners_.clear();
    auto& s = stock();
    auto& props = properties();
    if (!s.generalSettings()) send(Req::GET_GENERAL_SETTINGS_REQUESTED, Res::GET_GENERAL_SETTINGS_RESPONSE, Fail::GET_GENERAL_SETTINGS_FAILURE);
    // Without languages only they are requested here; onEvent() asks for the texts once they are
    // verified.
    if (!s.languages())
        send(Req::GET_LANGUAGES_REQUESTED, StockEvent::STOCK_LANGUAGES_VERIFIED, Fail::GET_LANGUAGES_FAILURE);
    else if (!s.localization())
        send(Req::GET_LOCALIZATION_REQUESTED, Res::GET_LOCALIZATION_RESPONSE, Fail::GET_LOCALIZATION_FAILURE,
             currentLanguage(), true);
    if (!s.assets()) send(Req::GET_ASSETS_REQUESTED, Res::GET_ASSETS_RESPONSE, Fail::GET_ASSETS_FAILURE);
    if (props.isBrisolaAir()) return;
    // Missing main categories postpone the per-category requests until onEvent() hears of their
    // update.
    if (!s.maincats())
        send(Req::GET_MAINCATS_REQUESTED, StockEvent::STOCK_MAINCATS_UPDATED, Fail::GET_MAINCATS_FAILURE);
    else
        sendPerCategory();
    if (!s.groupLevels()) send(Req::GET_GROUP_LEVELS_REQUESTED, Res::GET_GROUP_LEVELS_RESPONSE, Fail::GET_GROUP_LEVELS_FAILURE);
    if (!s.states()) send(Req::GET_STATES_REQUESTED, Res::GET_STATES_RESPONSE, Fail::GET_STATES_FAILURE);
    if (!s.countries()) send(Req::GET_COUNTRIES_REQUESTED, Res::GET_COUNTRIES_RESPONSE, Fail::GET_COUNTRIES_FAILURE);
    if (!props.isDataMode()) return;
    if (props.isOnline() && !s.logistics())
        send(Req::GET_LOGISTICS_REQUESTED, Res::GET_LOGISTICS_RESPONSE, Fail::GET_LOGISTICS_FAILURE);
    if (!s.productPaperTypes())
        send(Req::GET_PAPER_TYPES_REQUESTED, Res::GET_PAPER_TYPES_RESPONSE, Fail::GET_PAPER_TYPES_FAILURE);
    if (!s.promotions()) send(Req::GET_PROMOTIONS_REQUESTED, Res::GET_PROMOTIONS_RESPONSE, Fail::GET_PROMOTIONS_FAILURE);
    if (!s.pageLayoutsGroups())
        send(Req::GET_PAGE_LAYOUT_REQUESTED, Res::GET_PAGE_LAYOUTS_RESPONSE, Fail::GET_PAGE_LAYOUTS_FAILURE);
}

// Tests the data mode itself because both callers reach it without having done so. What is missing
// is judged by the local data versions, not by Stock, with up to three requests per category.
void StockDownloaderImpl::sendPerCategory() {
    if (!properties().isDataMode()) return;
    const auto maincats = stock().maincats();
    if (!maincats) return;
    auto& versions = *injector_.get<StockDataVersions>();
    // Walks the categories backwards: for A, B the requests for B go out before those for A.
    for (auto it = maincats->rbegin(); it != maincats->rend(); ++it) {
        const std::string code = (*it)->code;
        if (!versions.hasLocalVersion("Product", code))
            send(Req::GET_PRODUCTS_REQUESTED, Res::GET_PRODUCTS_RESPONSE, Fail::GET_PRODUCTS_FAILURE, code);
        if (!versions.hasLocalVersion("ProductPriceBreak", code))
            send(Req::GET_PRODUCTS_PRICES_REQUESTED, Res::GET_PRODUCTS_PRICES_RESPONSE,
                 Fail::GET_PRODUCTS_PRICES_FAILURE, code);
        if (!versions.hasLocalVersion("GroupLevelProductLk", code))
            send(Req::GET_GROUP_LEVEL_PRODUCTS_REQUESTED, Res::GET_GROUP_LEVEL_PRODUCTS_RESPONSE,
                 Fail::GET_GROUP_LEVEL_PRODUCTS_FAILURE, code);
    }
}

void StockDownloaderImpl::send(const char* requestType, const char* answerType, const char* failureType,
                               std::optional<std::string> value, bool anyValue) {
    ++pending_;
    // The request is recorded and its listeners are set before the dispatch, so an answer arriving
    // during the dispatch already finds it. The value is copied here because the dispatch below
    // moves it away.
    open_.push_back({answerType, failureType, value, anyValue, properties().userGroupId()});
    listen(answerType);
    listen(failureType);
    dispatch<Req>(requestType, std::move(value));
}

void StockDownloaderImpl::listen(const std::string& type) {
    // Requests for several categories share their event types; a second subscription would deliver
    // one event to onEvent() twice.
    if (listeners_.count(type)) return;
    listeners_.emplace(type, eventDispatcher().subscribe(
                                 type, [this](platform::Event& e) { onEvent(e); }, LISTENER_PRIORITY));
}

// Searches from the oldest request on. With product requests open for B, then A, an answer naming
// A skips index 0 and gives 1, while a failure gives 0.
std::optional<std::size_t> StockDownloaderImpl::findOpen(const platform::Event& event, bool isFailure) const {
    const auto group = properties().userGroupId();
    const auto value = isFailure ? std::nullopt : valueOf(event);
    for (std::size_t i = 0; i < open_.size(); ++i) {
        const auto& r = open_[i];
        if ((isFailure ? r.failureType : r.answerType) != event.type() || r.userGroupId != group) continue;
        // An answer that names no value (a whole-stock change event) is taken
        // as the request's own.
        if (!isFailure && !r.anyValue && r.value && value && *r.value != *value) continue;
        return i;
    }
    return std::nullopt;
}

bool StockDownloaderImpl::takeAnswered(const std::string& failureType) {
    const auto group = properties().userGroupId();
    auto it = std::find_if(answered_.begin(), answered_.end(), [&](const Request& r) {
        return r.failureType == failureType && r.userGroupId == group;
    });
    if (it == answered_.end()) return false;
    // Each counted answer can account for one later failure only.
    answered_.erase(it);
    return true;
}

void StockDownloaderImpl::onEvent(platform::Event& event) {
    const bool isFailure = dynamic_cast<const UpdateServiceFailureEvent*>(&event) != nullptr;
    const auto index = findOpen(event, isFailure);
    if (!index) {
        // Records of a counted answer that could not be stored.
        if (isFailure && takeAnswered(event.type())) {
            if (pending_ > 0) {
                ++errors_;
            } else if (!failureRegistered_ && !stock().isComplete()) {
                failureRegistered_ = true;
                stock().registerLoadFailure();
            }
        }
        return;
    }
    // Copied before the erase, which would invalidate a reference into open_.
    auto request = open_[*index];
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(*index));
    --pending_;
    if (isFailure) {
        ++errors_;
    } else {
        answered_.push_back(request);
        if (event.type() == StockEvent::STOCK_MAINCATS_UPDATED)
            sendPerCategory();
        else if (event.type() == StockEvent::STOCK_LANGUAGES_VERIFIED)
            send(Req::GET_LOCALIZATION_REQUESTED, Res::GET_LOCALIZATION_RESPONSE, Fail::GET_LOCALIZATION_FAILURE,
                 currentLanguage(), true);
    }
    // Tested after the follow-ups were sent, so they keep the round open. If the main categories
    // were the last open request, pending_ drops from 1 to 0, and two categories without local
    // data raise it to 6 again.
    if (pending_ == 0) finish();
}

void StockDownloaderImpl::finish() {
    // Only the failure types of counted answers stay heard, for refused records.
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        // With only a products answer counted, the products failure type stays subscribed and the
        // other listeners go.
        const bool keep = std::any_of(answered_.begin(), answered_.end(),
                                      [&](const Request& r) { return r.failureType == it->first; });
        it = keep ? std::next(it) : listeners_.erase(it);
    }
    // Several errors still give one registration: errors_ at 3 registers a single load failure.
    // The flag then stops onEvent() from registering another for a late storage failure of the
    // same round.
    if (errors_ > 0) {
        failureRegistered_ = true;
        stock().registerLoadFailure();
    }
}

}  // namespace mobile::service::stock::sync
