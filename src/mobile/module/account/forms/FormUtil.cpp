/*
 * Turns the country and state fields of a submitted address form into a country record and a state
 * text, with the edited address as the fallback for fields the form lacks.
 */
#include "mobile/module/account/forms/FormUtil.h"

#include "mobile/model/Stock.h"

namespace mobile::module::account {

using E = controller::navDef::events::AddressFormEvent;

std::shared_ptr<model::domain::Country> FormUtil::getCountry(const model::Stock& stock, const AddressFormEvent& form,
                                                             const model::transient::Address* address) {
    std::string code = form.hasField(E::FIELD_COUNTRY) ? form.getValue(E::FIELD_COUNTRY)
                       : address                        ? address->countryCode
                                                        : std::string();
    if (auto country = stock.getCountryByCode(code)) return country;
    // The result is never null, so it can be passed on to getState by reference.
    return std::make_shared<model::domain::Country>(0, address ? address->country : "", address ? address->countryCode : "");
}

std::string FormUtil::getState(const model::Stock& stock, const AddressFormEvent& form,
                               const model::transient::Address* address, const model::domain::Country& country) {
    if (form.hasField(E::FIELD_STATE_LIST) || form.hasField(E::FIELD_STATE)) {
        // The flag decides, not the values: both fields stay in the form, and the hidden one may
        // still hold an earlier entry.
        if (!form.useStateList) return form.getValue(E::FIELD_STATE);
        const std::string chosen = form.getValue(E::FIELD_STATE_LIST);
        auto state = stock.getStateByCodeOrName(country.code, chosen);
        return state && !state->code.empty() ? state->code : chosen;
    }
    // Once the country has changed, the old state no longer applies.
    if (!address || country.code != address->countryCode) return "";
    return address->state;
}

}  // namespace mobile::module::account
