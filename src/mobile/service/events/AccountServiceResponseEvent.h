/*
 * Names the account service's answers and carries each as a shared Response, with the reading of
 * result, fault and error inherited from ServiceResponseEvent. Since a fault arrives under the
 * same type as a success, a listener checks isErrorResponse() before it uses result().
 */
#pragma once

#include "mobile/service/events/ServiceResponseEvent.h"

namespace mobile::service::events {

// The account service's answers: one type per operation, success and fault
// alike (a fault never travels as a separate failure event).
class AccountServiceResponseEvent : public ServiceResponseEvent {
public:
    // The account operations from here on and the guest ones further down have separate types, so
    // code that reacts to any login has to listen for accountAutoLoginResponse,
    // accountLoginResponse and guestLoginResponse alike.
    static constexpr const char* ACCOUNT_AUTO_LOGIN_RESPONSE = "accountAutoLoginResponse";
    static constexpr const char* ACCOUNT_LOGIN_RESPONSE = "accountLoginResponse";
    static constexpr const char* ACCOUNT_REGISTRATION_RESPONSE = "accountRegistrationResponse";
    static constexpr const char* ACCOUNT_SESSION_RESTORATION_RESPONSE = "accountSessionRestorationResponse";
    static constexpr const char* ACCOUNT_SESSION_VALIDATION_RESPONSE = "accountSessionValidationResponse";
    static constexpr const char* GUEST_LOGIN_RESPONSE = "guestLoginResponse";
    static constexpr const char* GUEST_REGISTRATION_RESPONSE = "guestRegistrationResponse";
    static constexpr const char* GUEST_SESSION_RESTORATION_RESPONSE = "guestSessionRestorationResponse";
    static constexpr const char* GUEST_CONVERSION_RESPONSE = "guestConversionResponse";
    static constexpr const char* ADD_EVENT_RESPONSE = "addEventResponse";
    static constexpr const char* ADDRESS_UPDATE_RESPONSE = "addressUpdateResponse";
    static constexpr const char* CUSTOMER_DETAILS_UPDATE_RESPONSE = "customerDetailsUpdateResponse";
    static constexpr const char* FORGOTTEN_PASSWORD_REQUEST_RESPONSE = "forgottenPasswordRequestResponse";
    static constexpr const char* PASSWORD_UPDATE_RESPONSE = "passwordUpdateResponse";
    static constexpr const char* CHECK_IMAGES_AVAILABILITY_RESPONSE = "checkImagesAvailabilityResponse";
    static constexpr const char* CHECK_IMAGES_UPLOAD_STATUS_RESPONSE = "checkImagesUploadStatusResponse";
    static constexpr const char* CREATE_ADDRESS_RESPONSE = "createAddressResponse";
    static constexpr const char* CREATE_ALBUM_RESPONSE = "createAlbumResponse";
    static constexpr const char* GET_ADDRESSES_RESPONSE = "getAddressesResponse";
    static constexpr const char* GET_ALBUMS_RESPONSE = "getAlbumsResponse";
    // Distinct from getAlbumsResponse, so a listener for one does not hear the other.
    static constexpr const char* REFRESH_ALBUMS_RESPONSE = "refreshAlbumsResponse";
    static constexpr const char* GET_ORDERS_RESPONSE = "getOrdersResponse";

    using ServiceResponseEvent::ServiceResponseEvent;
    // Copies as this class, so the clone keeps its concrete type. The Response itself is not
    // duplicated: both events point to the same read-only object.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<AccountServiceResponseEvent>(*this);
    }
};

}  // namespace mobile::service::events
