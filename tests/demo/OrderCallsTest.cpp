/*
 * Places orders through the gateway and follows them through storage, payment and refusal. An
 * order call answers with an order number and a session; the tests use that pair for the payment
 * calls and look for the order's JSON file in the backend's state folder. The fixture's tests
 * share one backend, so order numbers and customers carry over from test to test, and expectations
 * are relative to numbers just received. The tests that need a prepared state folder or special
 * options start a backend of their own and talk to it with their own client.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;

namespace {

// A missing or malformed file gives a discarded value, where the parse would otherwise throw.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The total is deliberately not zero for the payment tests: processZeroOrder has to refuse this
// order even from its owner. The customer_id belongs to no session used here.
Value demoOrder() {
    return Value::object({{"total", 12.5},
                          {"customer_id", 77},
                          {"jobs", Value::array({Value::object({{"product_id", 101}, {"qty", 25}})})}});
}

class OrderCalls : public DemoBackendTest {
protected:
    // The base set-up gives the client the backend's authority and must run before any request.
    // The aliases belong to the test object, so the customer class is registered anew for each
    // test, before an answer is decoded.
    void SetUp() override {
        DemoBackendTest::SetUp();
        aliases.registerAlias("au.corvane.global.db.Customer");
    }
    // A new customer's session.
    std::string customerSession(const std::string& email) {
        // The backend keeps its customers for the whole suite, so each caller passes an e-mail
        // address no other test uses.
        AmfMessage answer = call("addCustomerRecord", {kUserGroup, 1,
                                                       Value::object({{"EMAIL", email}, {"PASS_WORD", "pw-1"},
                                                                      {"FIRST_NAME", "Ida"}, {"LAST_NAME", "Moss"}})});
        EXPECT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
        return answer.body["customer"]["session_id"].toString();
    }
    // An empty session places the order as a guest.
    std::int64_t placed(const std::string& session) {
        AmfMessage answer = call("setOrder", {session, demoOrder()});
        EXPECT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
        return answer.body["order_id"].asInteger();
    }
    // The fault as "CODE:message", the form the expectations below are written in.
    std::string fault(const AmfMessage& answer) { return answer.body["faultString"].toString(); }
};

}  // namespace

TEST_F(OrderCalls, AnOrderArrivesAsAFileAndTakesItsPayment) {
    const std::string session = customerSession("order-file@demo.invalid");
    AmfMessage placed = call("setOrder", {session, demoOrder()});
    ASSERT_EQ(placed.target, "/1/onResult") << placed.body.toJsonText();
    const std::int64_t id = placed.body["order_id"].asInteger();
    // A known session comes back unchanged; only a guest is given a new one.
    EXPECT_EQ(placed.body["session_id"], Value(session));
    const auto folder = backend().stateFolder() / "orders";
    nlohmann::json stored = readJson(folder / (std::to_string(id) + ".json"));
    EXPECT_EQ(stored["method"], "setOrder");
    EXPECT_EQ(stored["session"], session);
    // Both sides are parsed, so spacing and the order of keys do not matter, while every field
    // sent has to be in the file with its value.
    EXPECT_EQ(stored["order"], nlohmann::json::parse(demoOrder().toJsonText()));

    // The payment goes into a file of its own next to the order: order 5001 would have 5001.json
    // and 5001.payment.json.
    EXPECT_EQ(call("processPayAtStoreOrder", {session, id}).body, Value(true));
    EXPECT_EQ(readJson(folder / (std::to_string(id) + ".payment.json"))["method"], "processPayAtStoreOrder");
    // A number far above the one just given out, so no test of this suite has reached it.
    EXPECT_EQ(fault(call("processZeroOrder", {session, id + 1000})), "UNKNOWN_ORDER:No such order");
}

TEST_F(OrderCalls, AGuestOrderGetsASessionOfItsOwnAndEachOrderItsOwnNumber) {
    const std::int64_t first = placed("");
    // The arguments are the earlier order's number, the kiosk's order number, the session and the
    // order. The empty session makes this a guest's order too.
    AmfMessage second = call("reCreateOrder", {first, "K-1", "", demoOrder()});
    const std::int64_t id = second.body["order_id"].asInteger();
    EXPECT_GT(id, first);
    const std::string guestSession = second.body["session_id"].toString();
    // The session begins with the order's own number: order 5002 gets "guest-5002-" and a further
    // part.
    EXPECT_EQ(guestSession.rfind("guest-" + std::to_string(id) + "-", 0), 0u) << guestSession;
    // That further part must be longer than 16 characters, so knowing an order's number does not
    // give its session.
    EXPECT_GT(guestSession.size(), ("guest-" + std::to_string(id) + "-").size() + 16);
    nlohmann::json stored = readJson(backend().stateFolder() / "orders" / (std::to_string(id) + ".json"));
    EXPECT_EQ(stored["previousOrderId"], first);
    EXPECT_EQ(stored["kioskOrderNo"], "K-1");
    // The order itself says customer 77, yet -1 is stored: the customer is taken from the session,
    // and a guest's has none.
    EXPECT_EQ(stored["customer"], -1);
    EXPECT_EQ(fault(call("setOrder", {"", "not an order"})), "AMFPHP_RUNTIME_ERROR:The order is not an object");
}

TEST_F(OrderCalls, AnOrderWithASessionTheBackendDoesNotKnowIsRefusedAndNotStored) {
    EXPECT_EQ(fault(call("setOrder", {"made-up-session", demoOrder()})), "SESSION_TIMEOUT:The session is not known");
    EXPECT_EQ(fault(call("reCreateOrder", {5001, "K-2", "made-up-session", demoOrder()})),
              "SESSION_TIMEOUT:The session is not known");
    // The next order takes the very next number: nothing was stored between.
    const std::int64_t before = placed("");
    // If the refused order had used up a number, the next one would be two higher: after 5003 it
    // must be 5004, not 5005. This holds because the tests run one after another on the shared
    // backend.
    EXPECT_EQ(fault(call("setOrder", {"made-up-session", demoOrder()})), "SESSION_TIMEOUT:The session is not known");
    EXPECT_EQ(placed(""), before + 1);
}

TEST_F(OrderCalls, OnlyTheOrdersOwnSessionOrItsCustomerMayPayIt) {
    const std::string ida = customerSession("payer-ida@demo.invalid");
    const std::string bo = customerSession("payer-bo@demo.invalid");
    const std::int64_t idasOrder = placed(ida);
    AmfMessage guest = call("setOrder", {"", demoOrder()});
    const std::int64_t guestOrder = guest.body["order_id"].asInteger();
    const std::string guestSession = guest.body["session_id"].toString();
    // A second guest's order, placed only for its session, which is genuine but belongs to another
    // order.
    const std::string otherGuestSession = call("setOrder", {"", demoOrder()}).body["session_id"].toString();

    struct Case {
        std::string session;
        std::int64_t order;
        std::string fault;  // empty: paid
    };
    // The refusals come first, so both orders are still unpaid when they are tried; the two
    // rightful payers follow. A customer's session on an order that is not theirs hears that the
    // order does not exist. A session that is made up, empty, cut short or another guest's is not
    // known at all for that order.
    const Case cases[] = {
        {bo, idasOrder, "UNKNOWN_ORDER:No such order"},
        {"made-up-session", idasOrder, "SESSION_TIMEOUT:The session is not known"},
        {"", idasOrder, "SESSION_TIMEOUT:The session is not known"},
        {"guest-" + std::to_string(guestOrder), guestOrder, "SESSION_TIMEOUT:The session is not known"},
        {otherGuestSession, guestOrder, "SESSION_TIMEOUT:The session is not known"},
        {ida, guestOrder, "UNKNOWN_ORDER:No such order"},
        {ida, idasOrder, ""},
        {guestSession, guestOrder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session + " pays " + std::to_string(c.order));
        // Both calls take the same arguments and must refuse the same sessions. They differ only
        // for the rightful payer: the order costs 12.50, so one call refuses it for that reason
        // and the other accepts it.
        for (const char* method : {"processZeroOrder", "processPayAtStoreOrder"}) {
            AmfMessage answer = call(method, {c.session, c.order});
            if (!c.fault.empty()) {
                EXPECT_EQ(fault(answer), c.fault) << method;
            } else if (method == std::string("processZeroOrder")) {
                // The payer's order costs 12.50: it is not completed without a payment.
                EXPECT_EQ(fault(answer), "NOT_A_ZERO_ORDER:The order is not free of charge");
            } else {
                EXPECT_EQ(answer.body, Value(true)) << method;
            }
        }
        AmfMessage inserted = call("insertVCSRecord", {c.session, c.order, 10.0, "AUD", 2.5, 0});
        // For a rightful payer both sides are empty, so only the refusals are compared here and
        // for the next call.
        EXPECT_EQ(c.fault.empty() ? "" : fault(inserted), c.fault);
        // Here the order's number is not an argument of its own but sits among the PayPal fields,
        // and the same ownership rule has to apply to it there.
        AmfMessage paypal =
            call("requestSetExpressCheckout", {c.session, kUserGroup, Value::object({{"PAYMENTREQUEST_0_INVNUM", c.order}})});
        EXPECT_EQ(c.fault.empty() ? "" : fault(paypal), c.fault);
    }
}

TEST(DemoBackendOrders, OrderNumbersGoOnAfterARestart) {
    // Declared before the backend, so the process has ended by the time its state folder is
    // removed.
    test_support::ScopedTempFolder keep("brisola-demo-orders");
    std::filesystem::create_directories(keep / "state/orders");
    // The file's content holds no number, so the backend can only learn 5041 from the file's name.
    keep.write("state/orders/5041.json", "{}\n");
    // Started after the folder is filled, because the existing orders have to be there when the
    // backend comes up.
    BackendProcess backend({"--state", (keep / "state").string()});
    // A plain client here: the suite's shared backend is not this one.
    FrameLoop loop;
    HttpClient http(loop);
    // The authority's certificate lies inside the state folder the backend was given.
    http.setCaFile(keep / "state/tls/ca.pem");
    HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
    request.body = encodeCall(std::string(kDestination) + ".setOrder", "/1",
                              {"", demoOrder(), "MobileAndroid", "2.3.0"});
    HttpResponse response;
    bool done = false;
    http.send(std::move(request), [&](const HttpResponse& r) {
        response = r;
        done = true;
    });
    // The number of rounds is limited so that a missing answer ends in the failed assertion below
    // and not in a hang.
    for (int i = 0; i < 12000 && !done; ++i) {
        http.waitAndPoll(5);
        loop.turn(false);
    }
    ASSERT_TRUE(done);
    // The highest number found was 5041, so the new order is stored as 5042.
    EXPECT_TRUE(std::filesystem::exists(keep / "state/orders/5042.json"));
}

// A refusal for shipping carries the logistic rows at the version the
// backend serves them now, raised or not.
TEST_F(OrderCalls, AShippingRefusalCarriesTheRowsAtTheirLiveVersion) {
    // The refusal carries rows of this class, so its alias must be registered before the answers
    // are decoded.
    aliases.registerAlias("com.corvane.quenlow.mobile.LogisticVO");
    HttpRequest raise("POST", backend().url("/admin/versions/GET_LOGISTICS_MOBILE/raise"));
    raise.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
    // Raised before the version is read: the value kept in the next step is then the new one, and
    // a refusal still carrying the old version would not match it.
    ASSERT_EQ(fetch(raise).status, 200);
    const Value served = call("getLogistics", {kUserGroup}).body["version"]["version"];
    // A print job by a method the retailer has no rows for.
    Value job = Value::object({{"maincat", "D"}, {"logistic_method_id", 9}, {"logistic_method", "D"},
                               {"shipping_fee", 1.0}, {"job_details", Value::array()}});
    AmfMessage answer = call("setOrder", {"", Value::object({{"jobs", Value::array({job})}, {"shipping_fee", 1.0}})});
    // This refusal is not a fault. It arrives as an ordinary result, and only the code and the
    // missing order_id tell it from a placed order.
    ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
    EXPECT_FALSE(answer.body.has("order_id"));
    EXPECT_EQ(answer.body["code"], Value("Prices do not match values from database."));
    EXPECT_EQ(answer.body["logistics"]["version"]["version"], served);
    // At least 2, so the version compared above is a raised one and not a first version that would
    // match by chance.
    EXPECT_GE(served.toInt64(), 2);
    EXPECT_EQ(answer.body["logistics"]["data"].size(), 57u);
}

// The retailer withdrew a promo code and the customer deleted a photo after
// the application had read them: the orders naming either are refused with
// what the application needs to put the order right.
TEST(DemoBackendOrders, AnOrderWithAWithdrawnCodeOrAPhotoTakenOffIsRefusedAndTheRestStillGoesThrough) {
    // Both options act on the whole process, so this test cannot use the suite's shared backend.
    // The two photos are not gone from the start; they go when an order names them.
    BackendProcess backend({"--withdrawn-codes", "prints100", "--remove-photos-at-order", "60002,60004"});
    FrameLoop loop;
    HttpClient http(loop);
    http.setCaFile(backend.authorityFile());
    ClassAliasRegistry aliases;
    aliases.registerAlias("au.corvane.global.db.Customer");
    // Does the work of the fixture's call() for this backend and returns only the body, or an
    // empty value when the answer holds no message.
    auto call = [&](const std::string& method, Value::Array own) {
        own.push_back("MobileAndroid");
        own.push_back("2.3.0");
        HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
        request.setHeader("Content-Type", "application/x-amf");
        request.body = encodeCall(std::string(kDestination) + "." + method, "/1", std::move(own));
        HttpResponse response = awaitAnswer(http, loop, std::move(request));
        auto data = std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        AmfEnvelope answer = decodeAmfEnvelope(data, aliases);
        return answer.messages.empty() ? Value() : answer.messages.front().body;
    };
    // Builds an order for the given photos and code. The photos appear only in the project's XML,
    // one print with a remote_image_id for each, so the backend has to find them there. The code
    // belongs to the job.
    auto order = [](std::vector<int> photos, const std::string& code = "") {
        std::string xml = "<project><module><prints>";
        for (int id : photos)
            xml += "<print><holders><holder><data><remote_image_id>" + std::to_string(id) +
                   "</remote_image_id></data></holder></holders></print>";
        xml += "</prints></module></project>";
        Value job = Value::object({{"product_id", 101}, {"qty", 2}});
        // Without a code the job has no "promotions" key at all, rather than an empty list.
        if (!code.empty()) job.set("promotions", Value::array({Value::object({{"promo_code", code}})}));
        return Value::object({{"jobs", Value::array({job})}, {"project_xmls", Value::array({xml})}});
    };
    // Gives one sign for each id in the order asked, "+" for a photo that exists and "-" for any
    // other answer. With 60002 gone, 60001, 60002 and 60004 give "+-+".
    auto found = [&](std::vector<long long> ids) {
        Value list = Value::array();
        for (long long id : ids) list.push(id);
        Value answer = call("areAlbumImagesExists", {list, kUserGroup});
        std::string text;
        for (long long id : ids) text += (answer[std::to_string(id)] == Value(true) ? "+" : "-");
        return text;
    };
    // Joins the codes with a space after each and passes over promotions whose code is empty, as
    // those have nothing a customer could enter.
    auto codesOf = [](const Value& promotions) {
        std::string text;
        for (const Value& p : promotions.asArray())
            if (!p["PROMO_CODE"].toString().empty()) text += p["PROMO_CODE"].toString() + " ";
        return text;
    };
    // The state before any order: all three exist, so a "-" later on is the work of an order.
    EXPECT_EQ(found({60001, 60002, 60004}), "+++");

    // A photo named: it and the others of the list that the order names are taken off.
    Value refused = call("setOrder", {"", order({60001, 60002})});
    EXPECT_EQ(refused["code"], Value("SO010")) << refused.toJsonText();
    EXPECT_FALSE(refused.has("order_id"));
    EXPECT_EQ(codesOf(refused["promotions"]), "BOOK5 FREESHIP ");
    // 60004 is on the removal list too, but no order has named it yet.
    EXPECT_EQ(found({60001, 60002, 60004}), "+-+") << "only what an order named is taken off";
    // Nor do the albums list it any more.
    Value customer = call("addCustomerRecord", {kUserGroup, 1, Value::object({{"EMAIL", "taken-off@demo.invalid"},
                                                                              {"PASS_WORD", "Pw-12345"}})});
    const long long id = customer["customer"]["id"].toInt64();
    // The album's address is made from this id, so without a customer the rest would ask for an
    // album that does not exist.
    ASSERT_GT(id, 0) << customer.toJsonText();
    // The album's number is ten times the customer's: customer 12 has album 120.
    HttpRequest album("GET", backend.url("/quenlowPHP/latest/web/app.php/" + std::to_string(id) + "/album/" +
                                         std::to_string(id * 10) + "/images"));
    album.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
    album.setHeader("Accept", "application/json");
    const std::string body = awaitAnswer(http, loop, std::move(album)).body;
    const nlohmann::json images = nlohmann::json::parse(body, nullptr, false);
    std::string listed;
    // 60002 is missing from the listing, while 60004 is still there, in line with the signs above.
    for (const auto& image : images["data"])
        listed += std::to_string(image.value("albumImageId", 0LL)) + " ";
    EXPECT_EQ(listed, "60001 60003 60004 60005 60006 69999 ") << body;
    // The photo stays gone: an order naming it again is refused again, and one with other photos
    // goes through.
    EXPECT_EQ(call("setOrder", {"", order({60002})})["code"], Value("SO010"));
    EXPECT_GT(call("setOrder", {"", order({60001, 60003})})["order_id"].toInt64(), 0);

    // A withdrawn code, in any case: refused with the promotions still offered.
    refused = call("setOrder", {"", order({60001}, "Prints100")});
    // The photo is a good one here, so the code alone causes the refusal, and it has a different
    // code from the photo's. The option says "prints100" and the order "Prints100", which have to
    // count as the same.
    EXPECT_EQ(refused["code"], Value("SO001")) << refused.toJsonText();
    EXPECT_EQ(codesOf(refused["promotions"]), "BOOK5 FREESHIP ");
    // The same photo with a code that is still offered is accepted.
    EXPECT_GT(call("setOrder", {"", order({60001}, "BOOK5")})["order_id"].toInt64(), 0);
    // The promotions the application reads still list the code (it was read before it went).
    Value offered = call("getGuestManualPromotions", {kUserGroup, Value::array({"PRINTS100"})});
    EXPECT_EQ(codesOf(offered), "PRINTS100 ");
}
