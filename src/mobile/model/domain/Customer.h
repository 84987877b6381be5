#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/model/domain/DomainObjectBase.h"
#include "mobile/model/domain/Promotion.h"
#include "platform/core/Value.h"

namespace mobile::model::domain {

// The customer record of the device: anonymous (remote id 0, not a guest),
// guest, or registered. `cryptedPassword` holds the obfuscated password as
// the account code gives it. It and the access tokens are stored in
// protected form (StoredCredential; an earlier plain value still reads) and
// held as given only in memory; `customerId` is
// always 0, which the anonymous-customer query relies on. The manual and
// excluded promotions live in memory only.
class Customer : public DomainObjectBase {
public:
    // The first and the last name of every guest: a blank, then "guest".
    static constexpr const char* GUEST_NAME = " guest";

    explicit Customer(int32_t remoteId = 0, std::string emailAddress = "", std::string firstName = "",
                      std::string lastName = "", bool marketingOptIn = false, std::string mobileNumber = "",
                      std::string phoneNumber = "", std::string rewardNumber = "", std::string cryptedPassword = "")
        : DomainObjectBase(remoteId), cryptedPassword(std::move(cryptedPassword)),
          emailAddress(std::move(emailAddress)), firstName(std::move(firstName)), lastName(std::move(lastName)),
          marketingOptIn(marketingOptIn), mobileNumber(std::move(mobileNumber)), phoneNumber(std::move(phoneNumber)),
          rewardNumber(std::move(rewardNumber)) {}

    std::string cryptedPassword;
    std::string loginId;
    std::string emailAddress;
    std::string title;
    std::string firstName;
    std::string lastName;
    std::optional<common::util::date::Date> loggedInAt;
    bool marketingOptIn;
    std::string mobileNumber;
    std::string phoneNumber;
    std::string rewardNumber;
    bool isGuest = false;
    std::string facebookUserId;
    std::string facebookAccessToken;
    bool facebookLinked = false;
    std::string instagramUserId;
    std::string instagramAccessToken;
    std::string dropboxUserId;
    std::string dropboxAccessToken;
    std::string faxNumber;
    std::string business;
    std::string abnAcnNo;
    std::string birthdate;
    std::string externalAuthToken;
    int32_t customerId = 0;

    // The guest e-mail domain (beginning with "@"), a setting of the
    // installation; "" until configured, and then no address is a guest's.
    static const std::string& guestEmailDomain();
    static void setGuestEmailDomain(std::string domain);

    // A copy with the same identity, details, ids and tokens (so saving it
    // writes the same row); title "", no login time, not Facebook-linked,
    // no promotions.
    std::shared_ptr<Customer> clone() const;

    // The "<source>UserId" / "<source>AccessToken" field of "facebook",
    // "instagram" or "dropbox"; std::invalid_argument for another source.
    std::string getSocialUserId(std::string_view socialId) const;
    void setSocialUserId(std::string_view socialId, std::string userId);
    std::string getSocialAccessToken(std::string_view socialId) const;
    void setSocialAccessToken(std::string_view socialId, std::string accessToken);
    bool isSocialUser() const { return facebookLinked && !facebookAccessToken.empty() && !isGuest; }

    std::vector<PromotionPtr>& getManualPromotion() { return manualPromotions_; }
    // Replaces a listed promotion of the same remote id in place, else appends.
    void addManualPromotion(const PromotionPtr& promotion);
    void removeManualPromotion(const PromotionPtr& promotion);
    std::vector<PromotionPtr>& getExcludePromotion() { return excludedPromotions_; }
    void setExcludePromotion(std::vector<PromotionPtr> promotions) { excludedPromotions_ = std::move(promotions); }
    void resetPromotions();

    // The registration record sent to the backend (the RegistrationVO
    // fields; ADDRESS, CITY, STATE and POST_CODE left unset).
    platform::Value toRegistrationVO() const;

    bool isGuestEmailAddress() const;
    bool isGuestName() const { return firstName == GUEST_NAME && lastName == GUEST_NAME; }

    BRISOLA_RECORD_TABLE(Customer)

private:
    std::string* socialField(std::string_view socialId, std::string_view suffix);
    std::vector<PromotionPtr> manualPromotions_;
    std::vector<PromotionPtr> excludedPromotions_;
};

using CustomerPtr = std::shared_ptr<Customer>;

// A named text setting of one customer; each name has a default.
class CustomerPreference : public DomainObject {
public:
    static constexpr const char* LOGISTIC_METHOD_REMOTE_ID = "logisticMethodRemoteId";
    static constexpr const char* LOGISTIC_DELIVERY_ADDRESS_ID = "deliveryAddressId";
    static constexpr const char* LOGISTIC_STORE_ID = "logisticPickupStoreId";
    static constexpr const char* ONLINE_UPLOAD_MANUALLY_PAUSED = "onlineUploadManuallyPaused";
    static constexpr const char* ORDER_UPLOAD_MANUALLY_PAUSED = "orderUploadManuallyPaused";
    // Every preference name with its default text.
    static const std::map<std::string, std::string>& PREFERENCES();

    explicit CustomerPreference(int32_t customerId = 0, std::string preferenceName = "",
                                std::string preferenceValue = "")
        : customerId(customerId), preferenceName(std::move(preferenceName)),
          preferenceValue(std::move(preferenceValue)) {}

    int32_t customerId;
    std::string preferenceName;
    std::string preferenceValue;

    // name[customerId]:value
    std::string toString() const;

    BRISOLA_RECORD_TABLE(CustomerPreference)
};

}  // namespace mobile::model::domain
