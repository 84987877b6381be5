// The delivery address form, walked in the program's window on the phone as a
// customer fills it: prints sent by post, each field clicked and typed into,
// the country's drop-down opened and typed at (which no field takes), then a
// click on the post code field beside the open list, which closes the list
// and puts the caret there. Each field holds and shows what was typed into
// it, and the paid order at the demo backend goes to the address as typed.
#include <stdexcept>
#include <string>
#include <utility>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class AddressFormWalk : public ProgramWalk {
protected:
    // The form's field `name` as the report shows it now (failing when it shows none).
    ShownView field(const std::string& name) {
        const auto input = control("TextInput", name);
        if (!input) throw std::runtime_error("the address form shows no field " + name + "\n" + screen().texts());
        return *input;
    }
    bool focused(const std::string& name) {
        const auto input = control("TextInput", name);
        return input && input->focused;
    }
};

TEST_F(AddressFormWalk, AClickOnThePostCodeBesideTheOpenCountryListTypesThePostCodeThereAndTheOrderGoesToTheAddressTyped) {
    launch(Launch::phone());
    waitForScreen("HomeScreenController");
    const auto before = paidOrders().size();
    orderPrints("Beach", 1);
    checkOutAsNewCustomer("Ida", "Post", "ida.post@demo.invalid");
    waitForScreen("LogisticsSelectionController");
    click("Standard post");
    waitForScreen("LogisticAddressEntryController");
    fill("description", "Home");
    fill("name", "Ida");
    fill("lastName", "Post");
    fill("email", "ida.post@demo.invalid");
    fill("mobileNumber", "0412345678");
    fill("city", "Sydney");
    fill("addressOne", "9 Test Road");

    // The country's list opened over the form, typed at, and closed by a click on the
    // post code field beside it, found where the form showed it before the list opened.
    scrollTo("postCode");
    const auto form = waitFor([](const Screen& s) { return s.settled(); }, "saw the form settle");
    const ShownView postCode = field("postCode");
    click("country");
    const auto open = waitFor([&](const Screen& s) { return s.settled() && s.views.size() != form.views.size(); },
                              "saw the country's drop-down open");
    shot("address-form-country-open");
    for (const auto& v : open.views) {
        if (v.row && v.layer != "screen") {
            ASSERT_FALSE(v.y < postCode.y + postCode.height && postCode.y < v.y + v.height)
                << "the list lies over the post code field: " << v.describe();
        }
    }
    type("QQ");
    clickAt(postCode.centreX(), postCode.centreY());
    waitFor([&](const Screen& s) { return s.settled() && s.views.size() == form.views.size() && focused("postCode"); },
            "saw the list close and the post code field take the focus");
    EXPECT_FALSE(focused("addressOne")) << "the address field kept the focus";
    type("2000");
    waitFor([&](const Screen&) { return field("postCode").text == "2000"; }, "saw the post code field hold \"2000\"");
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"addressOne", "9 Test Road"}, {"postCode", "2000"},
                                     {"city", "Sydney"}}) {
        const auto input = field(name);
        EXPECT_EQ(input.text, text) << "the field " << name << " holds another text";
        EXPECT_EQ(input.shown, text) << "the field " << name << " shows another text than it holds";
    }
    shot("address-form-typed");

    click("Continue");
    waitForScreen("CheckoutController");
    tick("terms");
    tick("privacy");
    click("Continue");
    const auto order = payAndFindTheOrder("Ida Post", before);
    const auto addresses = account(order.value("customer_id", 0LL)).value("addresses", nlohmann::json::array());
    nlohmann::json delivered;
    for (const auto& entry : addresses)
        if (entry.value("ADDRESS_BOOK_ID", 0LL) == order.value("address_book_id", -1LL)) delivered = entry;
    ASSERT_FALSE(delivered.is_null()) << "the order's address is not in the account\n" << addresses.dump(1);
    EXPECT_EQ(delivered.value("ADDRESS", ""), "9 Test Road");
    EXPECT_EQ(delivered.value("POST_CODE", ""), "2000");
    EXPECT_EQ(delivered.value("SUBURB", ""), "Sydney");
}

}  // namespace
}  // namespace walks
