/*
 * Checks the choice of page layouts, the designs and their templates, the fairy style fields with
 * their values, and the data capture forms. Small helpers build the inputs or flatten results into
 * lists that one comparison can check. Parents write their own remote id into the children they
 * are given, so the tests look at the children after setChildren. Broken XML or JSON is expected
 * to end in defaults and a single warning, counted through LoggedWarnings, and not in an
 * exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "layout/pageLayout/BasePageLayout.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/DataCaptureForm.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/FairyStyleValues.h"

namespace {

using namespace mobile::model::domain;
using layout::pageLayout::PageLayoutOrganiser;
using mobile::model::transient::DataCaptureForm;
using mobile::model::transient::ObjectToDataCaptureField;
using platform::Value;
using mobile::model::transient::DesignTemplate;
using mobile::model::transient::DesignTemplateCategory;
using mobile::model::transient::FairyStyleValues;
using mobile_model_test::LoggedWarnings;

// Builds a group with remote id 3 and one organiser for each holder count, in the order given.
// Each holds a single layout of 200 by 100, which is where the aspect of 2 checked below comes
// from.
PageLayoutGroup groupWith(std::vector<int> holderCounts, std::string type = "DEFAULT") {
    PageLayoutGroup group(3);
    group.setType(type);
    layout::pageLayout::OrganiserList organisers;
    for (int n : holderCounts)
        organisers.push_back(std::make_shared<PageLayoutOrganiser>(
            n, std::vector<layout::pageLayout::IPageLayoutPtr>{
                   std::make_shared<layout::pageLayout::BasePageLayout>(200, 100, n, "<g/>")}));
    group.setLayoutOrganisers(organisers, std::vector<std::string>{"F"});
    return group;
}

TEST(PageLayoutGroup, TheBestOrganiserForANumberOfPhotos) {
    // Each case gives the holder counts, the number of photos and the count expected. The largest
    // count not above the photos wins: with 1, 2, 3 and 6 holders, 4 photos get 3. If all are
    // larger, the smallest is taken, so 5 and 6 give 5. For 5 photos 4 is preferred to 6, though
    // both are one away.
    const std::vector<std::tuple<std::vector<int>, int, int>> cases = {
        {{1, 2, 3, 6}, 4, 3}, {{5, 6}, 4, 5}, {{1, 4, 6}, 4, 4}, {{6, 1, 4}, 5, 4}};
    for (const auto& [counts, photos, expected] : cases) {
        const auto best = groupWith(counts).getBestLayoutOrganiserByNumImages(photos);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->numHolders(), expected) << photos;
    }
    // A group without organisers gives null, so a caller has to check the result.
    EXPECT_EQ(groupWith({}).getBestLayoutOrganiserByNumImages(2), nullptr);
}

TEST(PageLayoutGroup, OrganisersUpToAHolderCountAndTheGroupsType) {
    const auto group = groupWith({3, 1, 2});
    // Zero means no limit here, not "no holders": all three organisers come back.
    EXPECT_EQ(group.getLayoutOrganisers(0).size(), 3u);
    const auto upToTwo = group.getLayoutOrganisers(2);
    ASSERT_EQ(upToTwo.size(), 2u);
    // The group was given 3, 1, 2, but the result runs upwards by holder count.
    EXPECT_EQ(upToTwo[0]->numHolders(), 1);
    EXPECT_EQ(upToTwo[1]->numHolders(), 2);
    EXPECT_EQ(group.getMinHolders(), 1);
    EXPECT_EQ(group.getMaxHolders(), 3);
    EXPECT_DOUBLE_EQ(group.getAspect(), 2);
    EXPECT_FALSE(group.isMaincatExist("F"));  // codes count only for a "MAINCAT" group
    EXPECT_TRUE(groupWith({1}, "MAINCAT").isMaincatExist("F"));
    EXPECT_TRUE(group.isDefaultType());
    EXPECT_EQ(group.remoteId(), 3);
}

TEST(PageLayoutGroup, OnlyTheFullPageLayoutGivesAspectOneAndOneHolder) {
    PageLayoutGroup group;
    group.setLayoutOrganisers({std::make_shared<PageLayoutOrganiser>(
        1, std::vector<layout::pageLayout::IPageLayoutPtr>{layout::pageLayout::BasePageLayout::fullPage()})});
    // With nothing but the full page layout to go by, the group still answers with usable numbers:
    // 1 for the aspect and for both holder limits.
    EXPECT_DOUBLE_EQ(group.getAspect(), 1);
    EXPECT_EQ(group.getMinHolders(), 1);
    EXPECT_EQ(group.getMaxHolders(), 1);
    // A group made without an id reports -1.
    EXPECT_EQ(group.getRemoteId(), -1);
}

TEST(DesignViews, TheBackgroundMayBeHiddenOnlyAroundOneHolder) {
    DesignViewModel view(1, 0, std::nullopt, std::nullopt, "front", 800, 600, true);
    EXPECT_FALSE(view.isValidHideBackground());
    // The list returned is the view's own, so adding to it changes the view. The answer follows
    // the count at the time of the call: no holder gives false, one gives true, two give false.
    view.getHolders().push_back(std::make_shared<DesignHolder>());
    EXPECT_TRUE(view.isValidHideBackground());
    view.getHolders().push_back(std::make_shared<DesignHolder>());
    EXPECT_FALSE(view.isValidHideBackground());
    // The 5 given to the constructor is not the remote id, which stays 0.
    EXPECT_EQ(DesignHolder(5).getRemoteId(), 0);
}

TEST(DesignTemplates, ThumbnailFolderBySizeForTheBox) {
    DesignTemplate t;
    // The address is split into a folder, a drawing name and a query, and the thumbnail's name is
    // the drawing's with a jpg ending. The query keeps its question mark, so it can be appended as
    // it is.
    t.setTemplateUrl("https://cdn/t/abc/design.svg?v=2");
    EXPECT_EQ(t.baseUrl, "https://cdn/t/abc");
    EXPECT_EQ(t.svgFileName, "design.svg");
    EXPECT_EQ(t.thumbFileName, "design.jpg");
    EXPECT_EQ(t.queryParams, "?v=2");
    EXPECT_EQ(t.getSVGUrl(), "https://cdn/t/abc/design.svg?v=2");
    t.width = 1000;
    t.height = 500;
    // The template is 1000 by 500. In a box of 500 by 1000 it fits at half size and takes the
    // small folder, while a width of 501 already asks for medium. At 1000 by 1000 it fits at full
    // size, still medium; 2000 by 1000 doubles it and needs large.
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {200, 200, "small"}, {1000, 1000, "medium"}, {2000, 1000, "large"}, {500, 1000, "small"}, {501, 1000, "medium"}};
    for (const auto& [w, h, bucket] : cases)
        EXPECT_EQ(t.getImageUrl(w, h), std::string("https://cdn/t/abc/") + bucket + "/design.jpg?v=2") << w << "x" << h;
    EXPECT_EQ(t.getSubdirectory(), "svg-thumbs");
    EXPECT_EQ(t.toTemplateVO()->id(), "testTemplateId");
}

TEST(DesignTemplates, SubCategoriesPrecedeTemplatesInSequenceANewOneBeforeAnEqual) {
    const auto category = [](int id, int sequence) {
        auto c = std::make_shared<DesignTemplateCategory>();
        c->categoryId = id;
        c->sequence = sequence;
        return c;
    };
    DesignTemplateCategory parent;
    parent.addChildCategory(category(1, 3));
    parent.addChildTemplate(std::make_shared<DesignTemplate>());
    parent.addChildCategory(category(2, 1));
    parent.addChildCategory(category(3, 3));
    // A child is either a category or a template. Templates are noted as 0, which no category here
    // uses as its id.
    std::vector<int> order;
    for (const auto& child : parent.getChildren()) {
        if (auto* c = std::get_if<std::shared_ptr<DesignTemplateCategory>>(&child))
            order.push_back((*c)->categoryId);
        else
            order.push_back(0);
    }
    // Category 1 comes first, then 2 goes before it because 1 is less than 3. Category 3 has the
    // same sequence as category 1 and is placed ahead of it. The template stays last, although it
    // was added before two of the categories.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 0}));
    EXPECT_EQ(parent.subCategoryCount(), 3u);
}

// Makes a new object on each call, so a value set for one field(1) and found for another shows
// that values belong to the remote id and not to the object.
FairyStyleField field(int remoteId, std::string type = "TEXTINPUT") {
    FairyStyleField f(remoteId);
    f.type = std::move(type);
    return f;
}

TEST(FairyStyles, ValuesSurviveTheirXml) {
    FairyStyleValues values;
    EXPECT_EQ(values.getValueForField(field(1)), "");
    EXPECT_EQ(values.getValueForField(field(1), "dflt"), "dflt");
    EXPECT_EQ(values.serialize(), "<items/>");
    // The ampersand and angle brackets have a meaning in XML, so this value survives only if it is
    // escaped on writing and restored on reading.
    values.setValueForField(field(1), "Anna & <Ben>");
    values.setValueForField(field(2), "7");

    FairyStyleValues restored;
    restored.deserialize(values.serialize());
    EXPECT_EQ(restored.getValueForField(field(1)), "Anna & <Ben>");
    EXPECT_EQ(restored.getValueForField(field(2)), "7");
    EXPECT_EQ(restored.getValueForField(field(3), "none"), "none");

    // Reading replaces what was held and does not add to it: an empty list makes the value of
    // field 1 disappear.
    restored.deserialize("<items />");
    EXPECT_EQ(restored.getValueForField(field(1), "x"), "x");
    // Having no text at all is accepted too, and leaves no values.
    restored.deserialize(std::nullopt);
    EXPECT_EQ(restored.getValueForField(field(2), "x"), "x");
}

TEST(FairyStyles, ValuesThatAreNotXmlAreDroppedWithAWarning) {
    LoggedWarnings log;
    FairyStyleValues values;
    values.setValueForField(field(1), "kept?");
    // Neither element is closed, so the text cannot be parsed. The value set before is dropped as
    // well, and the lookup gives the default.
    values.deserialize("<items><item>");
    EXPECT_EQ(values.getValueForField(field(1), "gone"), "gone");
    EXPECT_EQ(log.warnings().size(), 1u);
}

TEST(FairyStyles, WhichFieldsTakeAValueAndWhichHaveChoices) {
    const std::vector<std::pair<const char*, bool>> types = {
        {"IMAGE", true},  {"COMBOBOX", true}, {"RADIOBUTTON", true},      {"TEXTINPUT", true},
        {"LABEL", false}, {"TEXT", false},    {"DYNAMICPREVIEW", false},
    };
    for (const auto& [type, required] : types) EXPECT_EQ(FairyStyleField::isInputValueRequired(field(1, type)), required) << type;

    auto withChoices = std::make_shared<FairyStyleField>(12);
    EXPECT_FALSE(withChoices->hasChildren());
    // The flag alone makes hasChildren true, before any content has been set.
    withChoices->hasContent = true;
    EXPECT_TRUE(withChoices->hasChildren());
    // Setting the contents also writes the field's remote id, 12, into each of them; the style
    // does the same for its fields below with 30.
    withChoices->setChildren({std::make_shared<FairyStyleFieldContent>(1)});
    EXPECT_EQ(withChoices->getContents().front()->fairyFieldRemoteId, 12);

    FairyStyle style(30);
    style.setChildren({withChoices});
    EXPECT_EQ(withChoices->fairyStyleRemoteId, 30);
    EXPECT_EQ(style.getLinkProperty(), "fairyStyleRemoteId");
    EXPECT_TRUE(style.hasChildren());
    // A style takes fields as its children. Any other kind, such as a field's content, throws.
    EXPECT_THROW(style.setChildren({std::make_shared<FairyStyleFieldContent>()}), std::logic_error);
}

// Packs each field into one text: the name, a star if mandatory, then the maximum length unless it
// is 0. A mandatory EMAIL limited to 80 becomes EMAIL*80.
std::vector<std::string> names(const std::vector<mobile::model::transient::DataCaptureField>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.fieldName + (f.isMandatory ? "*" : "") + (f.maxLength ? std::to_string(f.maxLength) : ""));
    return out;
}

TEST(ObjectToDataCaptureField, TheRegistrationFilterAndTheLength) {
    struct Case {
        Value shown;  // undefined: no key
        bool inRegistration;
    } cases[] = {{Value("0"), false}, {Value(false), false}, {Value("yes"), false}, {Value::null(), false},
                 {Value("1"), true},  {Value(true), true},   {Value(), true}};
    for (const auto& k : cases) {
        Value source = Value::object({{"field_name", "EMAIL"}, {"is_mandatory", "TRUE"}});
        if (!k.shown.isUndefined()) source.set("show_on_registration", k.shown);
        // Built with true, the converter applies the registration filter. Built with false, as
        // below, it ignores that key and converts every one of these sources.
        EXPECT_EQ(ObjectToDataCaptureField(true).convert(source).has_value(), k.inRegistration)
            << k.shown.toString();
        auto details = ObjectToDataCaptureField(false).convert(source);
        ASSERT_TRUE(details);
        EXPECT_EQ(details->fieldName, "EMAIL");
        // The source says "TRUE" in capitals, so case does not matter here.
        EXPECT_TRUE(details->isMandatory);
        EXPECT_EQ(details->maxLength, 0);
    }
    // The length arrives as text and is turned into a number. Without is_mandatory the field is
    // optional.
    auto limited = ObjectToDataCaptureField(false).convert(Value::object({{"max_length", "40"}}));
    EXPECT_EQ(limited->maxLength, 40);
    EXPECT_FALSE(limited->isMandatory);
    EXPECT_FALSE(ObjectToDataCaptureField(false).convert(Value()));
}

TEST(DataCapture, FormsFromTheSettingsTexts) {
    using Kind = DataCaptureForm::Kind;
    // The same text is used for two kinds of form: registration leaves the hidden field out,
    // customer details keep it.
    const std::string hidden = R"([{"field_name":"BUSINESS","is_mandatory":"true","show_on_registration":false}])";
    EXPECT_TRUE(DataCaptureForm::build(Kind::Registration, hidden).getFields().empty());
    EXPECT_EQ(names(DataCaptureForm::build(Kind::CustomerDetails, hidden).getFields()),
              (std::vector<std::string>{"BUSINESS*"}));
    // The mandatory mark may be the number 1 as well as a text, and the text "false" does mean not
    // mandatory.
    const std::string text =
        R"([{"field_name":"EMAIL","is_mandatory":1,"max_length":80},{"field_name":"PHONE","is_mandatory":"false"}])";
    const auto form = DataCaptureForm::build(Kind::Registration, text);
    EXPECT_EQ(names(form.getFields()), (std::vector<std::string>{"EMAIL*80", "PHONE"}));
    EXPECT_EQ(names(form.getMandatoryFields()), (std::vector<std::string>{"EMAIL*80"}));
    EXPECT_EQ(form.getField("FAX"), nullptr);
}

TEST(DataCapture, MissingOrBrokenListsGiveTheDefaults) {
    using Kind = DataCaptureForm::Kind;
    const auto delivery = DataCaptureForm::build(Kind::DeliveryAddress, "");
    EXPECT_EQ(names(delivery.getMandatoryFields()),
              (std::vector<std::string>{"FIRST_NAME*", "LAST_NAME*", "ADDRESS*", "SUBURB*", "POST_CODE*", "COUNTRY*",
                                        "EMAIL*"}));
    // The pointer leads into the form's own list, so it must not be used once the form is gone.
    EXPECT_EQ(delivery.getField("EMAIL"), &delivery.getFields().back());
    // An empty list counts as missing and gives the defaults, not a form without fields.
    EXPECT_EQ(names(DataCaptureForm::build(Kind::Registration, "[]").getFields()),
              (std::vector<std::string>{"FIRST_NAME*", "LAST_NAME*", "ACCEPT_MARKETING*"}));
    // Guests have no default fields, so here a missing text does give an empty form.
    EXPECT_TRUE(DataCaptureForm::build(Kind::Guest, "").getFields().empty());
    // Created after the builds above, so the single warning counted below belongs to the broken
    // text alone.
    LoggedWarnings log;
    EXPECT_EQ(DataCaptureForm::build(Kind::CustomerDetails, "[{").getFields().size(), 3u);
    EXPECT_EQ(log.warnings().size(), 1u);
}

}  // namespace
