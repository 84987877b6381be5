/*
 * Checks how a preview request is built from a style's fields and the customer's values, how the
 * values of one page are laid over it, and which cache file name comes out. The fixture holds a
 * style of five fields and an empty set of values. The tests fill in a value by the field's
 * position in the style, so the order in SetUp() matters to them.
 */
#include <gtest/gtest.h>

#include "mobile/module/product/view/fairy/FairyPreviewRequests.h"
#include "platform/crypto/Digest.h"

namespace mobile::module::product {
namespace {

using model::domain::FairyStyle;
using model::domain::FairyStyleField;
using model::transient::FairyStyleValues;

std::shared_ptr<FairyStyleField> field(int id, const std::string& type, const std::string& variable, bool required) {
    auto f = std::make_shared<FairyStyleField>(id);
    f->type = type;
    f->variableName = variable;
    f->isRequired = required;
    return f;
}

class FairyPreviewRequestsTest : public ::testing::Test {
protected:
    // Each field stands for one rule: a required text, a heading, an optional choice, a required
    // image, and an input without a variable name.
    void SetUp() override {
        style.setFields({field(1, FairyStyleField::TYPE_TEXTINPUT, "name", true), field(2, FairyStyleField::TYPE_HEADING, "head", false),
                         field(3, FairyStyleField::TYPE_COMBOBOX, "colour", false), field(4, FairyStyleField::TYPE_IMAGE, "photo", true),
                         field(5, FairyStyleField::TYPE_TEXTAREA, "", false)});
    }
    FairyStyle style;
    FairyStyleValues values;
};

TEST_F(FairyPreviewRequestsTest, ValuesCarryTheInputFieldsWithVariableNamesButNoPhotoOrHeading) {
    EXPECT_FALSE(FairyPreviewRequests::previewValues("SKU1", style, values, 180));  // the required name is empty
    values.setValueForField(*style.getFields()[0], "Anna & <Tom>");
    auto request = FairyPreviewRequests::previewValues("SKU1", style, values, 180);
    ASSERT_TRUE(request);
    // The heading, the image and the nameless text area are left out, while the empty colour keeps
    // its key. The order is checked too: sku and width, then the fields in style order.
    EXPECT_EQ(request->keys(), (std::vector<std::string>{"sku", "width", "name", "colour"}));
    EXPECT_EQ(request->get("name").toString(), "Anna & <Tom>");
    EXPECT_EQ(request->get("colour").toString(), "");
}

TEST_F(FairyPreviewRequestsTest, ThePageOverlaysTheValuesAndTheWidthIsNotPartOfTheCacheName) {
    values.setValueForField(*style.getFields()[0], "Anna");
    // Dereferenced at once, which holds only because the required name was filled in above.
    auto values180 = *FairyPreviewRequests::previewValues("SKU1", style, values, 180);
    auto values510 = *FairyPreviewRequests::previewValues("SKU1", style, values, 510);
    auto page = platform::Value::object();
    page.set("page", platform::Value(2));
    page.set("colour", platform::Value("red"));
    auto request = FairyPreviewRequests::pageRequest(values180, page);
    EXPECT_EQ(request.get("colour").toString(), "red");
    EXPECT_EQ(values180.get("colour").toString(), "");  // a copy
    // Sorted by name, each name and value preceded by its length in bytes.
    EXPECT_EQ(FairyPreviewRequests::cacheFileName(request),
              platform::md5Hex("6:colour3:red4:name4:Anna4:page1:23:sku4:SKU1") + ".jpg");
    // The two requests differ only in their widths, 180 and 510. In the digest text above,
    // "1:23:sku" reads as the value "2" followed by the name "sku".
    EXPECT_EQ(FairyPreviewRequests::cacheFileName(FairyPreviewRequests::pageRequest(values510, page)),
              FairyPreviewRequests::cacheFileName(request));
}

// Two different sets of values never share a cache file, however their
// texts hold the separators of the pairs.
TEST_F(FairyPreviewRequestsTest, DifferentValuesNeverShareACacheFile) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    auto name = [](const Pairs& pairs) {
        auto request = platform::Value::object();
        for (const auto& [key, value] : pairs) request.set(key, platform::Value(value));
        return FairyPreviewRequests::cacheFileName(request);
    };
    // Joined plainly as name=value with commas, both sides of the first case would read
    // "a=1,b=2,b=3". The last case imitates the length prefixes themselves: "1:a4:12:x" against
    // "1:a1:14:a2:x0:".
    const std::pair<Pairs, Pairs> cases[] = {
        {{{"a", "1,b=2"}, {"b", "3"}}, {{"a", "1"}, {"b", "2,b=3"}}},
        {{{"a", "b=c"}}, {{"a=b", "c"}}},
        {{{"a", ""}, {"b", ""}}, {{"a", ",b="}}},
        {{{"a", "1"}, {"b", "2"}}, {{"a", "1,b=2"}}},
        {{{"a", "12:x"}}, {{"a", "1"}, {"a2:x", ""}}},
    };
    for (const auto& [one, other] : cases) EXPECT_NE(name(one), name(other)) << one.front().second;
    EXPECT_EQ(name({{"a", "1"}, {"b", "2"}}), name({{"b", "2"}, {"a", "1"}})) << "the order of the members does not count";
}

TEST_F(FairyPreviewRequestsTest, ADynamicPreviewNeedsEveryRequiredInputAStaticOneNothing) {
    values.setValueForField(*style.getFields()[0], "Anna");
    EXPECT_FALSE(FairyPreviewRequests::canShowPreview(style, values, true));  // the required photo is missing
    EXPECT_TRUE(FairyPreviewRequests::canShowPreview(style, values, false));
    // Position 3 is the photo. The colour and the text area stay empty and hold nothing back,
    // since they are not required.
    values.setValueForField(*style.getFields()[3], "photo-1");
    EXPECT_TRUE(FairyPreviewRequests::canShowPreview(style, values, true));
}

}  // namespace
}  // namespace mobile::module::product
