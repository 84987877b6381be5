/*
 * Converts an order into one nested transfer value and reads it back by key: order fields at the
 * top, jobs below them, and lines and promotions inside each job. The tests build their orders
 * with orderWith and with shared promotion fixtures, then convert in a single call. The converter
 * is given a language and two flags, and it rewrites the project documents only when both flags
 * are true. The order of the top-level keys is checked as well as their values, so a new order
 * field also needs its place in the list here.
 */
#include "mobile/service/stock/translator/OrderToOrderVO.h"

#include <gtest/gtest.h>

#include "common/util/date/DateUtil.h"
#include "promotion/PromotionFixtures.h"

namespace tr = mobile::model::transient;
using mobile::model::domain::Language;
using mobile::service::stock::translator::OrderToOrderVO;
using platform::Value;
using namespace promotion_test;

namespace {

// This constructor form takes no language code, so the code is set on the field afterwards.
Language english() {
    Language language("English", true, 3);
    language.languageCode = "en";
    return language;
}

// Puts every line into a single job, which is why the tests read jobs[0] and find their lines
// there in the order given.
tr::Order orderWith(std::vector<std::shared_ptr<tr::JobDetail>> lines) {
    tr::Order order;
    // Parsed from text so that the conversion has to format it back; the month 03 and the hour 09
    // show that leading zeros survive.
    order.placedAt = common::util::date::DateUtil::mysqlTimestampStringToDate("2024-03-07 09:05:00");
    order.orderTotal = 42.5;
    auto job = std::make_shared<tr::Job>();
    job->maincat = "F";
    job->cartId = "item-7";
    for (auto& line : lines) job->jobDetails.push_back(line);
    order.jobs().push_back(job);
    return order;
}

TEST(OrderToOrderVO, TheOrderFieldsInTheirDeclaredOrder) {
    tr::Order order = orderWith({master(1, 5)});
    order.isDelivery = false;
    order.taxInclusive = true;
    order.projectXmls().push_back("<project/>");
    const Value vo = OrderToOrderVO(false, english(), true).convert(order);
    // Comparing vectors checks the sequence of the keys too, not just their presence.
    EXPECT_EQ(vo.keys(), (std::vector<std::string>{
                             "online_order_id", "order_id", "kiosk_order_no", "object_name", "jobs", "customer_id",
                             "user_group_id", "order_total", "address_book_id", "shipping_fee", "date_time",
                             "order_tax_total", "tax_rate", "tax_inclusive", "invoice_to_del_address", "attempt_num",
                             "project_xmls", "kiosk_name", "language_code", "language", "language_id",
                             "payment_status", "payment_method_id", "logistics_method_id", "order_surcharge",
                             "billing_address_book_id"}));
    EXPECT_EQ(vo["object_name"], Value("order"));
    EXPECT_EQ(vo["date_time"], Value("2024-03-07 09:05:00"));
    // The flag goes out as text, not as a boolean.
    EXPECT_EQ(vo["tax_inclusive"], Value("true"));
    EXPECT_EQ(vo["invoice_to_del_address"], Value(0));
    // The order was given no customer; the key is still written, with 0.
    EXPECT_EQ(vo["customer_id"], Value(0));
    EXPECT_EQ(vo["language_code"], Value("en"));
    EXPECT_EQ(vo["language_id"], Value(3));
    EXPECT_EQ(vo["project_xmls"], Value::array({"<project/>"}));
    EXPECT_EQ(vo["billing_address_book_id"], Value(0));
    const Value job = vo["jobs"][0];
    EXPECT_EQ(job["cart_id"], Value("item-7"));
    EXPECT_EQ(job["print_job_separator_first"], Value(0));
    // A flag that was not set leaves its key out altogether, unlike the ids above.
    EXPECT_FALSE(job.has("direct_to_instant_printer"));
}

TEST(OrderToOrderVO, ExtraPagesFoldIntoTheMasterLine) {
    // Two copies at 30 each, with a discount of 3 on the line.
    auto book = master(2, 30);
    book->setPromoDiscount(3);
    auto extra = addExtraPages(book, 4, 5);  // total 10 for two copies
    extra->salePricePerPage = 1.25;
    extra->setPromoDiscount(1);
    const Value lines = OrderToOrderVO(false, english(), false).convert(orderWith({book, extra}))["jobs"][0]["job_details"];
    // Folding adds the extra pages' amounts to the master line but does not remove their own line.
    ASSERT_EQ(lines.size(), 2u);
    // The sale price is per copy: 30 for the book plus 10 / 2 for its extra pages gives 35. The
    // discounts are added whole, 3 + 1 = 4.
    EXPECT_EQ(lines[0]["sale_price"], Value(35));
    EXPECT_EQ(lines[0]["promo_discount"], Value(4));
    EXPECT_EQ(lines[0]["type"], Value("MASTER_PRODUCT"));
    EXPECT_EQ(lines[0]["master_product_id"], Value(-1));
    EXPECT_EQ(lines[0]["prod_id_add_on"], Value(900));
    // The extra line shows its price per page and no discount, so the 1 already counted in the
    // master line is not counted twice.
    EXPECT_EQ(lines[1]["sale_price"], Value(1.25));
    EXPECT_EQ(lines[1]["promo_discount"], Value(0));
}

TEST(OrderToOrderVO, PromotionsOfAJobInTheOrderOfFirstUse) {
    auto first = promo(11, {"PERCENT", 10});
    // Only this promotion gets an id of its own; the other one shows what is sent without it.
    first->id = 5;
    auto second = promo(12, {"PERCENT", 20, 0, "ALL", "", true});
    auto a = master(1, 10, 1), b = master(1, 10, 2), c = master(1, 10, 3), plain = master(1, 10, 4);
    // Lines a and c share promotion 12 and b has 11, so 12 comes first although its number is
    // higher. Its total is 2 + 0.5 = 2.5, summed over both lines.
    a->setPromotion(second);
    a->setPromoDiscount(2);
    b->setPromotion(first);
    b->setPromoDiscount(1);
    c->setPromotion(second);
    c->setPromoDiscount(0.5);
    const Value job = OrderToOrderVO(false, english(), false).convert(orderWith({a, b, c, plain}))["jobs"][0];
    const Value promotions = job["promotions"];
    ASSERT_EQ(promotions.size(), 2u);
    EXPECT_EQ(promotions[0]["online_promotion_id"], Value(12));
    EXPECT_EQ(promotions[0]["total_discount"], Value(2.5));
    EXPECT_EQ(promotions[0]["auto_promo"], Value(1));
    // A promotion without an id sends 0 here, while a line without any promotion sends -1.
    EXPECT_EQ(promotions[0]["promotion_id"], Value(0));
    EXPECT_EQ(promotions[1]["online_promotion_id"], Value(11));
    EXPECT_EQ(promotions[1]["promotion_id"], Value(5));
    EXPECT_EQ(promotions[1]["promo_code"], Value("CODE11"));
    const Value lines = job["job_details"];
    EXPECT_EQ(lines[0]["promo_code"], Value(""));  // automatic
    EXPECT_EQ(lines[1]["promo_code"], Value("CODE11"));
    EXPECT_EQ(lines[3]["promotion_id"], Value(-1));
    EXPECT_EQ(lines[3]["promo_code"], Value(""));
}

TEST(OrderToOrderVO, DirectToInstantPrinterOnlyWhenSet) {
    struct Case {
        const char* text;
        // An undefined value cannot be a wanted result here, so it is free to stand for a missing
        // key.
        Value want;  // undefined: absent
    } cases[] = {{"", Value()}, {"1", Value(true)}, {"TRUE", Value(true)}, {"yes", Value(false)}};
    for (const auto& k : cases) {
        // Built anew for each case, so no flag carries over from the case before.
        tr::Order order = orderWith({master(1, 5)});
        order.jobs()[0]->directToInstantPrinter = k.text;
        const Value job = OrderToOrderVO(false, english(), false).convert(order)["jobs"][0];
        EXPECT_EQ(job.has("direct_to_instant_printer"), !k.want.isUndefined()) << k.text;
        // Presence is settled first; the value is compared only where a key is expected.
        if (!k.want.isUndefined()) {
            EXPECT_EQ(job["direct_to_instant_printer"], k.want) << k.text;
        }
    }
}

// One item for each case: a network path, a social origin, a plain web photo, and a local photo
// with no image id.
TEST(OrderToOrderVO, AKioskOrderSentOnlineSendsKioskAndSocialPhotosWithIdZero) {
    const std::string xml =
        "<project><description><items>"
        "<item><image_id>4</image_id><path>\\\\kiosk\\photos\\4.jpg</path></item>"
        "<item><image_id>5</image_id><originated_from>FACEBOOK</originated_from><path>https://fb/5</path></item>"
        "<item><image_id>6</image_id><path>https://img/6</path></item>"
        "<item><local_image_id>7</local_image_id></item>"
        "</items></description></project>";
    tr::Order order = orderWith({master(1, 5)});
    order.projectXmls().push_back(xml);
    // Ids 4 and 5 become 0, the second because of its origin although its path is a web address.
    // Id 6 stays, and the last item gets an image_id of 0 appended after its local id.
    const std::string online = OrderToOrderVO(true, english(), true).convert(order)["project_xmls"][0].toString();
    // The rewritten document is saved again, so it comes out indented although the input was one
    // line.
    EXPECT_EQ(online,
              "<project>\n"
              "  <description>\n"
              "    <items>\n"
              "      <item>\n"
              "        <image_id>0</image_id>\n"
              "        <path>\\\\kiosk\\photos\\4.jpg</path>\n"
              "      </item>\n"
              "      <item>\n"
              "        <image_id>0</image_id>\n"
              "        <originated_from>FACEBOOK</originated_from>\n"
              "        <path>https://fb/5</path>\n"
              "      </item>\n"
              "      <item>\n"
              "        <image_id>6</image_id>\n"
              "        <path>https://img/6</path>\n"
              "      </item>\n"
              "      <item>\n"
              "        <local_image_id>7</local_image_id>\n"
              "        <image_id>0</image_id>\n"
              "      </item>\n"
              "    </items>\n"
              "  </description>\n"
              "</project>\n");
    // With either flag off the text passes through as it came, without even new indentation.
    EXPECT_EQ(OrderToOrderVO(true, english(), false).convert(order)["project_xmls"][0], Value(xml));
    EXPECT_EQ(OrderToOrderVO(false, english(), true).convert(order)["project_xmls"][0], Value(xml));
}

}  // namespace
