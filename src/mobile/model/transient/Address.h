#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace mobile::model::transient {

// One entry of the customer's address book as the backend keeps it; views
// follow it through update(), which announces "accountAddressUpdated" from
// the address itself.
class Address : public platform::EventDispatcher {
public:
    static constexpr const char* ACCOUNT_ADDRESS_UPDATED = "accountAddressUpdated";

    explicit Address(int32_t addressRemoteId = 0, std::string addressLineOne = "", std::string addressLineTwo = "",
                     std::string country = "", std::string countryCode = "", std::string description = "",
                     std::string emailAddress = "", std::string firstName = "", std::string lastName = "",
                     std::string postCode = "", std::string state = "", std::string suburb = "")
        : addressRemoteId(addressRemoteId), addressLineOne(std::move(addressLineOne)),
          addressLineTwo(std::move(addressLineTwo)), country(std::move(country)), countryCode(std::move(countryCode)),
          description(std::move(description)), emailAddress(std::move(emailAddress)), firstName(std::move(firstName)),
          lastName(std::move(lastName)), postCode(std::move(postCode)), state(std::move(state)),
          suburb(std::move(suburb)) {}

    int32_t addressRemoteId;
    std::string addressLineOne;
    std::string addressLineTwo;
    std::string country;
    std::string countryCode;
    std::string description;
    std::string emailAddress;
    std::string title;
    std::string firstName;
    std::string lastName;
    std::string postCode;
    std::string state;
    std::string suburb;
    std::string mobileNumber;
    std::string phoneNumber;
    std::string faxNumber;
    bool isBilling = false;

    // The description, else the first address line, else "first last";
    // blank-only texts count as empty.
    std::string getDisplayTitle() const;
    // Up to four lines: the names (when asked), the two address lines, then
    // "suburb state postCode", then the country; empty lines left out.
    std::vector<std::string> getDisplayLines(bool includeName = true) const;
    std::string toString() const { return getDisplayTitle(); }
    void update();
};

using AddressPtr = std::shared_ptr<Address>;

}  // namespace mobile::model::transient
