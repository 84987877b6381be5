/*
 * Carries the texts of one language from a server answer into the database, the locale file and
 * the running application. The create command stores record and version number in one transaction,
 * writes the file and then dispatches an update event with record and texts. That event starts the
 * retrieve command, which applies what it carries; on a bare request it looks up the record of the
 * current language and reads the file instead. A third command applies texts from an event without
 * database or file. In the commands that apply texts, the manager is updated before the Stock
 * model gets its record.
 */
#include "mobile/controller/stock/LocalizationCommands.h"

#include <charconv>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/controller/localisation/LocalizationManager.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using common::util::io::FileUtil;
using common::util::logging::Log;
using model::domain::Localization;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;

namespace {

// The answer's first data element as text ("" when there is none).
std::string firstElementText(const platform::Value& data) {
    // A value that is no array is converted whole; of an array such as ["a", "b"] only "a" is
    // used.
    if (!data.isArray()) return common::util::types::Lax::toString(data);
    const auto& elements = data.asArray();
    return elements.empty() ? std::string() : common::util::types::Lax::toString(elements.front());
}

}  // namespace

LocalizationCreateCommand::LocalizationCreateCommand(platform::Injector& injector)
    : TransactionalCommand(injector),
      persistence_(injector.get<service::local::LocalPersistence>()),
      versions_(injector.get<service::stock::StockDataVersions>()),
      resolver_(injector.get<util::AssetResolver>()) {}

// Accepts a plain decimal number and nothing around it: "12" gives 12 and "-3" gives -3, while
// "12a" stops before the end, " 12" does not start with a digit and "99999999999" exceeds 32 bits,
// so all three give none.
std::optional<int32_t> LocalizationCreateCommand::languageIdOf(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    int32_t id = 0;
    const char* end = value->data() + value->size();
    auto [stop, error] = std::from_chars(value->data(), end, id);
    if (error != std::errc() || stop != end) return std::nullopt;
    return id;
}

void LocalizationCreateCommand::execute() {
    Log::d("execute()", TAG);
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    const auto id = languageIdOf(response.value);
    if (!id) {
        // The id names the locale file; a text that is no number never reaches a path.
        Log::e("Refusing localization of a language id that is not an integer", TAG);
        // Sent before detain(), so this way out has nothing to release.
        dispatch<UpdateServiceFailureEvent>(
            UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
            std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(),
                                                             "The language id is not an integer"));
        return;
    }
    // Kept in members because store() and transactionComplete() run from later callbacks and read
    // them there.
    languageId_ = *id;
    versionNumber_ = response.versionNumber;
    text_ = firstElementText(response.loadedData);
    detain();
    persistence_->retrieveLocalizationForLanguage(languageId_, whileHere([this](Records rows) {
        auto found = rows.empty() ? nullptr : std::dynamic_pointer_cast<Localization>(rows.front());
        // Without a usable row a new record is made for the language; store() sees that it was
        // never persisted and creates it.
        store(found ? found : std::make_shared<Localization>(languageId_));
    }));
}

void LocalizationCreateCommand::store(std::shared_ptr<Localization> record) {
    record_ = std::move(record);
    const std::string value = std::to_string(languageId_);
    // Record and version number are written in the same transaction, so that the database does not
    // keep a version whose record is missing.
    callWrappedInTransaction([this, value] {
        // A record already in the database is not written again; for it only the version number
        // changes.
        if (!record_->hasBeenPersisted()) persistence_->createRecord(record_);
        // Must be taken before the new number is set, or restore() would bring back the new one.
        // If 7 was stored and 9 arrives, a failed transaction goes back to 7.
        snapshot_ = versions_->snapshot("Localization", value);
        versions_->setVersionNumber("Localization", versionNumber_, value);
    });
}

// Runs on after a failure too: the file is written and the event dispatched either way, and only
// the version number is put back.
void LocalizationCreateCommand::transactionComplete(bool success) {
    if (!success) {
        Log::e("The local database could not store the localization of language " + std::to_string(languageId_) +
                   "; its texts are applied but fetched again",
               TAG);
        versions_->restore(snapshot_);
    }
    // Written before the event goes out, so a listener can already read the file. A failed write
    // is only logged, as the event carries the texts itself.
    if (!FileUtil::writeUTFBytes(resolver_->getLocaleFile(languageId_, false), text_))
        Log::e("Could not write the locale file of language " + std::to_string(languageId_), TAG);
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED, Records{record_}, text_);
}

