#pragma once

#include <string>
#include <vector>

#include "mobile/model/IAccount.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/module/promotion/PromotionCollaborators.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/FormAnalytics.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The promotion checks over the AMF gateway, answered with the promotion
// events on the bus (module::promotion::PromotionEvent, PromotionFailureEvent).
//
// - Codes go to getManualPromotions with the session when the account is
//   logged in at call time, else to getGuestManualPromotions without one;
//   automatic promotions to getPromotionsList by remote id. Codes and ids
//   are sent once each, in the order given.
// - Answers are converted by the translator, in order; null or empty gives
//   no promotions.
// - A checked code that came back names the first promotion; an unknown
//   code is a success with no promotions (reported to analytics as "Invalid
//   code"). Promotions of an order keep their codes by remote id.
// - A fault of the automatic check reads as no confirmed promotion.
// The bus, the connection, the properties, the account, the translator and
// the analytics must outlive the service.
class PromotionServiceImpl : public AbstractServiceImpl, public module::promotion::PromotionService {
public:
    struct Dependencies {
        platform::EventDispatcher& bus;
        Connection& connection;
        const BackendProperties& properties;
        const model::IAccount& account;
        stock::translator::ObjectTranslator& translator;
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
    const model::IAccount& account_;
    stock::translator::ObjectTranslator& translator_;
    FormAnalytics& analytics_;
};

}  // namespace mobile::service::remote
