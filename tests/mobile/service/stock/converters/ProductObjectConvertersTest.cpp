/*
 * Checks the converters for products, printable objects (books, cards, covers, calendars) and
 * additional objects such as styles. Values are wrapped under a named transfer class, since the
 * class selects the record to build, and the result is cast to the expected record type. Besides
 * field mapping, the cases pin down which nested or outer objects are dropped for unusable
 * dimensions and which parent ids are copied down into children. Small builders supply valid base
 * data so that each case varies only what it is about.
 */
#include "mobile/service/stock/converters/ProductObjectConverters.h"

#include <gtest/gtest.h>

#include "mobile/service/stock/converters/ReceivedObjects.h"

#include <cmath>

#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace c = mobile::service::stock::converters;
namespace d = mobile::model::domain;
using platform::Value;

namespace {

using converter_test::as;
using converter_test::received;

// A null result means the converter refused the object or built something other than a product;
// the cast passes null through.
std::shared_ptr<d::Product> product(std::initializer_list<Value::Entry> fields) {
    return as<d::Product>(c::ObjectToProduct().convert(received("ProductVO", fields)));
}

TEST(ObjectToProduct, ReadsAProductVOAndARawProductVO) {
    // Mixes numbers, numeric texts and blanks on purpose: 12.7 is cut to id 12, a blank tax rate
    // becomes 0 and a blank print output falls back to JPG.
    auto book = product({{"product_id", 12.7}, {"description1", "Classic"}, {"maincat", "F"}, {"tax_rate", ""},
                         {"retail_price", "19.95"}, {"print_output", ""}, {"obj_id", "7"}, {"prod_id_add_on", 30},
                         {"allow_pickup", "1"}, {"image_id", 4}, {"image_extension", "jpg"}});
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getRemoteId(), 12);
    EXPECT_EQ(book->title, "Classic");
    EXPECT_EQ(book->taxRate, 0);
    EXPECT_DOUBLE_EQ(book->retailPrice, 19.95);
    EXPECT_EQ(book->getPrintOutput(), "JPG");
    EXPECT_EQ(book->objId, 7);
    EXPECT_EQ(book->prodIdAddOn, 30);
    EXPECT_TRUE(book->allowPickup);
    EXPECT_EQ(book->imageRemoteId, 4);
    // The image limits are not in the input; they follow from the category. F gives 1 to 6 per
    // page, while S below gives 0 to 0.
    EXPECT_EQ(book->minImagesPerPage, 1);
    EXPECT_EQ(book->maxImagesPerPage, 6);
    EXPECT_EQ(book->pageLayoutsGroupId, 0);

    auto calendar = product({{"maincat", "S"}});
    EXPECT_EQ(calendar->minImagesPerPage, 0);
    EXPECT_EQ(calendar->maxImagesPerPage, 0);

    // The raw class uses other keys for the same data, retail_prc and barcode1, so the two layouts
    // must be mapped separately.
    auto raw = as<d::Product>(c::ObjectToProduct().convert(received(
        "RawProductVO", {{"product_id", 5}, {"retail_prc", "2.5"}, {"barcode1", "931"}, {"maincat", "D"}})));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->getRemoteId(), 5);
    EXPECT_DOUBLE_EQ(raw->retailPrice, 2.5);
    EXPECT_EQ(raw->barcode, "931");
    // Without a group id a raw product gets -1, whereas the ProductVO above gets 0. Code that
    // looks for a missing group has to know both values.
    EXPECT_EQ(raw->pageLayoutsGroupId, -1);
    EXPECT_EQ(c::ObjectToProduct().convert(Value::object({{"product_id", 5}})), nullptr);
}

