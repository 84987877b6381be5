#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObjectWithImage.h"
#include "mobile/model/domain/IAdditionalObj.h"

namespace mobile::model::domain {

class DesignViewModel;
class DomainPrintableObject;
class Product;
using ProductPtr = std::shared_ptr<Product>;

// A catalogue product. A row read back carries only its columns; the
// printable object, add-on objects, design views and add-on product are
// attached when the product is populated. Every digital-print product ("D")
// shows the shipped prints picture instead of its own.
class Product : public DomainObjectWithImageInfo {
public:
    explicit Product(int32_t remoteId = 0, int32_t imageRemoteId = 0,
                     std::optional<std::string> imageExtension = std::nullopt,
                     std::optional<common::util::date::Date> imageUpdatedRemotelyAt = std::nullopt)
        : DomainObjectWithImageInfo(remoteId, imageRemoteId, std::move(imageExtension), imageUpdatedRemotelyAt) {}

    std::string title;
    std::string description;
    std::string brisolaIdTitle;
    std::string brisolaIdDescription;
    std::string maincatCode;
    int32_t outstoreUserGroupId = 0;
    double taxRate = 0;
    int32_t sequenceNumber = 0;
    double height = 0;
    double width = 0;
    std::string prodNum;
    std::string subcatDescription;
    double retailPrice = 0;
    std::string barcode;
    std::string directToInstantPrinter;
    int32_t objId = 0;
    int32_t turnaroundMinutes = 0;
    int32_t deliveryTurnaroundMinutes = 0;
    bool allowDelivery = false;
    bool allowPickup = false;
    double deliveryPrice = 0;
    int32_t prodIdAddOn = 0;
    int32_t minImagesPerPage = 0;
    int32_t maxImagesPerPage = 0;
    int32_t layoutDictionaryId = 0;
    int32_t pageLayoutsGroupId = -1;
    bool hasJobSeparator = false;
    double jobSeparatorWidth = 0;
    double jobSeparatorHeight = 0;
    int32_t jobSeparatorProductId = 0;

    // "JPG" whenever the held text is empty, so a stored row never holds "".
    const std::string& getPrintOutput() const {
        static const std::string jpg = "JPG";
        return printOutput_.empty() ? jpg : printOutput_;
    }
    void setPrintOutput(const std::string& value) { printOutput_ = value; }

    std::vector<std::shared_ptr<DesignViewModel>>& getViews() { return views_; }
    const std::vector<std::shared_ptr<DesignViewModel>>& getViews() const { return views_; }
    // Exactly one view with exactly one holder.
    bool isViewsValid() const;

    const std::shared_ptr<DomainPrintableObject>& getObj() const { return obj_; }
    void setObj(std::shared_ptr<DomainPrintableObject> obj) { obj_ = std::move(obj); }
    const std::optional<std::vector<IAdditionalObjPtr>>& getAdditionalObjs() const { return additionalObjs_; }
    void setAdditionalObjs(std::optional<std::vector<IAdditionalObjPtr>> objs) { additionalObjs_ = std::move(objs); }
    const ProductPtr& getProdAddOn() const { return prodAddOn_; }
    void setProdAddOn(ProductPtr product) { prodAddOn_ = std::move(product); }
    bool isPopulated() const { return populated_; }
    void flagPopulated() { populated_ = true; }

    // What is stored together with the product, in order: its printable
    // object, each view followed by its holders, each add-on object followed
    // by a new link of that object to this product (with the product's code).
    std::vector<platform::orm::RecordPtr> satellites() const;

    int32_t getImageRemoteId() const override;
    std::optional<std::string> getDefaultImage() const override;

    std::string toString() const { return title + " " + description; }

    BRISOLA_RECORD_TABLE(Product)

private:
    std::string printOutput_;
    std::vector<std::shared_ptr<DesignViewModel>> views_;
    std::shared_ptr<DomainPrintableObject> obj_;
    std::optional<std::vector<IAdditionalObjPtr>> additionalObjs_;
    ProductPtr prodAddOn_;
    bool populated_ = false;
};

}  // namespace mobile::model::domain
