#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/IStoreStock.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "platform/core/EventDispatcher.h"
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
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}
namespace mobile::ui {
class FileDownloadNotifier;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::controller::stock {



// The key that tells two assets apart: name, "-", language id, "-", address.
std::string assetKey(const model::domain::RetailerAsset& asset);

// "getAssetsResponse": compares the received list with the stock model's.
// A received asset whose key is known keeps the stored row (and its id); a
// new one is inserted and its local file deleted, so its picture is fetched
// afresh; a known asset no longer listed loses its file and its row. One
// transaction stores the changes and the list's data version; then
// "localAssetsUpdated" carries every received asset in answer order. A
// failed commit keeps the version held before and ends with
// "getAssetsFailure" instead, so the stock model keeps the list the database
// still holds. A data-build run in BYOD mode stores nothing and announces
// the list at once.
class AssetsCreateCommand : public TransactionalCommand {
public:
    explicit AssetsCreateCommand(platform::Injector& injector);
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void deleteLocalFile(const model::domain::RetailerAsset& asset) const;
    void announce();

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::shared_ptr<util::AssetResolver> resolver_;
    service::local::Records outgoing_;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

// "localAssetsUpdated" (the records in the event) and "localAssetsRequested"
// (the stored rows, only when the list has a local version): hands the list
// to the stock model. Logos whose file is missing ("LOGO_SPLASH"; in a
// data-build run also "LOGO_HEADER" and "BRISOLAAIR_TRANSFER_ICON") are
// looked at first: a missing splash logo is forgotten by the splash screen,
// and a data-build run downloads them (a download shared by two assets
// counted once) and, when any failed, ends the build with "Failed to
// download: <address>" lines instead of setting the list. Completes once.
class AssetsRetrieveCommand : public platform::Command {
public:
    explicit AssetsRetrieveCommand(platform::Injector& injector);
    void execute() override;

private:
    struct Pending {
        std::shared_ptr<ui::FileDownloadNotifier> notifier;
        std::string address;
        std::vector<platform::Subscription> subscriptions;
    };
    void start(model::RecordList<model::domain::RetailerAsset> assets);
    void download(const model::domain::RetailerAsset& asset);
    void ended(const ui::FileDownloadNotifier* notifier, bool failed);
    void complete();

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::shared_ptr<util::AssetResolver> resolver_;
    model::RecordList<model::domain::RetailerAsset> assets_;
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
    bool completed_ = false;
    platform::Lifetime life_;  // the stored list's read answers only while the command lives
};

// Maps the asset commands: both persistent but "localAssetsRequested", which
// runs once per context.
void mapAssetCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
