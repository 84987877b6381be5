/*
 * Checks how form fields hold values, validate and show errors, alone and gathered in a Form.
 * Fields are inflated from layouts, given a name and a rule, and then filled either by code or as
 * a user would, because a text field treats the two differently: an edit by the user clears a
 * shown error, a text set by code does not. Text fields first refuse content that is broken,
 * invisible or too long, with errors of their own, and that holds for fields without a rule as
 * well. The last part rebuilds a check box caption around its link when the language changes.
 */
#include "mobile/ui/input/Form.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/EmailValidator.h"
#include "mobile/ui/input/RadioGroupField.h"
#include "mobile/ui/input/TextInputField.h"
#include "support/ErrorText.h"

namespace mobile::ui::input {
namespace {

class FormTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
    }
    void TearDown() override {
        AppInflaterTest::TearDown();
    }
    // Gives a required field unless told otherwise; nullptr makes a field without a rule of its
    // own, which shows that the checks on the text itself do not hang on a validator.
    std::shared_ptr<TextInputField> textField(const std::string& name, std::shared_ptr<const Validator> v = required()) {
        auto field = inflater->inflate<TextInputField>();
        field->init(name, std::move(v));
        return field;
    }
    static std::shared_ptr<const Validator> required() {
        // The tests find this key unchanged as the text of the error view, so it serves as the
        // expected text too.
        return std::make_shared<BasicValidator>("formErrorRequiredField");
    }
    // What a keystroke of the user does.
    static void userTypes(TextInputField& field, const std::string& text) {
        field.setText(text);
        // setText() alone leaves a shown error standing; the field takes the text for the user's
        // edit only through this signal.
        field.textInput->inputChanged().emit(field.textInput.get());
    }

};

TEST_F(FormTest, ValidateShowsEveryInvalidFieldsError) {
    Form form;
    auto a = textField("a"), b = textField("b"), c = textField("c"), d = textField("d");
    d->setText("filled");
    for (auto& f : {a, b, c, d}) form.addField(f);
    EXPECT_FALSE(a->isShowingError());
    // Validation does not stop at the first failure: a, b and c are empty and each shows its error
    // in the one call, while d is filled and stays clean of one.
    EXPECT_FALSE(form.validate());
    EXPECT_TRUE(a->isShowingError() && b->isShowingError() && c->isShowingError());
    EXPECT_FALSE(d->isShowingError());
    EXPECT_EQ(a->errorView->text(), "formErrorRequiredField");
}

TEST_F(FormTest, FieldsOfOneNameAndDefaults) {
    Form form;
    form.addField(std::make_shared<FormValueField>("email", "first@example.com"));
    form.addField(std::make_shared<FormValueField>("email", "second@example.com"));
    form.addField(std::make_shared<FormValueField>("title", ""));
    // Of two fields with one name the later one answers.
    EXPECT_EQ(form.getFieldValue("email", "none"), "second@example.com");
    // The default stands in for a field that does not exist, not for an empty value.
    EXPECT_EQ(form.getFieldValue("title", "none"), "");
    EXPECT_EQ(form.getFieldValue("city", "none"), "none");
    // Takes away one field, not both: three become two, and the address that remains is the
    // second, so the first one added went.
    form.removeField("email");
    EXPECT_EQ(form.fields().size(), 2u);
    EXPECT_EQ(form.getFieldValue("email", "none"), "second@example.com");
    EXPECT_EQ(test_support::errorOf([&] { form.addField(std::make_shared<FormValueField>("", "x")); }),
              "Can't add field with no name");
    // The event gets a copy of the form, while its clone further down shares the event's form: the
    // last check compares pointers.
    FormEvent event("loginSubmitted", std::make_shared<Form>(form));
    EXPECT_TRUE(event.hasField("title"));
    auto copy = std::static_pointer_cast<FormEvent>(event.clone());
    EXPECT_EQ(copy->type(), "loginSubmitted");
    EXPECT_EQ(copy->form(), event.form());
}

TEST_F(FormTest, ATextErrorOutlivesCodeButNotTheUsersEdit) {
    auto field = textField("name");
    EXPECT_FALSE(field->validate());
    // The new text would pass, yet the error stays until the field is edited or validated again.
    field->setText("from code");
    EXPECT_TRUE(field->isShowingError());
    userTypes(*field, "typed");
    EXPECT_FALSE(field->isShowingError());
    EXPECT_TRUE(field->validate());
    EXPECT_EQ(field->value(), "typed");
}

