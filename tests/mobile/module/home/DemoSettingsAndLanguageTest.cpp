// The program against the demo backend, from the home: the settings flow
// shown and left again, then the demo's second language chosen in the
// language list and the first one again, and the second language once more
// with the backend gone (its texts come from what the first change stored).
#include <gtest/gtest.h>

#include <fstream>

#include "mobile/module/SecondLanguageTexts.h"
#include "mobile/module/home/DemoApplication.h"
#include "mobile/module/language/LanguageViews.h"
#include "mobile/module/language/LanguagesListController.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/module/settings/view/SocialAccountsController.h"
#include "mobile/module/ui/SideMenuControllerImpl.h"
#include "mobile/module/ui/SideMenuViews.h"
#include "ui/view/ListView.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "ui/localization/ILocaleResolver.h"
#include "platform/io/Folders.h"
#include "platform/text/TextField.h"
#include "ui/view/TextView.h"

namespace mobile::module::home::test {
namespace {

using ui::test::PHONE;

// Runs the application on a phone stage against a demo backend and checks its texts as the
// language changes. A test starts the application, waits for the home, then moves through screens
// by navigation calls or by taps at stage positions, stepping frames until the expected screen is
// enabled. choose() changes the language and returns at the home; untranslated() then lists the
// texts on the stage that stayed behind. The backend is one process per suite, shared by its
// tests, while stage and application are made anew for each test.
class DemoSettingsAndLanguage : public DemoApplication {
protected:
    // Inherited by the suite derived below as well, so that suite starts and ends a process of its
    // own in the same static pointer.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    int languageInForce() { return app->context()->injector().get<service::local::ApplicationProperties>()->languageId(); }
    // A key without a text gives an empty string, so two languages that both lack it compare equal
    // and the test expecting a difference fails.
    std::string text(const char* key) {
        return ::ui::view::TextView::localeResolver()->getLocalizedText(std::string(key)).value_or("");
    }
    // Opens the language list and taps the row of language `id`.
    void choose(int id) {
        navigation()->presentProcess("ChangeLanguageProcess");
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "LanguagesListController"; }));
        auto list = top<language::LanguagesListController>()->list();
        std::shared_ptr<language::LanguageView> row;
        // The condition also does the finding: it fills row with the first match and is asked
        // again after each step. A row without a rendered view is passed over, since it has no
        // bounds to tap.
        ASSERT_TRUE(runUntil([&] {
            for (unsigned i = 0; list && i < list->numChildren() && !row; ++i)
                if (auto r = std::dynamic_pointer_cast<language::LanguageView>(list->getViewAt(i));
                    r && r->language && r->language->getRemoteId() == id && r->renderedView())
                    row = r;
            return row != nullptr;
        }));
        // Bounds are taken relative to the stage, the space the pointer calls use. The tap goes to
        // the middle: a row at y 100 with height 40 is tapped at y 120.
        auto box = row->renderedView()->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        // Both parts are needed: the language can be in force while the list still covers the
        // home, and callers read the home's texts next.
        ASSERT_TRUE(runUntil([&] { return languageInForce() == id && atHome(); })) << "language " << id << " in force";
    }
    // The demo backend's emulated social sites in the application's
    // configuration, as scripts/run names them (before start()).
    void useDemoSocialSites() {
        // The port is known only once the backend runs, so these entries are written at run time.
        const std::string host = "127.0.0.1:" + std::to_string(backend_->port());
        const std::string social = "https://" + host + "/social";
        // Opened for appending, so the properties already there are kept. The stream is a
        // temporary, so the file is flushed and closed when this statement ends.
        std::ofstream(platform::Folders::application() / "config" / "brisola_mobile.properties", std::ios::app)
            << "facebook_graph_host=" << social << "/facebook/graph\nfacebook_web_host=" << social
            << "/facebook/www\nfacebook_domain=" << host << "/social/facebook\ninstagram_api_host=" << social
            << "/instagram\ninstagram_web_host=" << social << "/instagram/www\ninstagram_domain=" << host
            << "/social/instagram\ndropbox_api_host=" << social << "/dropbox/api\ndropbox_content_host=" << social
            << "/dropbox/content\ndropbox_web_host=" << social << "/dropbox/www\ndropbox_domain=" << host
            << "/social/dropbox\n";
    }
    // Opens the side menu and taps its entry reading `title`.
    void tapSideMenuEntry(const std::string& title) {
        auto menu = std::dynamic_pointer_cast<module::ui::SideMenuControllerImpl>(
            app->context()->injector().get<module::ui::SideMenuController>());
        // A failed ASSERT leaves only this helper, not the test, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(menu);
        menu->show(nullptr);
        // While the menu is still sliding, a row's bounds would be out of date by the time of the
        // tap.
        ASSERT_TRUE(runUntil([&] { return menu->isOpen() && !menu->isTransitioning(); }));
        settleFor(10);
        std::shared_ptr<module::ui::SideMenuOptionView> row;
        auto& list = menu->menuView()->optionsList;
        // Entries are matched by the text they show, so the title must be in the language in
        // force; the first match wins.
        for (unsigned i = 0; list && i < list->numChildren() && !row; ++i)
            if (auto r = std::dynamic_pointer_cast<module::ui::SideMenuOptionView>(list->getViewAt(static_cast<int>(i))))
                if (r->titleView && r->titleView->text() == title && r->renderedView()) row = r;
        ASSERT_TRUE(row) << "no side-menu entry " << title;
        auto box = row->renderedView()->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    }
    // The texts on the stage that are a raw key or English without French.
    std::vector<std::string> untranslated() {
        std::vector<std::string> shown;
        language_test::textsUnder(*stage, shown);
        // The qualified name is needed: an unqualified call would find this member, which takes no
        // argument.
        return language_test::untranslated(shown);
    }
};

