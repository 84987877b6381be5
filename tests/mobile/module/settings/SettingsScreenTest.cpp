// The settings screen as the side menu's settings flow shows it, in the
// composition on the virtual clock: its menu (the social accounts' entry
// only while one of them is active), the version line naming the platform,
// the clear-cache entry naming the cache's size, the tablet's dialogue with
// its first section and its close button; the review pictures of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "mobile/module/ShellScreens.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/module/settings/view/ApplicationUpdateController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/ui/ReviewPictures.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/social/SocialAccounts.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/util/FileCacheUtil.h"
#include "ui/view/TextView.h"
#include "util/system/Platform.h"

namespace mobile::module::settings::test {
namespace {

using ui::test::PHONE;
using ui::test::TABLET;
using Lines = std::vector<std::string>;

// What the backend said of the mobile versions.
class Versions : public service::remote::SoftwareInfoResolver {
public:
    // What the section under test is told, set by the test before the screen opens. The two fields
    // are independent, so a later version can be announced without its number. load() and
    // checkVersion() do nothing, so these values stay as the test left them.
    bool later = false;
    std::optional<common::data::SoftwareVersion> latest;
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    bool isUpgradeAvailable() const override { return later; }
    std::optional<common::data::SoftwareVersion> latestMobileSoftwareVersion() const override { return latest; }
    void load() override {}
    void checkVersion() override {}
};

// A social service that only has a state.
class StateOnlyService : public module::social::SocialService {
public:
    StateOnlyService(std::string id, std::string state) : id_(std::move(id)), state_(std::move(state)) {}
    std::string sourceId() const override { return id_; }
    // Whatever isn't "inactive" counts as active, so "inited" is enough to make the social
    // accounts' entry appear.
    bool isActive() const override { return state_ != "inactive"; }
    bool allowSourceConnectivity() const override { return isActive(); }
    std::string state() const override { return state_; }
    std::string accessToken() const override { return ""; }
    std::string userId() const override { return ""; }
    std::string username() const override { return ""; }
    void init(::social::web::IWebView*) override {}
    // The completions are called at once, before the method returns, so no test has to wait for a
    // service. Signing in fails and signing out succeeds.
    void revive(Completion done) override { if (done) done(false); }
    void login(Completion done) override { if (done) done(false); }
    void cancelAuth() override {}
    void logout(Completion done) override { if (done) done(true); }
    void loadAlbums(AlbumsCompletion done) override { if (done) done(nullptr); }
    void validateToken(Completion done) override { if (done) done(false); }

private:
    std::string id_;
    std::string state_;
};

class SettingsScreenTest : public shell_test::ShellScreens {
protected:
    // The simulated platform is global to the process. Without this, a test that ends on iOS would
    // leave the tests after it running as iOS.
    void TearDown() override {
        ::util::system::Platform::simulatePlatform(platformBefore_);
        ShellScreens::TearDown();
    }
    // The settings over the home, as the side menu presents them; `active`
    // names the social accounts that are signed in or may sign in.
    void open(const ui::test::Device& device, const Lines& active = {}) {
        // Comes first because the lines after it work on the composed shell. A test may call
        // open() several times, and each call composes the shell anew.
        compose(device);
        texts->texts["search"] = "Search all products";
        // A singleton, so that a test asking for the cache gets the same object as the screen and
        // can compare the sizes they name.
        injector->mapSingleton<util::FileCacheUtil>();
        // Mapped under the interface, so that the update section asks the test's own versions
        // instead of a backend.
        injector->mapValue<service::remote::SoftwareInfoResolver>(versions);
        auto accounts = get<module::social::SocialAccounts>();
        for (const char* id : {"facebook", "instagram", "dropbox"}) {
            // All three accounts are registered each time, and those not named in active are
            // merely inactive. The menu therefore has to go by their state, not by whether
            // accounts exist.
            const bool on = std::find(active.begin(), active.end(), id) != active.end();
            services.push_back(std::make_shared<StateOnlyService>(id, on ? "inited" : "inactive"));
            accounts->registerAccount(services.back(), std::string(id) + "AccountSettings", std::string(id) + "Icon");
        }
        stockWith({{{"C", "prints_desc", "Prints"}}}, 0);
        manager->setCurrentProcess("HomeProcess", false, true);
        // Lets the home finish coming up before the settings are presented over it.
        settle();
        manager->presentProcess("SettingProcess");
        settle();
    }
    // Null when no process is active or its top controller is another one, so a test can assert on
    // it before looking further.
    std::shared_ptr<SettingsController> screen() {
        auto flow = manager->activeProcess();
        return std::dynamic_pointer_cast<SettingsController>(flow ? flow->topController() : nullptr);
    }
    std::shared_ptr<SettingsContent> content() {
        auto s = screen();
        return s ? std::dynamic_pointer_cast<SettingsContent>(s->content()) : nullptr;
    }
    // The menu's entries as keys, in their order.
    Lines entries() {
        Lines keys;
        auto& menu = content()->sectionsMenu;
        // Reads what the user sees: hidden entries are left out, and so are children that aren't
        // options.
        for (unsigned i = 0; i < menu->numChildren(); ++i)
            if (auto entry = std::dynamic_pointer_cast<ui::OptionView>(menu->getViewAt(static_cast<int>(i))))
                if (entry->visible()) keys.push_back(entry->data.toString());
        return keys;
    }
    // The placeholder makes a missing title show up in the failed comparison instead of throwing.
    std::string cacheEntryTitle() { return content()->clearCache->title().value_or("(none)"); }

