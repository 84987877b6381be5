// A full stock download, the data-build run against the real demo backend,
// and then every stock table compared row by row with the demo retailer's
// data as demo/data holds it: the key fields of each row, so a dropped or
// mangled row shows by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "executable/FullDownloadFixture.h"

namespace fs = std::filesystem;
using executable_tests::at;
using executable_tests::cell;
using executable_tests::readJsonFile;
using executable_tests::utcMillis;
using nlohmann::json;

namespace {

using FullDownload = executable_tests::FullDownloadFixture;

// Maincat and GroupLevel rows carry their category code themselves. The link rows are read through
// perMaincat instead, and their maincatCode is taken from _maincat.
TEST_F(FullDownload, CategoriesGroupLevelsAndTheirProductLinks) {
    expectTable("Maincat", method("getMaincats"),
                {{"code", "maincat"}, {"description", "description"},
                 {"brisolaIdDescription", "brisola_id_description"}, {"sequenceNumber", "sequence_no"},
                 {"outputDpi", "output_dpi"}, {"deliveryPrice", "delivery_price"},
                 {"maximumTurnaroundDays", "max_turnaround"}, {"imageRemoteId", "image_id"},
                 {"imageExtension", "image_ext"}});
    // The dotted wire keys reach into a nested image object, whereas Maincat above has its image
    // id and extension directly in the row.
    expectTable("GroupLevel", method("getAllGroupLevels"),
                {{"remoteId", "group_lvl_id"}, {"parentRemoteId", "parent_lvl_id"}, {"description", "description"},
                 {"brisolaIdDescription", "brisola_id_description"}, {"sequence", "sequence_no"},
                 {"maincatCode", "maincat"}, {"orphanGroup", "orphan_group"}, {"imageRemoteId", "image.image_id"},
                 {"imageExtension", "image.image_extension"}});
    expectTable("GroupLevelProductLk", perMaincat("getMainCatGroupLevelProducts"),
                {{"groupLevelRemoteId", "group_lvl_id"}, {"productRemoteId", "product_id"},
                 {"maincatCode", "_maincat"}, {"sequence", "sequence_no"}});
}

// Add-on products come in a list of their own, prod_id_add_on, but are expected in the same
// Product table as the main ones. Both lists are therefore joined before the comparison, and the
// links further down are built from the joined list too.
TEST_F(FullDownload, ProductsWithTheirAddOnsAndPriceBreaks) {
    json products = perMaincat("getProducts", "data");
    for (const auto& addOn : perMaincat("getProducts", "prod_id_add_on")) products.push_back(addOn);
    // The answer gives the time as text while the column holds milliseconds, so the converted
    // number goes under a key of its own. "1970-01-02 00:00:00" becomes 86400000. A null or a text
    // that is not a date throws here and fails the test before the table is compared.
    for (auto& p : products) p["_image_updated"] = utcMillis(p["image_updated"]);
    expectTable("Product", products,
                {{"remoteId", "product_id"}, {"maincatCode", "_maincat"}, {"title", "description1"},
                 {"description", "description2"}, {"brisolaIdTitle", "brisola_id_description1"},
                 {"prodNum", "prod_num"}, {"retailPrice", "retail_price"}, {"taxRate", "tax_rate"},
                 {"deliveryPrice", "delivery_price"}, {"sequenceNumber", "sequence_no"}, {"width", "width"},
                 {"height", "height"}, {"objId", "obj_id"}, {"prodIdAddOn", "prod_id_add_on"},
                 {"pageLayoutsGroupId", "page_layouts_group_id"}, {"turnaroundMinutes", "turn_around_time"},
                 {"deliveryTurnaroundMinutes", "delivery_turn_around_time"}, {"allowDelivery", "allow_delivery"},
                 {"allowPickup", "allow_pickup"}, {"outstoreUserGroupId", "outstore_user_group_id"},
                 {"imageRemoteId", "image_id"}, {"imageExtension", "image_extension"},
                 {"imageUpdatedRemotelyAt", "_image_updated"}});
    expectTable("ProductPriceBreak", perMaincat("getProductPrices"),
                {{"productRemoteId", "product_id"}, {"maincatCode", "_maincat"}, {"qty", "qty"},
                 {"price", "break_price"}});
    // A product names its additional objects in a list, and the table has one row per pair.
    // Product 7 with the objects [1, 2] gives two links, both with the category of product 7; an
    // empty list gives none.
    json links = json::array();
    for (const auto& p : products)
        for (const auto& obj : p["additional_obj_id"])
            links.push_back({{"obj", obj}, {"product", p["product_id"]}, {"maincat", p["_maincat"]}});
    expectTable("AdditionalObjProdLk", links,
                {{"objRemoteId", "obj"}, {"productRemoteId", "product"}, {"maincatCode", "maincat"}});
}

// The printable objects of the products answers, by their transfer class.
json objectsOf(const json& answers, const std::string& alias) {
    // Goes through the answers in order, objs before additional_objs, and treats a list that an
    // answer lacks as empty. The alias must match as a whole, and an object without one is passed
    // over. Nothing is merged: an object held by two answers gives two rows.
    json rows = json::array();
    for (const auto& answer : answers)
        for (const char* list : {"objs", "additional_objs"})
            for (const auto& obj : answer.value(list, json::array()))
                if (obj.value("$alias", "") == alias) rows.push_back(obj);
    return rows;
}

// The same products answers feed all four tables, and the alias of an object decides which table
// it is expected in. An object with the wrong alias would therefore be missed in one table, not
// just show a wrong value.
TEST_F(FullDownload, BooksCoversCalendarsAndCards) {
    const json& answers = method("getProducts");
    expectTable("Book", objectsOf(answers, "com.corvane.quenlow.mobile.BookVO"),
                {{"remoteId", "obj_book_id"}, {"width", "width"}, {"height", "height"}, {"bleedX", "bleed_x"},
                 {"bleedY", "bleed_y"}, {"minPages", "min_pages"}, {"maxPages", "max_pages"}});
    expectTable("Cover", objectsOf(answers, "com.corvane.quenlow.mobile.CoverVO"),
                {{"remoteId", "obj_cover_id"}, {"title", "description"}, {"width", "width"}, {"height", "height"},
                 {"bleedX", "bleed_x"}});
    expectTable("Calendar", objectsOf(answers, "com.corvane.quenlow.mobile.CalendarVO"),
                {{"remoteId", "obj_cal_id"}, {"calendarType", "calendar_type"}, {"numPages", "no_of_pages"},
                 {"width", "width"}, {"height", "height"}, {"hasFrontPage", "front_page"},
                 {"hasBackPage", "back_page"}, {"singleSide", "sgl_sided"}, {"gridRowCount", "row_count"},
                 {"gridX", "grid_x_pos"}, {"gridY", "grid_y_pos"}});
    json cards = objectsOf(answers, "com.corvane.quenlow.mobile.CardVO");
    for (auto& card : cards) {
        // The column holds the fold distances as one JSON text, so the list is rebuilt from the
        // obj_folds entries and dumped. Distances 10 and 20 give [10,20], without spaces, and a
        // card without folds gives []. The order of the folds is part of the text.
        json folds = json::array();
        for (const auto& fold : card["obj_folds"]) folds.push_back(fold["distance"]);
        card["_folds"] = folds.dump();
    }
    expectTable("Card", cards,
                {{"remoteId", "obj_card_id"}, {"orientation", "fold_orientation"}, {"foldsData", "_folds"},
                 {"width", "width"}, {"height", "height"}});
}

// Flattens products, their views and the holders of those views into two lists of rows. A product
// with two views of three holders each gives two view rows and six holder rows. Add-on products
// are left out here, unlike in the Product comparison.
TEST_F(FullDownload, DesignViewsAndHoldersOfTheViewBasedProducts) {
    json views = json::array(), holders = json::array();
    for (const auto& p : perMaincat("getProducts", "data"))
        for (json view : p["views"]) {
            // The view is a copy, so the ids of its product and category can be added without
            // touching the answer.
            view["_product"] = p["product_id"];
            view["_maincat"] = p["_maincat"];
            // A holder is stored in a table of its own and needs all three ids of the levels above
            // it, since its place in the nesting is lost once it is pushed.
            for (json holder : view["holders"]) {
                holder["_view"] = view["view_id"];
                holder["_product"] = p["product_id"];
                holder["_maincat"] = p["_maincat"];
                holders.push_back(holder);
            }
            views.push_back(view);
        }
    expectTable("DesignViewModel", views,
                {{"remoteId", "view_id"}, {"productRemoteId", "_product"}, {"maincatCode", "_maincat"},
                 {"label", "label"}, {"hideBackground", "hide"}, {"imageRemoteId", "image_id"},
                 {"originalImageWidth", "original_image_width"}, {"originalImageHeight", "original_image_height"}});
    // No id of the holder itself is compared. The view, product and category say where it belongs,
    // and its image, position and sizes tell it from its siblings.
    expectTable("DesignHolder", holders,
                {{"designViewModelId", "_view"}, {"productRemoteId", "_product"}, {"maincatCode", "_maincat"},
                 {"imageRemoteId", "image_id"}, {"x", "x"}, {"y", "y"}, {"width", "width"}, {"height", "height"},
                 {"printWidth", "print_width"}, {"printHeight", "print_height"}, {"wrapX", "wrap_x"},
                 {"wrapY", "wrap_y"}, {"bleedX", "bleed_x"}});
}

// Styles nest fields and fields nest choices, and each level is stored in its own table. The
// styles are picked by an alias that has no package prefix, unlike those of the books and cards.
TEST_F(FullDownload, PersonalisedStylesWithTheirFieldsAndChoices) {
    json styles = objectsOf(method("getProducts"), "FairyStyleVO"), fields = json::array(), contents = json::array();
    for (const auto& style : styles)
        for (json field : style["fields"]) {
            // The link upwards is the style's id here and the field's id for the choices below; a
            // choice does not name its style.
            field["_style"] = style["obj_style_id"];
            // Fields without choices may lack field_content altogether; the empty default makes
            // them add no rows instead of throwing.
            for (json content : field.value("field_content", json::array())) {
                content["_field"] = field["field_id"];
                contents.push_back(content);
            }
            fields.push_back(field);
        }
    expectTable("FairyStyle", styles,
                {{"remoteId", "obj_style_id"}, {"title", "description"}, {"description", "description2"},
                 {"styleNum", "style_no"}, {"previewLabel", "preview_button_label"},
                 {"imageRemoteId", "image.image_id"}});
    // The type's description and its need for content come from the nested field_type object, the
    // remaining values from the field or its style.
    expectTable("FairyStyleField", fields,
                {{"remoteId", "field_id"}, {"fairyStyleRemoteId", "_style"}, {"label", "field_label"},
                 {"variableName", "variable_name"}, {"type", "field_type.field_type_description"},
                 {"isRequired", "field_required"}, {"hasContent", "field_type.field_require_content"},
                 {"maxLength", "field_length"}, {"defaultValue", "field_default_selection"}});
    expectTable("FairyStyleFieldContent", contents,
                {{"remoteId", "obj_field_content_id"}, {"fairyFieldRemoteId", "_field"},
                 {"value", "obj_field_content_key"}, {"description", "obj_field_content_description"}});
}

// The answer has one row per pair of paper type and product, so a type recurs for its products.
// Rows for type 1 with product 7, type 1 with product 8 and type 2 with product 7 must give two
// types and three links.
TEST_F(FullDownload, PaperTypesOnceEachAndLinkedToEveryProduct) {
    const json& rows = method("getPaperTypes");
    json types = json::array();
    // Keeps the first row of a type and skips later ones with the same id, so the type's own
    // values are taken from that first row.
    for (const auto& row : rows)
        if (std::none_of(types.begin(), types.end(),
                         [&](const json& t) { return t["paper_type_id"] == row["paper_type_id"]; }))
            types.push_back(row);
    expectTable("PaperType", types,
                {{"remoteId", "paper_type_id"}, {"description1", "description_1"}, {"sequenceNo", "sequence_no"},
                 {"externalPaperTypeAlias", "external_paper_type_alias"}, {"chargeBy", "charge_by"},
                 {"price", "price"}, {"taxRate", "tax_rate"}, {"imageRemoteId", "image_id"}});
    // The links use the full list; the shortened one would lose the products after the first of a
    // type.
    expectTable("PaperTypeProdLk", rows,
                {{"paperTypeRemoteId", "paper_type_id"}, {"productRemoteId", "product_id"}, {"aliasNo", "alias_no"}});
}

TEST_F(FullDownload, PromotionsWithWhatTheyApplyTo) {
    // The rows the backend keeps for the promotion calls (the promo codes) are not downloaded.
    json promotions = json::array();
    // A demo file without an unserved list gives an empty array, and then no promotion is filtered
    // out.
    const json unserved = demo()["methods"]["getPromotions"].value("unserved", json::array());
    for (const auto& p : method("getPromotions"))
        if (std::none_of(unserved.begin(), unserved.end(), [&](const json& pattern) {
                // A pattern matches a promotion that has all of the pattern's members with equal
                // values, whatever else it holds. The pattern {"PROMO_CODE":"X"} drops the
                // promotions with that code, and one with two members needs both to agree. The
                // values must agree in kind as well: the text "1" does not match the number 1.
                for (const auto& [key, value] : pattern.items())
                    if (!p.contains(key) || p[key] != value) return false;
                return true;
            }))
            promotions.push_back(p);
    // Stops here if the patterns filtered out all promotions, as the comparison would then have no
    // rows to check.
    ASSERT_FALSE(promotions.empty());
    for (auto& p : promotions) {
        // The values a promotion applies to are stored as one JSON text in the order of its links.
        // Values 5 and 6 give [5,6], while the texts "5" and "6" would keep their quotes; no links
        // give [].
        json values = json::array();
        for (const auto& lk : p["APPLICABLE_BY_LKS"]) values.push_back(lk["applicable_value"]);
        p["_applicable"] = values.dump();
        // Start and end are texts in the answer and milliseconds in the table, as with the image
        // times of the products.
        p["_start"] = utcMillis(p["START_DATE"]);
        p["_end"] = utcMillis(p["END_DATE"]);
    }
    expectTable("Promotion", promotions,
                {{"remoteId", "PROMOTION_ID"}, {"promoDescription", "PROMO_DESCRIPTION"}, {"promoCode", "PROMO_CODE"},
                 {"autoPromo", "AUTO_PROMO"}, {"multipleUse", "MULTIPLE_USE"}, {"promoType", "PROMO_TYPE"},
                 {"promoValue", "PROMO_VALUE"}, {"applicableBy", "APPLICABLE_BY"}, {"applicableValue", "_applicable"},
                 {"applicableQty", "APPLICABLE_QTY"}, {"logisticPromoType", "LOGISTIC_PROMO_TYPE"},
                 {"logisticPromoValue", "LOGISTIC_PROMO_VALUE"}, {"applyToExtraPages", "APPLY_TO_EXTRA_PAGES"},
                 {"startDate", "_start"}, {"endDate", "_end"}});
}

// One answer fills four tables: the layouts, their groups, and two lists of links that tie a group
// to categories and to layouts. These links have ids of their own, which are compared along with
// both ends.
TEST_F(FullDownload, PageLayoutsTheirGroupsAndLinks) {
    const json& layouts = method("getAllPageLayouts")["data"];
    expectTable("PageLayout", layouts["page_layouts"],
                {{"remoteId", "page_layout_id"}, {"pageLayout", "page_layout_xml"}, {"width", "width"},
                 {"height", "height"}, {"numHolders", "num_of_holders"}});
    expectTable("PageLayoutGroup", layouts["page_layouts_groups"],
                {{"remoteId", "page_layouts_group_id"}, {"description", "description"},
                 {"userGroupId", "user_group_id"}, {"type", "type"}});
    expectTable("PageLayoutsGroupMaincatLk", layouts["page_layouts_groups_maincat_lks"],
                {{"remoteId", "page_layouts_group_maincat_lk_id"}, {"maincatCode", "maincat"},
                 {"pageLayoutsGroupId", "page_layouts_group_id"}});
    expectTable("PageLayoutsGroupsPageLayoutLk", layouts["page_layouts_groups_page_layouts_lks"],
                {{"remoteId", "page_layouts_group_page_layout_lk_id"}, {"pageLayoutId", "page_layout_id"},
                 {"pageLayoutsGroupId", "page_layouts_group_id"}});
}

// These rows are compared as the answers hold them, without derived members. Wire keys are looked
// up with their exact case, which differs between services: COUNTRY_ID for a country, but state_id
// and country_id for a state.
TEST_F(FullDownload, CountriesStatesLogisticsAndLanguages) {
    expectTable("Country", method("getCountries"),
                {{"remoteId", "COUNTRY_ID"}, {"code", "COUNTRY_CODE"}, {"name", "COUNTRY_NAME"},
                 {"requireState", "REQUIRE_STATE"}, {"requirePostcode", "REQUIRE_POSTCODE"}});
    expectTable("State", method("getStates"),
                {{"remoteId", "state_id"}, {"code", "state_code"}, {"name", "state_name"}, {"countryId", "country_id"},
                 {"countryCode", "country_code"}});
    // The key max_turnaround goes into a column of hours here and into one of days for Maincat.
    // The number is compared unchanged in both.
    expectTable("Logistic", method("getLogistics"),
                {{"logisticMethodRemoteId", "logistic_method_id"}, {"logisticType", "logistic_type"},
                 {"description", "description"}, {"brisolaIdDescription", "brisola_id_description"}, {"cost", "cost"},
                 {"maincat", "maincat"}, {"maincatRemoteId", "maincat_id"}, {"qty", "qty"},
                 {"maximumTurnaroundHours", "max_turnaround"},
                 {"isInternationalDelivery", "is_international_delivery"}});
    expectTable("Language", method("getLanguages"),
                {{"remoteId", "language_id"}, {"description", "description"}, {"languageCode", "language_code"},
                 {"nativeText", "native_text"}, {"isDefault", "default_lang"}, {"imageRemoteId", "image_id"},
                 {"imageExtension", "image_extension"}, {"nativeTextImageId", "native_text_image_id"},
                 {"nativeTextImageExtension", "native_text_image_extension"}});
}

TEST_F(FullDownload, RetailerAssetsSettingsAndTheStoreTheyName) {
    json assets = method("getScreenTemplateAssets");
    // The list is a copy, so the addresses can be replaced before they are compared with the
    // stored ones. The gateway pages further down show the {origin} form that withOrigin is given.
    for (auto& a : assets) a["url"] = withOrigin(a["url"]);
    expectTable("RetailerAsset", assets, {{"name", "name"}, {"languageId", "language_id"}, {"remoteUrl", "url"}});

    // One settings object supplies the expected row of both GeneralSettings and Store, so it is
    // wrapped in a list of one for each comparison. It is copied because its image address is
    // replaced and the trading hours are added as text.
    json settings = method("getStoreInfo");
    settings["image_dir"] = withOrigin(settings["image_dir"]);
    // dump writes the compact form, and objects in it have their members sorted by key; the stored
    // text must have the same form to match.
    settings["_hours"] = settings["trading_hours"].dump();
    expectTable("GeneralSettings", json::array({settings}),
                {{"currencySymbol", "currency_symbol"}, {"currencyCode", "currency_code"},
                 {"currencyDecimalPlaces", "currency_decimal_places"}, {"taxInclusive", "tax_inclusive"},
                 {"taxRate", "tax_rate"}, {"imageDir", "image_dir"}, {"defaultCountryCode", "default_country_code"},
                 {"termsConditions", "terms_conditions"}, {"tieredPricing", "tiered_pricing"},
                 {"payAtStoreEnabled", "pay_at_store_enabled"}, {"deviceSelectionLimit", "mobile_selection_limit"},
                 {"allowEvents", "show_my_events"}, {"imageStorageType", "image_storage_type"},
                 {"tradingHours", "_hours"}});
    // The demo retailer offers event albums and bounds the device photos of an order.
    EXPECT_EQ(settings["show_my_events"], 1);
    // Equal columns would also fit a limit of 0 on both sides, so the demo value itself is
    // checked.
    EXPECT_GT(settings["mobile_selection_limit"].get<int>(), 0);
    expectTable("Store", json::array({settings}),
                {{"business", "business"}, {"address", "address"}, {"suburb", "suburb"}, {"state", "state"},
                 {"postCode", "postcode"}, {"country", "country"}, {"countryCode", "countryCode"}, {"phone", "phone"},
                 {"email", "email"}, {"userGroupRemoteId", "user_group_id"}, {"headOfficeUserRemoteId", "ho_user_id"},
                 {"fulfillmentUserRemoteId", "fulfill_user_id"}, {"isPickupStore", "pickup_store"},
                 {"latitude", "latitude"}, {"longitude", "longitude"}});

    // The payment gateways the settings switch on, each with its page address.
    auto enabled = [&](const char* flag) {
        // A flag may come as a number or a text. Numbers other than 0 and the texts "1" and
        // "true", in upper or lower case, switch a gateway on. A missing flag is read as null and
        // counts as off, as do JSON booleans and other texts such as "2" or "yes".
        const json& v = at(settings, flag);
        if (v.is_number()) return v.get<double>() != 0;
        std::string text = v.is_string() ? v.get<std::string>() : "";
        std::transform(text.begin(), text.end(), text.begin(), ::tolower);
        return text == "1" || text == "true";
    };
    // Only gateways that are switched on get a row. With paypal_enabled at 1, PayPal is expected
    // with the address made from {origin}/demo/gateway/paypal; a gateway with an empty page is
    // expected with the text PAYMENT_RESTFUL_URL_ID as it stands.
    json gateways = json::array();
    // A gateway with a page address has the demo backend's own page for it.
    for (const auto& [flag, code, page] : std::vector<std::tuple<const char*, const char*, std::string>>{
             {"paypal_enabled", "PayPal", "paypal"},
             {"quickpay_enabled", "Quickpay", "quickpay"},
             {"quickpay_v10_enabled", "QuickpayV10", "quickpay10"},
             {"vcs_enabled", "VCS", "vcs"},
             {"dibs_enabled", "DIBS", "dibs"},
             {"windcave_enabled", "Windcave", "windcave"},
             {"adyen_enabled", "Adyen", ""},
             {"pay_u_enabled", "PayU", ""}})
        if (enabled(flag))
            gateways.push_back({{"code", code},
                                {"url", page.empty() ? std::string("PAYMENT_RESTFUL_URL_ID")
                                                     : withOrigin("{origin}/demo/gateway/" + page)}});
    expectTable("PaymentConfig", gateways, {{"code", "code"}, {"paymentUrl", "url"}});

    const json& modes = method("getAppSettings")[0];
    // The stored values are texts, so 1 becomes "true" and 0 becomes "false". A null or a text in
    // the answer makes get throw.
    auto flag = [](const json& v) { return std::string(v.get<int>() ? "true" : "false"); };
    json mode = {{"version", std::to_string(demo()["versions"]["APP_SETTINGS_MOBILE"].get<int>())},
                 {"mobile", flag(modes["allow_mobile_mode"])},
                 {"byod", flag(modes["allow_byod_mode"])},
                 {"transfers", flag(modes["allow_device_picture_transfer"])}};
    // These settings are stored as rows of attribute and value, not as columns of one row. A flag
    // allow_byod_mode of 1 turns into the row allowByodMode with the value "true". The second name
    // of a pair must be a key of mode, or the expected value would be null.
    json modeRows = json::array();
    for (const auto& [attribute, key] : std::vector<std::pair<std::string, std::string>>{
             {"modeDataVersion", "version"}, {"allowMobileMode", "mobile"}, {"allowByodMode", "byod"},
             {"allowDeviceTransfers", "transfers"}})
        modeRows.push_back({{"attribute", attribute}, {"value", mode[key]}});
    // The first argument carries a condition besides the table name, which keeps the properties of
    // other entities out of the comparison.
    expectTable("MutableProperty WHERE entity = 'AppModeSettings'", modeRows,
                {{"attribute", "attribute"}, {"value", "value"}});
}

TEST_F(FullDownload, TheDefaultLanguagesTextsInItsLocaleFile) {
    const json& translations = method("getTranslation");
    // Takes the first language marked as default. Without one, the -1 leads to the file name
    // locale_-1.json, and reading that throws unless such a file exists.
    const int language = [&] {
        for (const auto& l : method("getLanguages"))
            if (l["default_lang"] == 1) return l["language_id"].get<int>();
        return -1;
    }();
    // The braces make a list of one object with one member, so a single row is expected, that of
    // the default language.
    expectTable("Localization", json::array({{{"language_id", language}}}), {{"languageRemoteId", "language_id"}});
    const json file = readJsonFile(out() / "locale" / ("locale_" + std::to_string(language) + ".json"));
    // Translations are keyed by the language id as text, so id 2 is looked up as "2". Whole
    // documents are compared: the order of object members does not matter, the order of the pairs
    // does.
    EXPECT_EQ(file, translations[std::to_string(language)]["data"]);
    // The texts are pairs of a key and its text, as the application reads them.
    ASSERT_TRUE(file.contains("values"));
    EXPECT_GE(file["values"].size(), 3u);
    for (const auto& pair : file["values"])
        EXPECT_TRUE(pair.is_array() && pair.size() == 2 && pair[0].is_string()) << pair;
    // The checks above look at the file; this one makes sure that the data-build run did not
    // complain of the texts in its log.
    EXPECT_EQ(buildRun().err.find("holds no key and text pairs"), std::string::npos) << buildRun().err;
}

// Each stored entity's data version is the one the demo announces for its service.
TEST_F(FullDownload, EveryEntityCarriesTheVersionOfItsService) {
    json versions = json::array();
    auto add = [&](const std::string& entity, const std::string& service) {
        versions.push_back({{"entity", entity}, {"version", demo()["versions"][service]}});
    };
    // Entity and service names follow no common rule, so they are paired by hand; a new entity
    // with a version needs its pair here.
    for (const auto& [entity, service] : std::vector<std::pair<std::string, std::string>>{
             {"GeneralSettings", "GET_STORE_INFO_MOBILE"}, {"RetailerAsset", "SCREEN_TEMPLATE_ASSETS_MOBILE"},
             {"Language", "GET_LANGUAGES_MOBILE"}, {"Maincat", "GET_MAINCATS_MOBILE"},
             {"PaperType", "GET_PAPERTYPES_MOBILE"}, {"Country", "GET_COUNTRIES_MOBILE"},
             {"Logistic", "GET_LOGISTICS_MOBILE"}, {"State", "GET_STATES_MOBILE"},
             {"GroupLevel", "GROUP_LEVELS_MOBILE"}, {"Promotion", "PROMOTIONS_MOBILE"},
             {"PageLayoutGroup", "PAGE_LAYOUTS_MOBILE"}, {"Localization_1", "GET_TRANSLATION_MOBILE"}})
        add(entity, service);
    // Versions of the catalogue are kept per category, so three rows are expected for each one the
    // demo has. For a category AB, Product_AB has the version of AB_GET_PRODUCTS_MOBILE, while
    // GroupLevelProductLk_AB takes that of a service shared by all categories.
    for (const auto& m : demo()["methods"]["getMaincats"]["data"]) {
        const std::string code = m["maincat"];
        add("Product_" + code, code + "_GET_PRODUCTS_MOBILE");
        add("ProductPriceBreak_" + code, code + "_GET_PRODUCT_PRICES_MOBILE");
        add("GroupLevelProductLk_" + code, "GROUP_LEVEL_PRODUCTS_MOBILE");
    }
    expectTable("DataVersion", versions, {{"entityName", "entity"}, {"versionNumber", "version"}});
}

// A first start fetches only what start-up needs (the catalogue of a
// category comes when it is opened); what it stores is what the data-build
// run stored for the same entities, row for row, local ids and times aside.
TEST_F(FullDownload, AFirstStartStoresWhatItFetchesAsTheDataBuildRunDoes) {
    // A storage folder of its own keeps this start away from the database that the data-build run
    // filled, while the app folder is the same.
    const fs::path storage = home() / "first-start";
    const auto start = executable_tests::runProgram(
        BRISOLA_PROGRAM,
        {"--app-dir", (home() / "app").string(), "--storage-dir", storage.string(), "--headless", "300"},
        home());
    ASSERT_EQ(start.exitCode, 0) << start.err;
    // Checked before the database is opened, because a start that stopped early could leave tables
    // partly filled.
    ASSERT_NE(start.err.find("] startupComplete"), std::string::npos) << start.err;
    platform::orm::SqliteDatabase first;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(first.open(storage / "brisola_database_cache.db", &e)) << e.details();
    // Turns a table into sorted lines, so the order in which the two runs stored their rows does
    // not matter, while a missing or doubled row still shows. A row with id 3 and code AU gives
    // "code='AU' " without the id. A failed query is reported but does not end the test.
    auto contents = [](platform::orm::SqliteDatabase& from, const std::string& table) {
        std::vector<platform::orm::Row> rows;
        platform::orm::DatabaseError error;
        EXPECT_TRUE(from.run("SELECT * FROM " + table, {}, &rows, &error)) << error.details();
        std::vector<std::string> lines;
        for (const auto& row : rows) {
            std::string line;
            for (const auto& [column, value] : row.asObject())
                if (column != "id" && column != "lastUpdated") line += column + "=" + cell(value) + " ";
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    // The product tables are absent from this list because a first start does not fetch them.
    for (const char* table : {"Country", "GeneralSettings", "GroupLevel", "Language", "Localization", "Maincat",
                              "RetailerAsset", "State", "Store"}) {
        SCOPED_TRACE(table);
        const auto built = contents(db, table);
        // Two empty tables would compare as equal, so the data-build side must have rows.
        EXPECT_FALSE(built.empty());
        EXPECT_EQ(contents(first, table), built);
    }
}

}  // namespace
