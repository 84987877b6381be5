#pragma once

#include <memory>

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::stock {
class StockDataVersions;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::controller::stock {

// "stylesDownloadComplete": keeps the downloaded style's "Retailer" block as
// the retailer style file (read by the next style load) and, once the build
// has its retailer, records the skins' data version at once (no rows go
// with it). Announces nothing.
class SkinsCreateCommand : public platform::Command {
public:
    explicit SkinsCreateCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::shared_ptr<util::AssetResolver> resolver_;
};

// Maps the command on every "stylesDownloadComplete".
void mapSkinsCommand(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
