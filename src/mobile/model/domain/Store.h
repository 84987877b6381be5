#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

class Store;
using StorePtr = std::shared_ptr<Store>;

// A store of the retailer. The table holds at most one row: the contact
// store of the settings, or the store chosen in the kiosk mode.
//
// Location filters are flat lists of pairs: a property name ("country",
// "countryCode", "state", "suburb", "postCode", ...) and the wanted value.
// A pair matches when the store has that text property and its value,
// trimmed of blanks, tabs and line breaks, is non-empty and equal to the
// wanted value ignoring letter case.
class Store : public DomainObject {
public:
    explicit Store(std::string address = "", std::string business = "", std::string country = "",
                   std::string countryCode = "", int32_t fulfillmentUserRemoteId = 0,
                   int32_t headOfficeUserRemoteId = 0, bool isPickupStore = false, std::string phone = "",
                   std::string postCode = "", std::string suburb = "", std::string state = "",
                   int32_t userGroupRemoteId = 0, int32_t userTypeRemoteId = 0, double longitude = 0,
                   double latitude = 0, std::string email = "")
        : address(std::move(address)), business(std::move(business)), country(std::move(country)),
          countryCode(std::move(countryCode)), fulfillmentUserRemoteId(fulfillmentUserRemoteId),
          headOfficeUserRemoteId(headOfficeUserRemoteId), isPickupStore(isPickupStore), phone(std::move(phone)),
          postCode(std::move(postCode)), suburb(std::move(suburb)), state(std::move(state)),
          userGroupRemoteId(userGroupRemoteId), userTypeRemoteId(userTypeRemoteId), longitude(longitude),
          latitude(latitude), email(std::move(email)) {}

    std::string address;
    std::string business;
    std::string country;
    std::string countryCode;
    int32_t fulfillmentUserRemoteId;
    int32_t headOfficeUserRemoteId;
    bool isPickupStore;
    std::string phone;
    std::string postCode;
    std::string suburb;
    std::string state;
    int32_t userGroupRemoteId;
    int32_t userTypeRemoteId;
    double longitude;
    double latitude;
    std::string email;

    using Conditions = std::vector<std::string>;

    // True for no conditions; otherwise every pair must match.
    virtual bool isLocationExist(const Conditions& conditions) const;
    // Appends the trimmed value of property `type` when the store matches
    // the conditions and the list holds no equal entry (ignoring case).
    virtual void addLocationList(std::string_view type, std::vector<std::string>& list,
                                 const Conditions& conditions) const;
    virtual const Store* getStoreByFilter(std::string_view type, std::string_view value) const;
    // business (when asked and non-empty), address, "suburb state postCode"
    // without empty parts, country; empty lines left out.
    std::vector<std::string> getDisplayLines(bool includeBusiness = true) const;

    double getDistanceFromUser() const { return distanceFromUser_; }
    void setDistanceFromUser(double km) { distanceFromUser_ = km; }

    BRISOLA_RECORD_TABLE(Store)

protected:
    // The trimmed value of a text property, or none when there is no such property.
    std::optional<std::string> locationValue(std::string_view property) const;
    bool ownLocationMatches(const Conditions& conditions) const;
    void addOwnLocation(std::string_view type, std::vector<std::string>& list, const Conditions& conditions) const;

private:
    double distanceFromUser_ = 0;
};

// A store that heads a chain, offered when the user picks a retailer: it
// matches a filter when it or any chain store does.
class Retailer : public Store {
public:
    Retailer(std::string address = "", std::string business = "", std::string country = "",
             std::string countryCode = "", std::string postCode = "", std::string suburb = "",
             std::string state = "", int32_t userGroupId = 0, int32_t languageId = -1,
             std::vector<StorePtr> chains = {})
        : Store(std::move(address), std::move(business), std::move(country), std::move(countryCode), 0, 0, false,
                "", std::move(postCode), std::move(suburb), std::move(state), userGroupId),
          languageId(languageId), chains(std::move(chains)) {}

    int32_t languageId;
    std::vector<StorePtr> chains;

    bool isValid() const { return userGroupRemoteId > 0; }
    bool isLocationExist(const Conditions& conditions) const override;
    void addLocationList(std::string_view type, std::vector<std::string>& list,
                         const Conditions& conditions) const override;
    const Store* getStoreByFilter(std::string_view type, std::string_view value) const override;
};

}  // namespace mobile::model::domain
