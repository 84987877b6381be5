#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/ItemConflictController.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/kiosk/controller/byod/StoreAvailability.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::kiosk {

using common::util::logging::Log;
using controller::navDef::events::BYODDataEvent;
using mobile::ui::dialogues::PromptOption;
using model::dataSources::BYODStoreStockSource;

const mobile::ui::dialogues::PromptOptionPtr& CheckStoreChangeCommand::CHOOSE_DIFFERENT_STORE() {
    static const auto option = PromptOption::make("storeChangeChooseDiff");
    return option;
}

void CheckStoreChangeCommand::execute() {
    store_ = std::dynamic_pointer_cast<model::domain::Store>(eventAs<BYODDataEvent>().store);
    detain();
    auto properties = injector().get<service::local::ApplicationProperties>();
    if (!properties->store()) return complete();
    items_ = injector().get<model::ShoppingCart>()->completedCartItems();
    for (const auto& item : items_) {
        auto code = item ? item->maincatCode() : std::nullopt;
        if (code && std::find(codes_.begin(), codes_.end(), *code) == codes_.end()) codes_.push_back(*code);
    }
    if (codes_.empty()) {
        Log::d("No maincats require validation at new store", TAG);
        return complete();
    }
    injector().get<BYODStoreStockSource>()->assignStore(store_, codes_);
    // The dialogue of the items the store lacks comes in the frame the
    // check ends: its rows' fonts are matched now, while the stock loads.
    if (auto conflicts = injector().tryGet<controller::navDef::ItemConflictController>()) conflicts->prepare();
    load();
}

void CheckStoreChangeCommand::load() {
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->wait("storeChangeLoadingProducts");
    onLoaded_ = mobile::ui::makeLoadCallback(
        [this](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale& error) { loaded(data, error); });
    injector().get<BYODStoreStockSource>()->load(onLoaded_);
}

void CheckStoreChangeCommand::loaded(const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (alerts) alerts->clearWait();
    if (!data) {
        if (!alerts) return cancel();
        alerts->ask("storeChangeProductsError", std::string("storeChangeTitle"),
                    life_.bound([this](const mobile::ui::dialogues::PromptOptionPtr& option) {
                        if (option == PromptOption::RETRY) load();
                        else cancel();
                    }),
                    {PromptOption::CANCEL, PromptOption::RETRY});
        return;
    }
    checkItems();
}

void CheckStoreChangeCommand::checkItems() {
    auto source = injector().get<BYODStoreStockSource>();
    auto lookup = [&source](int32_t id, const std::string& code) { return source->getProductsPriceBreaksLksById(id, code); };
    for (auto i = items_.size(); i-- > 0;)
        if (isAvailableAtStore(*items_[i], items_[i]->maincatCode().value_or(""), lookup))
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    if (items_.empty()) {
        Log::d("All products available at new store", TAG);
        return complete();
    }
    // The cart module's dialogue, a new one for this check.
    conflicts_ = injector().get<controller::navDef::ItemConflictController>();
    conflicts_->init("storeChangeTitle", "storeChangeProductsUnavailable", {PromptOption::CONTINUE, CHOOSE_DIFFERENT_STORE()});
    conflicts_->optionSelected().connect([this](const mobile::ui::dialogues::PromptOptionPtr& option) {
        if (option == PromptOption::CONTINUE) complete();
        else cancel();
    });
    const std::string name = store_ ? store_->business : std::string();
    conflicts_->show(items_, {name, name});
}

void CheckStoreChangeCommand::complete() {
    if (conflicts_) conflicts_->dispose();
    if (!items_.empty()) {
        auto cart = injector().get<model::ShoppingCart>();
        std::vector<std::string> projects;
        for (const auto& item : items_) {
            cart->removeCartItem(item);
            if (item->savedCartItem) projects.push_back(item->savedCartItem->projectId);
        }
        injector().get<service::local::LocalPersistence>()->removeCartItems(projects);
    }
    dispatch<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, store_);
    release();
}

void CheckStoreChangeCommand::cancel() {
    if (conflicts_) conflicts_->dispose();
    injector().get<BYODStoreStockSource>()->clear();
    dispatch<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_CANCELLED, store_);
    release();
}

}  // namespace mobile::module::kiosk
