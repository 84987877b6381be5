// The review pictures of what the navigation shows over a screen, on a
// pinned phone and tablet (build/review/navigation/<what>-<device>.png): an
// alert, a question, a list to pick from, the wait panel, the splash, a
// presented flow's screen and a screen shown in an alert; a few compared with
// the golden pictures under tests/data/review/navigation.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AlertOnlyProcess.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "support/PictureDifference.h"

namespace mobile::module::ui::test {
namespace {

namespace fs = std::filesystem;

// Each picture is a name with a function that brings something up over the home screen. The tests
// share that one table: the first takes them all, the others pick theirs by name.
class ReviewPictures : public AppScreens {
protected:
    struct Picture {
        const char* what;
        // Takes the fixture as a parameter because the table is built in a static function, which
        // has no object to capture.
        std::function<void(ReviewPictures&)> show;
    };

    // Home on `device`, then what the picture shows over it, settled.
    platform::BitmapDataPtr take(const Device& device, const Picture& picture) {
        start(device);
        openHome();
        picture.show(*this);
        settle();
        return writeReview(std::string(picture.what) + "-" + device.name);
    }

    // The retailer's own contact as the demo backend's store settings give it.
    void demoStoreContact() {
        std::ifstream in(fs::path(BRISOLA_SOURCE_DIR) / "demo/data/stock.json");
        // The demo file must hold each key read below, since indexing a constant JSON object does
        // not check for a missing one.
        const auto info = nlohmann::json::parse(in)["methods"]["getStoreInfo"]["data"];
        auto contact = std::make_shared<model::domain::Store>(info["address"], info["business"], info["country"],
                                                              info["countryCode"]);
        contact->suburb = info["suburb"];
        contact->state = info["state"];
        contact->postCode = info["postcode"];
        contact->phone = info["phone"];
        contact->email = info["email"];
        auto settings = std::make_shared<model::domain::GeneralSettings>();
        settings->setStoreContact(contact);
        // Replaces the settings as a whole, so it is called before the screen that shows the
        // contact is presented.
        stock->setGeneralSettings(settings);
    }
    // The texts shown under `view`, visible ones only.
    static void shownTexts(const ::ui::view::View& view, std::vector<std::string>& out) {
        // Returning here also skips everything inside a hidden container, even children that are
        // visible themselves.
        if (!view.visible()) return;
        if (auto* text = dynamic_cast<const ::ui::view::TextView*>(&view); text && !text->text().empty())
            out.push_back(text->text());
        // Goes through the children in order, so the texts come out from the first child to the
        // last, each with its own children before the next.
        if (auto* container = dynamic_cast<const ::ui::view::ViewContainer*>(&view))
            for (unsigned i = 0; i < container->numChildren(); ++i) shownTexts(*container->getViewAt(i), out);
    }

    // The names are used to find a picture and to name its file, so a changed name also has to be
    // changed in the tests below and in the golden files.
    static std::vector<Picture> pictures() {
        return {
            {"alert", [](ReviewPictures& s) { s.overlay->show("yourAddressHasBeenSuccessfullySaved", std::string("addressSaved")); }},
            {"question", [](ReviewPictures& s) { 
                 // Nobody answers the question, so the callback has nothing to do; the picture
                 // only needs it open.
                 s.overlay->ask("areYouSureYouWantToDeleteThisItem", std::string("cartScreen"), [](const auto&) {});
              }},
            {"list-alert",
             [](ReviewPictures& s) {
                 auto adapter = s.get<mobile::ui::view::ListAdapter>();
                 adapter->setConfig(mobile::ui::view::ListConfig(
                     mobile::ui::view::ClassRegistry::shared().of<LabelOptionView>()));
                 adapter->setItems(std::make_shared<mobile::ui::view::ItemList>(mobile::ui::view::ItemList{
                     ::ui::view::AdapterItem(std::string("English")),
                     ::ui::view::AdapterItem(std::string("Français"))}));  // the demo's languages
                 s.overlay->showList("menuLanguage", adapter, [](const auto&) {});
             }},
            {"wait-panel", [](ReviewPictures& s) { s.overlay->wait("savingAddress"); }},
            {"splash", [](ReviewPictures& s) { s.manager->setCurrentProcess("SplashProcess", false, true); }},
            {"presented", [](ReviewPictures& s) { s.manager->presentProcess("SettingProcess"); }},
            {"screen-in-alert",
             [](ReviewPictures& s) {
                 // The contact is set and the process mapped before it is presented:
                 // presentProcess() finds it by name, and its screen needs the contact to show.
                 s.demoStoreContact();
                 navigation::mapProcess<AlertOnlyProcess>(*s.injector);
                 s.manager->presentProcess("AlertOnlyProcess");
             }},
        };
    }
};

TEST_F(ReviewPictures, EachIsTakenOnBothDevices) {
    // Seven pictures on two devices make fourteen. The application is started again for each, so
    // none is taken over what the one before left open.
    for (const Device& device : {PHONE, TABLET})
        for (const Picture& picture : pictures()) {
            SCOPED_TRACE(std::string(picture.what) + " on the " + device.name);
            auto taken = take(device, picture);
            ASSERT_TRUE(taken);
            // The fixture's width belongs to the device started last, which is the one just taken.
            EXPECT_EQ(taken->width(), width);
        }
}

TEST_F(ReviewPictures, TheContactInAnAlertShowsTheStoresAddressNumberAndEMailBesideTheirIcons) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        // If no name matches, the function stays empty and calling it throws, so a renamed picture
        // fails the test instead of being passed over.
        Picture picture;
        for (const Picture& p : pictures())
            if (std::string(p.what) == "screen-in-alert") picture = p;
        ASSERT_TRUE(take(device, picture));
        // The process is looked up only after the picture is taken, when the presented alert is in
        // place.
        auto process = active<AlertOnlyProcess>();
        ASSERT_TRUE(process && process->alert);
        const auto& alert = process->alert;
        std::vector<std::string> texts;
        shownTexts(*alert, texts);
        // Each string must equal one whole text. The address is therefore a single text of three
        // lines, with suburb, state and postcode together on the second.
        for (const char* expected : {"Brisola Demo Photo", "12 George Street\nSydney NSW 2000\nAustralia", "02 9000 0000",
                                     "shop@demo.invalid"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
                << expected << " in " << testing::PrintToString(texts);
    }
}

TEST_F(ReviewPictures, AFewMatchTheirGoldens) {
    const struct {
        const Device& device;
        const char* what;
    } goldens[] = {{PHONE, "question"}, {TABLET, "wait-panel"}, {TABLET, "presented"}, {PHONE, "screen-in-alert"}};
    for (const auto& g : goldens) {
        // Built the same way as in take(), so the golden and the fresh picture have the same file
        // name in their two folders.
        const std::string name = std::string(g.what) + "-" + g.device.name;
        SCOPED_TRACE(name);
        Picture picture;
        for (const Picture& p : pictures())
            if (std::string(p.what) == g.what) picture = p;
        // The fresh picture is written before the comparison, so after a mismatch both files are
        // there to look at.
        auto taken = take(g.device, picture);
        const fs::path golden = fs::path(BRISOLA_TEST_DATA) / "review" / "navigation" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        // The share has to stay strictly below 0.01, which lets small drawing differences pass.
        EXPECT_LT(test_support::differingShare(*taken, *expected.bitmap), 0.01)
            << "compare " << golden << " with " << reviewFolder() / (name + ".png");
    }
}

}  // namespace
}  // namespace mobile::module::ui::test
