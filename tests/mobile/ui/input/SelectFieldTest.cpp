/*
 * Checks how a select field turns the option chosen in its drop-down into a form value, and how an
 * error marks the menu. SetUp() builds the chain the field depends on: an adapter for the menu,
 * then the field's name and rule, then the options, and at last the rendering. The options mix two
 * objects with a plain text, because a value is read differently from each.
 */
#include "mobile/ui/input/SelectField.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/input/Form.h"

namespace mobile::ui::input {
namespace {

using Item = ::ui::view::AdapterItem;
using platform::Value;

// The shipped SelectField layout, with a drop-down of three countries.
class SelectFieldTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        field = inflater->inflate<SelectField>();
        ASSERT_TRUE(field && field->dropDownMenu && field->errorView);
        adapter = std::make_shared<view::ListAdapter>(*inflater);
        adapter->setConfig(view::ListConfig(view::ClassRegistry::shared().of<view::ItemView>()));
        // The menu has its adapter before it receives options, so the items have something to be
        // shown through.
        field->dropDownMenu->setAdapter(adapter);
        field->init("country", std::make_shared<BasicValidator>("errorCountryMissing"));
        field->dropDownMenu->setOptions(std::make_shared<view::ItemList>(view::ItemList{uk, de, "plain"}));
        engine().addContentViewAt(field);
        frames(2);
    }
    void TearDown() override {
        field->dispose();
        field.reset();
        AppInflaterTest::TearDown();
    }

    // Objects with a code to send and a name to show; "value" is the property the tests tell the
    // field to read.
    Item uk = Value::object({{"value", "GB"}, {"name", "United Kingdom"}});
    Item de = Value::object({{"value", "DE"}, {"name", "Germany"}});
    std::shared_ptr<SelectField> field;
    std::shared_ptr<view::ListAdapter> adapter;
};

TEST_F(SelectFieldTest, TheValueIsTheChosenOptionsValueProperty) {
    // From here on the field reads this property of the chosen option: Germany gives "DE", not its
    // name.
    field->setValueProperty("value");
    EXPECT_EQ(field->value(), std::nullopt);
    field->dropDownMenu->setSelection(de);
    EXPECT_EQ(field->value(), "DE");
    field->dropDownMenu->setSelection(Item("plain"));  // a text has no property "value"
    EXPECT_EQ(field->value(), std::nullopt);
}

TEST_F(SelectFieldTest, WithoutAValuePropertyOnlyATextOptionIsAValue) {
    field->dropDownMenu->setSelection(uk);
    // An object has no text of its own to send, so without a property to read the field has no
    // value although something is selected.
    EXPECT_EQ(field->value(), std::nullopt);
    field->dropDownMenu->setSelection(Item("plain"));
    EXPECT_EQ(field->value(), "plain");
}

TEST_F(SelectFieldTest, AnErrorMarksTheMenuUntilTheNextSelection) {
    field->setValueProperty("value");
    Form form;
    form.addField(field);
    EXPECT_FALSE(form.validate());
    EXPECT_TRUE(field->errorView->visible());
    EXPECT_EQ(field->dropDownMenu->currentState(), "invalid");
    // A selection made by code clears the error at once, without another validation.
    field->dropDownMenu->setSelection(uk);
    EXPECT_FALSE(field->errorView->visible());
    EXPECT_EQ(field->dropDownMenu->currentState(), "");
    EXPECT_TRUE(form.validate());
}

TEST_F(SelectFieldTest, SwitchingValidationOffClearsTheMark) {
    EXPECT_FALSE(field->validate());
    field->validationStatus(true);
    EXPECT_FALSE(field->errorView->visible());
    EXPECT_EQ(field->dropDownMenu->currentState(), "");
    // Nothing has been selected; the field passes because its rule is not applied while validation
    // is off.
    EXPECT_TRUE(field->validate());
}

TEST_F(SelectFieldTest, TheLabelReachesBothCaptions) {
    field->setUnlocalizedLabel("Country");
    EXPECT_EQ(field->label(), "Country");
    // The label set on the field is handed on to the menu's small caption.
    EXPECT_EQ(field->dropDownMenu->labelSmallView->text(), "Country");
}

}  // namespace
}  // namespace mobile::ui::input