// With the separator off, its sizes and product id are ignored even though they were sent, so no
// leftover 50 or 9 reaches the record. With it on, an unreadable height reads as 0 and does not
// block the other fields.
TEST(ObjectToProduct, JobSeparatorSizesOnlyWithASeparator) {
    auto without = product({{"job_separator", "0"}, {"job_separator_width", 50}, {"job_separator_product_id", 9}});
    EXPECT_FALSE(without->hasJobSeparator);
    EXPECT_EQ(without->jobSeparatorWidth, 0);
    EXPECT_EQ(without->jobSeparatorProductId, 0);
    auto with = product({{"job_separator", "1"}, {"job_separator_width", 50}, {"job_separator_height", "x"},
                         {"job_separator_product_id", 9}});
    EXPECT_TRUE(with->hasJobSeparator);
    EXPECT_EQ(with->jobSeparatorWidth, 50);
    EXPECT_EQ(with->jobSeparatorHeight, 0);
    EXPECT_EQ(with->jobSeparatorProductId, 9);
}

// The defaults leave the vertical direction printable, so a call with two arguments exercises the
// width alone.
Value holder(double printWidth, double wrapX, double printHeight = 100, double wrapY = 0) {
    return received("HolderVO", {{"print_width", printWidth}, {"wrap_x", wrapX}, {"print_height", printHeight},
                                 {"wrap_y", wrapY}, {"image_id", 3}});
}

// The wrap counts on both sides. A width of 100 with a wrap of 50 leaves 100 - 2 * 50 = 0 and the
// holder is dropped, while 49.9 leaves 0.2 and it is kept. The third holder fails in the same way
// on its height, the fourth has no sizes and the last lacks the transfer class. The second view is
// dropped for lacking its class too.
TEST(ObjectToProduct, ViewsKeepHoldersThatPrintBeyondTheirWrap) {
    auto canvas = product(
        {{"product_id", 40}, {"maincat", "C"},
         {"views", Value::array({received("ViewVO", {{"view_id", 8}, {"hide", "1"}, {"label", "Front"},
                                                     {"original_image_width", "800"},
                                                     {"holders", Value::array({holder(100, 50), holder(100, 49.9),
                                                                               holder(100, 0, 100, 50),
                                                                               received("HolderVO", {}),
                                                                               Value::object({{"print_width", 9}})})}}),
                                 Value::object({{"view_id", 9}})})}});
    ASSERT_EQ(canvas->getViews().size(), 1u);
    const auto& view = *canvas->getViews()[0];
    EXPECT_EQ(view.getRemoteId(), 8);
    EXPECT_TRUE(view.hideBackground);
    EXPECT_EQ(view.label, "Front");
    EXPECT_EQ(view.originalImageWidth, 800);
    // An unsent original size is not-a-number and not 0, so it must be tested with isnan before
    // use in arithmetic.
    EXPECT_TRUE(std::isnan(view.originalImageHeight));
    EXPECT_EQ(view.productRemoteId, 40);
    ASSERT_EQ(view.getHolders().size(), 1u);
    const auto& kept = *view.getHolders()[0];
    EXPECT_DOUBLE_EQ(kept.wrapX, 49.9);
    // The holder data names no parent; view id, product id and category are copied down during
    // conversion.
    EXPECT_EQ(kept.designViewModelId, 8);
    EXPECT_EQ(kept.productRemoteId, 40);
    EXPECT_EQ(kept.maincatCode, "C");
    EXPECT_EQ(kept.imageRemoteId, 3);
}

// The class name decides which record type is built, so callers cast the result to the one they
// expect.
platform::orm::RecordPtr printable(const char* cls, std::initializer_list<Value::Entry> fields) {
    return c::ObjectToPrintableObject().convert(received(cls, fields));
}

