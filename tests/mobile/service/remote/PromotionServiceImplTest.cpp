/*
 * Checks how promotion codes and ids are sent, with and without a session, and how the backend's
 * rows come back as promotions on the bus. The service gets promotionsOf to turn the answer's rows
 * into records, and the fixture writes each success event down as one line of text. A test sets
 * the reply before it calls the service, then reads either the sent call or the heard line.
 */
#include "mobile/service/remote/PromotionServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/RecordingGateway.h"
#include "common/util/types/Lax.h"

namespace mobile::service::remote::test {
namespace {

using ::model::IPromotionPtr;
using model::domain::Promotion;
using events::PromotionEvent;
using platform::Value;

Value record(int id, const char* code) { return Value::object({{"PROMOTION_ID", id}, {"PROMO_CODE", code}}); }

IPromotionPtr given(int id, const char* code) { return std::make_shared<Promotion>(id, "", code); }

// The answer's rows as promotions, the way the stock pipeline's translator
// reads their id and code.
std::vector<platform::orm::RecordPtr> promotionsOf(const Value& rows) {
    using common::util::types::Lax;
    std::vector<platform::orm::RecordPtr> records;
    for (std::size_t i = 0; i < rows.size(); ++i)
        records.push_back(std::make_shared<Promotion>(Lax::toInt(rows.at(i).get("PROMOTION_ID")), "",
                                                      Lax::toString(rows.at(i).get("PROMO_CODE"))));
    return records;
}

class PromotionServiceImplTest : public RecordingGatewayTest {
protected:
    std::unique_ptr<PromotionServiceImpl> service;
    std::vector<std::string> heard;
    std::vector<platform::Subscription> subscriptions;

    void SetUp() override {
        RecordingGatewayTest::SetUp();
        service = std::make_unique<PromotionServiceImpl>(PromotionServiceImpl::Dependencies{
            bus, *connection, props, account, promotionsOf, FormAnalytics::none()});
        for (const char* type :
             {PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS, PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS}) {
            // Both success types share one handler and one list, so a test sees the promotions but
            // not which type brought them. The subscriptions are members so that they last for the
            // whole test.
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                std::string line;
                for (const auto& p : *dynamic_cast<PromotionEvent&>(e).promotions) {
                    // Each promotion ends in a space, the last one too, so the expected lines end
                    // in a space: "5/SUMMER 6/summer-b ".
                    line += std::to_string(p->getRemoteId()) + "/" + p->getPromoCode() + " ";
                }
                heard.push_back(line);
            }));
        }
    }
    std::string answered() {
        // Only a line heard after this point counts, so call it straight after the operation,
        // before anything else turns the loop.
        std::size_t before = heard.size();
        EXPECT_TRUE(runUntil([&] { return heard.size() > before; }));
        return heard.empty() ? "" : heard.back();
    }
};

TEST_F(PromotionServiceImplTest, CodesGoWithTheSessionOnlyWhenLoggedInAndEachCodeOnce) {
    EXPECT_EQ(sentBy([&] { service->validatePromoCode("SUMMER"); }),
              R"(getManualPromotions ["sess-1",12,["SUMMER"],"MobileIOS","2.1"])");
    // Duplicates drop out and the first appearance sets the order: B, A, B is sent as B, A.
    EXPECT_EQ(sentBy([&] { service->validateManualPromotions({given(1, "B"), given(2, "A"), given(3, "B")}); }),
              R"(getManualPromotions ["sess-1",12,["B","A"],"MobileIOS","2.1"])");
    // Automatic promotions go by remote id instead of code, with the same rule: 7, 3, 7 becomes 7,
    // 3.
    EXPECT_EQ(sentBy([&] { service->validateAutomaticPromotion({given(7, ""), given(3, ""), given(7, "")}); }),
              R"(getPromotionsList ["sess-1",12,[7,3],"MobileIOS","2.1"])");
    // Without a session, codes go to the guest method with no session argument at all, while the
    // automatic list keeps its method and sends null in that place.
    account.session.reset();
    EXPECT_EQ(sentBy([&] { service->validatePromoCode("SUMMER"); }),
              R"(getGuestManualPromotions [12,["SUMMER"],"MobileIOS","2.1"])");
    EXPECT_EQ(sentBy([&] { service->validateAutomaticPromotion({given(7, "")}); }),
              R"(getPromotionsList [null,12,[7],"MobileIOS","2.1"])");
}

TEST_F(PromotionServiceImplTest, TheSentCodeNamesTheFirstPromotionAndGivenCodesFollowTheirRemoteIds) {
    reply = Value::array({record(5, "summer-a"), record(6, "summer-b")});
    service->validatePromoCode("SUMMER");
    // Only the first row takes the code as it was typed; the second keeps the code from the
    // backend.
    EXPECT_EQ(answered(), "5/SUMMER 6/summer-b ");
    service->validateManualPromotions({given(6, "Typed-B"), given(9, "X")});
    // Id 6 was given, so its row shows the given code. Id 5 was not, so it keeps its own, and the
    // given id 9 has no row in the answer and is absent from the result.
    EXPECT_EQ(answered(), "5/summer-a 6/Typed-B ");
}

}  // namespace
}  // namespace mobile::service::remote::test
