#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/collections/MutableList.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {

class ProductLayoutOrganiser;  // of the product designers; only held here

// The design document of a cart item; the element is the document's root.
using ModuleXml = std::shared_ptr<pugi::xml_document>;

// A cart item's quantity of one priced product, as the project-XML writer
// reads it.
struct ProductQuantity {
    int32_t productRemoteId;
    int32_t quantity;
    int32_t totalQuantity;
};

// One product the customer designs and orders: its priced products (the
// first is the item's product), copies, offered photos, design (module XML),
// paper types and add-on object. It yields its order lines and cost on
// demand; nothing is cached but the used-image list.
//
//   item.addProduct(entry);                 // by the shopping cart only
//   item.prepareForSaving(xml);             // the designer
//   ... saved ... item.commitChanges();     // or item.reset() to discard
//
// Rules a caller relies on:
// - quantitiesChanged and the cost signal carry the item and are raised
//   synchronously: a changed quantity raises quantitiesChanged then the cost
//   signal; an equal one raises nothing.
// - The undo copy is the module XML as it was at the first prepareForSaving
//   after a commit or reset; later calls keep it, so reset() returns to the
//   saved design (to no design for a new project).
// - getUsedImages() is one list object for the item's life; its content is
//   regenerated lazily after a commit, restore, replaced or removed photo.
// - A disabled item costs 0 but still yields its lines, flagged disabled.
class CartItem {
public:
    CartItem(ObjectTranslatorPtr translator, std::string uId, std::string frontendVersionCreated,
             double creationDate);
    virtual ~CartItem() = default;
    CartItem(const CartItem&) = delete;
    CartItem& operator=(const CartItem&) = delete;

    SVGParserResultPtr selectedSVG;
    std::shared_ptr<ProductLayoutOrganiser> productLayoutOrganiser;
    bool disabled = false;
    bool tieredPricingEnabled = false;
    bool needUserReview = false;
    common::collections::MutableList<domain::AlbumImagePtr> projectImages;
    std::shared_ptr<domain::SavedCartItem> savedCartItem;
    domain::IAdditionalObjPtr additionalObj;

    // Identity and state.
    const std::string& uniqueId() const { return uniqueId_; }
    double creationDate() const { return creationDate_; }
    const std::string& frontendVersionCreated() const { return frontendVersionCreated_; }
    std::string frontendVersionUpdated() const;
    std::optional<std::string> maincatCode() const;
    bool isNewProject() const { return savedCartItem == nullptr; }
    bool isChanged() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    const std::shared_ptr<domain::Maincat>& getMaincat() const { return maincat_; }
    void setMaincat(std::shared_ptr<domain::Maincat> maincat) { maincat_ = std::move(maincat); }
    virtual domain::IAdditionalObjData* additionalObjData() const { return nullptr; }
    virtual int32_t minImagesRequired() const;
    virtual bool hasAddOn() const { return !paperTypeLks_.empty(); }

    // Quantities.
    int32_t getQuantity() const { return quantity_; }
    void setQuantity(int32_t quantity);
    void setInitialQuantity(int32_t quantity);
    int32_t getDefaultQuantity() const { return defaultQuantity_; }
    virtual int32_t totalQuantity() const { return quantity_; }
    virtual int32_t getQuantityByProduct(int32_t productRemoteId) const;
    virtual std::vector<ProductQuantity> getQuantities() const;
    void setTotalJobs(int32_t productRemoteId, int32_t total);
    int32_t getTotalJobs(int32_t productRemoteId) const;
    // The quantity that picks a product's price break: the cart-wide total
    // with tiered pricing (when above 0), else the item's own; a negative id
    // stands for the first product.
    int32_t getPriceQty(int32_t productRemoteId = -1) const;
    platform::Signal<CartItem*>& quantitiesChanged() { return quantitiesChanged_.get(); }
    platform::Signal<CartItem*>& getCostChanged() { return costChanged_.get(); }

