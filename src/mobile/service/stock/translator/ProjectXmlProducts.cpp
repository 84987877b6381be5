// The template of the project and order XML: style, cover and one element
// per product.

#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/service/stock/translator/ProjectXmlParts.h"
#include "platform/core/Value.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace mobile::service::stock::translator::project_xml {

namespace d = mobile::model::domain;
namespace tr = mobile::model::transient;

// Appends even if a child of that name exists; setChild is the one that replaces. Empty text
// leaves the element without a text node.
pugi::xml_node add(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node node = parent.append_child(name);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
    return node;
}

std::string integer(int64_t n) { return std::to_string(n); }
std::string real(double n) { return platform::Value::numberToText(n); }
std::string flag(bool b) { return b ? "true" : "false"; }

void setChild(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node node = parent.child(name);
    if (!node) {
        add(parent, name, text);
        return;
    }
    // Changes the first child of that name; further ones of the same name stay as they are.
    node.text().set(text.c_str());
}

namespace {

// Empty text both when no address function is set and when it knows no address for the item.
std::string urlOf(const Writing& w, const d::IDomainObjectWithImageInfo& item) {
    if (!w.settings.stockImageUrl) return "";
    return w.settings.stockImageUrl(item).value_or("");
}

// The part of a product that project and order have in common. style is null for every category
// but L, and styleId is then left out.
void appendIdentity(pugi::xml_node value, const d::Product& p, const d::FairyStyle* style) {
    add(value, "prodId", integer(p.getRemoteId()));
    add(value, "maincat", p.maincatCode);
    add(value, "description_1", p.title);
    add(value, "brisola_id_description_1", p.brisolaIdTitle);
    add(value, "brisola_id_description_2", p.brisolaIdDescription);
    add(value, "description_2", p.description);
    if (style) add(value, "styleId", integer(style->getRemoteId()));
}

// With a paper type the alias of its link to the product, else the product's own.
std::string prodNumOf(const tr::ProductPriceBreaksLksWithAddOn& entry, const d::Product& p) {
    if (!entry.paperType) return p.prodNum;
    for (const auto& link : entry.paperType->getLinks())
        if (link->productRemoteId == p.getRemoteId()) return link->aliasNo;
    // A paper type without a link to this product gives an empty number; the product's own isn't
    // used as a substitute.
    return "";
}

// Production details, written for kiosk orders and category L. The style part at the end needs a
// style, so a kiosk order of another category stops before it.
void appendProduction(const Writing& w, pugi::xml_node value, const tr::ProductPriceBreaksLks& lks,
                      const d::Product& p, int32_t quantity, const d::FairyStyle* style) {
    add(value, "outstore_user_group_id", integer(p.outstoreUserGroupId));
    add(value, "print_output", p.getPrintOutput());
    add(value, "turn_around_time", integer(p.turnaroundMinutes));
    add(value, "delivery_turn_around_time", integer(p.deliveryTurnaroundMinutes));
    add(value, "taxRate", real(p.taxRate));
    add(value, "objId", integer(p.objId));
    add(value, "subcat_description", p.subcatDescription);
    // Priced by the quantity of this entry, whereas the price element in appendProduct can go by
    // the total of a tiered order.
    add(value, "salePrc", real(lks.getPricePerItem(quantity)));
    add(value, "retailPrc", real(p.retailPrice));
    if (!style) return;
    add(value, "extra_prodnum", integer(style->getRemoteId()));
    add(value, "style_no", style->styleNum);
    add(value, "description2", style->description);
    add(value, "stylePreviewURL", style->previewUrl);
    add(value, "styleDescription", style->title);
    add(value, "preview_button_label", style->previewLabel);
    add(value, "style_icon_url", urlOf(w, *style));
}

// Writes the measures of the printable object into the product's value. What is written depends on
// the object's actual type: the side setting needs a page-based object, page counts and lay_flat a
// book.
void appendPrintable(pugi::xml_node value, const d::DomainPrintableObject& obj, const tr::ProductPriceBreaksLks& lks,
                     int32_t chargeablePages) {
    const auto* card = dynamic_cast<const d::Card*>(&obj);
    // A card goes under print_width and print_height with its print size; other objects use width
    // and height.
    add(value, card ? "print_width" : "width", real(card ? obj.getPrintWidth() : obj.width()));
    add(value, card ? "print_height" : "height", real(card ? obj.getPrintHeight() : obj.height()));
    add(value, "bleedx", real(obj.bleedX()));
    add(value, "bleedy", real(obj.bleedY()));
    add(value, "trimx", real(obj.trimX()));
    add(value, "trimy", real(obj.trimY()));
    if (const auto* paged = dynamic_cast<const project_designer::model::IPageBasedObject*>(&obj))
        add(value, "singleside", flag(paged->singleSide()));
    const auto* book = dynamic_cast<const d::Book*>(&obj);
    if (!book) return;
    // A single-sided book counts two pages as one here. Dividing by 2.0 keeps the half: a minimum
    // of 25 gives 12.5 when single-sided and 25 otherwise.
    add(value, "pagemin", real(book->singleSide() ? book->minPages / 2.0 : book->minPages));
    add(value, "pages", integer(chargeablePages));
    // The price of an extra is written only if the price break has an add-on with a product.
    if (const auto& extra = lks.getProdAddOnPriceBreakLks(); extra && extra->getProduct())
        add(value, "extra", real(extra->getProduct()->retailPrice));
    add(value, "lay_flat", flag(book->layFlat()));
}

void appendViews(const Writing& w, pugi::xml_node value, const d::Product& p) {
    // A product of a view-based category can't be ordered without views, so this throws before
    // items is created.
    if (p.getViews().empty()) {
        common::util::logging::Log::e("Views Missing", "ObjectTranslatorImpl");
        throw OrderValidationError(OrderValidationError::MISSING_VIEWS);
    }
    pugi::xml_node items = value.append_child("items");
    for (const auto& view : p.getViews()) {
        pugi::xml_node item = items.append_child("item");
        add(item, "image", integer(view->imageRemoteId));
        add(item, "image_url", urlOf(w, *view));
        add(item, "original_image_width", real(view->originalImageWidth));
        add(item, "original_image_height", real(view->originalImageHeight));
        // Written for each view, and left empty for a view without holders.
        pugi::xml_node holders = item.append_child("holders");
        for (const auto& h : view->getHolders()) {
            pugi::xml_node holder = holders.append_child("holder");
            add(holder, "image", integer(h->imageRemoteId));
            add(holder, "image_url", urlOf(w, *h));
            add(holder, "width", real(h->width));
            add(holder, "height", real(h->height));
            add(holder, "print_width", real(h->printWidth));
            add(holder, "print_height", real(h->printHeight));
            add(holder, "x", real(h->x));
            add(holder, "y", real(h->y));
            add(holder, "effect", h->effect);
            add(holder, "wrap_x", real(h->wrapX));
            add(holder, "wrap_y", real(h->wrapY));
            add(holder, "bleedx", real(h->bleedX));
            add(holder, "bleedy", real(h->bleedY));
            add(holder, "trimx", real(h->trimX));
            add(holder, "trimy", real(h->trimY));
            add(holder, "orig_shape_output", flag(h->origShapeOutput));
        }
    }
}

// The categories whose products are described by design views when they have no printable object.
bool isViewBased(const std::string& maincat) { return maincat == "C" || maincat == "G" || maincat == "Y"; }

// Declared ahead because appendProduct calls it before its definition further down.
int32_t chargeablePagesOf(const model::transient::CartItem& item);

}  // namespace

