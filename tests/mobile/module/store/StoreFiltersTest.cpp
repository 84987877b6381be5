// The cascading location filters over small store sets: which filters show,
// which options each level offers, what stays chosen and which stores are
// listed, for the phone and tablet layouts, the retailer list of a generic
// build and the store lists of a bound build.
#include "mobile/module/store/StoreFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "mobile/model/domain/Language.h"

namespace {

using mobile::model::domain::Country;
using mobile::model::domain::Retailer;
using mobile::model::domain::Store;
using mobile::module::store::FilterSlot;
using mobile::module::store::StoreFilters;
using mobile::module::store::Stores;
using Item = FilterSlot::Item;
using Lines = std::vector<std::string>;

// A drop-down as a test drives it.
struct Slot : FilterSlot {
    // Starts true, so a test that finds it false knows the filters hid the slot. `disabled` starts
    // false for the same reason.
    bool shown = true;
    bool disabled = false;
    std::vector<Item> options;
    Item selected;
    bool isShown() const override { return shown; }
    void setShown(bool s) override { shown = s; }
    void setDisabled(bool d) override { disabled = d; }
    // Options and selection are replaced together and nothing is reported back. Only `choose`
    // plays the user's part and tells the filters of a change.
    void setOptions(std::vector<Item> o, const Item& s) override {
        options = std::move(o);
        selected = s;
    }
    Item selection() const override { return selected; }
};

// Derives the country's name from its code, "AU" giving "Australia". Another code than the two
// known ones becomes its own name, so "XX" is called "XX".
std::shared_ptr<Store> store(const std::string& business, const std::string& code, const std::string& state,
                             const std::string& suburb = "", const std::string& postCode = "") {
    auto s = std::make_shared<Store>();
    s->business = business;
    s->countryCode = code;
    s->country = code == "AU" ? "Australia" : code == "NZ" ? "New Zealand" : code;
    s->state = state;
    s->suburb = suburb;
    s->postCode = postCode;
    return s;
}

class StoreFiltersTest : public ::testing::Test {
protected:
    // The filters of a layout: phone (country, state, suburb) or tablet (all four).
    void make(bool tablet, bool generic, std::vector<std::string> knownCodes = {"AU", "NZ"}) {
        // Adds to `countries` and removes nothing, so a second make in one test still knows the
        // codes of the first. A test that needs them unknown clears the map itself.
        for (const auto& code : knownCodes)
            countries[code] = std::make_shared<Country>(0, code == "AU" ? "Australia" : "New Zealand", code);
        StoreFilters::Context context;
        context.generic = generic;
        context.tablet = tablet;
        // The callbacks capture the fixture and read its members when called, so countries added
        // later are found too. An unknown code gives null.
        context.countryByCode = [this](const std::string& code) {
            auto it = countries.find(code);
            return it == countries.end() ? nullptr : it->second;
        };
        // Records the call and also enters the country in the map. The next lookup of that code
        // then succeeds, and one country is not added twice.
        context.addCountry = [this](const std::string& name, const std::string& code) {
            added.push_back(name + " " + code);
            return countries[code] = std::make_shared<Country>(0, name, code, false, false);
        };
        context.countryName = [](const StoreFilters::CountryPtr& c) { return c->name; };
        // A phone has no postcode slot, so the filters get null for it and have to work with three
        // levels.
        StoreFilters::Slots slots{&country, &state, &suburb, tablet ? &postCode : nullptr};
        // Each report replaces `listed`, which thus holds the latest result and not a history.
        filters = std::make_unique<StoreFilters>(slots, std::move(context), [this](const Stores& s) { listed = s; });
    }
    // The options of a slot as texts: "-" for the clear entry, a country by its code.
    static Lines texts(const Slot& slot) {
        Lines out;
        for (const auto& o : slot.options) out.push_back(textOf(o));
        return out;
    }
    // The order of the checks matters: a country reads as its code, a plain value as its text, any
    // other item that is set as "-". An empty item reads "", which keeps "nothing selected" apart
    // from the clear entry.
    static std::string textOf(const Item& o) {
        if (auto c = o.as<Country>()) return c->code;
        if (o.isValue()) return o.value().toString();
        return o ? "-" : "";
    }
    Lines names() const {
        Lines out;
        for (const auto& s : listed) out.push_back(s->business);
        return out;
    }
    // The user picks the option reading `text` ("-" the clear entry: nothing).
    void choose(Slot& slot, const std::string& text) {
        // Stays empty for "-", since choosing the clear entry reaches the filters as no selection
        // at all.
        Item picked;
        for (const auto& o : slot.options)
            if (textOf(o) == text && text != "-") picked = o;
        // A failed ASSERT leaves only this helper. The test goes on, with the slot and the filters
        // untouched.
        ASSERT_TRUE(picked || text == "-") << "no option " << text;
        // The selection has to be in place before the change is reported, because the filters read
        // it back from the slot. Suburb and postcode share one handler.
        slot.selected = picked;
        if (&slot == &country) filters->countryChanged();
        else if (&slot == &state) filters->stateChanged();
        else filters->suburbPostcodeChanged();
    }

