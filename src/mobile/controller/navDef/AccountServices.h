#pragma once

// What the login and account flows use of the account module (subsystem
// 20), the least they need, bound by the module that implements it.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/Customer.h"
#include "mobile/model/transient/Address.h"
#include "mobile/ui/input/Form.h"
#include "platform/core/Value.h"

namespace mobile::controller::navDef {

namespace events {
class AccountFormEvent;
}

// Facebook single sign-on as the login flow asks it.
class SingleSignOnService {
public:
    virtual ~SingleSignOnService() = default;
    // The customer (none: the current one) has a stored, linked Facebook
    // token and is not a guest.
    virtual bool isAutoLoginPossible(const model::domain::CustomerPtr& customer = nullptr) const = 0;
    virtual bool isGuestSessionPossible() const = 0;
};

// What an account request needs again when its answer arrives, shared by
// the account screens, the flows and the account module; one for the whole
// application. A password is held only in the Obfuscator's form:
// rememberPassword keeps nothing of the clear text.
class TransientAccountData {
public:
    std::shared_ptr<model::transient::Address> addressForEditing;
    platform::Value addressVOSubmitted;
    std::shared_ptr<const events::AccountFormEvent> detailsUpdateEvent;
    std::string emailAddress;
    std::string newAlbumName;

    const std::string& rememberedCryptedPassword() const { return rememberedCryptedPassword_; }
    // A password that cannot be obfuscated (no key) is not kept.
    void rememberPassword(const std::string& clearPassword);
    void forgetPassword() { rememberedCryptedPassword_.clear(); }
    void clear();

private:
    std::string rememberedCryptedPassword_;
};

// A submitted form of fixed fields (the reminder the login flow asks for
// itself, a screen's filled form).
class FieldsForm : public mobile::ui::input::IForm {
public:
    explicit FieldsForm(std::map<std::string, std::string> fields) : fields_(std::move(fields)) {}
    bool hasField(const std::string& name) const override { return fields_.count(name) > 0; }
    std::optional<std::string> getFieldValue(const std::string& name,
                                             std::optional<std::string> defaultValue) const override {
        auto found = fields_.find(name);
        return found == fields_.end() ? defaultValue : std::optional<std::string>(found->second);
    }

private:
    std::map<std::string, std::string> fields_;
};

}  // namespace mobile::controller::navDef
