/*
 * Builds the logistic options for the cart from the stock's rows and holds the customer's current
 * option, delivery address and store. The options are cached, so a change of cart or stock shows
 * only after clearChoices(), which drops the selection, address and store as well.
 * restoreFromPreferences() clears first, matches the remembered method id against the fresh
 * options, and lets populateDelivery() refill address and store for the option it selected.
 * isStoreRequired() and isAddressRequired() tell what the selection still lacks, and a full
 * restore gives the selection up if either holds.
 */
#include "mobile/module/checkout/OnlineLogisticChoices.h"

#include <charconv>
#include <map>

#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/Address.h"
#include "platform/framework/Injector.h"

namespace mobile::module::checkout {

using model::domain::CustomerPreference;

std::optional<int32_t> rememberedId(model::Account& account, const char* name) {
    const auto preference = account.getCustomerPreference(name);
    if (!preference) return std::nullopt;
    const auto& text = preference->preferenceValue;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end check
    // rejects "12a"; the error check rejects empty text and values beyond int32_t, and the last
    // test rejects "0" and "-5".
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

OnlineLogisticChoices::OnlineLogisticChoices(platform::Injector& injector)
    : injector_(injector),
      account_(injector.get<model::Account>()),
      stock_(injector.get<model::Stock>()),
      cart_(injector.get<model::ShoppingCart>()) {}

void OnlineLogisticChoices::setSelected(LogisticMethodPtr method) {
    // The cast gives null for a null method as well as for one of another type, so both clear the
    // selection. Address and store stay as they were.
    selected_ = std::dynamic_pointer_cast<LogisticGroup>(method) ? std::move(method) : nullptr;
    restored_ = false;
}

std::vector<OnlineLogisticChoices::LogisticMethodPtr> OnlineLogisticChoices::choices() const {
    if (!choices_) choices_ = build();
    return *choices_;
}

std::vector<OnlineLogisticChoices::LogisticMethodPtr> OnlineLogisticChoices::build() const {
    ++builds_;
    const auto items = cart_->validCartItems();
    std::vector<std::shared_ptr<model::domain::Maincat>> maincats;
    for (const auto& item : items) {
        const auto code = item->maincatCode().value_or("");
        // One entry per main category is enough, however many items of it the cart holds.
        const bool known = std::any_of(maincats.begin(), maincats.end(), [&](const auto& m) { return m->code == code; });
        // An item of a main category the stock lacks has no rows to price it.
        if (const auto maincat = known ? nullptr : stock_->getMaincatByCode(code)) maincats.push_back(maincat);
    }
    std::vector<std::shared_ptr<LogisticGroup>> groups;
    // groups keeps the order of first appearance, which the map, sorted by id, would lose; both
    // point to the same objects. Rows with ids 7, 3, 7 give the groups 7 and 3 in that order.
    std::map<int32_t, std::shared_ptr<LogisticGroup>> byId;
    if (const auto& rows = stock_->logistics())
        for (const auto& row : *rows) {
            if (!row) continue;
            // For a new id operator[] puts in a null pointer, which the next test takes as the
            // sign to create the group.
            auto& group = byId[row->logisticMethodRemoteId];
            if (!group) {
                group = std::make_shared<LogisticGroup>(row->logisticMethodRemoteId, maincats);
                groups.push_back(group);
            }
            group->addLogistic(row);
        }
    std::vector<LogisticMethodPtr> offered;
    for (const auto& group : groups) {
        // Judged only once all rows are in, since a later row may bring the category that a group
        // still lacks.
        if (!group->isValid()) continue;
        for (const auto& item : items) group->addItem(item);
        offered.push_back(group);
    }
    return offered;
}

void OnlineLogisticChoices::clearChoices() {
    choices_.reset();
    selected_.reset();
    address_.reset();
    store_.reset();
}

bool OnlineLogisticChoices::isStoreRequired() const {
    if (!selected_ || store_) return false;
    const auto& settings = stock_->generalSettings();
    // A pick-up needs a store in any case, a delivery only when the settings ask for the store it
    // leaves from. Without settings a delivery needs none.
    return selected_->isPickup() || (selected_->isDelivery() && settings && settings->selectDeliveryFrom);
}

bool OnlineLogisticChoices::isAddressRequired() const { return selected_ && selected_->isDelivery() && !address_; }

void OnlineLogisticChoices::restoreFromPreferences(bool fullRestore) {
    const auto remembered = rememberedId(*account_, CustomerPreference::LOGISTIC_METHOD_REMOTE_ID);
    clearChoices();
    if (remembered) {
        LogisticMethodPtr found;
        for (const auto& option : choices())
            if (!found && option->logisticRemoteId() == *remembered) found = option;
        // A remembered method that is no longer offered leaves found null, and nothing is
        // selected.
        setSelected(found);
    }
    if (selected_ && fullRestore) {
        // populateDelivery() works from selected_, so the option has to be set before it and can
        // be dropped only after it.
        populateDelivery();
        if (isStoreRequired() || isAddressRequired()) setSelected(nullptr);
    }
    // Comes last because setSelected() lowers the flag.
    if (selected_) restored_ = true;
}

bool OnlineLogisticChoices::isValidAddress(const model::transient::Address* address) const {
    if (!address || !selected_) return false;
    const auto& settings = stock_->generalSettings();
    const std::string home = settings ? settings->defaultCountryCode : std::string("AU");
    // A domestic option wants an address in the home country, an international one an address
    // outside it. With home "AU", an "NZ" address passes for an international delivery (false !=
    // true) and fails for a domestic one (false != false).
    return (address->countryCode == home) != selected_->isInternationalDelivery();
}

void OnlineLogisticChoices::populateDelivery() {
    address_.reset();
    store_.reset();
    if (!selected_) return;
    if (selected_->isDelivery() && account_->addresses()) {
        const auto id = rememberedId(*account_, CustomerPreference::LOGISTIC_DELIVERY_ADDRESS_ID);
        auto address = id ? account_->getAddressById(*id) : nullptr;
        // A null address fails this check too. The store is looked up only behind a valid address,
        // so without one both stay empty.
        if (isValidAddress(address.get())) {
            address_ = address;
            const auto& settings = stock_->generalSettings();
            if (settings && settings->selectDeliveryFrom) restoreStore();
        }
    } else if (selected_->isPickup()) {
        restoreStore();
    }
}

void OnlineLogisticChoices::restoreStore() {
    const auto id = rememberedId(*account_, CustomerPreference::LOGISTIC_STORE_ID);
    if (!id) return;
    // An id that is not among the held stores leaves store_ empty, as populateDelivery() reset it
    // before.
    for (const auto& store : heldStores())
        if (store && store->userGroupRemoteId == *id) store_ = store;
}

std::vector<std::shared_ptr<model::domain::Store>> OnlineLogisticChoices::heldStores() const {
    // The store list as the logistics flow loaded it; none when it is not held.
    const auto source = injector_.tryGet<model::dataSources::IRemoteDataSource>("LogisticStoresSource");
    if (!source) return {};
    if (const auto* stores = dynamic_cast<const model::dataSources::StoresSource*>(source.get()))
        return stores->stores() ? *stores->stores() : std::vector<std::shared_ptr<model::domain::Store>>{};
    std::vector<std::shared_ptr<model::domain::Store>> held;
    auto answer = mobile::ui::makeLoadCallback([&held](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) {
        if (const auto list = data ? data.as<std::shared_ptr<model::domain::Store>>() : nullptr) held = *list;
    });
    // The callback writes to held, a local, so only an answer given during load() counts. When
    // load() returns true the callback is cancelled before held goes out of scope.
    if (source->load(answer)) source->cancel(answer);
    return held;
}

}  // namespace mobile::module::checkout