LocalizationRetrieveCommand::LocalizationRetrieveCommand(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      persistence_(injector.get<service::local::LocalPersistence>()),
      resolver_(injector.get<util::AssetResolver>()),
      manager_(injector.get<localisation::LocalizationManager>()) {}

// Takes the record from the event if its first element is a Localization; with no data, an empty
// list or another class it falls through to the database. Each way ends in one release(), in
// apply() or in the branch for a missing row.
void LocalizationRetrieveCommand::execute() {
    const auto& event = eventAs<LocalPersistenceEvent>();
    detain();
    if (event.data && !event.data->empty()) {
        if (auto record = std::dynamic_pointer_cast<Localization>(event.data->front())) {
            load(std::move(record), event.dataString);
            return;
        }
    }
    const int32_t languageId = properties_->languageId();
    persistence_->retrieveLocalizationForLanguage(languageId, life_.bound([this, languageId](Records rows) {
        auto found = rows.empty() ? nullptr : std::dynamic_pointer_cast<Localization>(rows.front());
        if (found) {
            // No texts came with this record, so load() goes to the locale file.
            load(std::move(found), std::nullopt);
            return;
        }
        Log::e("Something went wrong ...localizations empty applicationProperties.languageId=" +
                   std::to_string(languageId),
               TAG);
        // With no row the model still gets a record, marked invalid, so the request is answered.
        // The manager is not touched here and keeps its texts.
        auto invalid = std::make_shared<Localization>(languageId);
        invalid->invalidate();
        stock_->setLocalization(std::move(invalid));
        release();
    }));
}

// An empty string counts as text and is applied; only none leads to the file.
void LocalizationRetrieveCommand::load(std::shared_ptr<Localization> record, std::optional<std::string> text) {
    if (text) {
        apply(record, text);
        return;
    }
    readFile(std::move(record));
}

void LocalizationRetrieveCommand::readFile(std::shared_ptr<Localization> record) {
    const auto downloaded = resolver_->getLocaleFile(record->languageRemoteId, false);
    const auto bundled = resolver_->getLocaleFile(record->languageRemoteId, true);
    // The built-in file is copied only where no downloaded one exists, so it never overwrites
    // downloaded texts.
    if (!FileUtil::fileAtNativePathExists(downloaded) && FileUtil::fileAtNativePathExists(bundled)) {
        const auto bytes = FileUtil::readBytes(bundled);
        if (!bytes || !FileUtil::writeBytes(downloaded, *bytes))
            Log::e("Could not copy the built-in locale file of language " +
                       std::to_string(record->languageRemoteId),
                   TAG);
    }
    // Looked up again, since there may have been no built-in file or the copy may have failed. The
    // record is then invalidated and applied without texts.
    if (!FileUtil::fileAtNativePathExists(downloaded)) {
        record->invalidate();
        apply(record, std::nullopt);
        return;
    }
    // If the reading yields nothing, apply() gets none as well, but the record is not invalidated.
    FileUtil::readUTFBytes(downloaded, std::nullopt,
                           life_.bound([this, record](std::optional<std::string> content) { apply(record, content); }));
}

// The language is switched first, then the texts, then the model, so that those who react to the
// model find both in place. release() stays last because the command may not outlive it.
void LocalizationRetrieveCommand::apply(const std::shared_ptr<Localization>& record,
                                        const std::optional<std::string>& text) {
    if (record->languageRemoteId != properties_->languageId()) properties_->changeLanguage(record->languageRemoteId);
    // The view looks into `text`, which is only certain to exist during this call.
    manager_->update(text ? std::optional<std::string_view>(*text) : std::nullopt);
    stock_->setLocalization(record);
    release();
}

GenericLocalizationRetrieveCommand::GenericLocalizationRetrieveCommand(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      manager_(injector.get<localisation::LocalizationManager>()) {}

// Needs no detain(), as it waits for no answer. The record is made anew for the current language
// and is not looked up in the database.
void GenericLocalizationRetrieveCommand::execute() {
    const auto& event = eventAs<LocalPersistenceEvent>();
    auto record = std::make_shared<Localization>(properties_->languageId());
    manager_->update(event.dataString ? std::optional<std::string_view>(*event.dataString) : std::nullopt);
    stock_->setLocalization(std::move(record));
}

void mapLocalizationCommands(platform::CommandMap& commands) {
    commands.mapEvent<LocalizationCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE);
    // Both events lead to the same command, which tells them apart by the data they carry and not
    // by their type.
    commands.mapEvent<LocalizationRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED);
    commands.mapEvent<LocalizationRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_LOCALIZATION_REQUESTED);
    commands.mapEvent<GenericLocalizationRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED);
}

}  // namespace mobile::controller::stock
