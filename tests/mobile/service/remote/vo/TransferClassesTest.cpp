/*
 * Checks the table of transfer classes and the conversions built on it. Received rows are matched
 * to a class by their alias and brought to its declared field types, either through
 * coerceReceived, which returns the result, or through coerceInPlace, which changes the row
 * itself. Records to be sent go the other way through outgoing, which yields plain objects without
 * a type. The codec tests register the aliases before decoding, then coerce the decoded rows.
 */
#include "mobile/service/remote/vo/TransferClasses.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/ErrorText.h"

namespace mobile::service::remote::vo {
namespace {

using platform::Value;

TEST(TransferClasses, TheAliasesAreRegisteredInTheirOrderWithTheBackendsSpellings) {
    platform::ClassAliasRegistry registry;
    registerRemoteVOAliases(registry);
    // The second registration must add nothing: the count stays at 23 and the positions below stay
    // put.
    registerRemoteVOAliases(registry);
    const auto& a = registry.aliases();
    ASSERT_EQ(a.size(), 23u);
    EXPECT_EQ(a.front(), "com.corvane.quenlow.mobile.MaincatVO");
    EXPECT_EQ(a[3], "au.corvane.global.db.Customer");
    EXPECT_EQ(a[15], "FairyStyleVO");
    EXPECT_EQ(a[18], "au.corvane.global.db.Address");
    EXPECT_EQ(a[19], "com.corvane.quenlow.mobile.StatesVO");
    EXPECT_EQ(a[20], "com.corvane.quenlow.mobile.CountriesVO");
    EXPECT_EQ(a.back(), "com.corvane.quenlow.mobile.CalendarVO");
    // Alias and class name are separate: the plural StatesVO alias leads to the class named
    // StateVO, while the singular form is no alias at all and finds nothing.
    EXPECT_EQ(transferClassForAlias("com.corvane.quenlow.mobile.StatesVO")->name, "StateVO");
    EXPECT_EQ(transferClassForAlias("com.corvane.quenlow.mobile.CountriesVO")->name, "CountryVO");
    EXPECT_EQ(transferClassForAlias("com.corvane.quenlow.mobile.StateVO"), nullptr);
}

// The base's 16 fields take indexes 0 to 15, so index 16 is the first of ProductVO's own 19 and
// the total is 35.
TEST(TransferClasses, SubclassesCarryTheirBasesFieldsFirst) {
    const TransferClass* product = transferClass("ProductVO");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->fields.front().name, "description1");
    EXPECT_EQ(product->fields[16].name, "image_id");
    EXPECT_EQ(product->fields.size(), 16u + 19u);
    EXPECT_EQ(transferClass("CoverVO")->fields.front().name, "width");
    EXPECT_EQ(transferClass("GeneralSettingsVO")->fields.size(), 126u);
    EXPECT_EQ(transferClass("GeneralSettingsVO")->fields.back().name, "image_storage_type");
}

// Shows the conversion both ways: text "12" becomes 12, "2.50" becomes 2.5 and "null" becomes 0,
// while the number 4711 becomes text for a text field. Undeclared fields are dropped.
TEST(TransferClasses, ReceivedFieldsAreConvertedToTheirDeclaredTypes) {
    Value row = Value::typedObject("com.corvane.quenlow.mobile.PaperTypeVO",
                                   {{"paper_type_id", "12"}, {"sequence_no", "null"}, {"price", "2.50"},
                                    {"barcode", 4711}, {"charge_by", "PAGE"}, {"undeclared", 1}});
    Value vo = coerceReceived(row);
    ASSERT_TRUE(vo.isObject());
    EXPECT_EQ(vo.asObject().classAlias(), "com.corvane.quenlow.mobile.PaperTypeVO");
    EXPECT_EQ(vo["paper_type_id"], Value(12));
    EXPECT_EQ(vo["sequence_no"], Value(0));
    EXPECT_EQ(vo["price"], Value(2.5));
    EXPECT_EQ(vo["barcode"], Value("4711"));
    // Declared fields that were not sent are still present: a text field holds null, a numeric one
    // NaN. NaN is not equal to itself, hence the isnan test on the next line.
    EXPECT_EQ(vo["description_1"], Value::null());
    EXPECT_TRUE(std::isnan(vo["cost_price"].asDouble()));
    EXPECT_FALSE(vo.has("undeclared"));
    EXPECT_EQ(vo.keys().front(), "paper_type_id");
}

// A row without an alias, or with one that is not in the table, gives undefined, so a caller can
// tell it from a converted row. A known class sent with no fields gets its declared defaults.
TEST(TransferClasses, RowsUnderUnknownNamesAreSkippedAndDefaultsHold) {
    EXPECT_TRUE(coerceReceived(Value::object({{"state_id", 1}})).isUndefined());
    EXPECT_TRUE(coerceReceived(Value::typedObject("com.corvane.quenlow.mobile.StateVO", {})).isUndefined());
    Value settings = coerceReceived(Value::typedObject("com.corvane.quenlow.mobile.GeneralSettingsVO", {}));
    EXPECT_EQ(settings["default_country_code"], Value("AU"));
    EXPECT_EQ(settings["valid_devices"], Value::array());
}

// The whole path: bytes from the gateway through the codec into typed rows.
TEST(TransferClasses, DecodedRowsOfProductsBecomeTypedWithTheirViews) {
    platform::ClassAliasRegistry registry;
    registerRemoteVOAliases(registry);
    Value sent = Value::array({Value::typedObject("com.corvane.quenlow.mobile.ProductVO",
                                                  {{"product_id", "7"}, {"description1", "Book"},
                                                   {"views", Value::array({Value::typedObject(
                                                                 "com.corvane.quenlow.mobile.ViewVO",
                                                                 {{"view_id", 3}, {"hide", true}})})}}),
                               Value::typedObject("com.example.Other", {{"product_id", 8}})});
    // A real round trip through the codec, so the coercion is fed what the decoder produces and
    // not a hand-built value.
    Value rows = platform::decodeAmf3(platform::encodeAmf3(sent), registry);
    Value product = coerceReceived(rows[0]);
    EXPECT_EQ(product["product_id"], Value(7));
    // Coercion goes down into nested lists: the view inside the product keeps its own class, and
    // its number 3 and boolean true become the texts "3" and "true".
    EXPECT_EQ(product["views"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.ViewVO");
    EXPECT_EQ(product["views"][0]["view_id"], Value("3"));
    EXPECT_EQ(product["views"][0]["hide"], Value("true"));
    EXPECT_TRUE(coerceReceived(rows[1]).isUndefined());
}

// Coerced in place, a decoded answer is held once: the row becomes what a
// coerced copy would be, for every holder of it, and a second coercion
// changes nothing more.
TEST(TransferClasses, RowsCoercedInPlaceBecomeWhatACoercedCopyIs) {
    platform::ClassAliasRegistry registry;
    registerRemoteVOAliases(registry);
    Value sent = Value::array({Value::typedObject("com.corvane.quenlow.mobile.ProductVO",
                                                  {{"product_id", "7"}, {"retail_price", 2}, {"prod_num", 120},
                                                   {"views", Value::array({Value::typedObject(
                                                                 "com.corvane.quenlow.mobile.ViewVO",
                                                                 {{"view_id", 3}, {"hide", true}})})}}),
                               Value::typedObject("com.example.Other", {{"product_id", 8}})});
    Value rows = platform::decodeAmf3(platform::encodeAmf3(sent), registry);
    // Cloned first, so that rows[0] stays as decoded for the in-place call below.
    const Value copy = coerceReceived(rows[0].clone());
    // Shares the row with rows[0]. It is never reassigned, so any change seen through it proves
    // that the row itself was altered.
    const Value holder = rows[0];
    EXPECT_TRUE(coerceInPlace(rows[0]));
    EXPECT_EQ(holder, copy);
    EXPECT_EQ(holder["prod_num"], Value("120"));
    EXPECT_EQ(holder["views"][0]["view_id"], Value("3"));
    EXPECT_TRUE(coerceInPlace(rows[0]));
    EXPECT_EQ(holder, copy) << "a second coercion changes nothing";

    // A clone and not a second handle, which would change along with the row and make the
    // comparison below pass whatever happened.
    const Value other = rows[1].clone();
    EXPECT_FALSE(coerceInPlace(rows[1]));
    EXPECT_EQ(rows[1], other);
    // A value that is not an object is refused with false, like a row of an unknown class.
    EXPECT_FALSE(coerceInPlace(Value(3)));
}

// Fields leave in declared order, not in the order given: order_total was set first but follows
// jobs. Some values are fixed by the class and override the caller's, so object_name "x" becomes
// "order" and billing_address_book_id 9 becomes 0. The others are converted, as "12.5" is to 12.5.
TEST(TransferClasses, OutgoingRecordsAreUntypedWithOnlyTheirSetFields) {
    Value order = outgoing("OrderVO", Value::object({{"order_total", "12.5"}, {"jobs", Value::array()},
                                                     {"billing_address_book_id", 9}, {"object_name", "x"}}));
    EXPECT_TRUE(order.isPlainObject());
    EXPECT_EQ(order.keys(), (std::vector<std::string>{"object_name", "jobs", "order_total", "billing_address_book_id"}));
    EXPECT_EQ(order["object_name"], Value("order"));
    EXPECT_EQ(order["billing_address_book_id"], Value(0));
    EXPECT_EQ(order["order_total"], Value(12.5));

    Value detail = outgoing("JobDetailVO", Value::object({{"quantity", 2}}));
    // master_product_id was not set but is sent all the same, with -1; leaving out unset fields
    // does not apply to it.
    EXPECT_EQ(detail.keys(), (std::vector<std::string>{"quantity", "master_product_id"}));
    EXPECT_EQ(detail["master_product_id"], Value(-1));
    Value direct = outgoing("JobVO", Value::object({{"direct_to_instant_printer", true}}));
    EXPECT_EQ(direct["direct_to_instant_printer"], Value(true));
    EXPECT_FALSE(outgoing("JobVO", Value::object({{"direct_to_instant_printer", ""}})).has("direct_to_instant_printer"));

    Value registration = outgoing("RegistrationVO", Value::object({{"EMAIL", "a@b"}}));
    // The login and name fields go out although only EMAIL was set.
    EXPECT_EQ(registration.keys(), (std::vector<std::string>{"LOGIN_ID", "FIRST_NAME", "LAST_NAME", "EMAIL"}));
    // ProductVO is in the table but is not meant for sending, so the call throws and does not
    // return an empty record.
    EXPECT_EQ(test_support::errorOf([] { outgoing("ProductVO", Value::object()); }),
              "Not an outgoing transfer class: ProductVO");
}

}  // namespace
}  // namespace mobile::service::remote::vo
