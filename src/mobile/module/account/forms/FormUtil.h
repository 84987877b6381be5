#pragma once

#include <memory>
#include <string>

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/transient/Address.h"

namespace mobile::model {
class Stock;
}

namespace mobile::module::account {

// The country and state of a submitted address form.
class FormUtil {
public:
    using AddressFormEvent = controller::navDef::events::AddressFormEvent;

    // The stock's country whose code is the form's "country" value (without
    // that field: the address's country code, or "" without an address);
    // when the stock has none, one made of the address's country name and
    // code (empty texts without an address).
    static std::shared_ptr<model::domain::Country> getCountry(const model::Stock& stock, const AddressFormEvent& form,
                                                              const model::transient::Address* address);
    // The state's code when it was chosen from the list (the value itself
    // when the stock has no such state of the country, or it has no code);
    // the typed text otherwise. A form without state fields keeps the
    // address's state while the country stays the address's.
    static std::string getState(const model::Stock& stock, const AddressFormEvent& form,
                                const model::transient::Address* address, const model::domain::Country& country);
};

}  // namespace mobile::module::account