    // The application-update section shown in the tablet's dialogue.
    std::shared_ptr<ApplicationUpdateContent> updateSection() {
        // Null on each missing link of the chain, whether the screen, its top controller or a
        // section of another kind.
        auto section = screen() ? std::dynamic_pointer_cast<ApplicationUpdateController>(screen()->topController()) : nullptr;
        return section ? section->updateContent() : nullptr;
    }

    // Lives as long as the fixture and is mapped again by each open(), so values from one case
    // last into the next unless the test sets them anew.
    std::shared_ptr<Versions> versions = std::make_shared<Versions>();
    std::vector<std::shared_ptr<module::social::SocialService>> services;
    // Taken when the fixture is constructed, which is before a test body can simulate another
    // platform.
    const ::util::system::Platform& platformBefore_ = ::util::system::Platform::current();
};

// The order is part of the expectation, and socialAccounts has to stay at index 3, where the menu
// test removes it.
const Lines ALL = {"appUpdates", "dataUpdates", "uploads", "socialAccounts", "clearCache", "reset", "termsConditions",
                   "privacyPolicy"};

class EachDevice : public SettingsScreenTest, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(EachDevice, TheMenuHasItsEightEntriesInOrderWithTheirIconsTheSocialOneOnlyWhileAnAccountIsActive) {
    const auto& device = GetParam();
    // One active account out of three is enough for the social entry.
    open(device, {"instagram"});
    ASSERT_TRUE(screen());
    EXPECT_EQ(entries(), ALL);
    // Goes through the menu's children directly and not through entries(), so a child that isn't
    // an option or lacks an icon fails here.
    for (unsigned i = 0; i < content()->sectionsMenu->numChildren(); ++i) {
        auto entry = std::dynamic_pointer_cast<ui::OptionView>(content()->sectionsMenu->getViewAt(static_cast<int>(i)));
        EXPECT_TRUE(entry && entry->icon()) << "entry " << i << " has its icon";
    }
    writeShellReview("settings-menu", device);

