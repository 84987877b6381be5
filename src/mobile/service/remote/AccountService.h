#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/service/remote/ServiceRequestCallback.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// The backend side of the customer session. Every operation but
// convertFacebookToken is answered by exactly one
// events::AccountServiceResponseEvent of its own type on the bus, success
// or fault (see AccountServiceImpl for the calls). Nothing is kept between
// calls: the session, the customer and the ids are read when an operation
// is called.
class AccountService {
public:
    virtual ~AccountService() = default;

    virtual void login(const std::string& emailAddress, const std::string& password,
                       const platform::Value& customer) = 0;
    virtual void autoLogin(const std::string& emailAddress, const std::string& password,
                           const platform::Value& customer) = 0;
    virtual void restoreSession(const std::string& emailAddress, const std::string& password) = 0;
    virtual void loginGuest(const std::string& emailAddress) = 0;
    virtual void restoreGuestSession(const std::string& emailAddress) = 0;
    // `customer` and `guest` are outgoing RegistrationVO records.
    virtual void register_(const platform::Value& customer) = 0;
    virtual void registerGuest(platform::Value guest) = 0;
    virtual void convertGuestToCustomer(const std::string& email, const std::string& password,
                                        const std::string& guestEmail, int guestId) = 0;
    virtual void validateSession() = 0;
    virtual void updateCustomer(const platform::Value& customer) = 0;
    virtual void updatePassword(const std::string& newPassword, const std::string& oldPassword) = 0;
    virtual void requestForgottenPasswordEmail(const std::string& emailAddress) = 0;
    // `address` is an AddressVO.
    virtual void createAddress(const platform::Value& address) = 0;
    virtual void updateAddress(const platform::Value& address) = 0;
    virtual void loadAddresses() = 0;
    virtual void loadOrders() = 0;
    virtual void createAlbum(const std::string& name) = 0;
    virtual void loadAlbums() = 0;
    virtual void refreshAlbums() = 0;
    virtual void addEvent(const std::string& eventCode) = 0;
    virtual void checkImagesAvailability(const std::vector<long long>& ids) = 0;
    virtual void checkImagesUploadStatus(const std::vector<long long>& ids) = 0;
    // Answers onComplete with a success and onFailure with a fault; nothing
    // goes on the bus.
    virtual void convertFacebookToken(const std::string& token, ResponseHandler onComplete,
                                      ResponseHandler onFailure) = 0;
};

}  // namespace mobile::service::remote
