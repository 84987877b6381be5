#pragma once

#include <memory>
#include <string>

#include "mobile/controller/stock/DirectStoreCommands.h"
#include "mobile/model/IStoreStock.h"
#include "mobile/model/domain/Language.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::model {
class Stock;
}
namespace mobile::service::local {
class ApplicationProperties;
class AppSettings;
}

namespace mobile::controller::stock {

// "getLanguagesResponse": replaces every stored language and records the
// list's data version in one transaction, then "localLanguagesUpdated" with
// the records (a failed commit: the held version is put back and
// "getLanguagesFailure" ends whoever waits).
class LanguagesCreateCommand : public DirectStoreCommand {
public:
    static const DirectStoreEntity ENTITY;
    explicit LanguagesCreateCommand(platform::Injector& in) : DirectStoreCommand(in, ENTITY) {}
};

// "localLanguagesUpdated" (the records in the event) and
// "localLanguagesRequested" (read from the database): hands the languages to
// the stock model, chooses the application language and keeps the
// application's language id on it, then announces "stockLanguagesVerified".
//
// The choice: with "LanguageCustomerSelect" exactly "true" the retailer's
// default language (the first flagged default, in list order); otherwise the
// language of the application's id (-1 names the default one), falling back
// to the default with a warning when the list no longer holds it. No
// language at all leaves the id as it is.
//
// Afterwards a loaded localisation of another language is reloaded
// ("localLocalizationUpdated" without a record); else the start-up load goes
// on with "localLocalizationRequested".
class LanguagesRetrieveCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LanguagesRetrieveCommand";

    explicit LanguagesRetrieveCommand(platform::Injector& injector);
    void execute() override;

    // The language to use out of the list, or null when none can be chosen.
    static std::shared_ptr<model::domain::Language> choose(const model::RecordList<model::domain::Language>& languages,
                                                           bool followRetailerDefault, int32_t applicationLanguageId);

private:
    void apply(model::RecordList<model::domain::Language> languages, bool startupLoad);

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::AppSettings> settings_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    platform::Lifetime life_;  // the read answers only while the command lives
};

// Maps the two language commands (persistent).
void mapLanguageCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
