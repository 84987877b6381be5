/*
 * Constructs promotions, parses the list of values they apply to, and describes the Promotion and
 * Logistic tables. A promotion's private fields are reached through accessors, a logistic record's
 * fields directly.
 */
#include "mobile/model/domain/JsonText.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

// Two fields are derived from the arguments. An automatic, single-use promotion with quantity 5
// keeps the limit 5 and starts inactive; the same promotion with multipleUse gets limit 0 and
// starts active. One that is not automatic starts active either way, and keeps its limit unless it
// is multiple-use.
Promotion::Promotion(int32_t remoteId, std::string promoDescription, std::string promoCode, bool autoPromo,
                     std::string promoType, double promoValue, std::string applicableBy, std::string applicableValue,
                     bool multipleUse, double startDate, double endDate, int32_t applicableQty,
                     std::string logisticPromoType, double logisticPromoValue)
    : DomainObjectBase(remoteId), promoDescription_(std::move(promoDescription)), promoCode_(std::move(promoCode)),
      autoPromo_(autoPromo), multipleUse_(multipleUse), promoType_(std::move(promoType)), promoValue_(promoValue),
      logisticPromoType_(std::move(logisticPromoType)), logisticPromoValue_(logisticPromoValue),
      applicableBy_(std::move(applicableBy)), applicableValue_(std::move(applicableValue)),
      applicableQty_(multipleUse ? 0 : applicableQty), startDate_(startDate), endDate_(endDate),
      active_(!autoPromo || multipleUse) {}

platform::Value Promotion::getApplicableValues() const {
    // Nothing is cached, so a change made by setApplicableValue shows in the next call.
    return JsonText::array(applicableValue_, "Promotion.applicableValue");
}

const Table<Promotion>& Promotion::table() {
    using P = Promotion;
    // The lambda gives the table a name while it is being filled, since columns::base needs an
    // existing table to add to.
    static const auto& t = *new auto([] {
        Table<P> t("Promotion");
        // base returns the same table it was given, so the whole chain fills t in place. Only what
        // is listed here is stored: quantity left, removability, savings and the active flag are
        // absent, and a loaded promotion has whatever its constructor gave them.
        columns::base(t)
            .property("promoDescription", &P::getPromoDescription, &P::setPromoDescription)
            .property("promoCode", &P::getPromoCode, &P::setPromoCode)
            .property("autoPromo", &P::getAutoPromo, &P::setAutoPromo)
            .property("multipleUse", &P::getMultipleUse, &P::setMultipleUse)
            .property("promoType", &P::getPromoType, &P::setPromoType)
            .property("promoValue", &P::getPromoValue, &P::setPromoValue)
            .property("logisticPromoType", &P::getLogisticPromoType, &P::setLogisticPromoType)
            .property("logisticPromoValue", &P::getLogisticPromoValue, &P::setLogisticPromoValue)
            .property("applicableBy", &P::getApplicableBy, &P::setApplicableBy)
            .property("applicableValue", &P::getApplicableValue, &P::setApplicableValue)
            .property("applicableQty", &P::getApplicableQty, &P::setApplicableQty)
            .property("startDate", &P::getStartDate, &P::setStartDate)
            .property("endDate", &P::getEndDate, &P::setEndDate)
            .property("applyToExtraPages", &P::getApplyToExtraPages, &P::setApplyToExtraPages);
        return t;
    }());
    return t;
}

const Table<Logistic>& Logistic::table() {
    using L = Logistic;
    // Logistic does not start from columns::base, as it has no remoteId column here. Its key is
    // declared among the other columns; the key call marks it, not its position.
    static const auto& t = *new auto(Table<L>("Logistic")
                              .column("cost", &L::cost)
                              .column("description", &L::description)
                              .column("brisolaIdDescription", &L::brisolaIdDescription)
                              .key("id", &L::id)
                              .column("isInternationalDelivery", &L::isInternationalDelivery)
                              .column("logisticMethodRemoteId", &L::logisticMethodRemoteId)
                              .column("logisticType", &L::logisticType)
                              .column("maincat", &L::maincat)
                              .column("maincatRemoteId", &L::maincatRemoteId)
                              .column("maximumTurnaroundHours", &L::maximumTurnaroundHours)
                              .column("qty", &L::qty));
    return t;
}

}  // namespace mobile::model::domain
