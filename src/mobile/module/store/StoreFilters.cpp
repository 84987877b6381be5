/*
 * Narrows a stock of stores through dependent filters for country, state, suburb and post code.
 * update() takes a new stock and fills the topmost filter shown; a change at one level empties the
 * levels below, refills them from the stores still matching and ends in refreshList(). The
 * selections are mirrored in conditions_, which updateConditions() must bring up to date before
 * stores are collected or listed. Selections at the lower levels are remembered, so they survive a
 * change above if still on offer.
 */
#include "mobile/module/store/StoreFilters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>

#include "mobile/model/domain/Language.h"

namespace mobile::module::store {

using model::domain::Country;

namespace {

// These names serve both as the fields asked of a store and as the keys in conditions_, so the two
// uses must stay identical.
constexpr const char* COUNTRY_CODE = "countryCode";
constexpr const char* STATE = "state";
constexpr const char* SUBURB = "suburb";
constexpr const char* POST_CODE = "postCode";

std::string lowered(std::string text) {
    // Works byte by byte, so a character of several bytes is not folded as a whole. The cast
    // avoids passing tolower a negative value.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::locale& userLocale() {
    static const std::locale locale = [] {
        // Constructing the locale throws if the system does not support it; sorting then uses the
        // classic rules. The choice is made once, at first use.
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

}  // namespace

bool StoreFilters::lessIgnoringCase(const std::string& a, const std::string& b) { return lowered(a) < lowered(b); }

bool StoreFilters::localeLess(const std::string& a, const std::string& b) {
    const auto& collate = std::use_facet<std::collate<char>>(userLocale());
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
}

StoreFilters::StoreFilters(Slots slots, Context context, ShowList showList)
    : slots_(slots),
      context_(std::move(context)),
      showList_(std::move(showList)),
      clearEntry_(std::make_shared<controller::localisation::ReadableAsset>(std::string())) {}

// --- building after a load ------------------------------------------------------

void StoreFilters::update(Stores stores) {
    // An earlier load may have hidden or disabled a filter, and shown() is consulted below, so all
    // of them start visible again.
    for (FilterSlot* slot : {slots_.country, slots_.state, slots_.suburb, slots_.postCode})
        if (slot) {
            slot->setDisabled(false);
            slot->setShown(true);
        }
    stores_ = std::move(stores);
    // This order carries through to the displayed list, as refreshList() filters without sorting.
    // It also decides which store names an unknown country.
    std::stable_sort(stores_.begin(), stores_.end(),
                     [](const auto& a, const auto& b) { return a->business < b->business; });
    // Distances from an earlier measurement no longer apply to this list, so they become not a
    // number.
    for (const auto& store : stores_) store->setDistanceFromUser(std::nan(""));

    Lists wanted;
    // With every slot shown, a tablet collects all four lists; a generic context without a tablet
    // leaves out suburbs, and one that is neither generic nor tablet leaves out countries.
    const bool wide = context_.generic || context_.tablet;
    if (wide && shown(slots_.country)) wanted.countries.emplace();
    wanted.states.emplace();
    if ((!context_.generic || context_.tablet) && shown(slots_.suburb)) wanted.suburbs.emplace();
    if (shown(slots_.postCode)) wanted.postCodes.emplace();
    const Lists lists = collect(wanted, {});
    std::vector<Item> countries = lists.countries ? countriesOf(*lists.countries) : std::vector<Item>{};

    // A filter with nothing to offer is hidden, including one whose list was not collected above.
    // For countries the resolved ones count, so codes that were all dropped hide the filter too.
    const std::pair<FilterSlot*, bool> offered[] = {{slots_.country, !countries.empty()},
                                                    {slots_.state, lists.states && !lists.states->empty()},
                                                    {slots_.suburb, lists.suburbs && !lists.suburbs->empty()},
                                                    {slots_.postCode, lists.postCodes && !lists.postCodes->empty()}};
    for (const auto& [slot, any] : offered)
        if (slot && !any) slot->setShown(false);

    // Only the topmost filter is filled here, and its change method fills the rest. With a single
    // country, setFilterOptions() selects it and countryChanged() goes straight on to that
    // country's states.
    if (shown(slots_.country)) {
        setFilterOptions(slots_.country, std::move(countries), {});
        countryChanged();
    } else if (shown(slots_.state)) {
        setFilterOptions(slots_.state, textItems(lists.states), {});
        stateChanged();
    } else {
        setFilterOptions(slots_.suburb, textItems(lists.suburbs), {});
        setFilterOptions(slots_.postCode, textItems(lists.postCodes), {});
        updateConditions();
        refreshList();
    }
}

// An engaged list in `wanted` requests that field, while an unset one is skipped and stays unset
// in the result. Empty conditions, as update() passes, cover the whole stock.
StoreFilters::Lists StoreFilters::collect(const Lists& wanted, const std::vector<std::string>& conditions) const {
    Lists lists = wanted;
    for (const auto& store : stores_) {
        if (lists.countries) store->addLocationList(COUNTRY_CODE, *lists.countries, conditions);
        if (lists.postCodes) store->addLocationList(POST_CODE, *lists.postCodes, conditions);
        if (lists.states) store->addLocationList(STATE, *lists.states, conditions);
        if (lists.suburbs) store->addLocationList(SUBURB, *lists.suburbs, conditions);
    }
    return lists;
}

// Codes in collected order; a code the stock lacks is named, in the retailer
// list, by the first store (in business order) that has it, and kept in the
// stock for later loads; elsewhere it is dropped.
std::vector<StoreFilters::Item> StoreFilters::countriesOf(const std::vector<std::string>& codes) const {
    std::vector<CountryPtr> countries;
    for (const auto& code : codes) {
        CountryPtr country = context_.countryByCode ? context_.countryByCode(code) : nullptr;
        if (!country && context_.generic && context_.addCountry) {
            for (const auto& store : stores_)
                if (const auto* named = store->getStoreByFilter(COUNTRY_CODE, code)) {
                    country = context_.addCountry(named->country, named->countryCode);
                    break;
                }
        }
        if (country) countries.push_back(std::move(country));
    }
    // Names are looked up and lowered once per country rather than in each comparison, then the
    // sorted countries are written back. A single country, or a context without names, keeps the
    // collected order.
    if (countries.size() > 1 && context_.countryName) {
        std::vector<std::pair<std::string, CountryPtr>> named;
        for (auto& c : countries) named.emplace_back(lowered(context_.countryName(c)), c);
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return localeLess(a.first, b.first); });
        for (std::size_t i = 0; i < named.size(); ++i) countries[i] = named[i].second;
    }
    return std::vector<Item>(countries.begin(), countries.end());
}

std::vector<StoreFilters::Item> StoreFilters::textItems(const std::optional<std::vector<std::string>>& texts) {
    std::vector<Item> items;
    if (texts)
        for (const auto& t : *texts) items.emplace_back(t);
    return items;
}

// A sole option is selected at once. Among several, the previous selection is kept if still
// offered: "b" and "A" with previous "b" become the clear entry, "A", "b", with "b" selected. No
// options leave the filter disabled.
void StoreFilters::setFilterOptions(FilterSlot* slot, std::vector<Item> options, const Item& previous) {
    if (!shown(slot)) return;
    Item selected;
    if (options.size() == 1) {
        selected = options.front();
    } else if (options.size() > 1) {
        if (previous && std::find(options.begin(), options.end(), previous) != options.end()) selected = previous;
        // Tested before the clear entry goes in front, as that is not a text value. Countries are
        // not values either and keep the order from countriesOf().
        if (options.front().isValue())
            std::stable_sort(options.begin(), options.end(), [](const Item& a, const Item& b) {
                return lessIgnoringCase(a.value().toString(), b.value().toString());
            });
        options.insert(options.begin(), Item(clearEntry_));
    }
    // Read before the move, after which the size of `options` can no longer be relied on.
    const bool none = options.empty();
    slot->setOptions(std::move(options), selected);
    slot->setDisabled(none);
}

void StoreFilters::empty(FilterSlot* slot) {
    if (!shown(slot)) return;
    slot->setOptions({}, {});
    slot->setDisabled(true);
}

// --- the levels -------------------------------------------------------------------

void StoreFilters::countryChanged() {
    // Emptying does not touch the remembered selections, which change only in refreshList(); the
    // refill below can therefore still offer them as previous ones.
    empty(slots_.state);
    empty(slots_.suburb);
    empty(slots_.postCode);
    // Drops the conditions of the emptied levels before collecting; an old state would otherwise
    // restrict the new country's lists.
    updateConditions();
    if (!shown(slots_.country) || !slots_.country->selection()) return refreshList();
    Lists wanted;
    if (shown(slots_.state)) {
        wanted.states.emplace();
    } else {
        // Without a state filter, the country's suburbs and post codes are filled directly.
        if (shown(slots_.suburb)) wanted.suburbs.emplace();
        if (shown(slots_.postCode)) wanted.postCodes.emplace();
    }
    if (!wanted.states && !wanted.suburbs && !wanted.postCodes) return refreshList();
    const Lists lists = collect(wanted, conditions_);
    if (lists.states) {
        setFilterOptions(slots_.state, textItems(lists.states), rememberedState_);
        stateChanged();
    } else {
        setSuburbAndPostcode(lists);
        updateConditions();
        refreshList();
    }
}

void StoreFilters::stateChanged() {
    empty(slots_.suburb);
    empty(slots_.postCode);
    updateConditions();
    if (!shown(slots_.state) || !slots_.state->selection()) return refreshList();
    if (shown(slots_.suburb) || shown(slots_.postCode)) {
        Lists wanted;
        if (shown(slots_.suburb)) wanted.suburbs.emplace();
        if (shown(slots_.postCode)) wanted.postCodes.emplace();
        setSuburbAndPostcode(collect(wanted, conditions_));
        // Needed a second time because the refill may itself have selected a sole or remembered
        // option, which has to count in the list.
        updateConditions();
    }
    refreshList();
}

// Suburb and post code share the lowest level: a choice in one does not narrow the options of the
// other, though both restrict the list.
void StoreFilters::suburbPostcodeChanged() {
    updateConditions();
    refreshList();
}

void StoreFilters::setSuburbAndPostcode(const Lists& lists) {
    setFilterOptions(slots_.suburb, textItems(lists.suburbs), rememberedSuburb_);
    setFilterOptions(slots_.postCode, textItems(lists.postCodes), rememberedPostCode_);
}

// --- conditions and the list ----------------------------------------------------

std::optional<std::string> StoreFilters::textOf(const FilterSlot* slot) {
    if (!shown(slot)) return std::nullopt;
    const Item selected = slot->selection();
    // A country counts by its code, a text by itself. The clear entry is neither, so choosing it
    // yields no condition.
    if (auto country = selected.as<Country>()) return country->code;
    if (selected.isValue()) return selected.value().toString();
    return std::nullopt;
}

// conditions_ is a flat sequence of field and value pairs, such as "state", "X", "suburb", "Y",
// hence the steps of two. Clearing the state erases its two entries and leaves "suburb", "Y"; a
// changed value is replaced in place, and a new field goes to the end.
void StoreFilters::updateConditions() {
    const std::pair<const char*, const FilterSlot*> fields[] = {
        {COUNTRY_CODE, slots_.country}, {STATE, slots_.state}, {SUBURB, slots_.suburb}, {POST_CODE, slots_.postCode}};
    for (const auto& [field, slot] : fields) {
        const auto value = textOf(slot);
        auto at = conditions_.begin();
        while (at != conditions_.end() && *at != field) at += 2;
        if (at == conditions_.end()) {
            if (value) conditions_.insert(conditions_.end(), {field, *value});
        } else if (!value) {
            conditions_.erase(at, at + 2);
        } else {
            *(at + 1) = *value;
        }
    }
}

void StoreFilters::refreshList() {
    auto selectionOf = [](const FilterSlot* slot) { return shown(slot) ? slot->selection() : Item(); };
    // Remembered here, once all levels are settled; a hidden filter is remembered as having no
    // selection.
    rememberedState_ = selectionOf(slots_.state);
    rememberedSuburb_ = selectionOf(slots_.suburb);
    rememberedPostCode_ = selectionOf(slots_.postCode);
    Stores filtered;
    for (const auto& store : stores_)
        if (conditions_.empty() || store->isLocationExist(conditions_)) filtered.push_back(store);
    if (showList_) showList_(filtered);
}

}  // namespace mobile::module::store