// Width must be above zero, and a blank width fails like a zero one. Bleed and trim may be zero or
// absent but not negative. One bad dimension rejects the whole object instead of being corrected.
TEST(ObjectToPrintableObject, DimensionsMustBeUsable) {
    struct Case {
        const char* name;
        Value bleedX, trimX, width;
        bool valid;
    } cases[] = {
        {"plain", 2, 1, 100, true},     {"absent trim", 2, Value(), 100, true},
        {"negative bleed", -1, 1, 100, false}, {"negative trim", 0, -0.5, 100, false},
        {"zero width", 2, 1, 0, false}, {"blank width", 2, 1, "", false},
    };
    for (const auto& k : cases) {
        auto book = printable("BookVO", {{"obj_book_id", 7}, {"bleed_x", k.bleedX}, {"trim_x", k.trimX},
                                         {"width", k.width}, {"height", 50}, {"lay_flat", "1"}, {"min_pages", "20"}});
        EXPECT_EQ(book != nullptr, k.valid) << k.name;
    }
    auto book = as<d::Book>(printable("BookVO", {{"obj_book_id", 7}, {"width", 200}, {"height", 50},
                                                 {"lay_flat", "1"}, {"min_pages", "20"}, {"sgl_sided", 0}}));
    EXPECT_EQ(book->getRemoteId(), 7);
    EXPECT_TRUE(book->layFlat());
    EXPECT_FALSE(book->singleSide());
    EXPECT_EQ(book->minPages, 20);
    // The dimensions are valid here, so the null result comes from the class: a view is not a
    // printable object.
    EXPECT_EQ(printable("ViewVO", {{"width", 1}, {"height", 1}}), nullptr);
}

TEST(ObjectToPrintableObject, CardFoldsAndSides) {
    auto folds = [](std::initializer_list<double> distances) {
        Value list = Value::array();
        for (double d : distances) list.push(Value::object({{"distance", d}}));
        return list;
    };
    // With a card width of 100, the folds at 0 and 100 lie on the edges and 120 lies outside, so
    // all three go. 50.005 and 49.995 are too close to 50 to count as separate folds, and the rest
    // is sorted, which leaves 25 and 50.
    auto vertical = as<d::Card>(printable("CardVO", {{"obj_card_id", 3}, {"width", 100}, {"height", 40},
                                                     {"fold_orientation", "VERTICAL"},
                                                     {"obj_folds", folds({50, 50.005, 0, 120, 25, 100, 49.995})},
                                                     {"no_of_pages", 2}}));
    ASSERT_TRUE(vertical);
    EXPECT_EQ(vertical->orientation, "VERTICAL");
    EXPECT_EQ(vertical->getFoldsData(), "[25,50]");
    EXPECT_FALSE(vertical->singleSide());
    // The card size of a horizontal fold is the height.
    auto horizontal = as<d::Card>(printable("CardVO", {{"width", 100}, {"height", 40}, {"fold_orientation", "HORIZONTAL"},
                                                       {"obj_folds", folds({50, 20})}, {"no_of_pages", 4}}));
    EXPECT_EQ(horizontal->getFoldsData(), "[20]");
    EXPECT_TRUE(horizontal->singleSide());
    // Orientation is matched with its exact letter case. An unknown one becomes NONE, and the
    // folds are then discarded although 20 would fit. With no page count the card is single sided.
    auto lower = as<d::Card>(printable("CardVO", {{"width", 100}, {"height", 40}, {"fold_orientation", "horizontal"},
                                                  {"obj_folds", folds({20})}}));
    EXPECT_EQ(lower->orientation, "NONE");
    EXPECT_TRUE(lower->getFolds().empty());
    EXPECT_TRUE(lower->singleSide());
    auto none = as<d::Card>(printable("CardVO", {{"width", 100}, {"height", 40}, {"fold_orientation", "VERTICAL"}}));
    EXPECT_EQ(none->getFoldsData(), "[]");
}

