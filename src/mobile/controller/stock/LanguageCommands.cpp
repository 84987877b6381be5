/*
 * Stores the downloaded languages and settles which one the application uses. The two commands
 * form a chain: a successful store dispatches the update event that starts
 * LanguagesRetrieveCommand, while the start-up request starts the same command without records and
 * makes it read them. Both ways meet in apply(), which fills the stock model, saves the chosen id,
 * announces the languages as verified and last deals with the localisation, in that order.
 */
#include "mobile/controller/stock/LanguageCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/RecordListOf.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using common::util::logging::Log;
using model::domain::Language;
using model::events::StockEvent;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;

const DirectStoreEntity LanguagesCreateCommand::ENTITY{"Language", UpdateServiceFailureEvent::GET_LANGUAGES_FAILURE,
                                                       LocalPersistenceEvent::LOCAL_LANGUAGES_UPDATED};

LanguagesRetrieveCommand::LanguagesRetrieveCommand(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      settings_(injector.get<service::local::AppSettings>()),
      persistence_(injector.get<service::local::LocalPersistence>()) {}

void LanguagesRetrieveCommand::execute() {
    const auto& event = eventAs<LocalPersistenceEvent>();
    // Decided by the event's type, not by the missing records: an update event without records
    // also reads the database but does not count as the start-up load.
    const bool startupLoad = event.type() == LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED;
    // A list that is present but empty is used as it is and causes no read.
    if (event.data) {
        apply(recordListOf<Language>(*event.data), startupLoad);
        return;
    }
    detain();
    persistence_->retrieveRecords(Language::table(), life_.bound([this, startupLoad](Records rows) {
        apply(recordListOf<Language>(rows), startupLoad);
        // Only after apply(), which still uses the command's members and dispatches from it.
        release();
    }));
}

// With ids 3 (default), 5 and 7 in the list, application id 5 gives 5, id -1 gives 3, and id 9
// gives 3 with a warning. Following the retailer's default gives 3 whatever the id.
std::shared_ptr<Language> LanguagesRetrieveCommand::choose(const model::RecordList<Language>& languages,
                                                          bool followRetailerDefault, int32_t applicationLanguageId) {
    if (!languages) return nullptr;
    std::shared_ptr<Language> fallback;
    for (const auto& language : *languages)
        if (language->isDefault) {
            fallback = language;
            break;
        }
    // The fallback may be null here. When no language is flagged as default, this returns null
    // even if the list holds the application's language.
    if (followRetailerDefault || applicationLanguageId == -1) return fallback;
    for (const auto& language : *languages)
        if (language->getRemoteId() == applicationLanguageId) return language;
    Log::w("Selected language does not exist, changing language to the default user group language", TAG);
    return fallback;
}

void LanguagesRetrieveCommand::apply(model::RecordList<Language> languages, bool startupLoad) {
    stock_->setLanguages(languages);
    const bool followDefault = settings_->getSetting(service::local::AppSettings::USE_DEFAULT_LANGUAGE) == "true";
    const auto chosen = choose(languages, followDefault, properties_->languageId());
    // The id is written only when it changes. A null choice skips both this and the localisation
    // check below.
    if (chosen && chosen->getRemoteId() != properties_->languageId()) {
        Log::d("Saving new language to the application properties ", TAG);
        properties_->changeLanguage(chosen->getRemoteId());
    }
    // The first stock download waits for this and then asks for the texts of
    // the application's language id, so the id must be settled before.
    dispatch<StockEvent>(StockEvent::STOCK_LANGUAGES_VERIFIED);
    const auto& loaded = stock_->localization();
    // At most one of the two events goes out. With localisation 5 loaded and language 3 chosen,
    // the reload is sent even at start-up; with 3 loaded, only a start-up load asks for it, and an
    // update sends nothing.
    if (chosen && loaded && loaded->languageRemoteId != chosen->getRemoteId()) {
        Log::w("Reload localization data. Current language no longer supported.", TAG);
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED);
    } else if (startupLoad) {
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_REQUESTED);
    }
}

void mapLanguageCommands(platform::CommandMap& commands) {
    commands.mapEvent<LanguagesCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_LANGUAGES_RESPONSE);
    commands.mapEvent<LanguagesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LANGUAGES_UPDATED);
    commands.mapEvent<LanguagesRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED);
}

}  // namespace mobile::controller::stock