    // Products and paper types.
    std::vector<transient::ProductPriceBreaksLksPtr>& getProductsLks() { return products_; }
    const std::vector<transient::ProductPriceBreaksLksPtr>& getProductsLks() const { return products_; }
    void addProduct(transient::ProductPriceBreaksLksPtr product) { products_.push_back(std::move(product)); }
    virtual transient::ProductPriceBreaksLksPtr getProduct(int32_t remoteId) const;
    transient::ProductPriceBreaksLksPtr getFirstProduct() const;
    virtual std::vector<int32_t> getUsedProductsIds() const;
    std::vector<transient::ProductPriceBreaksLksWithAddOn> getProductsLksWithAddOn() const;
    const std::vector<std::shared_ptr<transient::CartItemPaperTypeLks>>& getPaperTypeLks() const {
        return paperTypeLks_;
    }
    void setPaperTypeLks(std::vector<std::shared_ptr<transient::CartItemPaperTypeLks>> links);
    // Replaces the paper type chosen for the product, or adds it.
    void addPaperType(const transient::PaperTypePriceBreakLksPtr& paperType,
                      const transient::ProductPriceBreaksLks& product);
    domain::PaperTypePtr getPaperTypeSelected(int32_t productRemoteId) const;

    // Pricing and order lines.
    double getCost() const;
    virtual bool isPromoUsed() const;
    virtual std::vector<transient::JobDetailPtr> getJobDetails() const;
    transient::JobDetailPtr getFirstProductJobDetail() const;

    // Design document.
    const ModuleXml& moduleDataXML() const { return moduleXml_; }
    virtual void prepareForSaving(ModuleXml xml);
    virtual void commitChanges();
    void reset();
    void restoreModuleDataXML(ModuleXml xml);
    std::string createProjectXML(bool isOrderXML) const { return translator_->convertToProjectXML(*this, isOrderXML); }

    // Photos.
    const common::collections::MutableList<domain::AlbumImagePtr>& getUsedImages();
    std::vector<domain::AlbumImagePtr> getUsedImagesBySource(const std::string& source);
    virtual bool replaceProjectImage(const domain::AlbumImagePtr& image);
    virtual bool removeMissingImages(const std::vector<int32_t>& remoteIds);

protected:
    virtual bool isMultiProductSupported() const { return false; }
    virtual bool isSoftResetSupported() const { return true; }
    // Rebuilds what derives from the module XML (on restore and undo).
    virtual void updateAfterModuleXMLChanged() {}
    virtual std::vector<domain::AlbumImagePtr> generateUsedImages(const std::optional<std::string>& source);
    virtual void updateAddOnsQuantity();
    // Appends the paper-type lines to the given lines.
    void getAddOnOptionJobDetails(std::vector<transient::JobDetailPtr>& lines) const;
    static double calculateCost(const std::vector<transient::JobDetailPtr>& lines);
    transient::JobDetailPtr makeMasterLine(const transient::ProductPriceBreaksLksPtr& product, int32_t quantity,
                                           int32_t priceQty, domain::IAdditionalObjPtr additionalObj) const;
    void invalidateUsedImages() { invalidateUsedImages_ = true; }
    void raiseQuantitiesChanged() { quantitiesChanged_.emit(this); }
    void raiseCostChanged() { costChanged_.emit(this); }

    ObjectTranslatorPtr translator_;
    std::vector<std::shared_ptr<transient::CartItemPaperTypeLks>> paperTypeLks_;
    ModuleXml moduleXml_;

private:
    std::string uniqueId_;
    std::string frontendVersionCreated_;
    double creationDate_;
    int32_t quantity_ = 1;
    int32_t defaultQuantity_ = 1;
    platform::LazySignal<CartItem*> quantitiesChanged_;
    platform::LazySignal<CartItem*> costChanged_;
    common::collections::MutableList<domain::AlbumImagePtr> usedImages_;
    bool invalidateUsedImages_ = false;
    ModuleXml previousModuleXml_;
    bool undoTaken_ = false;
    bool doSoftReset_ = false;
    std::vector<transient::ProductPriceBreaksLksPtr> products_;
    std::shared_ptr<domain::Maincat> maincat_;
    bool changed_ = false;
    std::map<int32_t, int32_t> totalJobsMap_;
};

using CartItemPtr = std::shared_ptr<CartItem>;

}  // namespace mobile::model::transient
