/*
 * Carries out a language change, from the request event to the written language id and the event
 * that brings the new texts. A build that needs a retailer goes through the generic cache or
 * service, and a service answer returns in a second command. Other builds read the local database
 * or hand over to the stock download. The commands share no members: the generic cache carries the
 * last language asked for from the request to its answer. Failures found here end as the same
 * failure event.
 */
#include "mobile/module/language/LanguageCommands.h"

#include <filesystem>

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/controller/stock/LocalizationCommands.h"
#include "mobile/model/domain/Language.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/GenericLocalizationCache.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::language {

using common::util::logging::Log;
using service::events::GenericServiceEvent;
using service::events::UpdateServiceFailureEvent;
using service::local::LocalPersistenceEvent;
using service::stock::UpdateServiceRequestEvent;

namespace {
constexpr const char* LOCALIZATION_ENTITY = "Localization";

// Makes a fault for failures where no service supplied one, so the failure events dispatched here
// carry a fault in every case.
service::remote::ResponseFaultPtr unknownFault(const std::string& why) {
    return std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(), why);
}

// The language id of an event's value; a text that is no decimal integer
// never names a file, an entity or a property.
std::optional<int32_t> languageIdOf(const std::optional<std::string>& value) {
    // The parsing is shared with LocalizationCreateCommand, so both accept the same ids.
    return controller::stock::LocalizationCreateCommand::languageIdOf(value);
}
}  // namespace

// The event class in each mapping is the one the command reads back through eventAs, so the two
// must change together.
void DoLanguageMappingCommand::execute() {
    commandMap().mapEvent<ChangeLocalizationCommand, UpdateServiceRequestEvent>(
        UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED);
    commandMap().mapEvent<SetGenericLocalizationCommand, GenericServiceEvent>(GenericServiceEvent::GET_LOCALIZATION_RESPONSE);
    commandMap().mapEvent<SetGenericLocalizationErrorCommand, GenericServiceEvent>(
        GenericServiceEvent::GET_LOCALIZATION_FAILURE);
}

// The properties are used without a test. The other collaborators come through tryGet and may be
// null, so each is tested before use, and a missing one counts as not cached, not current or not
// on disk.
ChangeLocalizationCommand::ChangeLocalizationCommand(platform::Injector& injector)
    : properties_(injector.get<service::local::ApplicationProperties>()),
      cache_(injector.tryGet<service::remote::GenericLocalizationCache>()),
      generic_(injector.tryGet<service::remote::GenericService>()),
      versions_(injector.tryGet<service::stock::StockDataVersions>()),
      resolver_(injector.tryGet<util::AssetResolver>()),
      persistence_(injector.tryGet<service::local::LocalPersistence>()) {}

void ChangeLocalizationCommand::execute() {
    Log::v("execute", TAG);
    const auto languageId = languageIdOf(eventAs<UpdateServiceRequestEvent>().value);
    // The language list listens for this failure, so a refused id is reported to it instead of
    // ending silently.
    if (!languageId) {
        Log::e("Refusing a language change to an id that is not an integer", TAG);
        dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
                                            unknownFault("The language id is not an integer"));
        return;
    }
    // Only the generic path uses the cache and the generic service; the retailer's path depends on
    // data versions, the locale file and the database.
    if (properties_->doesAppNeedRetailer()) changeGeneric(*languageId);
    else changeRetailers(*languageId);
}

void ChangeLocalizationCommand::changeGeneric(int32_t languageId) {
    // Recorded before either path, so that a late answer to an earlier request can be recognised.
    // If 3 is asked for and then 5, the answer for 3 finds 5 recorded and is not applied, even
    // when 5 came straight from the cache.
    if (cache_) cache_->setAskedLanguage(languageId);
    if (auto cached = cache_ ? cache_->getTranslation(languageId) : std::nullopt) {
        properties_->changeLanguage(languageId);
        // The same event in the same form as SetGenericLocalizationCommand sends, so listeners
        // need not know whether the text was cached or fetched.
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED, std::nullopt, *cached);
        return;
    }
    if (generic_) generic_->getTranslations(languageId);
}

