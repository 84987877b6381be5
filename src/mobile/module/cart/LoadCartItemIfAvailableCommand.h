#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/module/cart/ValidateCartItemsCommand.h"
#include "mobile/ui/IDataSource.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "mobile/service/local/LocalPersistence.h"

namespace mobile::module::cart {

class StoredProject;

// One restore at a time per context: a request that arrives while a run is
// under way waits, and every waiting request is served by one more run.
class CartRestoreRuns {
public:
    bool running = false;
    bool waiting = false;
};

// Rebuilds the current customer's stored cart ("localAlbumsRetrieved",
// "loadSavedCartItemsRequest"), one stored item at a time, in the database's
// order, skipping items already in the cart; then "localCartItemsRetrieved".
// - An item whose photos are not all in the database, or whose design
//   cannot be rebuilt, is left out but stays stored (a later restore brings
//   it back once it can be rebuilt).
// - An item whose product, paper type, cover, style or main category is
//   gone comes back disabled (a vanished product as a placeholder named from
//   the stored XML).
// - A photo used by several items is read once and shared; each main
//   category's priced catalogue is loaded once per run.
class LoadCartItemIfAvailableCommand : public ValidateCartItemsCommand {
public:
    void execute() override;

private:
    using Photos = std::vector<model::domain::AlbumImagePtr>;

    // A database answer that reaches the run only while it exists.
    service::local::RecordsHandler whileRunning(std::function<void(service::local::Records)> next);
    void begin();
    void onStoredItems(service::local::Records records);
    void next();
    void onOptionLinks(service::local::Records records);
    void onPhotos(std::vector<int64_t> asked, Photos taken, service::local::Records records);
    void withCatalogue();
    void restorePrint(const StoredProject& project);
    void restoreOther(const StoredProject& project);
    void finishOther(const model::transient::CartItemPtr& item, int32_t optionId);
    void finish();

    std::shared_ptr<CartRestoreRuns> runs_;
    std::vector<std::shared_ptr<model::domain::SavedCartItem>> stored_;
    std::size_t index_ = 0;
    std::shared_ptr<model::domain::SavedCartItem> current_;
    Photos currentPhotos_;
    std::map<int64_t, model::domain::AlbumImagePtr> photosRead_;
    std::set<std::string> maincatsLoaded_;
    ui::LoadCallback onCatalogue_;
    ResolvedLinks links_;
    std::shared_ptr<model::domain::Product> awaited_;
    platform::ScopedConnection populated_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::cart
