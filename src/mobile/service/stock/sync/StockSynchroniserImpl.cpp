/*
 * Turns a data-check answer into a queue of entities to fetch again, and runs that queue as one
 * batch over the event bus. Entries are looked up in a table by service name; the latest version
 * is recorded, and out-of-date entities with a request event are queued. A run copies the queue
 * into the awaited list, dispatches one request per entry and counts answers and failures down to
 * zero, then dispatches a single closing event. Arrivals take their entry off the queue, while
 * failures leave it there for a later run. initialise() has to come first, since it fills the
 * table and subscribes.
 */
#include "mobile/service/stock/sync/StockSynchroniserImpl.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::service::stock::sync {

using common::util::logging::Log;
using events::UpdateServiceFailureEvent;
using events::UpdateServiceResponseEvent;
using model::events::StockEvent;
using Req = UpdateServiceRequestEvent;

namespace {
constexpr const char* kStockSynchroniserImplTag = "StockSynchroniserImpl";
constexpr const char* TRANSLATION = "GET_TRANSLATION_MOBILE";
// Has no row in the table: an entry with this name only decides whether the mode settings are out
// of date.
constexpr const char* APP_SETTINGS = "APP_SETTINGS_MOBILE";
constexpr const char* STYLES_DOWNLOAD_COMPLETE = "stylesDownloadComplete";
constexpr const char* STYLES_DOWNLOAD_FAILED = "stylesDownloadFailed";
}  // namespace

StockSynchroniserImpl::StockSynchroniserImpl(platform::Injector& injector) : Actor(injector), injector_(injector) {}

void StockSynchroniserImpl::buildTable() {
    auto& props = *injector_.get<local::ApplicationProperties>();
    // Without a request event an entity has its version recorded but is never queued. The value is
    // a default, used when an update entry brings none of its own.
    auto add = [this](std::string name, std::string entity, std::optional<std::string> request = std::nullopt,
                      std::optional<std::string> value = std::nullopt) {
        demystifyHash_[std::move(name)] = QualifiedEntity{std::move(entity), std::move(request), std::move(value)};
    };
    add("GET_STORE_INFO_MOBILE", "GeneralSettings", Req::GET_GENERAL_SETTINGS_REQUESTED);
    add(TRANSLATION, "Localization", Req::GET_LOCALIZATION_REQUESTED);
    add("GET_LANGUAGES_MOBILE", "Language", Req::GET_LANGUAGES_REQUESTED);
    add("SCREEN_TEMPLATE_ASSETS_MOBILE", "RetailerAsset", Req::GET_ASSETS_REQUESTED);
    // In this mode the table ends after four rows, so entries for the services below are ignored
    // when an answer names them.
    if (props.isBrisolaAir()) return;
    add("GET_MAINCATS_MOBILE", "Maincat");
    // Each code gets its own rows with the code as default value, so versions are recorded per
    // code: a code "X" gives "X_GET_PRODUCTS_MOBILE" for entity "Product" with value "X".
    for (auto code : model::domain::Maincat::SUPPORTED_MAINCATS) {
        add(std::string(code) + "_GET_PRODUCTS_MOBILE", "Product", std::nullopt, std::string(code));
        add(std::string(code) + "_GET_PRODUCT_PRICES_MOBILE", "ProductPriceBreak", std::nullopt, std::string(code));
    }
    add("GET_STATES_MOBILE", "State");
    add("GET_COUNTRIES_MOBILE", "Country");
    if (props.isGenericVersion()) add("GET_SKINS_MOBILE", "SkinVO", Req::GET_SKINS_REQUESTED);
    if (props.isOnline()) add("GET_LOGISTICS_MOBILE", "Logistic");
    add("PROMOTIONS_MOBILE", "Promotion");
    add("GET_PAPERTYPES_MOBILE", "PaperType");
    add("PAGE_LAYOUTS_MOBILE", "PageLayoutGroup");
    add("GROUP_LEVELS_MOBILE", "GroupLevel");
    add("GROUP_LEVEL_PRODUCTS_MOBILE", "GroupLevelProductLk");
}

void StockSynchroniserImpl::listen(const std::string& type, platform::EventDispatcher::Listener listener) {
    listening_.push_back(eventDispatcher().subscribe(type, std::move(listener)));
}

