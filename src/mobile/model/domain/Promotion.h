/*
 * Holds a promotion's stored terms together with its running state, and presents both through the
 * IPromotion interface. The constructor derives the quantity limit and the initial active flag
 * from its arguments, while the setters each change a single field. The stored terms are written
 * and read through the accessor pairs that the table lists; the running state is left to whoever
 * applies the promotion.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "mobile/model/domain/DomainObjectBase.h"
#include "model/IPromotion.h"

namespace mobile::model::domain {

// The retailer's promotion, stored whole through its read-write properties.
// A multiple-use promotion never limits its quantity (applicableQty 0); a
// limited automatic promotion starts inactive until the limited-promotion
// check raises it. Quantity left, removability, savings and the active flag
// live in memory only.
class Promotion : public DomainObjectBase, public ::model::IPromotion {
public:
    // The dates and the logistic value default to NAN, which compares unequal even to itself, so
    // test them with std::isnan and not with ==.
    explicit Promotion(int32_t remoteId = 0, std::string promoDescription = "", std::string promoCode = "",
                       bool autoPromo = false, std::string promoType = "", double promoValue = 0,
                       std::string applicableBy = "", std::string applicableValue = "", bool multipleUse = false,
                       double startDate = NAN, double endDate = NAN, int32_t applicableQty = 0,
                       std::string logisticPromoType = "", double logisticPromoValue = NAN);

    // The qualified call is needed: an unqualified getRemoteId() here would call itself without
    // end.
    int32_t getRemoteId() const override { return DomainObjectBase::getRemoteId(); }

    std::string getPromoDescription() const override { return promoDescription_; }
    void setPromoDescription(const std::string& v) { promoDescription_ = v; }
    std::string getPromoCode() const override { return promoCode_; }
    void setPromoCode(const std::string& v) { promoCode_ = v; }
    bool getAutoPromo() const override { return autoPromo_; }
    void setAutoPromo(bool v) { autoPromo_ = v; }
    bool getMultipleUse() const override { return multipleUse_; }
    // Sets the flag alone; the quantity limit and the active flag are derived from it only in the
    // constructor.
    void setMultipleUse(bool v) { multipleUse_ = v; }
    std::string getPromoType() const override { return promoType_; }
    void setPromoType(const std::string& v) { promoType_ = v; }
    double getPromoValue() const override { return promoValue_; }
    void setPromoValue(double v) { promoValue_ = v; }
    std::string getLogisticPromoType() const override { return logisticPromoType_; }
    void setLogisticPromoType(const std::string& v) { logisticPromoType_ = v; }
    double getLogisticPromoValue() const override { return logisticPromoValue_; }
    void setLogisticPromoValue(double v) { logisticPromoValue_ = v; }
    std::string getApplicableBy() const override { return applicableBy_; }
    void setApplicableBy(const std::string& v) { applicableBy_ = v; }
    // The raw JSON text as stored; getApplicableValues gives the parsed form.
    std::string getApplicableValue() const { return applicableValue_; }
    void setApplicableValue(const std::string& v) { applicableValue_ = v; }
    int32_t getApplicableQty() const override { return applicableQty_; }
    void setApplicableQty(int32_t v) { applicableQty_ = v; }
    double getStartDate() const override { return startDate_; }
    void setStartDate(double v) { startDate_ = v; }
    double getEndDate() const override { return endDate_; }
    void setEndDate(double v) { endDate_ = v; }
    bool getApplyToExtraPages() const override { return applyToExtraPages_; }
    void setApplyToExtraPages(bool v) { applyToExtraPages_ = v; }

    // Parses the text on each call, so keep the result when looping over it.
    platform::Value getApplicableValues() const override;

    // Not seeded from applicableQty: a promotion created with a limit of 5 reports 0 left until
    // setApplicableQtyLeft is called.
    int32_t getApplicableQtyLeft() const override { return applicableQtyLeft_; }
    void setApplicableQtyLeft(int32_t v) override { applicableQtyLeft_ = v; }
    bool getIsRemovable() const { return removable_; }
    void setIsRemovable(bool v) { removable_ = v; }
    double getSavings() const override { return savings_; }
    void setSavings(double v) override { savings_ = v; }
    bool getActive() const override { return active_; }
    void setActive(bool v) override { active_ = v; }

    BRISOLA_RECORD_TABLE(Promotion)

private:
    std::string promoDescription_;
    std::string promoCode_;
    bool autoPromo_;
    bool multipleUse_;
    std::string promoType_;
    double promoValue_;
    std::string logisticPromoType_;
    double logisticPromoValue_;
    std::string applicableBy_;
    std::string applicableValue_;
    int32_t applicableQty_;
    double startDate_;
    double endDate_;
    // Not a constructor argument, so it is false until its setter runs.
    bool applyToExtraPages_ = false;
    int32_t applicableQtyLeft_ = 0;
    bool removable_ = false;
    // NAN until savings are set, which keeps "not worked out" apart from a saving of 0; adding it
    // to a sum unchecked turns the whole sum into NAN.
    double savings_ = NAN;
    // Has no initialiser here because its first value depends on the constructor's arguments.
    bool active_;
};

using PromotionPtr = std::shared_ptr<Promotion>;

}  // namespace mobile::model::domain