// Text that is not UTF-8 (a broken input method, a paste of raw bytes) can
// be neither shown nor sent: every text field refuses it with its own error,
// also one that has no rule of its own, until the user types anew.
TEST_F(FormTest, TextThatIsNotUtf8IsRefusedByEveryFieldWithItsOwnError) {
    Form form;
    // This local hides the fixture's required(); the default argument of textField() is bound
    // where it is declared and still means the function.
    auto required = textField("lastName");
    auto free = textField("address2", nullptr);
    auto email = textField("email", std::make_shared<EmailValidator>("formErrorEmail"));
    // Three ways to break UTF-8: a byte that never occurs in it, a lead byte followed by no
    // continuation byte, and an encoded surrogate.
    for (const auto& [field, text] : {std::pair{required, std::string("Lim\xff")},
                                      std::pair{free, std::string("\xc3(")},
                                      std::pair{email, std::string("an\xed\xa0\x80na@example.com")}}) {
        field->setText(text);
        form.addField(field);
    }
    EXPECT_FALSE(form.validate());
    for (const auto& field : {required, free, email}) {
        EXPECT_TRUE(field->isShowingError()) << field->fieldName();
        // The e-mail field shows the common text error, not its "formErrorEmail": the check of the
        // bytes goes before the field's own rule.
        EXPECT_EQ(field->errorView->text(), ViewFormField::INVALID_TEXT_ERROR) << field->fieldName();
    }
    userTypes(*free, "Flat 2");
    userTypes(*required, "Lim");
    userTypes(*email, "anna@example.com");
    EXPECT_TRUE(form.validate());
    EXPECT_FALSE(free->isShowingError());
}