// The guard keeps a second call from subscribing everything again, which would handle each answer
// twice.
void StockSynchroniserImpl::initialise() {
    if (isInitialised_) return;
    entitiesToUpdate_.clear();
    buildTable();
    // These events count as arrivals without a value, so they match entries whose value is empty.
    // Only the texts answer below passes a value on.
    auto ends = [this](const char* entity) { return [this, entity](platform::Event&) { arrived(entity, std::nullopt); }; };
    listen(StockEvent::STOCK_GENERAL_SETTINGS_UPDATED, ends("GeneralSettings"));
    listen(StockEvent::STOCK_LANGUAGES_UPDATED, ends("Language"));
    listen(UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE, [this](platform::Event& e) {
        arrived("Localization", static_cast<UpdateServiceResponseEvent&>(e).value);
    });
    listen(StockEvent::STOCK_ASSETS_UPDATED, ends("RetailerAsset"));
    listen(STYLES_DOWNLOAD_COMPLETE, ends("SkinVO"));
    const std::pair<const char*, const char*> failures[] = {
        {STYLES_DOWNLOAD_FAILED, "SkinVO"},
        {UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE, "GeneralSettings"},
        {UpdateServiceFailureEvent::GET_LANGUAGES_FAILURE, "Language"},
        {UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE, "Localization"},
        {UpdateServiceFailureEvent::GET_ASSETS_FAILURE, "RetailerAsset"}};
    for (const auto& [type, entity] : failures)
        listen(type, [this, entity = std::string(entity)](platform::Event&) { failedAnswer(entity); });
    listen(UpdateServiceResponseEvent::GET_UPDATE_RESPONSE, [this](platform::Event& e) {
        onUpdateResponse(static_cast<UpdateServiceResponseEvent&>(e).loadedData);
    });
    listen(UpdateServiceFailureEvent::GET_UPDATES_FAILURE, [this](platform::Event&) {
        // A held answer from an earlier check is dropped when a newer check fails; the queue
        // itself stays as it is.
        pendingUpdateResponseEvent_.reset();
        dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_CHECK_FAILED);
    });
    isInitialised_ = true;
}

// Works on the text form of the value: quotes and whitespace go wherever they stand, then one pair
// of brackets, and the rest is split at commas. "[ 'a b' ]" becomes the single item "ab"; a
// nullish or empty value gives an empty list.
std::vector<std::string> StockSynchroniserImpl::parseValues(const platform::Value& values) {
    if (values.isNullish()) return {};
    std::string text;
    // std::isspace is undefined for negative values, hence the cast for characters outside ASCII.
    for (char c : values.toString())
        if (c != '"' && c != '\'' && !std::isspace(static_cast<unsigned char>(c))) text += c;
    for (char bracket : {'[', ']'})
        if (auto at = text.find(bracket); at != std::string::npos) text.erase(at, 1);
    if (text.find(',') == std::string::npos) return text.empty() ? std::vector<std::string>{} : std::vector{text};
    std::vector<std::string> list;
    std::size_t from = 0;
    // The last part is pushed before the loop ends, so empty parts are kept: "3,,4" gives three
    // items and "3," gives "3" and an empty one.
    for (auto comma = text.find(','); ; comma = text.find(',', from)) {
        list.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return list;
}

// During a run the answer is only held, a newer one replacing an older, so the queue is not
// rebuilt under the run. Otherwise the queue is built afresh; an answer that is not an array
// leaves it empty and still counts as a completed check.
void StockSynchroniserImpl::onUpdateResponse(const platform::Value& entries) {
    if (isAmidstUpdate_) {
        pendingUpdateResponseEvent_ = entries;
        return;
    }
    pendingUpdateResponseEvent_.reset();
    entitiesToUpdate_.clear();
    if (entries.isArray()) {
        for (const auto& entry : entries.asArray()) {
            const auto name = entry.get("service_name").toString();
            const int version = common::util::types::Lax::toInt(entry.get("version_no"));
            const auto values = parseValues(entry.get("values"));
            if (auto found = demystifyHash_.find(name); found != demystifyHash_.end()) {
                addEntity(name, found->second, version, values);
            } else if (name == APP_SETTINGS) {
                auto helper = injector_.tryGet<local::AppModeSettingsHelper>();
                // Any difference counts, a lower version too. Without a helper the local version
                // is taken as 0, so an entry with version 0 then asks for no update.
                isModeSettingsUpdateRequired_ = version != (helper ? helper->version() : 0);
            }
        }
    }
    // Must follow the rebuilt queue: UpdatesMonitorImpl reads hasEntitiesToUpdate() while handling
    // this event.
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_CHECK_COMPLETE);
}