// A project needs no more than the style's id; an order adds the texts and the icon.
void appendStyleValue(Writing& w, pugi::xml_node fairyStyle, const d::FairyStyle& style,
                      const std::vector<tr::ProductPriceBreaksLksWithAddOn>& products) {
    pugi::xml_node value = fairyStyle.append_child("value");
    add(value, "id", integer(style.getRemoteId()));
    if (!w.order) return;
    // Reads the first product, so an order must pass at least one. A style "Oak" with a first
    // product "A4" is labelled "Oak-A4".
    add(value, "label", style.title + "-" + products.front().prodPriceBreakLks->getTitle());
    add(value, "description2", style.description);
    add(value, "icon_url", urlOf(w, style));
    add(value, "style_no", style.styleNum);
    add(value, "preview_button_label", style.previewLabel);
}

// As with the style, a project gets the id alone. In an order the spine text settings and
// covertype are the same for every cover; the rest comes from the cover.
void appendCoverValue(Writing& w, pugi::xml_node coverType, const d::Cover& c) {
    pugi::xml_node value = coverType.append_child("value");
    add(value, "coverProdId", integer(c.getRemoteId()));
    if (!w.order) return;
    add(value, "label", c.title);
    add(value, "brisola_id_label", c.brisolaIdTitle);
    add(value, "usespinetext", "false");
    add(value, "spine_text_font_size", "0");
    add(value, "width", real(c.width()));
    add(value, "height", real(c.height()));
    add(value, "bleedx", real(c.bleedX()));
    add(value, "bleedy", real(c.bleedY()));
    add(value, "trimx", real(c.trimX()));
    add(value, "trimy", real(c.trimY()));
    add(value, "spinew", real(c.spineWidth()));
    add(value, "hashole", flag(c.hasHole()));
    add(value, "holetype", c.holeType());
    add(value, "holex", real(c.holeX()));
    add(value, "holey", real(c.holeY()));
    add(value, "holew", real(c.holeWidth()));
    add(value, "holeh", real(c.holeHeight()));
    add(value, "hardCover", flag(c.hardCover()));
    add(value, "covertype", "NORMAL");
    add(value, "standard", flag(c.personalised()));
    add(value, "insideCoverColorCode", c.insideCoverColorCode());
    add(value, "colourCode", c.colourCode());
    add(value, "coverProdNum", c.v7CoverProdNo);
}

