#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"

namespace mobile::model::transient {
class CartItem;
}

namespace mobile::service::stock::translator {

// What the writer needs besides the cart item.
struct ProjectXmlSettings {
    bool kioskMode = false;  // "mode_byod_kiosk"
    bool android = false;
    // The address of a stock item's picture; none without one.
    std::function<std::optional<std::string>(const model::domain::IDomainObjectWithImageInfo&)> stockImageUrl;
    // The signed-in customer, whose social access tokens go with social photos.
    model::domain::CustomerPtr customer;
    // The uploaded copy of a device photo among the account's online photos
    // (external id = the device photo's remote id); none when not uploaded.
    std::function<model::domain::AlbumImagePtr(const model::domain::AlbumImage&)> uploadedCopy;
};

// Writes a cart item's project XML (the stored form: product ids, the
// project's photos, the designer's module XML as it is) or its order XML
// (completed for production on a copy of the module: prices and quantities,
// print and production values, paper types, and every photo reference named
// as the backend or kiosk finds it).
//
// - Throws OrderValidationError: 1004 without module XML, 1002 for a product
//   without quantity entry; order form only: 1003 for a view-based product
//   without views, 2001 to 2004 for unusable photos (see the codes).
// - The text is indented by two blanks per level, without a declaration;
//   reals in their shortest form.
// - The project form embeds the item's module itself; the order form never
//   changes the cart item.
class ProjectXmlWriter {
public:
    explicit ProjectXmlWriter(ProjectXmlSettings settings) : settings_(std::move(settings)) {}

    std::string write(const model::transient::CartItem& item, bool isOrderXML) const;
    void build(pugi::xml_document& out, const model::transient::CartItem& item, bool isOrderXML) const;

    // `description_xml` with one `paper_type` per product that has a chosen
    // paper type, in product order.
    static void appendPaperTypesXML(pugi::xml_node parent,
                                    const std::vector<model::transient::ProductPriceBreaksLksWithAddOn>& products);

    // The order form's project name and class of a main category ("" for an
    // unknown code).
    static std::pair<std::string, std::string> orderNames(const std::string& maincat);

private:
    ProjectXmlSettings settings_;
};

}  // namespace mobile::service::stock::translator
