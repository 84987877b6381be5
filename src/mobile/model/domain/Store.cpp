/*
 * Answers location questions about a store, and about a retailer together with its chain, and
 * binds the store's fields to their table columns. A filter's property names are resolved to
 * fields by locationValue, ownLocationMatches judges the pairs, and the virtual methods build on
 * that verdict. The Retailer overrides try the retailer itself first and then make the same
 * virtual call on its chain stores. The queries are const and change nothing but the list a caller
 * passes in.
 */
#include "mobile/model/domain/Store.h"

#include <algorithm>
#include <cctype>

#include "common/util/string/StringUtil.h"

namespace mobile::model::domain {

namespace {

// Text that is empty or all blanks leaves early, since npos cannot serve as an offset. For "
// NSW\n", first is 2 and last is 4, so three characters are kept.
std::string trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first, because this form of std::equal reads b for the full length
    // of a. The unsigned char parameters keep std::tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::optional<std::string> Store::locationValue(std::string_view property) const {
    // Property names are matched exactly, including case. The null pointer keeps an unknown name
    // distinct from a field that is merely empty.
    const std::string* field = property == "address"       ? &address
                               : property == "business"    ? &business
                               : property == "country"     ? &country
                               : property == "countryCode" ? &countryCode
                               : property == "phone"       ? &phone
                               : property == "postCode"    ? &postCode
                               : property == "suburb"      ? &suburb
                               : property == "state"       ? &state
                               : property == "email"       ? &email
                                                           : nullptr;
    if (!field) return std::nullopt;
    return trimmed(*field);
}

bool Store::ownLocationMatches(const Conditions& conditions) const {
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would give for an empty
    // list. With three entries the loop checks one pair and the parity test then returns false.
    for (size_t i = 0; i + 1 < conditions.size(); i += 2) {
        const auto value = locationValue(conditions[i]);
        // Only the stored value is trimmed, so a wanted value with surrounding blanks never
        // matches. An empty field fails even when the wanted value is empty.
        if (!value || value->empty() || !equalsIgnoringCase(*value, conditions[i + 1])) return false;
    }
    // A name without a value cannot match anything.
    return conditions.size() % 2 == 0;
}

bool Store::isLocationExist(const Conditions& conditions) const { return ownLocationMatches(conditions); }

void Store::addOwnLocation(std::string_view type, std::vector<std::string>& list, const Conditions& conditions) const {
    const auto value = locationValue(type);
    if (!value || value->empty() || !ownLocationMatches(conditions)) return;
    // The first spelling stays: with "Perth" listed, "PERTH" is not added.
    for (const auto& entry : list)
        if (equalsIgnoringCase(entry, *value)) return;
    list.push_back(*value);
}

void Store::addLocationList(std::string_view type, std::vector<std::string>& list,
                            const Conditions& conditions) const {
    addOwnLocation(type, list, conditions);
}

const Store* Store::getStoreByFilter(std::string_view type, std::string_view value) const {
    // The result points at this object without owning it, so it is valid only while the store
    // lives.
    return ownLocationMatches({std::string(type), std::string(value)}) ? this : nullptr;
}

std::vector<std::string> Store::getDisplayLines(bool includeBusiness) const {
    using common::util::string::StringUtil;
    std::vector<std::string> lines;
    if (includeBusiness && !business.empty()) lines.push_back(business);
    if (!address.empty()) lines.push_back(address);
    // The emptiness checks here look at untrimmed text, unlike the filters.
    const std::string place = StringUtil::joinText(" ", suburb, state, postCode);
    if (!place.empty()) lines.push_back(place);
    if (!country.empty()) lines.push_back(country);
    return lines;
}

bool Retailer::isLocationExist(const Conditions& conditions) const {
    if (ownLocationMatches(conditions)) return true;
    // One store must satisfy all pairs by itself; matches spread over several stores do not
    // combine. Null entries are skipped.
    return std::any_of(chains.begin(), chains.end(),
                       [&](const StorePtr& s) { return s && s->isLocationExist(conditions); });
}

void Retailer::addLocationList(std::string_view type, std::vector<std::string>& list,
                               const Conditions& conditions) const {
    // The retailer's own value goes in first, so its spelling wins over a chain store's.
    addOwnLocation(type, list, conditions);
    for (const auto& s : chains)
        if (s) s->addLocationList(type, list, conditions);
}

const Store* Retailer::getStoreByFilter(std::string_view type, std::string_view value) const {
    // The qualified call bypasses virtual dispatch; an unqualified one would re-enter this
    // override endlessly.
    if (const Store* own = Store::getStoreByFilter(type, value)) return own;
    for (const auto& s : chains)
        if (const Store* found = s ? s->getStoreByFilter(type, value) : nullptr) return found;
    return nullptr;
}

const platform::orm::Table<Store>& Store::table() {
    using S = Store;
    // Built once on first use and never destroyed, so the returned reference holds even during
    // static destruction. The distance from the user has no column.
    static const auto& t = *new auto(platform::orm::Table<S>("Store")
                              .key("id", &S::id)
                              .column("address", &S::address)
                              .column("business", &S::business)
                              .column("country", &S::country)
                              .column("countryCode", &S::countryCode)
                              .column("fulfillmentUserRemoteId", &S::fulfillmentUserRemoteId)
                              .column("headOfficeUserRemoteId", &S::headOfficeUserRemoteId)
                              .column("isPickupStore", &S::isPickupStore)
                              .column("phone", &S::phone)
                              .column("postCode", &S::postCode)
                              .column("suburb", &S::suburb)
                              .column("state", &S::state)
                              .column("userGroupRemoteId", &S::userGroupRemoteId)
                              .column("userTypeRemoteId", &S::userTypeRemoteId)
                              .column("longitude", &S::longitude)
                              .column("latitude", &S::latitude)
                              .column("email", &S::email));
    return t;
}

}  // namespace mobile::model::domain
