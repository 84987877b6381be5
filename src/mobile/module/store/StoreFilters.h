#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/localisation/ReadableAsset.h"
#include "mobile/model/domain/Store.h"
#include "ui/view/AdapterItem.h"

namespace mobile::model::domain {
class Country;
}

namespace mobile::module::store {

using Stores = std::vector<std::shared_ptr<model::domain::Store>>;

// One drop-down of the cascade as the cascade drives it. A filter the layout
// lacks is no slot at all; a hidden one offers nothing.
class FilterSlot {
public:
    using Item = ::ui::view::AdapterItem;
    virtual ~FilterSlot() = default;
    virtual bool isShown() const = 0;
    virtual void setShown(bool shown) = 0;
    virtual void setDisabled(bool disabled) = 0;
    // Replaces options and selection without telling the cascade.
    virtual void setOptions(std::vector<Item> options, const Item& selected) = 0;
    // The option chosen; none for nothing (and for the clear entry).
    virtual Item selection() const = 0;
};

// The cascading location filters of a store list. The options of each
// level come from the loaded stores that match the levels above: choosing
// a country fills the state filter with the states of that country's
// stores, choosing a state the suburb and postcode filters (siblings: each
// narrows the list, neither the other's options). Conditions are
// (field, value) pairs on the Store fields "countryCode", "state", "suburb"
// and "postCode", matched as Store::isLocationExist matches them (trimmed,
// ignoring case), so a Retailer matches through its chain stores too.
//
//   StoreFilters filters({&country, &state, &suburb, nullptr}, context, showList);
//   filters.update(stores);   // after each load
//   filters.countryChanged(); // from the country drop-down's change
//
// Every change ends in showList with the stores that match, in business-name
// order. A filter with one option selects it; with several the clear entry
// comes first and text options are sorted ignoring case; a rebuilt level
// keeps the choice remembered at the last list refresh when still offered,
// but a load never passes one to the first level.
class StoreFilters {
public:
    using Item = FilterSlot::Item;
    using CountryPtr = std::shared_ptr<model::domain::Country>;

    struct Slots {
        FilterSlot* country = nullptr;
        FilterSlot* state = nullptr;
        FilterSlot* suburb = nullptr;
        FilterSlot* postCode = nullptr;
    };
    struct Context {
        // The retailer list of a generic build (countries offered on phones,
        // unknown country codes named by the stores), rather than a store list.
        bool generic = false;
        bool tablet = false;
        std::function<CountryPtr(const std::string& code)> countryByCode;
        // Adds a country the stock does not know and answers it.
        std::function<CountryPtr(const std::string& name, const std::string& code)> addCountry;
        // A country's name as shown.
        std::function<std::string(const CountryPtr&)> countryName;
    };
    using ShowList = std::function<void(const Stores&)>;

    StoreFilters(Slots slots, Context context, ShowList showList);

    // The shared entry with an empty text that clears a filter.
    const std::shared_ptr<controller::localisation::ReadableAsset>& clearEntry() const { return clearEntry_; }

    // Rebuilds every filter from newly loaded stores (sorted in place by
    // business name; their distances cleared, as this list shows none).
    void update(Stores stores);
    void countryChanged();
    void stateChanged();
    void suburbPostcodeChanged();

    const std::vector<std::string>& conditions() const { return conditions_; }
    const Stores& allStores() const { return stores_; }

    // Byte order on ASCII-lower-cased texts (no locale rules).
    static bool lessIgnoringCase(const std::string& a, const std::string& b);
    // The platform's locale-aware order (the user's locale, else byte order).
    static bool localeLess(const std::string& a, const std::string& b);

private:
    struct Lists {
        std::optional<std::vector<std::string>> countries, states, suburbs, postCodes;
    };
    static bool shown(const FilterSlot* slot) { return slot && slot->isShown(); }
    Lists collect(const Lists& wanted, const std::vector<std::string>& conditions) const;
    std::vector<Item> countriesOf(const std::vector<std::string>& codes) const;
    static std::vector<Item> textItems(const std::optional<std::vector<std::string>>& texts);
    void setFilterOptions(FilterSlot* slot, std::vector<Item> options, const Item& previous);
    static void empty(FilterSlot* slot);
    void setSuburbAndPostcode(const Lists& lists);
    void updateConditions();
    void refreshList();
    static std::optional<std::string> textOf(const FilterSlot* slot);

    Slots slots_;
    Context context_;
    ShowList showList_;
    std::shared_ptr<controller::localisation::ReadableAsset> clearEntry_;
    Stores stores_;
    std::vector<std::string> conditions_;
    Item rememberedState_, rememberedSuburb_, rememberedPostCode_;
};

}  // namespace mobile::module::store
