/*
 * Joins a catalogue entry, its picture and the amounts charged for it into one order line. Product
 * texts and list prices are read through to the entry, while quantity, sale price, total and
 * discount live in the line. The three setters that feed the discount recompute it; the other
 * setters only store. A line can link to an extra-page line, whose class derives the charged count
 * differently, and to a list of add-on lines. Set the type and the page count before relying on
 * figures that depend on them.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "model/IJobDetail.h"

namespace mobile::model::transient {

// Declared ahead so that JobDetailPtr can be named inside the class, which holds a list of its own
// kind.
class JobDetail;
using JobDetailPtr = std::shared_ptr<JobDetail>;

// An order line built from a priced catalogue entry (and, for personalised
// products, the chosen style, which then also gives the picture). Setting
// quantity, sale price or total recomputes the promotion discount as
// total - cleanPrice(salePrice, count); a later explicit setPromoDiscount
// overrides it. Unset reals are NaN.
class JobDetail : public virtual ::model::IJobDetail, public domain::IDomainObjectWithImageInfo {
public:
    static constexpr const char* MASTER_PRODUCT_TYPE = "MASTER_PRODUCT";
    static constexpr const char* PAPER_TYPE_TYPE = "PAPER_TYPE";
    static constexpr const char* EXTRA_PAGE_TYPE = "EXTRA_PAGE";

    JobDetail(IProductPriceBreakLksWithContentPtr product, domain::IAdditionalObjPtr additionalObj = nullptr);

    // Compared as text with the constants above; empty until set, so a new line is not yet a
    // master line and its quantity is left out of Job::getTotalQuantity.
    std::string type;
    double taxRate = NAN;
    double intTaxAmt = NAN;
    std::string logisticsMethod;
    int32_t masterProductId = -1;
    // Summed by totalAddOnsPrice and totalAddOnsPriceAfterPromo; entries must not be null. The
    // discount methods named for add-ons read the extra-page line instead.
    std::vector<JobDetailPtr> addOnsJobDetail;

    const ::model::IProductPriceBreaksLks& productLks() const override { return *product_; }
    const IProductPriceBreakLksWithContent& productLksContent() const { return *product_; }
    const domain::IAdditionalObjPtr& additionalObj() const { return additionalObj_; }

    // This and the getters below read the entry on each call; the product number, by contrast, is
    // copied once in the constructor and can be replaced for this line alone.
    std::string maincatCode() const { return product_->getMaincatCode(); }
    int32_t getProductRemoteId() const override { return product_->getProductRemoteId(); }
    int32_t outstoreUserGroupId() const { return product_->getOutstoreUserGroupId(); }
    std::string descriptionOne() const { return product_->getTitle(); }
    std::string descriptionTwo() const { return product_->getDescription(); }
    std::string descriptionOneBrisolaId() const { return product_->getBrisolaIdTitle(); }
    std::string descriptionTwoBrisolaId() const { return product_->getBrisolaIdDescription(); }
    std::string subcatDescription() const { return product_->getSubcatDescription(); }
    double retailPrice() const { return product_->getRetailPrice(); }
    std::string barcode() const { return product_->getBarcode(); }
    std::string directToInstantPrinter() const { return product_->getDirectToInstantPrinter(); }
    int32_t objId() const { return product_->getObjId(); }
    double deliveryPrice() const { return product_->getDeliveryPrice(); }

    ::model::IPromotionPtr getPromotion() const override { return promotion_; }
    // Stores the promotion only: the sale price and discount keep their values until their own
    // setters run.
    void setPromotion(::model::IPromotionPtr value) override { promotion_ = std::move(value); }
    int32_t getQuantity() const override { return quantity_; }
    void setQuantity(int32_t value);
    double getSalePrice() const override { return salePrice_; }
    void setSalePrice(double value) override;
    int32_t getSaleQty() const override { return saleQty_; }
    void setSaleQty(int32_t value) override { saleQty_ = value; }
    double getPromoDiscount() const override { return promoDiscount_; }
    // Holds until the next call that sets quantity, sale price or total, so call it after those.
    void setPromoDiscount(double value) override { promoDiscount_ = value; }
    double getIntPricePerItem() const override { return intPricePerItem_; }
    // Does not recompute the discount; resetPromotion later takes this value as the sale price.
    void setIntPricePerItem(double value) override { intPricePerItem_ = value; }
    double getIntTotalPrice() const override { return intTotalPrice_; }
    void setIntTotalPrice(double value) override;
    const std::string& getProdNum() const { return prodNum_; }
    void setProdNum(std::string value) { prodNum_ = std::move(value); }
    const std::shared_ptr<JobDetail>& getJobDetailExtraPage() const { return extraPage_; }
    void setJobDetailExtraPage(std::shared_ptr<JobDetail> line) { extraPage_ = std::move(line); }
    void setDefaultPromotionId(int32_t value) { defaultPromotionId_ = value; }
    bool getDisabled() const { return disabled_; }
    void setDisabled(bool value) { disabled_ = value; }

    bool isMasterProduct() const override { return type == MASTER_PRODUCT_TYPE; }
    // NaN while either price is unset, otherwise the plain difference: 12 less 9.5 gives 2.5.
    double getPromoDiscountPerItem() const override { return intPricePerItem_ - salePrice_; }
    double getPromoDiscountWithAddOns() const override;
    double getPromoDiscountWPerItemWithAddOns() const override;
    std::string getPromoCode() const override;
    int32_t getPromotionId() const override;
    double intTotalPriceWithExtraPageAfterPromotion() const;
    double totalAddOnsPrice() const;
    double totalAddOnsPriceAfterPromo() const;
    int32_t additionalObjId() const;
    int32_t prodIdAddOn() const;
    void resetPromotion() override;
    ::model::IJobDetailExtraPage* extraPageLine() const override;

    int32_t getImageRemoteId() const override { return picture_->getImageRemoteId(); }
    std::optional<std::string> getImageExtension() const override { return picture_->getImageExtension(); }
    std::optional<std::string> getSubdirectory() const override { return picture_->getSubdirectory(); }
    std::optional<std::string> getDefaultImage() const override { return picture_->getDefaultImage(); }

protected:
    void updatePromoDiscount();
    // The count the sale price is multiplied by: the quantity; copies for an
    // extra-page line.
    virtual int32_t chargedCount() const { return quantity_; }

private:
    IProductPriceBreakLksWithContentPtr product_;
    domain::IAdditionalObjPtr additionalObj_;
    // Never null after construction and not owned through this pointer. When it points to the
    // style, additionalObj_ keeps that object alive.
    const domain::IDomainObjectWithImageInfo* picture_;
    bool disabled_ = false;
    ::model::IPromotionPtr promotion_;
    int32_t quantity_ = 0;
    double salePrice_ = NAN;
    int32_t saleQty_ = 0;
    double promoDiscount_ = 0;
    double intPricePerItem_ = NAN;
    double intTotalPrice_ = NAN;
    std::string prodNum_;
    std::shared_ptr<JobDetail> extraPage_;
    // Returned by getPromotionId while no promotion is set.
    int32_t defaultPromotionId_ = -1;
};

// The line of a photo book's extra pages: its quantity is pages x copies,
// and its discount counts copies.
class JobDetailExtraPage : public JobDetail, public ::model::IJobDetailExtraPage {
public:
    using JobDetail::JobDetail;

    double intPricePerPage = NAN;
    double salePricePerPage = NAN;
    // Assigning this does not recompute the discount, so set it before the quantity, sale price or
    // total.
    int32_t numOfPages = 0;

    int32_t getNumOfPages() const override { return numOfPages; }
    double getIntPricePerPage() const override { return intPricePerPage; }

protected:
    // Whole copies: a quantity of 60 with 20 pages gives 3. The zero test avoids a division by
    // zero and makes the computed discount 0.
    int32_t chargedCount() const override { return numOfPages == 0 ? 0 : getQuantity() / numOfPages; }
};

}  // namespace mobile::model::transient