// Pasted or prefilled text can hold what no keystroke enters: each is refused
// with the field's error, a line break only outside a multi-line field.
TEST_F(FormTest, PastedControlCharactersAndLineBreaksAreRefusedWithTheFieldsError) {
    struct Case {
        const char* what;
        // A std::string because the first case holds a NUL, at which a plain C string would end.
        std::string text;
        bool inTextArea;  // still refused in a multi-line field
    };
    // The length 5 counts A, n, n, NUL and a. Where a hex escape is followed by the letter a, the
    // literal is split, since a is a hex digit too and would be read as part of the escape.
    const Case cases[] = {
        {"NUL", std::string("Ann\0a", 5), true},
        {"tab", "Ann\ta", true},
        {"escape", "Ann\x1b[2Ja", true},
        {"delete", "Ann\x7f", true},
        {"next line U+0085", "Ann\xc2\x85" "a", true},
        {"carriage return", "Ann\r", true},
        {"line separator U+2028", "Ann\xe2\x80\xa8" "a", true},
        {"line feed", "Ann\na", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New fields for each case, so that an error left by the case before cannot pass for this
        // one's.
        auto name = textField("firstName");
        auto password = textField("password");
        password->setDisplayAsPassword(true);
        auto area = inflater->inflate<TextAreaField>();
        area->init("message", required());
        // The cast gives the three elements one type, without which the braced list could not be
        // deduced.
        for (const auto& field : {name, password, std::static_pointer_cast<TextInputField>(area)}) {
            field->setText(c.text);
            // Compares pointers: the name and the password refuse each case, the text area those
            // marked for it. A line feed is thus refused twice and accepted once.
            const bool refused = field != area || c.inTextArea;
            EXPECT_EQ(field->validate(), !refused) << field->fieldName();
            EXPECT_EQ(field->isShowingError(), refused) << field->fieldName();
            if (refused) {
                EXPECT_EQ(field->errorView->text(), ViewFormField::INVALID_TEXT_ERROR);
            }
        }
    }
    auto name = textField("firstName");
    // Letters beyond ASCII, with marks or from another script, must pass the same check.
    name->setText("Zoë Ōtsuka-Łęcka 李");
    EXPECT_TRUE(name->validate());
}

// Characters that show nothing yet change or hide what a name or an address
// says (a name with U+202E reads backwards on every screen and order) are
// refused in a name and in an e-mail address alike, with the field's error;
// the joiners and marks a script's words need are not.
TEST_F(FormTest, InvisibleAndDirectionCharactersAreRefusedInANameAndAnEmailAddress) {
    // The escapes stand for the UTF-8 bytes of each character, which needs UTF-8 as the compiler's
    // execution character set.
    const std::pair<const char*, std::string> refused[] = {
        {"right-to-left override U+202E", "\u202e"},
        {"left-to-right embedding U+202A", "\u202a"},
        {"left-to-right isolate U+2066", "\u2066"},
        {"pop directional isolate U+2069", "\u2069"},
        {"zero-width space U+200B", "\u200b"},
        {"word joiner U+2060", "\u2060"},
        {"byte-order mark U+FEFF", "\ufeff"},
        {"paragraph separator U+2029", "\u2029"},
        {"noncharacter U+FDD0", "\ufdd0"},
        {"noncharacter U+1FFFE", "\U0001fffe"},
        {"noncharacter U+10FFFF", "\U0010ffff"},
        {"language tag U+E0001", "\U000e0001"},
        {"tag letter U+E0061", "\U000e0061"},
    };
    for (const auto& [what, character] : refused) {
        SCOPED_TRACE(what);
        auto name = textField("lastName");
        // The character goes between letters, where trimming the ends could not remove it before
        // the check.
        name->setText("Ann" + character + "a");
        auto email = textField("email", std::make_shared<EmailValidator>("formErrorEmail"));
        email->setText("ann" + character + "a@example.com");
        for (const auto& field : {name, email}) {
            EXPECT_FALSE(field->validate()) << field->fieldName();
            // Both fields have a rule with its own key, yet the text error is the one shown.
            EXPECT_EQ(field->errorView->text(), ViewFormField::INVALID_TEXT_ERROR) << field->fieldName();
        }
    }
    // Persian with the zero-width non-joiner, Devanagari with the joiner, a
    // Hebrew name with a right-to-left mark.
    for (const char* kept : {"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647", "\u0915\u094d\u200d\u0937",
                                    "\u05d3\u05e0\u05d4\u200f"}) {
        auto name = textField("lastName");
        name->setText(kept);
        EXPECT_TRUE(name->validate()) << kept;
    }
}

// A length counts characters, not bytes; a longer text set by code is kept
// as it stands (nothing is cut unseen) and refused, with or without a check.
TEST_F(FormTest, ATextSetByCodeLongerThanTheFieldTakesIsRefusedWithTheFieldsError) {
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    // With a length of 5, "Zoë Ō" is 5 characters in 7 bytes and passes, while "Zoë Ōt" is 6
    // characters in 8 bytes and is refused. A count of bytes would refuse both.
    const Case cases[] = {
        {"shorter", "Zoë", false},
        {"exactly the length, in more bytes", "Zoë Ō", false},
        {"one character more", "Zoë Ōt", true},
        {"far longer", std::string(100000, 'a'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Once with a rule and once without: the length is checked in either case.
        for (auto field : {textField("title"), textField("title", nullptr)}) {
            field->setMaxLength(5);
            field->setText(c.text);
            EXPECT_EQ(field->value(), c.text);
            EXPECT_EQ(field->validate(), !c.refused);
            EXPECT_EQ(field->isShowingError(), c.refused);
            if (c.refused) {
                EXPECT_EQ(field->errorView->text(), ViewFormField::TOO_LONG_ERROR);
            }
        }
    }
    auto free = textField("title", nullptr);
    free->setText(std::string(100000, 'a'));
    EXPECT_TRUE(free->validate()) << "no length given: no limit";
}

TEST_F(FormTest, SwitchingValidationOffHidesTheError) {
    auto field = textField("state");
    field->validate();
    // The flag reads the other way round from what one may expect: true switches validation off
    // and hides the error, false switches it on again.
    field->validationStatus(true);
    EXPECT_FALSE(field->isShowingError());
    EXPECT_TRUE(field->validate());
    field->validationStatus(false);
    // The field is still empty, so the rule bites again as soon as it is back on.
    EXPECT_FALSE(field->validate());
}

TEST_F(FormTest, ARequiredCheckBoxMarksItsDependantsUntilTicked) {
    auto box = inflater->inflate<CheckBoxField>();
    box->init("terms", std::make_shared<BasicValidator>("formErrorTermsOfService"));
    auto warning = std::make_shared<::ui::view::View>(ui_test::fixedLayout(10, 10), nullptr);
    // Hidden at first, so that only the failed validation can have made it visible.
    warning->setVisible(false);
    box->addStateDependant(warning);
    // An unticked box has no value at all, neither "0" nor an empty text; a ticked one has "1".
    EXPECT_EQ(box->value(), std::nullopt);
    EXPECT_FALSE(box->validate());
    EXPECT_TRUE(warning->visible());
    // Unlike a text set by code, a tick set by code clears the error, and the dependant is hidden
    // with it.
    box->checkToggle->setSelected(true);
    EXPECT_FALSE(box->isShowingError());
    EXPECT_FALSE(warning->visible());
    EXPECT_EQ(box->value(), "1");
    EXPECT_TRUE(box->validate());
}

TEST_F(FormTest, ARadioGroupKeepsOneChoice) {
    auto group = inflater->inflate<RadioGroupField>(view::LayoutModifier::PORTRAIT);
    // Stops the test here if the layout lacks a part, since the lines below use the group
    // directly.
    ASSERT_TRUE(group && group->radioContainer && group->errorView);
    group->init("size", required());
    auto first = inflater->inflate<controls::RadioButton>();
    auto second = inflater->inflate<controls::RadioButton>();
    first->data = std::string("A4");
    second->data = std::string("A3");
    // Selected before it joins the group, which has to take over the choice when the option is
    // added.
    first->setSelected(true);
    group->addOption(first);
    group->addOption(second);
    EXPECT_EQ(group->value(), "A4");
    int changes = 0;
    group->selectionChanged().connect([&](RadioGroupField*) { ++changes; });
    // Two buttons change state, the first going off and the second on, but the group reports one
    // change.
    second->setSelected(true);
    EXPECT_FALSE(first->selected());
    EXPECT_EQ(group->value(), "A3");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace mobile::ui::input

#include "mobile/ui/input/CheckBoxWithLinkField.h"

namespace mobile::ui::input {
namespace {

// Texts by key; "{1}" takes the first parameter.
class FakeResolver : public ::ui::localization::ILocaleResolver {
public:
    std::map<std::string, std::string> texts;
    platform::Signal<> changed;
    platform::Signal<>& languageChanged() override { return changed; }
    std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale,
                                                const ::ui::localization::LocaleParams& params,
                                                std::optional<std::string_view>) override {
        // An unknown key yields an empty text, which operator[] also stores, so a misspelt key
        // shows up as a gap in the caption and not as a failure.
        std::string text = texts[std::string(locale.value_or(""))];
        auto at = text.find("{1}");
        // Replaces the three characters of the first marker only; without parameters the marker
        // stays in the text.
        if (at != std::string::npos && !params.empty()) text.replace(at, 3, params[0].value().toString());
        return text;
    }
    std::string localizeObject(const ::ui::localization::LocaleParam&) override { return ""; }
};

std::string captionOf(CheckBoxWithLinkField& field) {
    std::string all;
    for (unsigned i = 0; i < field.labelsContainer->numChildren(); ++i) {
        auto view = field.labelsContainer->getViewAt(i);
        if (view == field.linkButton) all += "[" + field.linkButton->labelView->text() + "]";
        else all += "<" + std::dynamic_pointer_cast<::ui::view::TextView>(view)->text() + ">";
    }
    return all;
}

TEST_F(FormTest, ALinkCaptionIsRebuiltInTheNewLanguageAroundTheSameLink) {
    auto resolver = std::make_shared<FakeResolver>();
    resolver->texts = {{"acceptTerms", "I accept the {1} today"}, {"terms", "terms"}};
    auto field = inflater->inflate<CheckBoxWithLinkField>();
    ASSERT_TRUE(field && field->labelsContainer && field->checkToggle);
    field->initLabel(resolver, *inflater, "acceptTerms", "terms");
    EXPECT_EQ(captionOf(*field), "<I accept the >[terms]< today>");
    auto link = field->linkButton;
    // The texts are exchanged before the signal, because the field fetches them anew while the
    // signal is being emitted.
    resolver->texts = {{"acceptTerms", "Ich akzeptiere die {1}"}, {"terms", "AGB"}};
    resolver->changed.emit();
    // The marker ends the German text, so the part after the link is empty but still has its view,
    // seen as "<>".
    EXPECT_EQ(captionOf(*field), "<Ich akzeptiere die >[AGB]<>");
    // The same button object is kept, so whatever was connected to the link stays connected.
    EXPECT_EQ(field->linkButton, link);
    resolver->texts["acceptTerms"] = "Accept";
    resolver->changed.emit();
    // A text without a marker does not lose the link: it goes after the whole text, and no empty
    // view follows it.
    EXPECT_EQ(captionOf(*field), "<Accept>[AGB]");
}

}  // namespace
}  // namespace mobile::ui::input