TEST(ObjectToPrintableObject, CoverHoleAndImage) {
    // One value feeds position and width, while the hole height stays at -1 throughout. Since a
    // value of 0 is accepted with a hole, the negative height does not reject a cover.
    auto hole = [](double v, bool has) {
        return printable("CoverVO", {{"obj_cover_id", 3}, {"width", 100}, {"height", 40}, {"has_hole", has ? "1" : "0"},
                                     {"hole_xpos", v}, {"hole_ypos", v}, {"hole_width", v}, {"hole_height", -1}});
    };
    EXPECT_EQ(hole(-1, true), nullptr);
    EXPECT_TRUE(hole(0, true));
    // The same negative numbers are harmless without a hole, because the hole fields are checked
    // only when has_hole is set.
    EXPECT_TRUE(hole(-1, false));
    auto cover = as<d::Cover>(printable(
        "CoverVO", {{"obj_cover_id", 3}, {"width", 100}, {"height", 40}, {"hole_type", "WINDOW"},
                    {"spine_width", "4.5"}, {"description", "Linen"}, {"hard_cover", "TRUE"},
                    {"image", Value::object({{"image_id", "21"}, {"image_extension", "png"}})}}));
    EXPECT_EQ(cover->getRemoteId(), 3);
    EXPECT_EQ(cover->holeType(), "WINDOW");
    EXPECT_DOUBLE_EQ(cover->spineWidth(), 4.5);
    EXPECT_EQ(cover->title, "Linen");
    EXPECT_TRUE(cover->hardCover());
    EXPECT_EQ(cover->imageRemoteId, 21);
    EXPECT_EQ(cover->imageExtension, "png");
    // A null image leaves id 0 and an empty extension, and the cover itself is still built.
    auto bare = as<d::Cover>(printable("CoverVO", {{"width", 100}, {"height", 40}, {"image", Value::null()}}));
    EXPECT_EQ(bare->imageRemoteId, 0);
    EXPECT_EQ(bare->imageExtension, "");
}

// Extra fields are set after the base ones, so a case can add a field or replace the type or size.
// The base values alone already make a valid calendar.
std::shared_ptr<d::Calendar> calendar(std::initializer_list<Value::Entry> extra) {
    Value source = received("CalendarVO", {{"calendar_type", "M"}, {"width", 300}, {"height", 200}});
    for (const auto& [key, value] : extra) source.set(key, value);
    return as<d::Calendar>(c::ObjectToPrintableObject().convert(source));
}

TEST(ObjectToPrintableObject, CalendarFontsRowsAndPersonalisation) {
    // The size is usable, so type Y is what gets this calendar refused.
    EXPECT_EQ(as<d::Calendar>(printable("CalendarVO", {{"calendar_type", "Y"}, {"width", 3}, {"height", 2}})), nullptr);
    // The two font sizes take different routes: the new grid size is 0 and is therefore not used,
    // while the new header size of 14 wins over the older 4.2.
    auto legacy = calendar({{"new_grid_font_size", 0}, {"grid_font_size", 4.2}, {"new_header_font_size", 14},
                            {"header_font_size", 4.2}, {"obj_cal_id", 6.9}, {"grid_x_pos", "x"}});
    ASSERT_TRUE(legacy);
    EXPECT_DOUBLE_EQ(legacy->gridFontSize(), 12);
    EXPECT_DOUBLE_EQ(legacy->headerFontSize(), 14);
    // An unsent weekday size is reported as -1, not 0.
    EXPECT_DOUBLE_EQ(legacy->gridWeekdayFontSize(), -1);
    EXPECT_EQ(legacy->getRemoteId(), 6);
    EXPECT_EQ(legacy->calendarType, "M");
    EXPECT_EQ(legacy->gridX(), 0);
    EXPECT_EQ(legacy->gridRowCount(), 5);

    // Mini calendars need both the flag and a grid of six rows, so a set flag has no effect with
    // five. A row count of 0 becomes 5, and the text yes does not count as a set flag.
    struct Case {
        Value rows, mini;
        int wantRows;
        bool wantMini;
    } rows[] = {{6, 1, 6, true}, {5, 1, 5, false}, {0, 1, 5, false}, {6, "yes", 6, false}};
    for (const auto& k : rows) {
        auto cal = calendar({{"row_count", k.rows}, {"show_mini_calendars", k.mini}});
        EXPECT_EQ(cal->gridRowCount(), k.wantRows) << k.rows.toString();
        EXPECT_EQ(cal->showGridMiniCalendar(), k.wantMini) << k.rows.toString();
    }
    // Personalisation needs the flag and a font size together; either one alone leaves it off.
    EXPECT_FALSE(calendar({{"grid_personalisation", 1}})->gridPersonalizationAllowed());
    EXPECT_TRUE(calendar({{"grid_personalisation", 1}, {"grid_personalisation_font_size", 8}})
                    ->gridPersonalizationAllowed());
    EXPECT_FALSE(calendar({{"grid_personalisation", 0}, {"grid_personalisation_font_size", 8}})
                     ->gridPersonalizationAllowed());
}

