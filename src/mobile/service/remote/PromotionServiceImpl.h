#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/service/remote/IAccount.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/FormAnalytics.h"
#include "mobile/service/remote/PromotionService.h"
#include "platform/orm/Record.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The promotion checks over the AMF gateway, answered with the promotion
// events on the bus (events::PromotionEvent, PromotionFailureEvent).
//
// - Codes go to getManualPromotions with the session when the account is
//   logged in at call time, else to getGuestManualPromotions without one;
//   automatic promotions to getPromotionsList by remote id. Codes and ids
//   are sent once each, in the order given.
// - Answers are converted by `translate` (the stock pipeline's object
//   translator on "Promotion" rows, at once and in order); null or empty
//   gives no promotions.
// - A checked code that came back names the first promotion; an unknown
//   code is a success with no promotions (reported to analytics as "Invalid
//   code"). Promotions of an order keep their codes by remote id.
// - A fault of the automatic check reads as no confirmed promotion.
// The bus, the connection, the properties, the account and the analytics
// must outlive the service.
class PromotionServiceImpl : public AbstractServiceImpl, public PromotionService {
public:
    struct Dependencies {
        platform::EventDispatcher& bus;
        Connection& connection;
        const BackendProperties& properties;
        const IAccount& account;
        std::function<std::vector<platform::orm::RecordPtr>(const platform::Value& rows)> translate;
        FormAnalytics& analytics;
    };
    explicit PromotionServiceImpl(Dependencies deps);

    void validatePromoCode(const std::string& code) override;
    void validateManualPromotions(const std::vector<::model::IPromotionPtr>& promotions) override;
    void validateAutomaticPromotion(const std::vector<::model::IPromotionPtr>& promotions) override;

private:
    void checkCodes(platform::Value codes, ResponseHandler onResult, ResponseHandler onFault);
    std::vector<model::domain::PromotionPtr> convert(const platform::Value& result);
    void dispatchSuccess(const char* type, const std::vector<model::domain::PromotionPtr>& promotions);

    platform::EventDispatcher& bus_;
    const IAccount& account_;
    std::function<std::vector<platform::orm::RecordPtr>(const platform::Value& rows)> translate_;
    FormAnalytics& analytics_;
};

}  // namespace mobile::service::remote
