#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "platform/framework/Injector.h"
#include "project_designer/utils/XMLUtil.h"
#include "promotion/PromotionFixtures.h"

namespace cart_test {

using namespace mobile::model;
using namespace mobile::model::domain;
using namespace mobile::model::transient;

// Writes no project XML of its own; finds used photos by the real rule.
class FakeTranslator : public mobile::model::transient::ObjectTranslator {
public:
    std::string convertToProjectXML(const CartItem& item, bool isOrderXML) override {
        // The text shows which item and which kind of XML was asked for, such as "item order" or
        // "item stored".
        return item.uniqueId() + (isOrderXML ? " order" : " stored");
    }
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const AlbumImage&) const override {
        // Only the call is counted; the selection returned is null.
        ++selectionsMade;
        return nullptr;
    }
    // Has to be mutable because the counting method is const.
    mutable int selectionsMade = 0;
};

// What the shopping cart needs besides the bus and the stock.
inline void mapCartServices(platform::Injector& injector) {
    // The type is named so that the fake is registered under the interface; left to deduction, it
    // would be registered under its own class.
    injector.mapValue<mobile::model::transient::ObjectTranslator>(std::make_shared<FakeTranslator>());
    injector.mapValue(std::make_shared<UploadSettings>());
    injector.mapValue<mobile::service::local::ApplicationProperties>(
        std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
}

inline ModuleXml xml(const std::string& text) {
    auto doc = project_designer::utils::XMLUtil::parse(text);
    // release() gives up the parser's ownership, so the document has exactly one owner, the
    // ModuleXml returned.
    return ModuleXml(doc.release());
}

// A design using the photos of the given local ids, in this order.
inline ModuleXml designUsing(const std::vector<int>& ids) {
    // Each id gets its own holder on a single page, and repeated ids stay repeated: {2, 2} gives
    // two holders. An empty list gives an empty page.
    std::string text = "<module><page>";
    for (int id : ids) text += "<holder><data><local_image_id>" + std::to_string(id) + "</local_image_id></data></holder>";
    return xml(text + "</page></module>");
}

// An entry priced by (qty, price) breaks, given in any order.
inline ProductPriceBreaksLksPtr product(int32_t remoteId, const std::vector<std::pair<int32_t, double>>& breaks,
                                        const std::string& maincat = "C") {
    return promotion_test::entry(remoteId, breaks, maincat);
}

inline PaperTypePriceBreakLksPtr paperType(int32_t remoteId, double price, const std::string& chargeBy,
                                           int32_t ownProductId) {
    auto paper = std::make_shared<PaperType>(remoteId);
    paper->price = price;
    paper->chargeBy = chargeBy;
    paper->paperTypeProductRemoteId = ownProductId;
    return std::make_shared<PaperTypePriceBreakLks>(paper);
}

inline AlbumImagePtr photo(int32_t localId, int32_t remoteId = 0, const std::string& source = "device") {
    // The constructor takes the remote id; the local id, which designs refer to, is set
    // separately.
    auto image = std::make_shared<AlbumImage>(remoteId);
    image->id = localId;
    image->mediaSource = source;
    return image;
}

// Counts how often derived state is rebuilt from the module XML.
class CountingCartItem : public CartItem {
public:
    using CartItem::CartItem;
    int rebuilds = 0;
    bool softReset = true;

protected:
    // Replaces the real rebuilding with a count, so a test can tell how often it was requested.
    void updateAfterModuleXMLChanged() override { ++rebuilds; }
    // A test that needs the other path sets softReset to false before it calls reset().
    bool isSoftResetSupported() const override { return softReset; }
};

inline std::shared_ptr<CountingCartItem> item(const ProductPriceBreaksLksPtr& first, const std::string& id = "item") {
    auto made = std::make_shared<CountingCartItem>(std::make_shared<FakeTranslator>(), id, "5.7.0", 1000.0);
    // A null entry gives an item without a product.
    if (first) made->addProduct(first);
    return made;
}

}  // namespace cart_test