TEST(ObjectToAdditionalObject, StyleWithFieldsAndContents) {
    auto type = [](const char* description, bool content) {
        return Value::object({{"field_type_description", description}, {"field_require_content", content ? "1" : "0"}});
    };
    // Four fields go in and three come out, because the second has no type. The remaining ones
    // keep their order, so index 1 holds field 3 and index 2 holds field 4.
    auto style = as<d::FairyStyle>(c::ObjectToAdditionalObject().convert(received(
        "FairyStyleVO",
        {{"obj_style_id", 14}, {"description", "Birthday"}, {"style_no", 88},
         {"fields",
          Value::array({Value::object({{"field_id", 1}, {"field_type", type("COMBOBOX", true)},
                                       {"field_content", Value::array({Value::object(
                                                             {{"obj_field_content_id", 5},
                                                              {"obj_field_content_key", "red"},
                                                              {"obj_field_content_description", "Red"}})})}}),
                        Value::object({{"field_id", 2}, {"field_type", Value::null()}}),
                        Value::object({{"field_id", 3}, {"field_type", type("RADIOBUTTON", true)}}),
                        Value::object({{"field_id", 4}, {"field_type", type("TEXT", false)},
                                       {"field_length", "12"}, {"field_required", "1"}})})}})));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->getRemoteId(), 14);
    EXPECT_EQ(style->title, "Birthday");
    EXPECT_EQ(style->styleNum, "88");
    const auto& fields = style->getFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->getRemoteId(), 1);
    EXPECT_EQ(fields[0]->type, "COMBOBOX");
    // Ids are copied down two levels: the style id into each field and the field id into its
    // contents.
    EXPECT_EQ(fields[0]->fairyStyleRemoteId, 14);
    ASSERT_EQ(fields[0]->getContents().size(), 1u);
    EXPECT_EQ(fields[0]->getContents()[0]->value, "red");
    EXPECT_EQ(fields[0]->getContents()[0]->description, "Red");
    EXPECT_EQ(fields[0]->getContents()[0]->fairyFieldRemoteId, 1);
    EXPECT_EQ(fields[1]->getRemoteId(), 3);
    // hasContent tells that the field type requires content, not that some arrived, so the list
    // can be empty while the flag is true.
    EXPECT_TRUE(fields[1]->hasContent);
    EXPECT_TRUE(fields[1]->getContents().empty());
    EXPECT_EQ(fields[2]->maxLength, 12);
    EXPECT_TRUE(fields[2]->isRequired);
    EXPECT_FALSE(fields[2]->hasContent);

    // This converter also takes covers, but not the other printable classes by default: a book
    // with valid dimensions gives null.
    auto cover = c::ObjectToAdditionalObject().convert(received("CoverVO", {{"width", 1}, {"height", 1}}));
    EXPECT_TRUE(as<d::Cover>(cover));
    EXPECT_EQ(c::ObjectToAdditionalObject().convert(received("BookVO", {{"width", 1}, {"height", 1}})), nullptr);
}

}  // namespace
