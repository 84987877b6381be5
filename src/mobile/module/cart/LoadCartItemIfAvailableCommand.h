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
    // The stored items found unreadable (logged once each).
    std::set<std::string> unreadable;
};

// Rebuilds the current customer's stored cart ("localAlbumsRetrieved",
// "loadSavedCartItemsRequest") in the database's order, skipping items
// already in the cart; then "localCartItemsRetrieved".
// - An item whose photos are not all in the database, or whose design
//   cannot be rebuilt, is left out but stays stored (a later restore brings
//   it back once it can be rebuilt). So is one whose project XML does not
//   parse or has another root than `project`, logged once naming the item.
// - An item whose product, paper type, cover, style or main category is
//   gone comes back disabled (a vanished product as a placeholder named from
//   the stored XML).
// - Items are read in batches: one query for a batch's option links and one
//   for the photos it uses that no earlier item read; each project XML is
//   parsed once. A photo used by several items is read once and shared; each
//   main category's priced catalogue is loaded once per run. The cart's
//   tiered totals are brought up to date once per stretch of items restored
//   without waiting.
class LoadCartItemIfAvailableCommand : public ValidateCartItemsCommand {
public:
    static constexpr std::size_t BATCH = 50;

    void execute() override;

private:
    using Photos = std::vector<model::domain::AlbumImagePtr>;
    struct Stored {
        std::shared_ptr<model::domain::SavedCartItem> saved;
        std::shared_ptr<StoredProject> project;  // parsed once, dropped once restored
    };

    // A database answer that reaches the run only while it exists.
    service::local::RecordsHandler whileRunning(std::function<void(service::local::Records)> next);
    void begin();
    void onStoredItems(service::local::Records records);
    void nextBatch();
    void onOptionLinks(service::local::Records records);
    void onPhotos(service::local::Records records);
    // Restores the batch's items until one has to wait (its catalogue, its
    // product's details); the wait's end comes back here.
    void restoreBatch();
    void restoreCurrent();
    void rebuild();
    void restorePrint();
    void restoreOther();
    void finishOther(const model::transient::CartItemPtr& item, int32_t optionId);
    void itemDone();
    // The end of a wait: the current item goes on (inside the call when the
    // wait ended at once), then the batch.
    void waitEnded(const std::function<void()>& goOn);
    void finish();

    std::shared_ptr<CartRestoreRuns> runs_;
    std::vector<std::shared_ptr<model::domain::SavedCartItem>> stored_;
    std::size_t index_ = 0;
    std::vector<Stored> batch_;
    std::size_t batchPos_ = 0;
    bool inBatch_ = false;
    bool waiting_ = false;
    std::shared_ptr<model::domain::SavedCartItem> current_;
    const StoredProject* project_ = nullptr;
    Photos currentPhotos_;
    std::map<int64_t, model::domain::AlbumImagePtr> photosRead_;
    std::set<std::string> maincatsLoaded_;
    mobile::ui::LoadCallback onCatalogue_;
    ResolvedLinks links_;
    std::shared_ptr<model::domain::Product> awaited_;
    platform::ScopedConnection populated_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::cart
