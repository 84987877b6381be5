#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/controller/navDef/Flow.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "platform/core/Signal.h"

namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::util {
class FileCacheUtil;
}

namespace mobile::controller::navDef {

// Product creation: from the cart's selected main category (or a product
// found by search, `selectedProduct`) through the category tree to a
// product, its cart item, the cover or style, then as children design,
// paper and photo selection and the editor; once the editor saved the item
// the cart flow becomes current. Steps by family (main category code):
// prints "D" paper, photos, editor; book "F" and style "L" the option
// screen unless exactly one, design (ends at once), photos, editor;
// calendar "S" design (ends at once), photos, editor; card "Q" and the
// view-based "C", "G", "Y" design with templates, photos unless the design
// has no image holder, editor. In the in-store mode the retailer's terms
// come first unless agreed or switched off.
//
// - The flow holds a disk-cache lock from start to its end.
// - Leaving it by any means before the item was saved discards the item;
//   so does going back to a product screen after the item was created.
// - A child cancelled while the flow has no screen of its own (a product
//   found by search) cancels the flow too, and so does closing the alert
//   of a searched product found unsupported.
class CreateProductProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(CreateProductProcess, Flow)
    explicit CreateProductProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;
    const model::transient::CartItemPtr& cartItem() const { return cartItem_; }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onChildProcessCreated(NavProcess& process) override;
    void onChildProcessFinished(NavProcess& process) override;
    void onChildProcessCancelled(NavProcess& process) override;
    void onProcessTerminated() override;

private:
    void afterTerms();
    void selectProduct(const model::transient::ProductPriceBreaksLksPtr& product,
                       const model::domain::IAdditionalObjPtr& additionalObj, bool populated = false);
    void onProductPopulated(const std::shared_ptr<model::domain::Product>& populated,
                            const model::transient::ProductPriceBreaksLksPtr& product,
                            const model::domain::IAdditionalObjPtr& additionalObj);
    bool supported(const model::domain::Product& product) const;
    void refuseUnsupported();
    void continueWithCartItem();
    model::transient::GroupLevelNodePtr currentNode() const { return nodes_.empty() ? nullptr : nodes_.back(); }
    std::string code() const;

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<util::FileCacheUtil> fileCache_;
    model::transient::CartItemPtr cartItem_;
    bool addedToCart_ = false;
    bool cacheLocked_ = false;
    std::vector<model::domain::IAdditionalObjPtr> additionalObjs_;
    std::shared_ptr<model::domain::Maincat> maincat_;
    // The nodes drilled into, the current one last (none: the top of the tree).
    std::vector<model::transient::GroupLevelNodePtr> nodes_;
    platform::ScopedConnection populated_;
};

// The choice of a server design template for the new cart item through a
// tree of template categories. Ends at once for families without templates
// (prints, styles) or whose templates are not chosen here (books,
// calendars, view-based products whose first view is not one view with one
// holder), and when the list comes up empty. Where it showed designs it
// stays returnable (allowReturn), and back from the next step shows the
// category the template came from, then walks up the categories.
class DesignSelectionProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(DesignSelectionProcess, Flow)
    explicit DesignSelectionProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;
    bool allowReturn() const override;

    // The print area a product's templates must fit (none without a printable object).
    static std::optional<DesignTemplateList::PrintArea> printAreaOf(const model::transient::CartItem& item);

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;

private:
    void onDesignsLoaded(const mobile::ui::DataList& data);
    bool selectionSupported() const;

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    std::shared_ptr<DesignTemplateList> source_;
    mobile::ui::LoadCallback loaded_;
    bool starting_ = false;
    bool initialDesigns_ = false;
    std::optional<IDesignSelectionScreen::Designs> topLevelDesigns_;
    model::transient::CartItemPtr cartItem_;
    CategoryStack categoryStack_;
    model::transient::DesignTemplateCategoryPtr selectedCategory_;
    std::vector<platform::ScopedConnection> screenSignals_;
};

// The choice of the paper type of one product of the current cart item:
// pushed by the creation flow for prints and by the editor for the other
// families, presented by the prints editor for one print size (which names
// the product through setSelectedProduct in processCreated). One paper type
// is taken without a screen; none ends at once.
class SelectPaperProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(SelectPaperProcess, Flow)
    explicit SelectPaperProcess(platform::Injector& injector);

    // Before start; ignored once a product is set.
    void setSelectedProduct(model::transient::ProductPriceBreaksLksPtr productLks);
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;

private:
    void choose(const model::transient::PaperTypePriceBreakLksPtr& paperType);

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    model::transient::ProductPriceBreaksLksPtr product_;
    bool tracking_ = false;
};

}  // namespace mobile::controller::navDef
