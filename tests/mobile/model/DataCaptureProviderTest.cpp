/*
 * Checks how DataCaptureProvider turns the JSON field lists in the general settings into forms.
 * Each test feeds lists through update() and compares the forms as the compact text made by
 * names().
 */
#include "mobile/model/DataCaptureProvider.h"

#include <gtest/gtest.h>

namespace {

using mobile::model::DataCaptureProvider;
using mobile::model::transient::DataCaptureForm;

// Writes "*" after a mandatory field, "/25" for a maximum length of 25 and nothing for a length of
// 0. A space ends each field, so a field without a name still shows up as a lone space.
std::string names(const DataCaptureForm& form) {
    std::string out;
    for (const auto& f : form.getFields())
        out += f.fieldName + (f.isMandatory ? "*" : "") + (f.maxLength ? "/" + std::to_string(f.maxLength) : "") + " ";
    return out;
}

std::shared_ptr<mobile::model::domain::GeneralSettings> settings(std::string registration, std::string delivery = "",
                                                                 std::string guest = "") {
    auto s = std::make_shared<mobile::model::domain::GeneralSettings>();
    s->registrationDataCapture = std::move(registration);
    s->deliveryDataCapture = std::move(delivery);
    s->guestDataCapture = std::move(guest);
    return s;
}

TEST(DataCaptureProvider, MissingOrEmptyListsGiveTheDefaults) {
    // Text that does not parse, or parses to an object and not a list, is treated like an empty
    // list. The guest form differs from the others in that its default has no fields.
    for (const char* text : {"", "[]", "{not json", R"({"a":1})"}) {
        DataCaptureProvider p;
        p.update(settings(text, text, text));
        EXPECT_EQ(names(p.registrationForm()), "FIRST_NAME* LAST_NAME* ACCEPT_MARKETING* ") << text;
        EXPECT_EQ(names(p.customerForm()), "FIRST_NAME* LAST_NAME* ACCEPT_MARKETING* ") << text;
        EXPECT_EQ(names(p.addressForm()), "FIRST_NAME* LAST_NAME* ADDRESS* SUBURB* POST_CODE* COUNTRY* EMAIL* ")
            << text;
        EXPECT_EQ(names(p.guestForm()), "") << text;
    }
    // Without any update() the customer form has the same defaults.
    DataCaptureProvider none;
    EXPECT_EQ(names(none.customerForm()), "FIRST_NAME* LAST_NAME* ACCEPT_MARKETING* ");
}

TEST(DataCaptureProvider, FieldsFollowTheListAndOnlyRegistrationHonoursShowOnRegistration) {
    DataCaptureProvider p;
    // The strings "TRUE" and the number 1 count as mandatory, while "yes" and 2 do not. The null
    // entry is skipped, but the entry without a name is kept, hence the second space at the end of
    // the expected text.
    p.update(settings(R"([{"field_name":"EMAIL","is_mandatory":"TRUE","max_length":"25"},
                          null,
                          {"field_name":"PHONE","is_mandatory":1,"show_on_registration":false},
                          {"field_name":"EMAIL","is_mandatory":"yes","show_on_registration":"1"},
                          {"is_mandatory":2}])"));
    EXPECT_EQ(names(p.registrationForm()), "EMAIL*/25 EMAIL  ");
    EXPECT_EQ(names(p.customerForm()), "EMAIL*/25 PHONE* EMAIL  ");
    EXPECT_EQ(p.customerForm().getField("EMAIL")->maxLength, 25);  // the first of two
}

TEST(DataCaptureProvider, ARegistrationListOfHiddenFieldsIsAnEmptyForm) {
    DataCaptureProvider p;
    // The list itself is not empty, so the defaults do not step in even though its one field is
    // hidden.
    p.update(settings(R"([{"field_name":"PHONE","show_on_registration":"false"}])"));
    EXPECT_EQ(names(p.registrationForm()), "");
    EXPECT_EQ(names(p.customerForm()), "PHONE ");
}

TEST(DataCaptureProvider, FormsAreKeptUntilTheNextUpdate) {
    DataCaptureProvider p;
    p.update(settings(R"([{"field_name":"A"}])"));
    const DataCaptureForm* first = &p.customerForm();
    EXPECT_EQ(&p.customerForm(), first);
    p.update(settings(R"([{"field_name":"B"}])"));
    EXPECT_EQ(names(p.customerForm()), "B ");
}

}  // namespace
