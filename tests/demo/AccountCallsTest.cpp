/*
 * Drives the demo backend's account calls by method name and raw argument list, and checks the
 * message that comes back. A successful call answers on the target "/1/onResult" with its result
 * as the body; a refused one answers on "/1/onStatus" with a faultString. Most tests register a
 * customer first, take the session_id from the answer and pass it to the later calls. Some also
 * read accounts.json in the backend's state folder, to check what was really written and not just
 * what was answered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

// Builds a complete, acceptable record. Tests of refused input start from it and overwrite one
// field with set, so the fault they get can be traced to that field.
Value registration(const char* email, const char* password) {
    return Value::object({{"EMAIL", email}, {"PASS_WORD", password}, {"FIRST_NAME", "Ada"}, {"LAST_NAME", "Lim"},
                          {"ACCEPT_MARKETING", 1}});
}

class Accounts : public DemoBackendTest {
protected:
    // The base fixture is set up before the alias is added to its table. The alias is the class
    // name the first test expects on the decoded customer.
    void SetUp() override {
        DemoBackendTest::SetUp();
        aliases.registerAlias("au.corvane.global.db.Customer");
    }
    // Hands back the whole message instead of a session, so the same helper serves logins that
    // should succeed and logins that should be refused.
    AmfMessage login(const char* email, const char* password) {
        return call("login", {email, password, 1, kUserGroup, nullptr});
    }
};

}  // namespace

TEST_F(Accounts, RegisteredCustomerLogsInWithASessionTheBackendKnows) {
    AmfMessage registered = call("addCustomerRecord", {kUserGroup, 1, registration("ada@demo.invalid", "s3cret!")});
    ASSERT_EQ(registered.target, "/1/onResult") << registered.body.toJsonText();
    const Value customer = registered.body["customer"];
    EXPECT_EQ(customer.asObject().classAlias(), "au.corvane.global.db.Customer");
    EXPECT_EQ(customer["firstName"], Value("Ada"));
    EXPECT_EQ(registered.body["albums"].size(), 1u);

    // The address was registered in lower case, so this login also shows that its case does not
    // matter. It must open a new session, different from the one registration gave.
    AmfMessage loggedIn = login("ADA@demo.invalid", "s3cret!");
    ASSERT_EQ(loggedIn.target, "/1/onResult") << loggedIn.body.toJsonText();
    const Value session = loggedIn.body["customer"]["session_id"];
    EXPECT_NE(session, customer["session_id"]);
    // A known session validates to the id of its customer. An unknown one is an ordinary result of
    // -1, not a fault, so callers have to compare the value.
    EXPECT_EQ(call("validateCustomerSession", {session, kUserGroup}).body, customer["id"]);
    EXPECT_EQ(call("validateCustomerSession", {"made-up", kUserGroup}).body, Value(-1));
}

TEST_F(Accounts, WrongPasswordOrUnknownUserIsInvalidAndTwiceRegisteredIsDuplicate) {
    call("addCustomerRecord", {kUserGroup, 1, registration("bo@demo.invalid", "pw-1")});
    // Near misses of "pw-1": another last character, a missing one, an added space and a change of
    // case. The password must match exactly, unlike the address.
    for (const char* password : {"pw-2", "pw-", "pw-1 ", "PW-1"}) {
        EXPECT_EQ(login("bo@demo.invalid", password).body["faultString"], Value("INVALID_USER")) << password;
    }
    // An unknown address gives the same fault as a wrong password, so the answer does not tell
    // which of the two was wrong.
    EXPECT_EQ(login("nobody@demo.invalid", "pw-1").body["faultString"], Value("INVALID_USER"));
    EXPECT_EQ(call("addCustomerRecord", {kUserGroup, 1, registration("Bo@Demo.invalid", "other")}).body["faultString"],
              Value("DUPLICATE_USER"));
}

TEST_F(Accounts, PasswordsAreNeverStoredOrLoggedInTheClear) {
    call("addCustomerRecord", {kUserGroup, 1, registration("cy@demo.invalid", "plain-text-pw")});
    std::ifstream in(backend().stateFolder() / "accounts.json");
    std::stringstream stored;
    stored << in.rdbuf();
    // Finding the address first proves that the file was read and holds this account. Without it,
    // the search for the password would also pass on an empty or missing file.
    EXPECT_NE(stored.str().find("cy@demo.invalid"), std::string::npos);
    EXPECT_EQ(stored.str().find("plain-text-pw"), std::string::npos);
    EXPECT_EQ(backend().log().find("plain-text-pw"), std::string::npos);
    // Group and others must have no permission bit at all on the accounts file; masking with both
    // sets and comparing with none checks read, write and execute together.
    auto perms = std::filesystem::status(backend().stateFolder() / "accounts.json").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

// Text that is not UTF-8 cannot go into the accounts file: the request that
// brings it is refused, naming the field, and the registrations, logins,
// reminders and address books of everyone else go on as before.
TEST_F(Accounts, TextThatIsNotUtf8IsRefusedWithItsRequestAndTheAccountsGoOn) {
    const std::string bad = "Ad\xff\xfe\xc3";  // stray bytes and a sequence cut short
    struct Case {
        const char* key;
        std::string value;
    };
    // Each value breaks UTF-8 in its own way. The bytes ed a0 80 would decode to U+D800, which is
    // reserved for surrogates, and c0 af spells the one-byte character "/" in two bytes.
    const Case cases[] = {{"FIRST_NAME", bad}, {"LAST_NAME", "\xed\xa0\x80"},  // a surrogate
                          {"EMAIL", "d\xc0\xafn@demo.invalid"},                 // an overlong "/"
                          {"PHONE", bad}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The counter goes up here and is then reused for the "after-" address, so each pass has
        // its own pair of accounts and no pass can fail as a duplicate of an earlier one.
        Value spoiled = registration(("utf8-" + std::to_string(++n) + "@demo.invalid").c_str(), "pw-utf8");
        spoiled.set(c.key, c.value);
        AmfMessage refused = call("addCustomerRecord", {kUserGroup, 1, spoiled});
        ASSERT_EQ(refused.target, "/1/onStatus") << refused.body.toJsonText();
        EXPECT_EQ(refused.body["faultString"], Value(std::string("INVALID_TEXT:") + c.key + " is not UTF-8 text"));
        // The next registration, its login and a reminder work as ever.
        const std::string email = "after-" + std::to_string(n) + "@demo.invalid";
        AmfMessage registered = call("addCustomerRecord", {kUserGroup, 1, registration(email.c_str(), "pw-after")});
        ASSERT_EQ(registered.target, "/1/onResult") << registered.body.toJsonText();
        EXPECT_EQ(login(email.c_str(), "pw-after").target, "/1/onResult");
        EXPECT_EQ(call("requestPassword", {email, 1, kUserGroup}).target, "/1/onResult");
        EXPECT_EQ(login(("utf8-" + std::to_string(n) + "@demo.invalid").c_str(), "pw-utf8").body["faultString"],
                  Value("INVALID_USER"))
            << "the refused registration made no account";
    }
    // An address and an album of a customer with a session: refused alone too.
    const Value session = login("after-1@demo.invalid", "pw-after").body["customer"]["session_id"];
    AmfMessage address = call("addAddressInAddressBook",
                              {session, Value::object({{"ADDRESS", bad}, {"FIRST_NAME", "Ada"}}), kUserGroup});
    EXPECT_EQ(address.body["faultString"], Value("INVALID_TEXT:ADDRESS is not UTF-8 text"));
    EXPECT_EQ(call("addAlbum", {session, bad}).body["faultString"],
              Value("INVALID_TEXT:The album name is not UTF-8 text"));
    // The same call with clean text is accepted. The book must then hold exactly 1 entry, which
    // shows that the refused address left nothing behind.
    AmfMessage kept = call("addAddressInAddressBook",
                           {session, Value::object({{"ADDRESS", "1 Main St"}, {"FIRST_NAME", "Ada"}}), kUserGroup});
    EXPECT_EQ(kept.target, "/1/onResult") << kept.body.toJsonText();
    const Value book = call("getAddressesFromAddressBook", {session, kUserGroup}).body;
    ASSERT_EQ(book.size(), 1u) << book.toJsonText();
    // What is stored reads back as JSON.
    std::ifstream in(backend().stateFolder() / "accounts.json");
    // With exceptions turned off, a parse error comes back as a discarded value, which the next
    // line tests. Bad bytes in the stored file would surface here.
    const auto stored = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(stored.is_discarded());
}

// An update is checked whole before anything is written: a later field the
// forms would refuse leaves the earlier ones as they were, in the account and
// in an address alike.
TEST_F(Accounts, ARefusedUpdateWritesNoneOfItsFields) {
    AmfMessage registered = call("addCustomerRecord", {kUserGroup, 1, registration("whole@demo.invalid", "pw-whole")});
    ASSERT_EQ(registered.target, "/1/onResult") << registered.body.toJsonText();
    const Value session = registered.body["customer"]["session_id"];
    // FIRST_NAME is acceptable and PHONE is not. If fields were written while they were being
    // checked, the new name could already be stored when the fault is raised; the login below
    // reads the name back to rule that out.
    AmfMessage details = call("updateCustomerRecord",
                              {session, kUserGroup, 1, Value::object({{"FIRST_NAME", "Changed"}, {"PHONE", "12\xff"}})});
    EXPECT_EQ(details.body["faultString"], Value("INVALID_TEXT:PHONE is not UTF-8 text"));
    EXPECT_EQ(login("whole@demo.invalid", "pw-whole").body["customer"]["firstName"], Value("Ada"));

    AmfMessage added = call("addAddressInAddressBook",
                            {session, Value::object({{"ADDRESS", "1 Main St"}, {"FIRST_NAME", "Ada"}}), kUserGroup});
    ASSERT_EQ(added.target, "/1/onResult") << added.body.toJsonText();
    // The body of the answer to adding an address is the new entry's id, used here to name the
    // entry to change. The escape \x80 ends at the "w", which is no hexadecimal digit, so the text
    // holds one stray byte.
    const Value change = Value::object({{"ADDRESS_BOOK_ID", added.body}, {"ADDRESS", "2 Other Rd"}, {"SUBURB", "Ke\x80w"}});
    AmfMessage set = call("setAddressInAddressBook", {session, change, kUserGroup});
    EXPECT_EQ(set.body["faultString"], Value("INVALID_TEXT:SUBURB is not UTF-8 text"));
    const Value book = call("getAddressesFromAddressBook", {session, kUserGroup}).body;
    ASSERT_EQ(book.size(), 1u) << book.toJsonText();
    EXPECT_EQ(book[0]["ADDRESS"], Value("1 Main St"));
}

// What the app's forms refuse, the backend refuses too: an address that is
// no e-mail address (an empty label or a comma in its domain, a no-break
// space or a direction override in it), texts with control characters, NUL
// or line breaks, texts far longer than any form takes, and a field that is
// no text at all (an object, stored as its type's name).
TEST_F(Accounts, RegistrationsAndAddressesAreCheckedAsTheFormsCheckThem) {
    // Long enough to exceed any address limit, yet made of plain letters, so length is the one
    // thing wrong with it.
    const std::string longLocal(10000, 'a');
    struct Case {
        const char* key;
        Value value;
        const char* fault;
    };
    // Texts with a NUL are built with an explicit length, since a plain literal would end at the
    // NUL: "nul", the NUL and "@demo.invalid" make 3 + 1 + 13 = 17. The literal "12\xc2\x85" is
    // split before "34" because the digits would otherwise extend the hexadecimal escape. In an
    // EMAIL, control and direction characters give INVALID_TEXT, while a no-break space or
    // excessive length gives INVALID_EMAIL. The 256 letters are one above the limit of 255.
    const Case cases[] = {
        {"EMAIL", longLocal + "@demo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "no-at-sign.demo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "two@at@demo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", std::string("nul\0@demo.invalid", 17), "INVALID_TEXT:EMAIL holds a control character, a line break or an invisible character"},
        {"FIRST_NAME", std::string("A\0da", 4), "INVALID_TEXT:FIRST_NAME holds a control character, a line break or an invisible character"},
        {"LAST_NAME", "Lim\r\nX-Header: 1", "INVALID_TEXT:LAST_NAME holds a control character, a line break or an invisible character"},
        {"PHONE", "12\xc2\x85" "34", "INVALID_TEXT:PHONE holds a control character, a line break or an invisible character"},
        {"LAST_NAME", std::string(256, 'x'), "INVALID_TEXT:LAST_NAME is longer than 255 characters"},
        {"EMAIL", "a@demo..invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "a@de,mo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "a\u00a0b@demo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "a@demo.invalid\u00a0", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "ad\u202emo@demo.invalid", "INVALID_TEXT:EMAIL holds a control character, a line break or an invisible character"},
        {"EMAIL", "a@.demo.invalid", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"EMAIL", "a@demo.invalid.", "INVALID_EMAIL:EMAIL is not an e-mail address"},
        {"FIRST_NAME", Value::object({{"first", "Ada"}}), "INVALID_TEXT:FIRST_NAME is not a text"},
        {"LAST_NAME", Value::array({"Lim"}), "INVALID_TEXT:LAST_NAME is not a text"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh address for each case keeps an account left by one of them from turning a later
        // one into DUPLICATE_USER.
        const std::string email = "forms-" + std::to_string(++n) + "@demo.invalid";
        Value spoiled = registration(email.c_str(), "pw-forms");
        spoiled.set(c.key, c.value);
        AmfMessage refused = call("addCustomerRecord", {kUserGroup, 1, spoiled});
        EXPECT_EQ(refused.body["faultString"], Value(c.fault)) << refused.body.toJsonText();
        EXPECT_EQ(login(email.c_str(), "pw-forms").body["faultString"], Value("INVALID_USER"));
    }
    // An address of another script is one the forms take.
    AmfMessage other = call("addCustomerRecord", {kUserGroup, 1, registration("zo\u00eb@d\u00e9mo.invalid", "pw-forms")});
    EXPECT_EQ(other.target, "/1/onResult") << other.body.toJsonText();
    AmfMessage ok = call("addCustomerRecord", {kUserGroup, 1, registration("forms-ok@demo.invalid", "pw-forms")});
    ASSERT_EQ(ok.target, "/1/onResult") << ok.body.toJsonText();
    const Value own = ok.body["customer"]["session_id"];
    // The length 9 counts "1 Main", the NUL and "St" as 6 + 1 + 2, so the NUL reaches the backend
    // inside the text.
    AmfMessage address = call("addAddressInAddressBook",
                              {own, Value::object({{"ADDRESS", std::string("1 Main\0St", 9)}, {"FIRST_NAME", "Ada"}}),
                               kUserGroup});
    EXPECT_EQ(address.body["faultString"], Value("INVALID_TEXT:ADDRESS holds a control character, a line break or an invisible character"));
    AmfMessage mailed = call("addAddressInAddressBook",
                             {own, Value::object({{"ADDRESS", "1 Main St"}, {"EMAIL", longLocal + "@x.invalid"}}),
                              kUserGroup});
    EXPECT_EQ(mailed.body["faultString"], Value("INVALID_EMAIL:EMAIL is not an e-mail address")) << mailed.body.toJsonText();
    // Both entries were refused, so the book of this new customer must still be empty.
    EXPECT_EQ(call("getAddressesFromAddressBook", {own, kUserGroup}).body.size(), 0u);
}

// An album's name is a line of text as the app's album form takes it: no
// control character, no line break, not far longer than the form takes;
// a refused name makes no album.
TEST_F(Accounts, AlbumNamesAreCheckedAsTheFormsCheckThem) {
    AmfMessage registered = call("addCustomerRecord", {kUserGroup, 1, registration("albums@demo.invalid", "pw-albums")});
    ASSERT_EQ(registered.target, "/1/onResult") << registered.body.toJsonText();
    const Value session = registered.body["customer"]["session_id"];
    // Kept to find this customer's record in accounts.json further down, where accounts are listed
    // together and told apart by id.
    const long long customer = registered.body["customer"]["id"].toInt64();
    const std::pair<std::string, const char*> cases[] = {
        {"Summer\nparty", "INVALID_TEXT:The album name holds a control character, a line break or an invisible character"},
        {"Summer\r\nX-Header: 1", "INVALID_TEXT:The album name holds a control character, a line break or an invisible character"},
        {std::string("Sum\0mer", 7), "INVALID_TEXT:The album name holds a control character, a line break or an invisible character"},
        {"Sum\x07mer", "INVALID_TEXT:The album name holds a control character, a line break or an invisible character"},
        {std::string(100000, 'a'), "INVALID_TEXT:The album name is longer than 255 characters"},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(fault);
        EXPECT_EQ(call("addAlbum", {session, name}).body["faultString"], Value(fault));
    }
    // A name that is an object is refused too; here the status target is enough and the wording of
    // the fault is left open.
    EXPECT_EQ(call("addAlbum", {session, Value::object({{"name", "x"}})}).target, "/1/onStatus");
    AmfMessage kept = call("addAlbum", {session, "Summer in S\u00e3o Paulo"});
    EXPECT_EQ(kept.target, "/1/onResult") << kept.body.toJsonText();
    // The account holds the one album added (beside its mobile album), as it was named.
    std::ifstream in(backend().stateFolder() / "accounts.json");
    const auto stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    for (const auto& account : stored["accounts"]) {
        // Records of other customers are passed over; the default of 0 covers a record without an
        // id.
        if (account.value("id", 0LL) != customer) continue;
        ASSERT_EQ(account["albums"].size(), 1u) << account["albums"].dump();
        EXPECT_EQ(account["albums"][0].value("album_name", ""), "Summer in S\u00e3o Paulo");
    }
}

// Runs on the base fixture, since no customer is needed. Each row gives a method at least one
// argument of an unexpected kind or a session that does not exist, and the backend has to answer
// instead of failing while it reads the arguments.
TEST_F(DemoBackendTest, AccountOrderAndPaymentCallsWithArgumentsOfTheWrongKindAnswerAFault) {
    const Value object = Value::object({{"x", 1}});
    const std::pair<const char*, Value::Array> cases[] = {
        {"convertGuestToCustomer", {1, 2, 3, 4, "five", kUserGroup, nullptr}},
        {"setNewPassword", {"no-such-session", 1, 2, 3}},
        {"updateCustomerRecord", {"s", kUserGroup, 1, "not an object"}},
        {"requestPassword", {"a@demo.invalid", 1, object}},
        {"addAddressInAddressBook", {nullptr, "not an object", kUserGroup}},
        {"setAddressInAddressBook", {object, object, kUserGroup}},
        {"getAddressesFromAddressBook", {Value::array(), kUserGroup}},
        {"addAlbum", {"s", object}},
        {"addCustomerEvent", {"s", Value::array(), kUserGroup}},
        {"areAlbumImagesExists", {"not a list", kUserGroup}},
        {"convertFacebookAccessTokenToLongLiveToken", {kUserGroup, 7}},
        {"getOrders", {object, kUserGroup}},
        {"insertVCSRecord", {"s", "not an id", object, 1, 2, 3}},
        {"requestSetExpressCheckout", {"s", kUserGroup, "not an order"}},
        {"requestGetExpressCheckoutDetails", {kUserGroup, "EC-1"}},
        {"requestDoExpressCheckoutPayment", {kUserGroup, "s", Value::array()}},
    };
    for (const auto& [method, args] : cases) {
        AmfMessage answer = call(method, args);
        // A refusal has two shapes: a message on the status target, or a normal result whose ACK
        // field reads "Failure". Either one counts, so a row need not say which its method uses.
        const bool refused = answer.target == "/1/onStatus" || answer.body["ACK"] == Value("Failure");
        EXPECT_TRUE(refused) << method << " " << answer.body.toJsonText();
    }
    // After the whole series the backend must still answer an ordinary call in its usual way.
    EXPECT_EQ(call("validateCustomerSession", {"made-up", kUserGroup}).body, Value(-1));
}
