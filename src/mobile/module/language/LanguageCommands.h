#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::service::local {
class ApplicationProperties;
class LocalPersistence;
}
namespace mobile::service::remote {
class GenericLocalizationCache;
class GenericService;
}
namespace mobile::service::stock {
class StockDataVersions;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::language {

// A core module: maps, all persistent, "changeLocalizationRequested"
// (UpdateServiceRequestEvent) to ChangeLocalizationCommand, and
// "genericGetLocalizationResponse" and "genericGetLocalizationFailure"
// (GenericServiceEvent) to SetGenericLocalizationCommand and
// SetGenericLocalizationErrorCommand.
class DoLanguageMappingCommand : public platform::Command {
public:
    void execute() override;
};

// Changes the application's language to the one whose remote id the event's
// value gives (decimal text; anything else ends as "getLocalizationFailure"
// before it names a file, an entity or a property).
// - A generic build that still needs a retailer uses the backend's generic
//   translation: the cached one at once ("language_id" written, then
//   "genericLocalizationUpdated" with it), else it asks the generic service,
//   whose answer comes back as a GenericServiceEvent.
// - Any other build: a localisation whose data version is current and whose
//   locale file exists is read from the local database ("language_id"
//   written, then "localLocalizationUpdated" with the record; without a
//   record it is downloaded after all, with a warning); otherwise
//   "getLocalizationRequested" has the stock pipeline download, store and
//   apply it.
class ChangeLocalizationCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ChangeLocalizationCommand";
    explicit ChangeLocalizationCommand(platform::Injector& injector);
    void execute() override;

private:
    void changeGeneric(int32_t languageId);
    void changeRetailers(int32_t languageId);
    void download(int32_t languageId);

    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::remote::GenericLocalizationCache> cache_;
    std::shared_ptr<service::remote::GenericService> generic_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    platform::Lifetime life_;  // the read answers only while the command lives
};

// The generic translation arrived: the text is cached under the language
// (replacing an older one); unless another language was asked for since,
// "language_id" is written and the text applied through
// "genericLocalizationUpdated".
class SetGenericLocalizationCommand : public platform::Command {
public:
    static constexpr const char* TAG = "SetGenericLocalizationCommand";
    explicit SetGenericLocalizationCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::remote::GenericLocalizationCache> cache_;
};

// Fetching the generic translation failed: "getLocalizationFailure" with the
// answer's fault.
class SetGenericLocalizationErrorCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::language
