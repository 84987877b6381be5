// The language list as it runs in the composition on the virtual clock: the
// languages with their flags and the tick on the one in force, what a tap
// asks for, going back once the new texts are in force (the customer's
// choice kept where a retailer is set), the failure message; the review
// pictures of the list on a phone and a tablet.
#include <gtest/gtest.h>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/language/LanguageViews.h"
#include "mobile/module/language/LanguagesListController.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"

namespace mobile::module::language::test {
namespace {

namespace d = model::domain;
using service::stock::UpdateServiceRequestEvent;
using ui::test::PHONE;
using ui::test::TABLET;

// Flags by language id, main-category pictures as before.
class Flags : public shell_test::LocalPictures {
public:
    // Filled by open() before the list is presented. A language without an entry gets a null
    // source, that is, no flag.
    std::map<int32_t, std::filesystem::path> flags;
    ::ui::view::ImageSourcePtr getSource(const d::IDomainObjectWithImageInfo& item) override {
        // The item's real type decides: languages are looked up here by their remote id, and other
        // items go to the base class, so the home behind the list keeps its pictures.
        if (const auto* language = dynamic_cast<const d::Language*>(&item)) {
            auto found = flags.find(language->getRemoteId());
            return found == flags.end() ? nullptr : std::make_shared<::ui::view::ImageSource>(found->second.string());
        }
        return LocalPictures::getSource(item);
    }
};

// Records what is saved.
class SavedSettings : public service::local::AppSettings {
public:
    // The base class gets an empty store. Reading and saving are both overridden below, so neither
    // of them reaches it.
    SavedSettings() : AppSettings(std::shared_ptr<service::local::MutablePropertyStore>()) {}
    std::vector<std::string> saved;
    std::optional<std::string> getSetting(const std::string&) const override { return std::nullopt; }
    // Appends instead of overwriting, so a value saved twice would show up as two entries.
    void save(const std::string& name, const std::string& value) override { saved.push_back(name + "=" + value); }
};

// Properties whose user group the test gives (0: no retailer set yet).
class GroupProperties : public shell_test::BuildProperties {
public:
    // Read anew at every call, so open() can set it after load() and still have it count.
    int32_t group = 0;
    int32_t userGroupId() const override { return group; }
};

class LanguagesListTest : public shell_test::ShellScreens {
protected:
    // Builds the app for the device, puts the test's own services in place, and then brings up the
    // home and the language flow over it. The services are mapped before a flow starts, so the
    // screens find these and not the ones of the composition. A test may call it more than once.
    void open(const ui::test::Device& device, int userGroup = 7) {
        compose(device);
        auto groups = std::make_shared<GroupProperties>();
        groups->load();
        groups->group = userGroup;
        injector->mapValue<service::local::ApplicationProperties>(groups);
        flags = std::make_shared<Flags>();
        injector->mapValue<mobile::ui::ImageMaster>(flags);
        injector->mapValue<service::local::AppSettings>(settings);
        texts->texts["languageScreen"] = "Language";
        texts->texts["downloading"] = "Downloading";
        texts->texts["waitForLanguageData"] = "Loading the texts of the language.";
        texts->texts["problemLoadingLanguageData"] = "The texts of the language could not be loaded.";
        texts->texts["information"] = "Information";
        texts->texts["ok"] = "OK";
        auto langs = std::make_shared<std::vector<std::shared_ptr<d::Language>>>();
        // The literal for the third name is split because a hex escape takes in all hex digits
        // that follow: without the break, the "a" of "ais" would be read as part of \xA7.
        const std::vector<std::tuple<int, const char*, uint32_t>> table = {
            {1, "English", 0xFF1F4E9A}, {2, "Deutsch", 0xFFD4A017}, {3, "Fran\xC3\xA7" "ais", 0xFF2A7F3F}};
        for (const auto& [id, name, colour] : table) {
            langs->push_back(std::make_shared<d::Language>(name, id == 1, id, name));
            // A different colour for each language, so a flag in the wrong row shows in the review
            // pictures.
            flags->flags[id] = picture("flag-" + std::to_string(id), colour, 60, 40);
        }
        // Puts language 1 in force, which is why the tests expect "English" to be ticked at first.
        stock->setLocalization(std::make_shared<d::Localization>(1));
        for (const char* type : {UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // The cast is unchecked and rests on the subscription: only the change request is
                // listened to here. A request without an id would be recorded as an empty string.
                asked.push_back(static_cast<UpdateServiceRequestEvent&>(e).value.value_or(""));
            }));
        // The language flow over the home, as the side menu presents it.
        stockWith({{{"C", "prints_desc", "Prints"}}}, 0);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        // The languages are in the stock before the flow is presented, so the list has its three
        // rows when the tests look at it.
        stock->setLanguages(langs);
        manager->presentProcess("ChangeLanguageProcess");
        settle();
        // The flags have to be loaded before a test checks a row's image or writes a picture.
        loadPictures();
    }
    // The list, on a phone a screen of its own, on a tablet in an alert.
    std::shared_ptr<LanguagesListController> screen() {
        // Null when no flow is active or when its top screen is another one. The tests use this to
        // tell whether the list is still open.
        auto flow = manager->activeProcess();
        return std::dynamic_pointer_cast<LanguagesListController>(flow ? flow->topController() : nullptr);
    }
    // Needs the list to be open and an index below its number of children.
    std::shared_ptr<LanguageView> row(unsigned i) {
        return std::dynamic_pointer_cast<LanguageView>(screen()->list()->getViewAt(i));
    }
    // Returns every ticked name instead of the first, so a tick left on the old language would be
    // noticed as well.
    std::vector<std::string> ticked() {
        std::vector<std::string> names;
        for (unsigned i = 0; i < screen()->list()->numChildren(); ++i)
            if (row(i)->tick->visible()) names.push_back(row(i)->titleView->text());
        return names;
    }
    void inForce(int id) {
        // The stock changes before the event goes out, because a listener that reads the stock on
        // the event must find the new language there.
        stock->setLocalization(std::make_shared<d::Localization>(id));
        bus->dispatchEvent(std::make_shared<model::events::StockEvent>(model::events::StockEvent::STOCK_LOCALIZATION_UPDATED));
        settle();
    }

