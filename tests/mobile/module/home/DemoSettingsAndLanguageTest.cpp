// The program against the demo backend, from the home: the settings flow
// shown and left again, then the demo's second language chosen in the
// language list and the first one again, and the second language once more
// with the backend gone (its texts come from what the first change stored).
#include <gtest/gtest.h>

#include "mobile/module/home/DemoApplication.h"
#include "mobile/module/language/LanguageViews.h"
#include "mobile/module/language/LanguagesListController.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "ui/localization/ILocaleResolver.h"
#include "ui/view/TextView.h"

namespace mobile::module::home::test {
namespace {

using ui::test::PHONE;

class DemoSettingsAndLanguage : public DemoApplication {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    int languageInForce() { return app->context()->injector().get<service::local::ApplicationProperties>()->languageId(); }
    std::string text(const char* key) {
        return ::ui::view::TextView::localeResolver()->getLocalizedText(std::string(key)).value_or("");
    }
    // Opens the language list and taps the row of language `id`.
    void choose(int id) {
        navigation()->presentProcess("ChangeLanguageProcess");
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "LanguagesListController"; }));
        auto list = top<language::LanguagesListController>()->list();
        std::shared_ptr<language::LanguageView> row;
        ASSERT_TRUE(runUntil([&] {
            for (unsigned i = 0; list && i < list->numChildren() && !row; ++i)
                if (auto r = std::dynamic_pointer_cast<language::LanguageView>(list->getViewAt(i));
                    r && r->language && r->language->getRemoteId() == id && r->renderedView())
                    row = r;
            return row != nullptr;
        }));
        auto box = row->renderedView()->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        ASSERT_TRUE(runUntil([&] { return languageInForce() == id && atHome(); })) << "language " << id << " in force";
    }
};

TEST_F(DemoSettingsAndLanguage, TheSettingsOpenAndCloseAndTheSecondLanguageComesAndGoesAlsoWithoutTheNetwork) {
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); }));
    navigation()->presentProcess("SettingProcess");
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SettingsController"; }));
    writeReview("demo-settings");
    navigation()->activeProcess()->navigateBack();
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << "back at the home";

    ASSERT_EQ(languageInForce(), 1);
    const std::string english = text("printAnywhere");
    ASSERT_NO_FATAL_FAILURE(choose(2));
    const std::string french = text("printAnywhere");
    EXPECT_NE(french, english) << "the second language's texts";
    writeReview("demo-second-language");
    ASSERT_NO_FATAL_FAILURE(choose(1));
    EXPECT_EQ(text("printAnywhere"), english);

    backend_->stop();
    ASSERT_NO_FATAL_FAILURE(choose(2));
    EXPECT_EQ(text("printAnywhere"), french) << "from the stored texts, without the network";
}

}  // namespace
}  // namespace mobile::module::home::test
