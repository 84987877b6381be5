#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mobile/service/remote/IAccount.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/FormAnalytics.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The account service over the AMF gateway and the REST interface.
//
// - Each remote call gets the operation's arguments in the backend's order,
//   then the platform name and the version; the session travels as one
//   whole top-level argument (null when nobody is logged in), so that the
//   session restorer can swap an expired one.
// - Every guest call sends the build's guest password, never one of a
//   caller; registerGuest also sets ACCEPT_MARKETING to 0.
// - restoreSession and restoreGuestSession go out at once, outside the
//   connection's four places (the calls they are to re-run may hold them all).
// - A form's call reports the submission before sending and the (checked)
//   answer before dispatching it.
// - The password reminder counts as sent only when its answer is an XML
//   text whose root has success="true"; any other answer becomes the fault
//   EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER.
// - Calls with equal arguments and answer type share one request and one
//   event; login and autoLogin, though equal on the wire, answer each.
// The account, the properties, the connection, the analytics and the bus
// must outlive the service.
class AccountServiceImpl : public AbstractServiceImpl, public AccountService {
public:
    using ReplyCheck = std::function<Response(const Response&)>;

    struct Dependencies {
        platform::EventDispatcher& bus;
        Connection& connection;
        const BackendProperties& properties;
        const IAccount& account;
        FormAnalytics& analytics;
        // The password of every guest account (a setting of the build).
        std::string guestPassword;
    };
    explicit AccountServiceImpl(Dependencies deps);

    void login(const std::string& emailAddress, const std::string& password, const platform::Value& customer) override;
    void autoLogin(const std::string& emailAddress, const std::string& password,
                   const platform::Value& customer) override;
    void restoreSession(const std::string& emailAddress, const std::string& password) override;
    void loginGuest(const std::string& emailAddress) override;
    void restoreGuestSession(const std::string& emailAddress) override;
    void register_(const platform::Value& customer) override;
    void registerGuest(platform::Value guest) override;
    void convertGuestToCustomer(const std::string& email, const std::string& password, const std::string& guestEmail,
                                int guestId) override;
    void validateSession() override;
    void updateCustomer(const platform::Value& customer) override;
    void updatePassword(const std::string& newPassword, const std::string& oldPassword) override;
    void requestForgottenPasswordEmail(const std::string& emailAddress) override;
    void createAddress(const platform::Value& address) override;
    void updateAddress(const platform::Value& address) override;
    void loadAddresses() override;
    void loadOrders() override;
    void createAlbum(const std::string& name) override;
    void loadAlbums() override;
    void refreshAlbums() override;
    void addEvent(const std::string& eventCode) override;
    void checkImagesAvailability(const std::vector<long long>& ids) override;
    void checkImagesUploadStatus(const std::vector<long long>& ids) override;
    void convertFacebookToken(const std::string& token, ResponseHandler onComplete,
                              ResponseHandler onFailure) override;

    // The password reminder's reply check.
    static Response checkPasswordReminder(const Response& response);

protected:
    // Sends one remote call whose answer is dispatched as `responseEventType`
    // (a type constant of events::AccountServiceResponseEvent, whose address
    // also tells merged calls apart).
    RequestTokenPtr call(const std::string& methodName, platform::Value params, const char* responseEventType,
                         std::optional<std::string> form = std::nullopt, ReplyCheck check = {});

private:
    ResponseHandler answerHandler(const char* responseEventType, std::optional<std::string> form, ReplyCheck check);
    void callNow(const std::string& methodName, platform::Value params, const char* responseEventType);
    void callRest(const std::string& route, const char* responseEventType, platform::Value params,
                  const std::string& method);
    platform::Value language() const { return properties_.languageId(); }

    platform::EventDispatcher& bus_;
    const IAccount& account_;
    FormAnalytics& analytics_;
    std::string guestPassword_;
};

}  // namespace mobile::service::remote