// Writes one product into its template element. amount and price become children of the element
// itself, everything else goes into its value child. The entry must have a price break link with a
// product, as both are dereferenced unchecked.
void appendProduct(Writing& w, pugi::xml_node element, const tr::ProductPriceBreaksLksWithAddOn& entry,
                   const model::transient::ProductQuantity& quantity, const d::FairyStyle* style) {
    const tr::ProductPriceBreaksLks& lks = *entry.prodPriceBreakLks;
    const d::Product& p = *lks.getProduct();
    pugi::xml_node value = element.append_child("value");
    appendIdentity(value, p, w.maincat == "L" ? style : nullptr);
    if (!w.order) return;
    // With tiered pricing the price level follows the total of the order. For 2 pieces out of a
    // total of 10, the item price for 10 is taken, but amount and the quantity given to cleanPrice
    // stay 2. A total of zero falls back to the entry's own quantity.
    const int32_t priceQty =
        w.item.tieredPricingEnabled && quantity.totalQuantity > 0 ? quantity.totalQuantity : quantity.quantity;
    add(element, "amount", integer(quantity.quantity));
    add(element, "price", real(tr::PriceRounding::cleanPrice(lks.getPricePerItem(priceQty), quantity.quantity)));
    add(value, "label", p.title);
    add(value, "prodNum", prodNumOf(entry, p));
    add(value, "job_separator", p.hasJobSeparator ? "1" : "0");
    add(value, "job_separator_product_id", integer(p.jobSeparatorProductId));
    add(value, "job_separator_width", real(p.jobSeparatorWidth));
    add(value, "job_separator_height", real(p.jobSeparatorHeight));
    if (w.settings.kioskMode || w.maincat == "L")
        appendProduction(w, value, lks, p, quantity.quantity, w.maincat == "L" ? style : nullptr);
    add(value, "legal_image_scale", "1");
    // Category D ends with the product's own width and height and gets none of the fields below.
    if (w.maincat == "D") {
        add(value, "width", real(p.width));
        add(value, "height", real(p.height));
        return;
    }
    // These five fields are fixed and the same for every product that gets here.
    add(value, "legal_image_ids", "-1");
    add(value, "layout_dictionary_id", "-1");
    add(value, "category_app_font_id", "-1");
    add(value, "category_app_font_path", "");
    add(value, "categories", "-1");
    // A printable object takes precedence over views. A product with neither an object nor a
    // view-based category ends without either part.
    if (const auto& obj = p.getObj()) appendPrintable(value, *obj, lks, chargeablePagesOf(w.item));
    else if (isViewBased(w.maincat)) appendViews(w, value, p);
}

