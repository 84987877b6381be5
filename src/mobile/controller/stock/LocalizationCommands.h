#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/domain/Language.h"
#include "mobile/service/stock/StockDataVersions.h"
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
class LocalPersistence;
}  // namespace mobile::service::local
namespace mobile::util {
class AssetResolver;
}
namespace mobile::controller::localisation {
class LocalizationManager;
}

namespace mobile::controller::stock {

// "getLocalizationResponse": the texts of the language the answer names
// (which may differ from the one asked for). Finds or makes that language's
// `Localization` row, stores it if new and records "Localization_<id>" at
// the answer's version in one transaction; after the commit, whatever its
// outcome, writes the texts (the answer's first element as text, empty when
// absent) as the language's downloaded locale file and announces
// "localLocalizationUpdated" with the record and the texts, so they are
// applied in any case. A failed commit keeps the version held before, so the
// texts are fetched again.
//
// The language id must be a decimal integer, as it names a file: anything
// else is refused with an error line and "getLocalizationFailure", which ends
// whoever waits for the answer.
class LocalizationCreateCommand : public TransactionalCommand {
public:
    static constexpr const char* TAG = "LocalizationCreateCommand";

    explicit LocalizationCreateCommand(platform::Injector& injector);
    void execute() override;

    // The integer an answer's language value denotes, or none.
    static std::optional<int32_t> languageIdOf(const std::optional<std::string>& value);

protected:
    void transactionComplete(bool success) override;

private:
    void store(std::shared_ptr<model::domain::Localization> record);

    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<model::domain::Localization> record_;
    std::optional<std::string> text_;
    int32_t languageId_ = 0;
    int versionNumber_ = 0;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

// "localLocalizationUpdated" and "localLocalizationRequested": applies the
// texts of one language and sets the stock model's localisation to it.
// - The event's record with its texts; a record alone reads its language's
//   downloaded locale file (placing the built-in copy there first when only
//   that exists); no file at all marks the record invalid (fetched again at
//   the next update check) and empties the current dictionary.
// - No record: the first stored `Localization` of the application's language;
//   none stored logs an error and sets an invalid record of that language,
//   leaving the dictionaries as they are.
// The application's language id follows the language applied.
class LocalizationRetrieveCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LocalizationRetrieveCommand";

    explicit LocalizationRetrieveCommand(platform::Injector& injector);
    void execute() override;

private:
    void load(std::shared_ptr<model::domain::Localization> record, std::optional<std::string> text);
    void readFile(std::shared_ptr<model::domain::Localization> record);
    void apply(const std::shared_ptr<model::domain::Localization>& record, const std::optional<std::string>& text);

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<localisation::LocalizationManager> manager_;
    platform::Lifetime life_;  // the read answers only while the command lives
};

// "genericLocalizationUpdated": texts that came without a retailer, for the
// application's language; applied under a new, unstored localisation.
class GenericLocalizationRetrieveCommand : public platform::Command {
public:
    explicit GenericLocalizationRetrieveCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<localisation::LocalizationManager> manager_;
};

// Maps the three localisation commands (persistent).
void mapLocalizationCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