void ChangeLocalizationCommand::changeRetailers(int32_t languageId) {
    // The version lookup takes the id as decimal text: language 7 is looked up as "7".
    const std::string key = std::to_string(languageId);
    const bool current = versions_ && versions_->isEntityUpToDate(LOCALIZATION_ENTITY, key);
    if (current) Log::d("Entity for Localization was already up-to-date", TAG);
    std::error_code error;
    // With an error code given, a missing or unreadable path counts as no file instead of
    // throwing.
    const bool hasFile = resolver_ && std::filesystem::is_regular_file(resolver_->getLocaleFile(languageId, false), error);
    // A current version alone is not enough. If language 7 is up to date but its locale file has
    // been removed, hasFile is false and the language is downloaded again. Without a database to
    // read from, the download is the only way left.
    if (!current || !hasFile || !persistence_) {
        download(languageId);
        return;
    }
    // The read answers through a callback, which may come after execute() has returned, so the
    // command is detained until then. The callback is bound to life_ and does not run on a command
    // that has gone.
    detain();
    persistence_->retrieveLocalizationForLanguage(languageId, life_.bound([this, languageId](service::local::Records rows) {
        // No rows, or a first row of another type, both give a null record and lead to the
        // download.
        auto record = rows.empty() ? nullptr : std::dynamic_pointer_cast<model::domain::Localization>(rows.front());
        // Released before the outcome is decided, so that the download and the success path both
        // end the detention.
        release();
        if (!record) {
            Log::w("There should be a Localization in the DB. Trying to download", TAG);
            download(languageId);
            return;
        }
        properties_->changeLanguage(languageId);
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED, service::local::Records{record});
    }));
}

// Hands the change over to the command mapped to this request. The language id is not written
// here, so the old language stays in force for now.
void ChangeLocalizationCommand::download(int32_t languageId) {
    dispatch<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_LOCALIZATION_REQUESTED, std::to_string(languageId));
}

SetGenericLocalizationCommand::SetGenericLocalizationCommand(platform::Injector& injector)
    : properties_(injector.get<service::local::ApplicationProperties>()),
      cache_(injector.tryGet<service::remote::GenericLocalizationCache>()) {}

// Handles the service's answer to changeGeneric. The id comes from the event, not from the last
// request, because several requests may be under way at once.
void SetGenericLocalizationCommand::execute() {
    const auto& answer = eventAs<GenericServiceEvent>();
    const auto languageId = languageIdOf(answer.value);
    if (!languageId) {
        Log::e("Refusing a generic translation for a language id that is not an integer", TAG);
        dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
                                            unknownFault("The language id is not an integer"));
        return;
    }
    std::string text = answer.response ? common::util::types::Lax::toString(answer.response->result()) : std::string();
    // Cached before the check below, so that a late text is not lost: choosing that language again
    // finds it in the cache and needs no fetch.
    if (cache_) cache_->cacheTranslation(text, *languageId);
    // An answer that comes after the customer chose another language leaves
    // the later choice in force.
    if (const auto asked = cache_ ? cache_->askedLanguage() : std::nullopt; asked && *asked != *languageId) {
        Log::i("The texts of a language asked for before another arrived; kept, not applied", TAG);
        return;
    }
    // The id is written before the event goes out, so that listeners already find the new language
    // in the properties.
    properties_->changeLanguage(*languageId);
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED, std::nullopt, std::move(text));
}

void SetGenericLocalizationErrorCommand::execute() {
    const auto& answer = eventAs<GenericServiceEvent>();
    // An answer without a response, or a response without a fault, gets the substitute fault
    // below.
    auto fault = answer.response ? answer.response->fault() : nullptr;
    dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
                                        fault ? fault : unknownFault("The translation could not be fetched"));
}

}  // namespace mobile::module::language