    std::shared_ptr<Flags> flags;
    std::shared_ptr<SavedSettings> settings = std::make_shared<SavedSettings>();
    std::vector<platform::Subscription> heard;
    std::vector<std::string> asked;
};

class EachDevice : public LanguagesListTest, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(EachDevice, TheLanguagesShowInTheirOwnNamesWithTheirFlagsAndTheOneInForceTicked) {
    const auto& device = GetParam();
    open(device);
    ASSERT_TRUE(screen());
    // Stops the test here if rows are missing, since the lines below use rows 1 and 2 without a
    // check.
    ASSERT_EQ(screen()->list()->numChildren(), 3u);
    EXPECT_EQ(row(2)->titleView->text(), "Fran\xC3\xA7" "ais");
    EXPECT_EQ(ticked(), std::vector<std::string>{"English"});
    EXPECT_TRUE(row(1)->imageView->image()) << "the flag";
    writeShellReview("language-list", device);
}

INSTANTIATE_TEST_SUITE_P(Devices, EachDevice, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguagesListTest, TappingTheLanguageInForceAsksForNothing) {
    open(PHONE);
    tap(row(0));
    settle();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(screen()) << "the list stays";
}

// Runs the same change with a retailer's user group (7) and with none (0). The tap on row 1 asks
// for language 2, whose texts are then reported as in force by the test itself.
TEST_F(LanguagesListTest, AnotherLanguageIsAskedForAndTheListGoesBackOnceItIsInForce) {
    for (int userGroup : {7, 0}) {
        SCOPED_TRACE(userGroup);
        // The settings object and the asked list belong to the fixture and outlive a call of
        // open(), so the second run would otherwise still see the entries of the first.
        settings->saved.clear();
        asked.clear();
        open(PHONE, userGroup);
        tap(row(1));
        settle();
        EXPECT_EQ(asked, std::vector<std::string>{"2"});
        // The tap alone moves nothing: until the stock reports the new localisation, the tick must
        // stay on the language whose texts are on the screen.
        EXPECT_EQ(ticked(), std::vector<std::string>{"English"}) << "the selection waits for the new texts";
        // Written in the first run only, as both runs would use the same picture name.
        if (userGroup) writeShellReview("language-list-waiting", PHONE);
        inForce(2);
        EXPECT_FALSE(screen()) << "back once the texts are in force";
        EXPECT_EQ(settings->saved, userGroup ? std::vector<std::string>{"LanguageCustomerSelect=false"}
                                             : std::vector<std::string>{})
            << "the customer's choice is kept only where a retailer is set";
    }
}

TEST_F(LanguagesListTest, AFailureShowsItsMessageAndTheListStaysWithTheOldLanguage) {
    open(TABLET);
    tap(row(2));
    settle();
    // The failure is put on the bus directly, in place of a download that goes wrong. It must
    // neither close the list nor move the tick to the language that was tapped; the message itself
    // is seen in the review picture.
    bus->dispatchEvent(std::make_shared<service::events::UpdateServiceFailureEvent>(
        service::events::UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
        std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(), "offline")));
    settle();
    EXPECT_TRUE(screen()) << "the list stays";
    EXPECT_EQ(ticked(), std::vector<std::string>{"English"});
    writeShellReview("language-list-failure", TABLET);
}

}  // namespace
}  // namespace mobile::module::language::test