    // The filters hold the addresses of these slots. Being declared before `filters`, they are
    // destroyed after it, and a test resets them by assignment so that the addresses stay valid.
    Slot country, state, suburb, postCode;
    std::map<std::string, std::shared_ptr<Country>> countries;
    Lines added;
    std::unique_ptr<StoreFilters> filters;
    Stores listed;
};

TEST_F(StoreFiltersTest, StoresOfOneCountrySelectItAndFillTheStatesAtOnce) {
    make(true, false);
    filters->update({store("B", "AU", "NSW", "Sydney"), store("A", "AU", "VIC", "Melbourne")});
    EXPECT_EQ(texts(country), Lines{"AU"}) << "no clear entry";
    EXPECT_EQ(textOf(country.selected), "AU");
    // Two states are a real choice, so the clear entry comes first and none is selected, unlike
    // the country level with its single option.
    EXPECT_EQ(texts(state), (Lines{"-", "NSW", "VIC"}));
    EXPECT_FALSE(state.selected);
    EXPECT_FALSE(state.disabled);
    EXPECT_TRUE(suburb.options.empty() && suburb.disabled) << "waits for a state";
    EXPECT_EQ(names(), (Lines{"A", "B"})) << "business-name order";
    // Conditions are a flat list in which each filter's name is followed by its value. Levels
    // without a choice are left out.
    EXPECT_EQ(filters->conditions(), (Lines{"countryCode", "AU"}));
}

TEST_F(StoreFiltersTest, WhichFiltersAFirstLoadShows) {
    const struct {
        const char* name;
        bool tablet, generic;
        Stores stores;
        bool country, state, suburb;
        Lines suburbs;  // offered at once
    } table[] = {
        {"phone store list: state and suburb", false, false,
         {store("A", "AU", "NSW", "Sydney"), store("B", "AU", "VIC", "Melbourne")}, false, true, true, {}},
        {"phone retailer list: country and state", false, true,
         {store("A", "AU", "NSW", "Sydney"), store("B", "NZ", "AKL", "Auckland")}, true, true, false, {}},
        {"no state anywhere: the phone's suburbs from all stores", false, false,
         {store("A", "AU", "", "Sydney"), store("B", "AU", "", "Melbourne")}, false, false, true,
         {"-", "Melbourne", "Sydney"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Assigned in place before make, or the options and flags of the row before would pass for
        // results of this one.
        country = state = suburb = postCode = Slot{};
        make(row.tablet, row.generic);
        filters->update(row.stores);
        EXPECT_EQ(country.shown, row.country);
        EXPECT_EQ(state.shown, row.state);
        EXPECT_EQ(suburb.shown, row.suburb);
        // An empty list in the table means that the row makes no claim about suburbs, not that
        // none are offered.
        if (!row.suburbs.empty()) {
            EXPECT_EQ(texts(suburb), row.suburbs);
        }
        // No row has a choice that narrows anything yet, so a first load lists all its stores.
        EXPECT_EQ(listed.size(), row.stores.size());
    }
}

TEST_F(StoreFiltersTest, ACountryWithoutStatesLeavesTheLowerFiltersEmpty) {
    make(true, false);
    filters->update({store("A", "AU", "NSW", "Sydney", "2000"), store("B", "NZ", "", "Auckland", "1010"),
                     store("C", "NZ", "", "Wellington", "6011")});
    EXPECT_EQ(texts(country), (Lines{"-", "AU", "NZ"}));
    choose(country, "NZ");
    // Both NZ stores have a suburb and a postcode, yet the levels below stay empty: they wait for
    // a state, and this country has none to choose.
    for (const Slot* s : {&state, &suburb, &postCode}) {
        EXPECT_TRUE(s->options.empty());
        EXPECT_TRUE(s->disabled);
    }
    EXPECT_EQ(names(), (Lines{"B", "C"}));
    choose(country, "-");
    EXPECT_TRUE(state.options.empty() && state.disabled) << "the clear entry empties the lower levels";
    EXPECT_EQ(names(), (Lines{"A", "B", "C"}));
    // Clearing the top level removes its condition as well, so the list is back to the whole load.
    EXPECT_TRUE(filters->conditions().empty());
}

TEST_F(StoreFiltersTest, ChangingTheCountryKeepsAStateAndSuburbStillOffered) {
    make(true, false);
    // "North" and "Bay" occur in both countries while "South" and "West" belong to one each. That
    // lets the test tell a choice that can be kept from one that cannot.
    filters->update({store("A", "AU", "North", "Bay"), store("B", "AU", "South", "Cape"),
                     store("C", "NZ", "North", "Bay"), store("D", "NZ", "West", "Cove")});
    choose(country, "AU");
    choose(state, "North");
    EXPECT_EQ(texts(suburb), Lines{"Bay"});
    EXPECT_EQ(textOf(suburb.selected), "Bay") << "a single option is selected";
    choose(country, "NZ");
    // The kept choice is matched by its text among the options of the new country. Store A gave
    // the option before, store C gives it now.
    EXPECT_EQ(textOf(state.selected), "North");
    EXPECT_EQ(textOf(suburb.selected), "Bay");
    EXPECT_EQ(names(), Lines{"C"});
    // The conditions run from the top level down, in the order of the cascade.
    EXPECT_EQ(filters->conditions(), (Lines{"countryCode", "NZ", "state", "North", "suburb", "Bay"}));
    choose(state, "West");
    EXPECT_EQ(names(), Lines{"D"});
    choose(country, "AU");
    EXPECT_FALSE(state.selected) << "West is no state of AU";
    // With West dropped, only the country still narrows the list, so both AU stores return and not
    // an empty result.
    EXPECT_EQ(names(), (Lines{"A", "B"}));
}

TEST_F(StoreFiltersTest, ValuesDifferingInCaseOrBlanksAreOneOptionInTheirFirstForm) {
    make(true, false);
    // The stores are sorted by name first, so "A" comes before "b" and its "NSW\t", trimmed to
    // "NSW", gives the option its form. The " nsw" of "b" then joins that option.
    filters->update({store("b", "AU", " nsw", "sydney "), store("A", "AU", "NSW\t", "Sydney"),
                     store("C", "AU", "vic", "Melbourne")});
    // Business order is by character codes: "A", "C", "b".
    EXPECT_EQ(texts(state), (Lines{"-", "NSW", "vic"})) << "sorted ignoring case";
    choose(state, "NSW");
    // Listing compares in the same loose way as the options do, or "b" would be missing here.
    EXPECT_EQ(names(), (Lines{"A", "b"}));
    EXPECT_EQ(texts(suburb), Lines{"Sydney"});
}

TEST_F(StoreFiltersTest, UnknownCountryCodesAreDroppedInAStoreListAndNamedInTheRetailerList) {
    make(true, false, {"AU"});
    filters->update({store("A", "AU", "NSW"), store("B", "XX", "Y")});
    // Dropping XX leaves one known country, so the single-option rule applies and there is no
    // clear entry.
    EXPECT_EQ(texts(country), Lines{"AU"});
    country = state = suburb = postCode = Slot{};
    make(true, false, {});
    filters->update({store("A", "XX", "NSW")});
    EXPECT_FALSE(country.shown) << "none known: hidden";
    EXPECT_TRUE(state.shown);

    country = state = suburb = postCode = Slot{};
    // Needed because make only adds: with AU and NZ still in the map this part would not start
    // from an empty stock.
    countries.clear();
    make(false, true, {});
    auto chain = store("", "DK", "Sjælland", "København");
    // The helper would have named the country "DK". The real name is needed to show that the
    // options are sorted by name.
    chain->country = "Danmark";
    auto retailer = std::make_shared<Retailer>("", "Nordic Prints", "Sverige", "SE", "", "Malmö", "Skåne", 5,
                                               -1, std::vector<std::shared_ptr<Store>>{chain});
    filters->update({retailer});
    EXPECT_EQ(texts(country), (Lines{"-", "DK", "SE"})) << "Danmark before Sverige";
    // The retailer's own country is collected before those of its chain stores, which is the
    // reverse of the sorted options above.
    EXPECT_EQ(added, (Lines{"Sverige SE", "Danmark DK"})) << "in collected order, kept in the stock";
    choose(country, "DK");
    EXPECT_EQ(listed.size(), 1u) << "a retailer is listed under each of its countries";
    EXPECT_EQ(texts(state), Lines{"Sjælland"}) << "only its chain store's state in that country";
    choose(country, "SE");
    EXPECT_EQ(listed.size(), 1u);
    // The retailer's own state counts only under its own country, as its chain store's state does
    // only under DK.
    EXPECT_EQ(texts(state), Lines{"Skåne"});
}

TEST_F(StoreFiltersTest, AReloadClearsTheChoicesButASingleOptionAndWhatItRemembersBelow) {
    make(true, false);
    filters->update({store("A", "AU", "North", "Bay"), store("B", "AU", "South", "Cape"),
                     store("C", "NZ", "North", "Bay")});
    choose(country, "AU");
    choose(state, "North");
    filters->update({store("A", "AU", "North", "Bay"), store("B", "AU", "South", "Cape"),
                     store("C", "NZ", "North", "Bay")});
    // Two countries are loaded, so nothing is selected for the user and the lower levels are
    // emptied with the country.
    EXPECT_FALSE(country.selected) << "cleared";
    EXPECT_TRUE(state.options.empty());
    EXPECT_EQ(listed.size(), 3u);
    // Without the NZ store AU is the only option and gets selected by itself. The states are
    // filled again, and North would show up as selected if it had been remembered.
    filters->update({store("A", "AU", "North", "Bay"), store("B", "AU", "South", "Cape")});
    EXPECT_EQ(textOf(country.selected), "AU") << "the only country";
    EXPECT_FALSE(state.selected) << "the state cleared by the reload before is not remembered";
    choose(state, "South");
    filters->update({store("A", "AU", "North", "Bay"), store("B", "AU", "South", "Cape")});
    // The difference from the first reload is the country: here it is still the single option, so
    // the state below it survives and keeps narrowing the list.
    EXPECT_EQ(textOf(state.selected), "South") << "kept below a single country";
    EXPECT_EQ(names(), Lines{"B"});
}

TEST_F(StoreFiltersTest, ALoadForgetsEveryDistance) {
    make(false, false);
    auto a = store("A", "AU", "NSW");
    // Stands for a measurement made before the load. It has to be gone afterwards, or a list could
    // show a distance from an old position.
    a->setDistanceFromUser(3.2);
    filters->update({a});
    EXPECT_TRUE(std::isnan(a->getDistanceFromUser()));
}

TEST_F(StoreFiltersTest, OrdersOfTexts) {
    // By character codes "Banana" would come first, as capitals precede small letters. Ignoring
    // case turns that round.
    EXPECT_TRUE(StoreFilters::lessIgnoringCase("apple", "Banana"));
    EXPECT_FALSE(StoreFilters::lessIgnoringCase("Banana", "apple"));
    // Texts equal but for case are not less than each other, as a sort needs from its ordering.
    EXPECT_FALSE(StoreFilters::lessIgnoringCase("NSW", "nsw"));
}

}  // namespace