namespace {
// Items that aren't page-based count as 0 pages.
int32_t chargeablePagesOf(const model::transient::CartItem& item) {
    const auto* paged = dynamic_cast<const model::transient::ICartItemPageBased*>(&item);
    return paged ? paged->getNumChargablePagesSelected() : 0;
}
}  // namespace

namespace {

// The name goes into a CDATA section, so characters such as & stand in the document unescaped.
// Number 5750 makes the element item_5750.
void addNameData(pugi::xml_node value, int32_t number, const std::string& text) {
    value.append_child(("item_" + std::to_string(number)).c_str())
        .append_child(pugi::node_cdata)
        .set_value(text.c_str());
}

// A missing list or one that is too short gives empty text, so the document has an element for
// each day and month in any case.
std::string nameAt(const std::optional<std::vector<std::string>>& names, std::size_t i) {
    return names && i < names->size() ? (*names)[i] : "";
}

}  // namespace

// Reads the calendar settings back from the module and adds them to the value of moduleType. That
// node must have been written before; without it nothing is added and no error is raised.
void appendCalendarValues(Writing& w, pugi::xml_node templ) {
    pugi::xml_node value = templ.child("moduleType").child("value");
    if (!value) return;
    project_designer::views::containers::CalendarDataVO calendar;
    // Has to come first, as all names and grid values below are read from this object.
    calendar.restoreFromXML(w.module, true);
    for (std::size_t day = 0; day < 7; ++day) {
        // Full day names take numbers 5762 to 5768, short ones 5793 to 5799.
        addNameData(value, 5762 + int32_t(day), nameAt(calendar.dayTexts(), day));
        addNameData(value, 5793 + int32_t(day), nameAt(calendar.shortDayTexts(), day));
    }
    for (std::size_t month = 0; month < 12; ++month)
        addNameData(value, 5750 + int32_t(month), nameAt(calendar.monthTexts(), month));
    add(value, "calendar_type", calendar.calendarType());
    // The calendar counts months from 0 and the document from 1, so a start month of 0 is written
    // as 1.
    add(value, "startMonth", integer(calendar.startMonth() + 1));
    add(value, "startYear", integer(calendar.startYear()));
    add(value, "weekDayStartFrom", integer(calendar.startDay()));
    add(value, "grid_x", real(calendar.gridX()));
    add(value, "grid_y", real(calendar.gridY()));
    add(value, "grid_width", real(calendar.gridWidth()));
    add(value, "grid_height", real(calendar.gridHeight()));
    add(value, "show_grid_lines", flag(calendar.showGridLines()));
    add(value, "new_header_font_size", real(calendar.headerFontSize()));
    add(value, "new_grid_font_size", real(calendar.gridFontSize()));
    add(value, "new_grid_weekday_font_size", real(calendar.gridWeekdayFontSize()));
    add(value, "grid_personalisation_font_size", real(calendar.gridPersonalizationFontSize()));
    add(value, "show_mini_calendars", flag(calendar.showGridMiniCalendar()));
    add(value, "row_count", integer(calendar.gridRowCount()));
    // Replaced rather than added, because value may already hold a singleside from appendPrintable
    // and would otherwise end up with two.
    setChild(value, "singleside", flag(calendar.singleSide()));
    add(value, "grid_personalisation", flag(calendar.gridPersonalizationAllowed()));
}

}  // namespace mobile::service::stock::translator::project_xml