// Every text of the dictionary that the home, the side menu and the
// settings show in the demo's second language is that language's, and no
// key shows as it stands.
TEST_F(DemoSettingsAndLanguage, TheSecondLanguageTranslatesEveryDictionaryTextOfTheHomeTheMenuAndTheSettings) {
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); }));
    ASSERT_NO_FATAL_FAILURE(choose(2));
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the texts left untranslated.
    EXPECT_EQ(untranslated(), std::vector<std::string>{}) << "on the home";
    auto menu = std::dynamic_pointer_cast<module::ui::SideMenuControllerImpl>(
        app->context()->injector().get<module::ui::SideMenuController>());
    ASSERT_TRUE(menu);
    menu->show(nullptr);
    ASSERT_TRUE(runUntil([&] { return menu->isOpen() && !menu->isTransitioning(); }));
    // Waits for ten idle frames in a row; any file work, transfer or transaction in between starts
    // the count again.
    settleFor(10);
    EXPECT_EQ(untranslated(), std::vector<std::string>{}) << "in the side menu";
    writeReview("demo-second-language-menu");
    menu->close();
    // The settings are presented only once the menu is closed and the home enabled again, so no
    // menu text mixes with theirs.
    ASSERT_TRUE(runUntil([&] { return !menu->isOpen() && atHome(); }));
    navigation()->presentProcess("SettingProcess");
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SettingsController"; }));
    settleFor(20);
    EXPECT_EQ(untranslated(), std::vector<std::string>{}) << "in the settings";
    writeReview("demo-second-language-settings");
}