    open(device);
    Lines seven = ALL;
    // Index 3 is socialAccounts; the other seven must keep their order around the gap.
    seven.erase(seven.begin() + 3);
    EXPECT_EQ(entries(), seven) << "no social account is active";
}

INSTANTIATE_TEST_SUITE_P(Devices, EachDevice, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, OnAPhoneTheVersionLineNamesTheVersionAndThePlatformAndNothingIsSelected) {
    const struct {
        const ::util::system::Platform& platform;
        const char* name;
    } cases[] = {{::util::system::Platform::ANDROID, "Android"}, {::util::system::Platform::IOS, "iOS"}};
    for (const auto& c : cases) {
        // The platform has to be set before open(), since the version line is filled while the
        // screen is built.
        SCOPED_TRACE(c.name);
        ::util::system::Platform::simulatePlatform(c.platform);
        open(PHONE);
        ASSERT_TRUE(content() && content()->versionView);
        EXPECT_EQ(content()->versionView->text(), "v. " + build->softwareVersion().toString() + " (" + c.name + ")");
        // On the phone the menu is a page of its own with no section beside it, so no entry is
        // marked; the tablet test expects the opposite.
        EXPECT_TRUE(content()->sectionsMenu->selection().isNone());
    }
}

TEST_F(SettingsScreenTest, OnATabletTheDialogueOpensOnTheApplicationUpdatesWithoutVersionLine) {
    open(TABLET);
    ASSERT_TRUE(screen());
    EXPECT_EQ(content()->sectionsMenu->selection().toString(), "appUpdates");
    ASSERT_TRUE(screen()->topController());
    EXPECT_TRUE(screen()->topController()->isKindOf("ApplicationUpdateController"));
    EXPECT_FALSE(content()->versionView) << "the tablet's layout has none";
    EXPECT_TRUE(content()->closeButton);
    EXPECT_FALSE(screen()->alertTitleLocale()) << "the layout brings its own title";
}

TEST_F(SettingsScreenTest, TheClearCacheEntryNamesTheCachesSizeAndIsRefreshedOnRequest) {
    open(PHONE);
    auto cache = get<util::FileCacheUtil>();
    EXPECT_EQ(cacheEntryTitle(), "Clear cache " + cache->formattedSize());
    const auto before = cacheEntryTitle();
    // The cache hasn't changed in between, so the title must come out the same. A refresh that
    // appended the size to the current title would show it twice and fail.
    screen()->updateClearCacheLabel();
    EXPECT_EQ(cacheEntryTitle(), before);
}

TEST_F(SettingsScreenTest, TheApplicationUpdateSectionOffersALaterVersionByItsNumberElseSaysItIsUpToDate) {
    const struct {
        const char* what;
        bool later;
        std::optional<std::string> latest;
        const char* label;  // none: no button
    } cases[] = {{"no later version", false, std::nullopt, nullptr},
                 {"a later version", true, std::string("8.1.0"), "8.1.0"},
                 {"a later version not named", true, std::nullopt, "Upgrade"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        versions->later = c.later;
        // The object is shared by the cases: without the reset, the 8.1.0 of the second case would
        // still be there in the third, which expects the plain "Upgrade".
        versions->latest.reset();
        if (c.latest) versions->latest.emplace(*c.latest);
        open(TABLET);
        auto section = updateSection();
        ASSERT_TRUE(section && section->noUpdatesPanel && section->updateButton);
        // Panel and button exclude each other: exactly one of them shows, depending on whether
        // there is a later version.
        EXPECT_EQ(section->noUpdatesPanel->visible(), !c.later);
        EXPECT_EQ(section->updateButton->visible(), c.later);
        if (c.label) {
            EXPECT_EQ(section->updateButton->labelView->text(), c.label);
        }
        // The named version only leaves a picture for review, while the up-to-date state is also
        // compared with the golden one. The third case, later but unnamed, draws neither.
        if (c.latest) writeShellReview("settings-application-update", TABLET);
        else if (!c.later)
            mobile::ui::test::expectLikeGolden(*writeShellReview("settings-application-up-to-date", TABLET),
                                               mobile::ui::test::goldenPicture("shell/settings-dialogue-tablet.png"),
                                               std::filesystem::current_path() / "review" / "shell" /
                                                   "settings-application-up-to-date-tablet.png");
    }
}

TEST_F(SettingsScreenTest, TheUpgradeButtonAsksForTheUpgradeAndOnIOSTellsThatTheAppStoreOpens) {
    const struct {
        const ::util::system::Platform& platform;
        bool alert;
    } cases[] = {{::util::system::Platform::ANDROID, false}, {::util::system::Platform::IOS, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.toString());
        versions->later = true;
        versions->latest.emplace("8.1.0");
        open(TABLET);
        ::util::system::Platform::simulatePlatform(c.platform);  // read at the tap
        // Starts at zero for each platform, so the expected 1 means one request per tap and not a
        // sum over the cases.
        int asked = 0;
        auto heard = bus->subscribe(controller::software::events::SoftwareUpgradeRequestEvent::SOFTWARE_UPDATE_REQUESTED,
                                    [&](platform::Event&) { ++asked; });
        // Checked on its own, because the tap below goes through the pointer.
        ASSERT_TRUE(updateSection());
        tap(updateSection()->updateButton);
        settle();
        EXPECT_EQ(asked, 1);
        auto alert = get<ui::OverlayMaster>()->currentAlert();
        // No alert and an alert that isn't showing count the same. The request above is expected
        // on both platforms; the alert comes on top of it on iOS only.
        EXPECT_EQ(alert && alert->isShowing(), c.alert);
    }
}

}  // namespace
}  // namespace mobile::module::settings::test