void StockSynchroniserImpl::addEntity(const std::string& serviceName, const QualifiedEntity& tableEntry, int version,
                                      const std::vector<std::string>& values) {
    // Only the first value of an entry is used: "3" and "4" give "3". An empty list falls back to
    // the table's default.
    std::optional<std::string> value = values.empty() ? tableEntry.value : std::optional(values.front());
    bool forced = false;
    if (serviceName == TRANSLATION) {
        if (!value) {
            Log::w("No language id for translation. Ignoring update.", kStockSynchroniserImplTag);
            return;
        }
        const auto current = std::to_string(injector_.get<local::ApplicationProperties>()->languageId());
        if (*value != current) {
            Log::d("Update language (id=" + *value + ") is not the current language (id=" + current +
                       "). Ignoring update.",
                   kStockSynchroniserImplTag);
            return;
        }
        const auto& texts = injector_.get<model::Stock>()->localization();
        // Texts marked invalid are fetched again even when their version is current.
        forced = texts && texts->getIsInvalid();
    }
    auto& versions = *injector_.get<StockDataVersions>();
    // Recorded before the returns below, so entities without a request event get their latest
    // version as well.
    versions.setLatestVersion(tableEntry.entity, version, value);
    if (!tableEntry.requestEventType) return;
    if (versions.isEntityUpToDate(tableEntry.entity, value) && !forced) return;
    auto queued = tableEntry.copy();
    queued.value = value;
    const bool already = std::any_of(entitiesToUpdate_.begin(), entitiesToUpdate_.end(),
                                     [&](const QualifiedEntity& e) { return e.equals(&tableEntry); });
    if (!already) entitiesToUpdate_.push_back(std::move(queued));
}

// Also runs outside a run, when an entity was fetched for another reason: the entry leaves the
// queue and nothing is counted. In a run with texts asked for "3" and answered for "5", the search
// for "5" finds nothing and the entry for "3" is removed instead.
void StockSynchroniserImpl::arrived(const std::string& entity, const std::optional<std::string>& value) {
    auto queuedAs = [&](const std::optional<std::string>& v) {
        return std::find_if(entitiesToUpdate_.begin(), entitiesToUpdate_.end(),
                            [&](const QualifiedEntity& e) { return e.entity == entity && e.value == v; });
    };
    const auto asked = isAmidstUpdate_ ? takeAwaited(entity, &value) : std::nullopt;
    auto it = queuedAs(value);
    // A texts answer in another language than asked still ends what was asked.
    if (it == entitiesToUpdate_.end() && asked) it = queuedAs(asked->value);
    if (it != entitiesToUpdate_.end()) entitiesToUpdate_.erase(it);
    // An arrival that the run did not ask for must not lower the count, or the run would end
    // early.
    if (!asked) return;
    if (--responsesPending_ == 0) finishRun();
}

// A failure names its entity only, so it ends the oldest awaited request of
// that entity (the texts answer, too, may name another language than asked).
std::optional<QualifiedEntity> StockSynchroniserImpl::takeAwaited(const std::string& entity,
                                                                  const std::optional<std::string>* value) {
    // A null pointer stands for "any value", whereas a pointer to an empty optional matches only
    // entries without a value.
    auto matches = [&](const QualifiedEntity& e) {
        return e.entity == entity && (!value || entity == "Localization" || e.value == *value);
    };
    auto it = std::find_if(awaited_.begin(), awaited_.end(), matches);
    if (it == awaited_.end()) return std::nullopt;
    // Moved out first, because erase() invalidates the iterator.
    QualifiedEntity taken = std::move(*it);
    awaited_.erase(it);
    return taken;
}

