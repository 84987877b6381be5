/*
 * Builds product records and the objects that belong to them from a products response. Each public
 * convert picks a reader by the source's transfer class, and the reader creates a record, fills it
 * by key and may return null when a rule rejects the source. Parents drop null children, so a
 * rejected holder or style field disappears while its view or style stays. Order matters: a
 * product's common fields are read before its views, because views and holders copy its remote id
 * and maincat code, and dimensions are read before the values that are checked against them.
 */
#include "mobile/service/stock/converters/ProductObjectConverters.h"

#include <cmath>

#include "common/util/types/Lax.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/service/stock/converters/FieldReading.h"
#include "mobile/service/stock/converters/TableConverter.h"

namespace mobile::service::stock::converters {

namespace d = mobile::model::domain;
using common::util::types::Lax;
using platform::Value;

namespace {

using key::asIs;
using key::date;
using key::flag;
using key::integer;
using key::num;
using key::num0;
using key::text;

// The picture named by the object under `image`: 0 and "" when absent.
template <class R>
void readNestedImage(R& record, const Value& s) {
    const Value image = s.get("image");
    record.imageRemoteId = integer(image, "image_id");
    record.imageExtension = text(image, "image_extension");
}

// --- products ------------------------------------------------------------------

void readCommonProduct(d::Product& p, const Value& s) {
    // Keys that both product classes use under the same name. The retail price and the barcode are
    // not read here because the classes spell those keys differently.
    p.setRemoteId(asIs(s, "product_id"));
    p.title = text(s, "description1");
    p.description = text(s, "description2");
    p.maincatCode = text(s, "maincat");
    p.taxRate = num0(s, "tax_rate");
    p.outstoreUserGroupId = integer(s, "outstore_user_group_id");
    p.brisolaIdTitle = text(s, "brisola_id_description1");
    p.brisolaIdDescription = text(s, "brisola_id_description2");
    p.prodNum = text(s, "prod_num");
    p.directToInstantPrinter = text(s, "direct_to_instant_printer");
    p.turnaroundMinutes = integer(s, "turn_around_time");
    p.deliveryTurnaroundMinutes = integer(s, "delivery_turn_around_time");
    p.allowDelivery = flag(s, "allow_delivery");
    p.allowPickup = flag(s, "allow_pickup");
    p.deliveryPrice = num(s, "delivery_price");
}

d::DesignHolderPtr holderOf(const Value& s) {
    if (!isTransferObject(s, "HolderVO")) return nullptr;
    auto h = std::make_shared<d::DesignHolder>(integer(s, "image_id"), text(s, "image_extension"),
                                               date(s, "image_updated"));
    h->bleedX = num0(s, "bleed_x");
    h->bleedY = num0(s, "bleed_y");
    h->trimX = num0(s, "trim_x");
    h->trimY = num0(s, "trim_y");
    h->wrapX = num0(s, "wrap_x");
    h->wrapY = num0(s, "wrap_y");
    h->x = num0(s, "x");
    h->y = num0(s, "y");
    h->width = num0(s, "width");
    h->height = num0(s, "height");
    h->printWidth = num0(s, "print_width");
    h->printHeight = num0(s, "print_height");
    h->effect = text(s, "effect");
    h->disableCollage = flag(s, "disable_collage");
    h->origShapeOutput = flag(s, "orig_shape_output");
    return h;
}

// A holder must print larger than its wrap on both sides of both axes.
bool printsBeyondWrap(const d::DesignHolder& h) {
    // The comparison is strict: with a wrap of 10 a print width of 20 leaves nothing and fails,
    // while 20.5 passes. Without a wrap the print size must still be above 0.
    return h.printWidth > 2 * h.wrapX && h.printHeight > 2 * h.wrapY;
}

std::shared_ptr<d::DesignViewModel> viewOf(const Value& s, const d::Product& product) {
    if (!isTransferObject(s, "ViewVO")) return nullptr;
    auto view = std::make_shared<d::DesignViewModel>(
        integer(s, "view_id"), integer(s, "image_id"), text(s, "image_extension"), date(s, "image_updated"),
        readText(s.get("label"), Read::AsIs), num(s, "original_image_width"), num(s, "original_image_height"),
        flag(s, "hide"));
    // Copied from the product, which must therefore have its remote id and maincat code before
    // this is called.
    view->productRemoteId = product.getRemoteId();
    view->maincatCode = product.maincatCode;
    if (const Value holders = s.get("holders"); holders.isArray())
        for (const auto& element : holders.asArray()) {
            auto holder = holderOf(element);
            // Only the holder is dropped; a view left with no holders is still returned.
            if (!holder || !printsBeyondWrap(*holder)) continue;
            holder->designViewModelId = view->getRemoteId();
            holder->productRemoteId = product.getRemoteId();
            holder->maincatCode = product.maincatCode;
            view->getHolders().push_back(std::move(holder));
        }
    return view;
}

// Reads what is taken from a full product alone. It relies on readCommonProduct having run, as the
// views and the photo-book test use its results.
void readProductVO(d::Product& p, const Value& s) {
    p.imageRemoteId = integer(s, "image_id");
    p.imageExtension = text(s, "image_extension");
    p.imageUpdatedRemotelyAt = date(s, "image_updated");
    p.sequenceNumber = asIs(s, "sequence_no");
    p.setPrintOutput(text(s, "print_output"));
    p.subcatDescription = text(s, "subcat_description");
    p.retailPrice = num(s, "retail_price");
    p.barcode = text(s, "barcode");
    p.width = num0(s, "width");
    p.height = num0(s, "height");
    p.objId = integer(s, "obj_id");
    p.prodIdAddOn = integer(s, "prod_id_add_on");
    p.layoutDictionaryId = integer(s, "layout_dictionary_id");
    p.pageLayoutsGroupId = integer(s, "page_layouts_group_id");
    if (const Value views = s.get("views"); views.isArray())
        for (const auto& element : views.asArray())
            if (auto view = viewOf(element, p)) p.getViews().push_back(std::move(view));
    // The limits are constants, not source values; products of other maincat codes keep what the
    // record started with.
    if (p.maincatCode == "F") BookStaticSetup::setupMinMaxPages(p);
    p.hasJobSeparator = flag(s, "job_separator");
    // Size and product of the separator are read only when the flag holds; otherwise the fields
    // keep their initial values, whatever the source says.
    if (p.hasJobSeparator) {
        p.jobSeparatorWidth = num0(s, "job_separator_width");
        p.jobSeparatorHeight = num0(s, "job_separator_height");
        p.jobSeparatorProductId = integer(s, "job_separator_product_id");
    }
}

void readRawProductVO(d::Product& p, const Value& s) {
    // The raw class has its own names for these two. Images, sizes and views are not read for it.
    p.retailPrice = num(s, "retail_prc");
    p.barcode = text(s, "barcode1");
}

// --- printable objects ---------------------------------------------------------

// False when a bleed or trim is negative or the size is not positive.
bool readDimensions(d::DomainPrintableObject& o, const Value& s) {
    // All six values are stored before the test, so on false the record is already changed and the
    // caller must discard it. A bleed or trim of 0 passes, a width or height of 0 does not.
    o.setBleedX(num0(s, "bleed_x"));
    o.setBleedY(num0(s, "bleed_y"));
    o.setTrimX(num0(s, "trim_x"));
    o.setTrimY(num0(s, "trim_y"));
    o.setWidth(num0(s, "width"));
    o.setHeight(num0(s, "height"));
    return o.bleedX() >= 0 && o.bleedY() >= 0 && o.trimX() >= 0 && o.trimY() >= 0 && o.width() > 0 &&
           o.height() > 0;
}

platform::orm::RecordPtr bookOf(const Value& s) {
    auto book = std::make_shared<d::Book>();
    book->setRemoteId(integer(s, "obj_book_id"));
    if (!readDimensions(*book, s)) return nullptr;
    book->minPages = integer(s, "min_pages");
    book->maxPages = integer(s, "max_pages");
    book->setLayFlat(flag(s, "lay_flat"));
    book->setSingleSide(flag(s, "sgl_sided"));
    return book;
}

// The folds in ascending order, each inside the card and apart from its
// neighbours by at least 0.01.
std::string foldsOf(const Value& folds, double cardSize) {
    // Kept sorted at every step, so a new fold has to be compared with its two neighbours only.
    // The first of two close folds wins: 10, 5, 10.005 on a card of 20 gives 5, 10.
    std::vector<double> kept;
    if (folds.isArray())
        for (const auto& fold : folds.asArray()) {
            const double distance = num(fold, "distance");
            // Not-a-number needs its own test, since it fails both comparisons and would be
            // inserted. Folds on either edge, at 0 or at the card size itself, go too.
            if (std::isnan(distance) || distance >= cardSize || distance < 0.001) continue;
            auto place = std::upper_bound(kept.begin(), kept.end(), distance);
            const bool nearBefore = place != kept.begin() && std::fabs(*(place - 1) - distance) < 0.01;
            const bool nearAfter = place != kept.end() && std::fabs(*place - distance) < 0.01;
            if (!nearBefore && !nearAfter) kept.insert(place, distance);
        }
    Value list = Value::array();
    for (double distance : kept) list.push(distance);
    return list.toJsonText();
}

platform::orm::RecordPtr cardOf(const Value& s) {
    auto card = std::make_shared<d::Card>();
    card->setRemoteId(integer(s, "obj_card_id"));
    if (!readDimensions(*card, s)) return nullptr;
    const Value orientation = s.get("fold_orientation");
    const bool horizontal = orientation.isText() && orientation.asText() == "HORIZONTAL";
    const bool vertical = orientation.isText() && orientation.asText() == "VERTICAL";
    card->orientation = horizontal ? "HORIZONTAL" : vertical ? "VERTICAL" : "NONE";
    // A horizontal fold is measured against the height, a vertical one against the width, both set
    // by readDimensions: on a card 200 wide and 100 high a fold at 150 survives only if vertical.
    // A card with neither orientation stores an empty text, one with an orientation but no usable
    // folds an empty JSON array.
    card->setFoldsData(horizontal || vertical ? foldsOf(s.get("obj_folds"), horizontal ? card->height() : card->width())
                                              : "");
    // Two pages mean both sides; an absent count reads as 0 and gives a single-sided card.
    card->setSingleSide(integer(s, "no_of_pages") != 2);
    return card;
}

platform::orm::RecordPtr coverOf(const Value& s) {
    auto cover = std::make_shared<d::Cover>();
    cover->setRemoteId(integer(s, "obj_cover_id"));
    if (!readDimensions(*cover, s)) return nullptr;
    cover->setSpineWidth(num0(s, "spine_width"));
    cover->setColourCode(text(s, "colour_code"));
    cover->setInsideCoverColorCode(text(s, "inside_cover_colour_code"));
    cover->setHasHole(flag(s, "has_hole"));
    cover->setHoleType(text(s, "hole_type"));
    cover->setHoleX(num0(s, "hole_xpos"));
    cover->setHoleY(num0(s, "hole_ypos"));
    cover->setHoleWidth(num0(s, "hole_width"));
    cover->setHoleHeight(num0(s, "hole_height"));
    // One value of 0 or more is enough to keep the cover, and without the flag the four values are
    // not looked at.
    if (cover->hasHole() && cover->holeX() < 0 && cover->holeY() < 0 && cover->holeWidth() < 0 &&
        cover->holeHeight() < 0)
        return nullptr;
    cover->title = text(s, "description");
    cover->brisolaIdTitle = text(s, "brisola_id_description");
    cover->setPersonalised(flag(s, "personalised"));
    cover->v7CoverProdNo = text(s, "v7_cover_prod_no");
    cover->setHardCover(flag(s, "hard_cover"));
    readNestedImage(*cover, s);
    // Taken from the cover itself, not from the nested image.
    cover->imageUpdatedRemotelyAt = date(s, "image_updated");
    return cover;
}

// A new size in points wins; else a legacy size in millimetres, taken at 180
// dots per inch; else -1.
double fontSize(const Value& s, const char* newKey, const char* legacyKey) {
    // Not-a-number fails both tests above 0 and falls through. A legacy size is rounded to whole
    // dots before it becomes points: 5 mm is 35.43 dots, rounded to 35, and 35 * 72 / 180 gives 14
    // points.
    if (const double points = num(s, newKey); points > 0) return points;
    if (const double mm = num(s, legacyKey); mm > 0) return std::floor(180 * mm / 25.4 + 0.5) * 72 / 180;
    return -1;
}

platform::orm::RecordPtr calendarOf(const Value& s) {
    const Value type = s.get("calendar_type");
    // isText must come first, as the text is read only if there is one. Other calendar types are
    // refused before a record is made.
    if (!type.isText() || type.asText() != "M") return nullptr;
    auto cal = std::make_shared<d::Calendar>();
    cal->setRemoteId(asIs(s, "obj_cal_id"));
    if (!readDimensions(*cal, s)) return nullptr;
    cal->calendarType = "M";
    cal->numPages = asIs(s, "no_of_pages");
    cal->setSingleSide(flag(s, "sgl_sided"));
    cal->setHasFrontPage(flag(s, "front_page"));
    cal->setHasBackPage(flag(s, "back_page"));
    cal->setGridX(num0(s, "grid_x_pos"));
    cal->setGridY(num0(s, "grid_y_pos"));
    cal->setGridWidth(num0(s, "grid_width"));
    cal->setGridHeight(num0(s, "grid_height"));
    cal->setGridFontSize(fontSize(s, "new_grid_font_size", "grid_font_size"));
    cal->setHeaderFontSize(fontSize(s, "new_header_font_size", "header_font_size"));
    cal->setGridWeekdayFontSize(fontSize(s, "new_grid_weekday_font_size", "grid_weekday_font_size"));
    cal->setGridPersonalizationFontSize(num0(s, "grid_personalisation_font_size"));
    // Uses the size set on the line before, so the two must keep this order; a size of 0 switches
    // personalization off despite the flag.
    cal->setGridPersonalizationAllowed(cal->gridPersonalizationFontSize() > 0 && flag(s, "grid_personalisation"));
    const int32_t rows = integer(s, "row_count");
    // An absent count reads as 0 and becomes 5, which the mini-calendar rule below then sees; that
    // rule needs at least 6 rows.
    cal->setGridRowCount(rows == 0 ? 5 : rows);
    cal->setShowGridLines(flag(s, "show_grid_lines"));
    cal->setShowGridMiniCalendar(cal->gridRowCount() > 5 && flag(s, "show_mini_calendars"));
    return cal;
}

// --- personalised styles -------------------------------------------------------

d::FairyStyleFieldContentPtr contentOf(const Value& s) {
    auto content = std::make_shared<d::FairyStyleFieldContent>(integer(s, "obj_field_content_id"));
    content->value = text(s, "obj_field_content_key");
    content->description = text(s, "obj_field_content_description");
    return content;
}

d::FairyStyleFieldPtr styleFieldOf(const Value& s) {
    // The type is a nested object that gives both the type name and whether the field has
    // contents; without it styleOf drops the field.
    const Value type = s.get("field_type");
    if (type.isNullish()) return nullptr;
    auto field = std::make_shared<d::FairyStyleField>(integer(s, "field_id"));
    field->label = text(s, "field_label");
    field->description = text(s, "field_description");
    field->information = text(s, "field_information");
    field->defaultValue = text(s, "field_default_selection");
    field->maxLength = integer(s, "field_length");
    field->variableName = text(s, "variable_name");
    field->type = text(type, "field_type_description");
    field->isRequired = flag(s, "field_required");
    field->hasContent = flag(type, "field_require_content");
    readNestedImage(*field, s);
    // The type decides, not the list: contents sent for a type that needs none are ignored, and a
    // missing list gives an empty vector.
    if (field->hasContent) {
        std::vector<d::FairyStyleFieldContentPtr> contents;
        if (const Value list = s.get("field_content"); list.isArray())
            for (const auto& element : list.asArray()) contents.push_back(contentOf(element));
        field->setContents(std::move(contents));
    }
    return field;
}

platform::orm::RecordPtr styleOf(const Value& s) {
    // A record is returned for any source passed in; rejected fields are left out and the others
    // keep their order. The key description becomes the title, and description2 the description.
    auto style = std::make_shared<d::FairyStyle>(integer(s, "obj_style_id"));
    style->title = text(s, "description");
    style->brisolaIdTitle = text(s, "brisola_id_style_description");
    style->previewUrl = text(s, "preview_url");
    style->previewLabel = text(s, "preview_button_label");
    style->description = text(s, "description2");
    style->styleNum = text(s, "style_no");
    readNestedImage(*style, s);
    std::vector<d::FairyStyleFieldPtr> fields;
    if (const Value list = s.get("fields"); list.isArray())
        for (const auto& element : list.asArray())
            if (auto field = styleFieldOf(element)) fields.push_back(std::move(field));
    style->setFields(std::move(fields));
    return style;
}

}  // namespace

void BookStaticSetup::setupMinMaxPages(d::Product& product) {
    product.minImagesPerPage = minImagesPerPage;
    product.maxImagesPerPage = maxImagesPerPage;
}

platform::orm::RecordPtr ObjectToProduct::convert(const Value& source) {
    const bool full = isTransferObject(source, "ProductVO");
    if (!full && !isTransferObject(source, "RawProductVO")) return nullptr;
    auto product = std::make_shared<d::Product>(asIs(source, "product_id"), 0, "", common::util::date::Date());
    // Has to come first, since readProductVO hands the product's id and maincat code on to its
    // views.
    readCommonProduct(*product, source);
    if (full) readProductVO(*product, source);
    else readRawProductVO(*product, source);
    return product;
}

platform::orm::RecordPtr ObjectToPrintableObject::convert(const Value& source) {
    if (isTransferObject(source, "BookVO")) return bookOf(source);
    if (isTransferObject(source, "CardVO")) return cardOf(source);
    if (isTransferObject(source, "CoverVO")) return coverOf(source);
    if (isTransferObject(source, "CalendarVO")) return calendarOf(source);
    return nullptr;
}

platform::orm::RecordPtr ObjectToAdditionalObject::convert(const Value& source) {
    if (isTransferObject(source, "FairyStyleVO")) return styleOf(source);
    // This test keeps out books, cards and calendars, which the printable converter would accept.
    if (!isTransferObject(source, "CoverVO")) return nullptr;
    // Created at the first cover and kept for later ones, so covers follow the same rules in both
    // converters.
    if (!printable_) printable_ = std::make_unique<ObjectToPrintableObject>();
    return printable_->convert(source);
}

}  // namespace mobile::service::stock::converters