// The same for each section the settings open on a phone as a screen of its
// own, and for the language list.
TEST_F(DemoSettingsAndLanguage, TheSecondLanguageTranslatesEveryDictionaryTextOfTheSettingsSectionsAndTheLanguageList) {
    useDemoSocialSites();
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); }));
    ASSERT_NO_FATAL_FAILURE(choose(2));
    navigation()->presentProcess("SettingProcess");
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SettingsController"; }));
    // The key is what the settings flow is continued with, and also names the trace and the
    // picture; the screen is the class name expected on top.
    const struct {
        const char* key;
        const char* screen;
    } sections[] = {{"appUpdates", "ApplicationUpdateController"}, {"dataUpdates", "DataUpdateController"},
                    {"uploads", "UploadsSettingsController"},      {"socialAccounts", "SocialAccountsController"},
                    {"termsConditions", "TermsContentController"}, {"privacyPolicy", "PrivacyContentController"}};
    for (const auto& section : sections) {
        SCOPED_TRACE(section.key);
        navigation()->activeProcess()->continueWithData(navigation::NavData(std::string(section.key)));
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == section.screen; }));
        settleFor(20);
        // The cast gives null on the other sections' screens, so the count is checked just for the
        // social accounts.
        if (auto social = top<settings::SocialAccountsController>()) {
            EXPECT_EQ(social->adapter()->getCount(), 3u) << "the three networks, signed out";
        }
        EXPECT_EQ(untranslated(), std::vector<std::string>{}) << "in " << section.screen;
        writeReview(std::string("demo-second-language-") + section.key);
        // Each section is left before the next is opened, because the next key has to reach the
        // settings screen.
        navigation()->activeProcess()->navigateBack();
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SettingsController"; })) << "back in the settings";
    }
    navigation()->activeProcess()->navigateBack();
    ASSERT_TRUE(runUntil([&] { return atHome(); }));
    navigation()->presentProcess("ChangeLanguageProcess");
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "LanguagesListController"; }));
    auto list = top<language::LanguagesListController>()->list();
    // The count above zero keeps an empty list from passing without a single flag. The loader must
    // be idle too, so no picture is still on its way.
    EXPECT_TRUE(runUntil([&] {
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<language::LanguageView>(list->getViewAt(i)))
                if (!row->imageView->image() || row->imageView->isFadingIn() || row->imageView->isWaitingForRaster())
                    return false;
        return list && list->numChildren() > 0 && ::ui::view::ImageLoader::queueLength() == 0 &&
               !::ui::view::ImageLoader::isWorking();
    })) << "each language shows its flag";
    EXPECT_EQ(untranslated(), std::vector<std::string>{}) << "in the language list";
    writeReview("demo-second-language-list");
}

// This one stops its backend on the way: a suite of its own gives it a
// backend the other tests never use.
class DemoLanguageAndTheNetwork : public DemoSettingsAndLanguage {};

TEST_F(DemoLanguageAndTheNetwork, TheSettingsOpenAndCloseAndTheSecondLanguageComesAndGoesAlsoWithoutIt) {
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); }));
    // Looked up at the time of the tap, so the title matches the menu in the language now in
    // force.
    ASSERT_NO_FATAL_FAILURE(tapSideMenuEntry(text("menuSettings")));
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SettingsController"; }));
    writeReview("demo-settings");
    navigation()->activeProcess()->navigateBack();
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << "back at the home";

    // The test relies on starting in language 1: the text read next is the one that choosing 1
    // again must bring back.
    ASSERT_EQ(languageInForce(), 1);
    const std::string english = text("printAnywhere");
    ASSERT_NO_FATAL_FAILURE(choose(2));
    const std::string french = text("printAnywhere");
    EXPECT_NE(french, english) << "the second language's texts";
    writeReview("demo-second-language");
    ASSERT_NO_FATAL_FAILURE(choose(1));
    EXPECT_EQ(text("printAnywhere"), english);

    // Stopped only after language 2 has been chosen once, since that change stores its texts. The
    // pointer itself stays set until the suite is torn down.
    backend_->stop();
    // choose() also waits for atHome(), so the home must come back with its tiles' pictures while
    // the backend is gone.
    ASSERT_NO_FATAL_FAILURE(choose(2));
    EXPECT_EQ(text("printAnywhere"), french) << "from the stored texts, without the network";
}

}  // namespace
}  // namespace mobile::module::home::test
