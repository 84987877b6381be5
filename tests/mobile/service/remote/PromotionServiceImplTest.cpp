#include "mobile/service/remote/PromotionServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/module/promotion/PromotionEvent.h"
#include "mobile/service/remote/RecordingGateway.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

namespace mobile::service::remote::test {
namespace {

using ::model::IPromotionPtr;
using model::domain::Promotion;
using module::promotion::PromotionEvent;
using platform::Value;

Value record(int id, const char* code) { return Value::object({{"PROMOTION_ID", id}, {"PROMO_CODE", code}}); }

IPromotionPtr given(int id, const char* code) { return std::make_shared<Promotion>(id, "", code); }

class PromotionServiceImplTest : public RecordingGatewayTest {
protected:
    stock::translator::ObjectTranslatorImpl translator;
    std::unique_ptr<PromotionServiceImpl> service;
    std::vector<std::string> heard;
    std::vector<platform::Subscription> subscriptions;

    void SetUp() override {
        RecordingGatewayTest::SetUp();
        service = std::make_unique<PromotionServiceImpl>(PromotionServiceImpl::Dependencies{
            bus, *connection, props, account, translator, FormAnalytics::none()});
        for (const char* type :
             {PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS, PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS}) {
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                std::string line;
                for (const auto& p : *dynamic_cast<PromotionEvent&>(e).promotions) {
                    line += std::to_string(p->getRemoteId()) + "/" + p->getPromoCode() + " ";
                }
                heard.push_back(line);
            }));
        }
    }
    std::string answered() {
        std::size_t before = heard.size();
        EXPECT_TRUE(runUntil([&] { return heard.size() > before; }));
        return heard.empty() ? "" : heard.back();
    }
};

TEST_F(PromotionServiceImplTest, CodesGoWithTheSessionOnlyWhenLoggedInAndEachCodeOnce) {
    EXPECT_EQ(sentBy([&] { service->validatePromoCode("SUMMER"); }),
              R"(getManualPromotions ["sess-1",12,["SUMMER"],"MobileIOS","2.1"])");
    EXPECT_EQ(sentBy([&] { service->validateManualPromotions({given(1, "B"), given(2, "A"), given(3, "B")}); }),
              R"(getManualPromotions ["sess-1",12,["B","A"],"MobileIOS","2.1"])");
    EXPECT_EQ(sentBy([&] { service->validateAutomaticPromotion({given(7, ""), given(3, ""), given(7, "")}); }),
              R"(getPromotionsList ["sess-1",12,[7,3],"MobileIOS","2.1"])");
    account.session.reset();
    EXPECT_EQ(sentBy([&] { service->validatePromoCode("SUMMER"); }),
              R"(getGuestManualPromotions [12,["SUMMER"],"MobileIOS","2.1"])");
    EXPECT_EQ(sentBy([&] { service->validateAutomaticPromotion({given(7, "")}); }),
              R"(getPromotionsList [null,12,[7],"MobileIOS","2.1"])");
}

TEST_F(PromotionServiceImplTest, TheSentCodeNamesTheFirstPromotionAndGivenCodesFollowTheirRemoteIds) {
    reply = Value::array({record(5, "summer-a"), record(6, "summer-b")});
    service->validatePromoCode("SUMMER");
    EXPECT_EQ(answered(), "5/SUMMER 6/summer-b ");
    service->validateManualPromotions({given(6, "Typed-B"), given(9, "X")});
    EXPECT_EQ(answered(), "5/summer-a 6/Typed-B ");
}

}  // namespace
}  // namespace mobile::service::remote::test
