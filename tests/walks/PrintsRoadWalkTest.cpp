// The standard road of a print order, walked in the program's window on the
// phone layout: home, Photo prints, a size, Gloss, three photos of an album,
// the quantity, the prints editor, the cart, a new account, pick-up in
// store at Sydney, the check-out, Windcave's page in the web view, a name,
// Pay and the thanks; the order is paid at the demo backend.
#include "walks/ProgramWalk.h"


namespace walks {
namespace {

class PrintsRoadWalk : public ProgramWalk {};

TEST_F(PrintsRoadWalk, APrintOrderIsPaidOnTheWindcavePageOnThePhone) {
    launch(Launch::phone());
    EXPECT_FALSE(waitForScreen("HomeScreenController").tablet) << "the phone's window shows the tablet layout";
    const auto before = paidOrders().size();
    orderPrints("Beach", 3);
    checkOutAsNewCustomer("Ida", "Moss", "ida.prints@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney");
    payOnWindcave("Ida Moss");
    waitForView("Thank you for your order!");
    shot("prints-road-thanks");
    const auto paid = paidOrders();
    ASSERT_EQ(paid.size(), before + 1) << "the demo backend holds no new paid order";
    const auto& [id, order] = *paid.rbegin();
    const auto payment = payments().at(id);
    EXPECT_EQ(payment.value("method", ""), "windcave") << payment.dump(1);
    EXPECT_EQ(payment.dump().find("Ida Moss") != std::string::npos, true) << "the name typed on the page " << payment.dump(1);
    // The new account's order: two prints of each of the three photos, picked up at Sydney.
    EXPECT_EQ(account(order.value("customer_id", 0LL)).value("email", ""), "ida.prints@demo.invalid");
    ASSERT_EQ(order["jobs"].size(), 1u) << order.dump(1);
    const auto& job = order["jobs"][0];
    EXPECT_EQ(job.value("logistic_method", ""), "P");
    EXPECT_EQ(job.value("pickup_site_user_group_id", 0), 4712) << "the Sydney store's group";
    EXPECT_EQ(job["job_details"][0].value("description1", ""), "Print 4x6\"");
    EXPECT_EQ(job["job_details"][0].value("quantity", 0), 6);
}

}  // namespace
}  // namespace walks