// Leaves the entry in the queue, unlike arrived(), so hasEntitiesToUpdate() stays true and another
// run asks for it again. The failure is remembered and the run goes on until the other answers are
// in.
void StockSynchroniserImpl::failedAnswer(const std::string& entity) {
    if (!isAmidstUpdate_ || !takeAwaited(entity, nullptr)) return;
    hasFailures_ = true;
    if (--responsesPending_ == 0) finishRun();
}

void StockSynchroniserImpl::updateEntities() {
    if (isAmidstUpdate_) return;
    isAmidstUpdate_ = true;
    responsesPending_ = 0;
    awaited_.clear();
    hasFailures_ = false;
    requestEntities();
}

// Runs twice in a run that begins with the mode settings: the first pass only asks for those, and
// onModeSettingsAnswer() calls again once the flag is cleared. If that update was already under
// way, the run waits for its answer.
void StockSynchroniserImpl::requestEntities() {
    if (isModeSettingsUpdateRequired_) {
        updateModeSettings();
        return;
    }
    // Answers may come within the dispatch and shrink the queue meanwhile.
    const auto queued = entitiesToUpdate_;
    // The whole count is set before the first dispatch. With three entries answered at once it
    // goes 3, 2, 1, 0; counting up per dispatch would reach zero after the first answer and end
    // the run too soon.
    responsesPending_ += static_cast<int>(queued.size());
    awaited_.insert(awaited_.end(), queued.begin(), queued.end());
    // The request event is set on each queued entry, since addEntity() returns before queuing one
    // without it.
    for (const auto& entry : queued) dispatch<Req>(*entry.requestEventType, entry.value);
    // With nothing to ask for, no answer would ever end the run.
    if (queued.empty()) finishRun();
}

// The run state is reset before the dispatch, so a listener can start the next run from within it.
// If one does, the held answer below is passed to onUpdateResponse() and simply held again.
void StockSynchroniserImpl::finishRun() {
    if (!isAmidstUpdate_) return;
    const bool failed = std::exchange(hasFailures_, false);
    isAmidstUpdate_ = false;
    awaited_.clear();
    dispatch<SynchronisationEvent>(failed ? SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED
                                          : SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    if (pendingUpdateResponseEvent_) {
        // Taken out of the member first, because onUpdateResponse() resets or refills that member.
        auto held = std::move(*pendingUpdateResponseEvent_);
        pendingUpdateResponseEvent_.reset();
        onUpdateResponse(held);
    }
}

// Serves both as the first step of a run and as a call on its own; a call while an update is under
// way does nothing.
void StockSynchroniserImpl::updateModeSettings() {
    if (!isModeSettingsUpdateRequired_) throw std::logic_error("No update available for mode settings");
    if (isUpdatingModeSettings_) return;
    isUpdatingModeSettings_ = true;
    // Subscribed before the request goes out, so an answer given within the dispatch is heard.
    auto& bus = eventDispatcher();
    modeSettingsListening_.push_back(bus.subscribe(AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE,
                                                   [this](platform::Event&) { onModeSettingsAnswer(true); }));
    modeSettingsListening_.push_back(bus.subscribe(AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED,
                                                   [this](platform::Event&) { onModeSettingsAnswer(false); }));
    dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
}

// Outside a run a failure only ends the waiting: the settings stay marked as out of date and can
// be asked for again. Within a run it ends the run before any entity is requested, with the queue
// untouched.
void StockSynchroniserImpl::onModeSettingsAnswer(bool completed) {
    isUpdatingModeSettings_ = false;
    modeSettingsListening_.clear();
    if (completed) {
        isModeSettingsUpdateRequired_ = false;
        if (isAmidstUpdate_) requestEntities();
    } else if (isAmidstUpdate_) {
        hasFailures_ = true;
        finishRun();
    }
}

// Leaves the awaited list and the count alone, so a run under way still ends when its answers
// come. The mode settings flag stays too, so hasEntitiesToUpdate() may remain true.
void StockSynchroniserImpl::clear() {
    if (!isInitialised_) return;
    entitiesToUpdate_.clear();
    pendingUpdateResponseEvent_.reset();
}

}  // namespace mobile::service::stock::sync
