// The settings' social-accounts section in the composition on the virtual
// clock, over the social module's own accounts and set-up: a row for each
// active account in order, each row mirroring its account's state (switch,
// whether it takes taps, description naming the user), its switch signing
// in and out through the source commands, rows that leave the account they
// no longer show; the review pictures of phone and tablet.
#include <gtest/gtest.h>

#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/module/settings/view/SocialAccountsController.h"
#include "mobile/module/social/SocialAccounts.h"
#include "mobile/module/social/SocialCommands.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/FileCacheUtil.h"
#include "ui/view/ListView.h"

namespace mobile::module::settings::test {
namespace {

using sources_test::FakeSocialService;
using ui::test::PHONE;
using ui::test::TABLET;
using Lines = std::vector<std::string>;

// The social module's accounts, counting the revivals asked of them.
class CountingAccounts : public module::social::SocialAccounts {
public:
    using SocialAccounts::SocialAccounts;
    // Counts the call and then lets the real accounts do their work, so the section behaves as it
    // does with the module's own class.
    void reviveAll() override {
        ++revivals;
        SocialAccounts::reviveAll();
    }
    int revivals = 0;
};

// The test's pictures, with the embedded graphics the media provider gives:
// those of the library loaded at start-up.
class PicturesWithGraphics : public shell_test::LocalPictures {
public:
    // Looks the name up in the loaded graphic library. The rows' icons come this way, and the
    // tests expect each row to have one.
    platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) override {
        return controller::asset::GraphicAssetsManagerImpl::instance()->graphicLibrary().getGraphic(name);
    }
};

// What a row shows.
struct Shown {
    // Gathers what a row shows into one value, so that a single comparison covers the title, the
    // switch, the description and the icon, and a change in one of them cannot slip by unnoticed.
    std::string title;
    bool on;
    bool enabled;
    std::string description;
    bool hasIcon;
    friend bool operator==(const Shown&, const Shown&) = default;
    // Googletest prints values through this operator, so a failed comparison reads like: Facebook
    // off enabled "Not connected" icon.
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << s.title << (s.on ? " on" : " off") << (s.enabled ? " enabled" : " disabled") << " \""
                   << s.description << "\"" << (s.hasIcon ? " icon" : " no icon");
    }
};

// The services are members made before the composition, so a test can give one a user name first
// and then choose the states in compose() or open().
class SocialAccountsSection : public shell_test::ShellScreens {
protected:
    // The composition with the three social services in these states, set
    // up as the start-up's end does (sources and accounts registered).
    void compose(const ui::test::Device& device, const std::string& facebookState, const std::string& instagramState,
                 const std::string& dropboxState) {
        // Qualified because this overload hides the base class's compose; it also has to run
        // first, as the injector and texts used below belong to the composition.
        ShellScreens::compose(device);
        pictures = std::make_shared<PicturesWithGraphics>();
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        // The wording is fixed here, so the descriptions can be compared exactly. {0} takes the
        // user's name: for Sam the row reads "Connected as Sam".
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"socialAccountsScreen", "Online accounts"},
                 {"facebookAccountSettings", "Facebook"},
                 {"instagramAccountSettings", "Instagram"},
                 {"dropboxAccountSettings", "Dropbox"},
                 {"socialUserConnected", "Connected as {0}"},
                 {"socialUserDisconnected", "Not connected"},
                 {"socialUserConnecting", "Connecting…"},
                 {"socialUserDisconnecting", "Disconnecting…"},
                 {"socialUserUnavailable", "Not available at the moment"}})
            texts->texts[key] = text;
        injector->mapSingleton<util::FileCacheUtil>();
        // One object is mapped under both account types below, so that whoever asks for either
        // gets the same accounts and the revivals are counted in one place.
        accounts = std::make_shared<CountingAccounts>(*injector);
        injector->mapValue<module::social::SocialAccounts>(accounts);
        injector->mapValue<service::remote::SocialAccounts>(accounts);
        // The states are set before the set-up command runs, so the accounts are registered with
        // services already in the state the test asks for.
        facebook->setState(facebookState);
        instagram->setState(instagramState);
        dropbox->setState(dropboxState);
        // Each service is mapped under its source id, since the three share one type and could not
        // be told apart without it.
        for (const auto& service : {facebook, instagram, dropbox})
            injector->mapValue<module::social::SocialService>(service, service->sourceId());
        commands->execute<module::social::SocialSetupCommand>();
        for (const char* type : {albumSource::SourceEvent::REQUEST_AUTHENTICATION,
                                 model::events::SocialAsyncEvent::DEAUTHENTICATE_SOCIAL})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // The two events keep the account's id in different classes, so whichever cast
                // succeeds supplies it. Signing in to facebook is noted as "requestAuth facebook",
                // signing out of dropbox as "deauthenticateSocial dropbox".
                auto* s = dynamic_cast<albumSource::SourceEvent*>(&e);
                auto* a = dynamic_cast<model::events::SocialAsyncEvent*>(&e);
                sent.push_back(e.type() + " " + (s ? s->sourceId : a ? a->socialId : std::string()));
            }, 10));
        stockWith({{{"C", "prints_desc", "Prints"}}}, 0);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
    }
    // The settings over the home, then their social-accounts entry tapped.
    void open(const ui::test::Device& device, const std::string& facebookState = "inited",
              const std::string& instagramState = "inactive", const std::string& dropboxState = "authenticated") {
        // With the default states facebook is signed out, instagram is inactive and dropbox is
        // signed in, which gives two rows with opposite switches.
        compose(device, facebookState, instagramState, dropboxState);
        manager->presentProcess("SettingProcess");
        settle();
        auto screen = settingsScreen();
        ASSERT_TRUE(screen) << "the settings menu is not on top";
        auto& menu = screen->content()->sectionsMenu;
        // An entry that is there but hidden does not count, so a menu that hides the social
        // accounts ends in the failure below.
        for (unsigned i = 0; i < menu->numChildren(); ++i)
            if (auto entry = std::dynamic_pointer_cast<ui::OptionView>(menu->getViewAt(static_cast<int>(i))))
                if (entry->data.toString() == SettingsController::ONLINE_ACCOUNTS && entry->visible()) {
                    tap(entry);
                    settle();
                    // The pictures are loaded before the test looks, because the icon is part of
                    // what each row is compared by.
                    loadPictures();
                    return;
                }
        FAIL() << "no social-accounts entry in the menu";
    }
    std::shared_ptr<SettingsController> settingsScreen() {
        auto flow = manager->activeProcess();
        return std::dynamic_pointer_cast<SettingsController>(flow ? flow->topController() : nullptr);
    }
    // The section: a screen of its own (phone) or inside the dialogue (tablet).
    std::shared_ptr<SocialAccountsController> section() {
        // On a tablet the top controller is not the section itself, so it is looked for inside the
        // settings screen. Null says that the section is not showing, which is what the leaving
        // test expects.
        if (auto own = std::dynamic_pointer_cast<SocialAccountsController>(manager->topController())) return own;
        auto screen = settingsScreen();
        return screen ? std::dynamic_pointer_cast<SocialAccountsController>(screen->topController()) : nullptr;
    }
    // The rows on the screen, in list order.
    std::vector<std::shared_ptr<SocialSettingSwitchView>> rows() {
        std::vector<std::shared_ptr<SocialSettingSwitchView>> found;
        auto s = section();
        // Without a section or its list the result is empty, so a test fails on its count of rows
        // and not on a null pointer.
        if (!s || !s->accountsContent() || !s->accountsContent()->accountsList) return found;
        auto& list = s->accountsContent()->accountsList;
        // Child views that show no account are left out, so the result matches the accounts one
        // for one.
        for (unsigned i = 0; i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<SocialSettingSwitchView>(list->getViewAt(static_cast<int>(i))))
                if (row->account()) found.push_back(row);
        return found;
    }
    // Null when no row shows that account. The pointer shares ownership, so a test can go on
    // examining the row after its section has closed.
    std::shared_ptr<SocialSettingSwitchView> rowOf(const std::string& id) {
        for (const auto& row : rows())
            if (row->account()->sourceId() == id) return row;
        return nullptr;
    }
    static Shown shown(const SocialSettingSwitchView& row) {
        // "(none)" marks a title or description that was never set, which keeps it apart from one
        // set to an empty text. The switch button must exist, as it is read without a check.
        return {row.title().value_or("(none)"), row.isOn(), !row.switchButton->disabled(),
                row.description().value_or("(none)"), row.imageView && row.imageView->image() != nullptr};
    }
    Lines listedIds() {
        Lines ids;
        for (const auto& row : rows()) ids.push_back(row->account()->sourceId());
        return ids;
    }
    platform::BitmapDataPtr review(const std::string& name, const ui::test::Device& device) {
        return writeShellReview(name, device);
    }

    std::shared_ptr<CountingAccounts> accounts;
    std::shared_ptr<FakeSocialService> facebook = std::make_shared<FakeSocialService>("facebook");
    std::shared_ptr<FakeSocialService> instagram = std::make_shared<FakeSocialService>("instagram");
    std::shared_ptr<FakeSocialService> dropbox = std::make_shared<FakeSocialService>("dropbox");
    std::vector<platform::Subscription> heard;
    // Collects over the whole composition; a test that compares in two halves clears it in
    // between.
    Lines sent;
};

class SocialAccountsOnEachDevice : public SocialAccountsSection, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(SocialAccountsOnEachDevice, TheSectionListsTheActiveAccountsInTheirOrderAndAsksThemToReviveOnce) {
    const auto& device = GetParam();
    // Set before opening, so that the name is there when the row first writes its description.
    dropbox->name = "Robin Vale";
    open(device, "inited", "inactive", "authenticated");
    review("settings-social-accounts", device);
    ASSERT_TRUE(section());
    EXPECT_EQ(listedIds(), (Lines{"facebook", "dropbox"})) << "instagram is inactive";
    // Two rows are shown but one revival is asked for: the section asks the accounts as a whole,
    // not row by row.
    EXPECT_EQ(accounts->revivals, 1);
    // Fatal, since the two lines below index into the rows.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(shown(*rows()[0]), (Shown{"Facebook", false, true, "Not connected", true}));
    EXPECT_EQ(shown(*rows()[1]), (Shown{"Dropbox", true, true, "Connected as Robin Vale", true}));
    // Only a phone gives the section a screen of its own, with a frame whose title can be checked.
    if (device.phone) {
        ASSERT_TRUE(frame() && frame()->titleLabel);
        EXPECT_EQ(frame()->titleLabel->text(), "Online accounts");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SocialAccountsOnEachDevice, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialAccountsSection, EachRowShowsItsAccountsStateAndFollowsItsChanges) {
    // While a change is under way the switch already stands where it is going and takes no taps:
    // on during "authenticating", off during "disconnecting". "unavailable" also shows off and
    // disabled, so there the description alone tells the difference.
    const struct {
        const char* state;
        Shown shown;
    } cases[] = {
        {"authenticated", {"Instagram", true, true, "Connected as Sam", true}},
        {"inited", {"Instagram", false, true, "Not connected", true}},
        {"authenticating", {"Instagram", true, false, "Connecting…", true}},
        {"disconnecting", {"Instagram", false, false, "Disconnecting…", true}},
        {"unavailable", {"Instagram", false, false, "Not available at the moment", true}},
    };
    instagram->name = "Sam";
    // With the other two inactive, instagram's row is the only one, so each change concerns the
    // row under test.
    open(PHONE, "inactive", "inited", "inactive");
    auto row = rowOf("instagram");
    ASSERT_TRUE(row);
    // The state is set through the account's own type, which the row's account() does not hand out
    // directly.
    auto account = std::dynamic_pointer_cast<module::social::SocialAccountDef>(row->account());
    ASSERT_TRUE(account);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // From the service, as a sign-in or sign-out moves on ("disconnecting" is the account's own).
        account->setState(c.state, instagram->name);
        // No frame is run between the change and this check, so the row has to follow within the
        // account's own notification.
        EXPECT_EQ(shown(*row), c.shown);
    }
    // The states once more, each made for a phone picture.
    for (const auto& c : cases) {
        account->setState(c.state, instagram->name);
        review(std::string("settings-social-") + c.state, PHONE);
    }
}

TEST_F(SocialAccountsSection, TheSwitchSignsInWhileSignedOutAndOutWhileSignedInThroughTheSourceCommands) {
    open(TABLET, "inited", "inactive", "authenticated");
    auto signIn = rowOf("facebook");
    ASSERT_TRUE(signIn);
    // The tap goes from the row over the bus to the source command, which calls the service; the
    // checks below follow it station by station.
    tap(signIn->switchButton);
    settle();
    EXPECT_EQ(sent, Lines{"requestAuth facebook"});
    // The account is under way as soon as the request is made, while the service has only noted
    // the login and not yet finished it.
    EXPECT_EQ(signIn->account()->state(), "authenticating");
    EXPECT_EQ(shown(*signIn), (Shown{"Facebook", true, false, "Connecting…", true}));
    // Guards the back() below, which is undefined on an empty list.
    ASSERT_FALSE(facebook->calls.empty());
    EXPECT_EQ(facebook->calls.back(), "login") << "the source command signs the service in";
    // A tap on a switch that takes none changes nothing.
    tap(signIn->switchButton);
    settle();
    // The list still holds the single request, so the disabled switch sent neither a second
    // sign-in nor a sign-out.
    EXPECT_EQ(sent, Lines{"requestAuth facebook"});
    EXPECT_EQ(shown(*signIn).on, true);
    facebook->name = "Sam";
    // The service reaches its new state first and reports the end of the login second. The row is
    // checked after both, and the callback is called only if one is waiting.
    facebook->setState("authenticated");
    if (facebook->pendingLogin) facebook->pendingLogin(true);
    settle();
    EXPECT_EQ(shown(*signIn), (Shown{"Facebook", true, true, "Connected as Sam", true}));

    // Emptied so that the comparison below sees the sign-out alone.
    sent.clear();
    auto signOut = rowOf("dropbox");
    ASSERT_TRUE(signOut);
    tap(signOut->switchButton);
    settle();
    EXPECT_EQ(sent, Lines{"deauthenticateSocial dropbox"});
    EXPECT_EQ(shown(*signOut), (Shown{"Dropbox", false, false, "Disconnecting…", true}));
    ASSERT_FALSE(dropbox->calls.empty());
    EXPECT_EQ(dropbox->calls.back(), "logout");
    // Ends the sign-out as the sign-in was ended, state first and callback second; the row goes
    // from disabled back to a switch that can be tapped.
    dropbox->setState("inited");
    if (dropbox->pendingLogout) dropbox->pendingLogout(true);
    settle();
    EXPECT_EQ(shown(*signOut), (Shown{"Dropbox", false, true, "Not connected", true}));
}

TEST_F(SocialAccountsSection, AFailedSignInTurnsTheSwitchOffAgain) {
    open(PHONE, "inited", "inactive", "inactive");
    auto row = rowOf("facebook");
    ASSERT_TRUE(row);
    tap(row->switchButton);
    settle();
    // Asserted, not merely tested as in the case above, because the failure reported below is the
    // very point of this test.
    ASSERT_TRUE(facebook->pendingLogin);
    facebook->setState("authenticating");  // the service's own passage...
    facebook->setState("inited");          // ...back to signed out
    facebook->pendingLogin(false);
    settle();
    // The switch is off and takes taps again, so the user can try once more.
    EXPECT_EQ(shown(*row), (Shown{"Facebook", false, true, "Not connected", true}));
}

TEST_F(SocialAccountsSection, ARowGivenAnotherAccountLeavesTheFormerAndALeftSectionFollowsNone) {
    compose(PHONE, "inited", "inited", "inited");
    // The row is inflated by itself, with no section or list around it, so the test can hand it
    // accounts directly, as a list does when it uses a row again.
    auto row = std::dynamic_pointer_cast<SocialSettingSwitchView>(
        get<mobile::ui::view::ViewInflater>()->inflate(mobile::ui::view::ClassRegistry::shared().of<SocialSettingSwitchView>()));
    ASSERT_TRUE(row && row->switchButton);
    // The accounts stand in the order facebook, instagram, dropbox, so index 0 below is facebook
    // and index 2 is dropbox.
    auto defs = accounts->accountDefs();
    ASSERT_EQ(defs.size(), 3u);
    row->update(defs[0], nullptr);
    // The second update has to end the listening to facebook before it follows dropbox; otherwise
    // facebook's sign-in below would be written into a row titled Dropbox.
    row->update(defs[2], nullptr);
    EXPECT_EQ(row->title(), "Dropbox");
    facebook->setState("authenticated");
    EXPECT_EQ(shown(*row).description, "Not connected") << "the former account's change is not the row's";
    dropbox->name = "Kim";
    dropbox->setState("authenticated");
    EXPECT_EQ(shown(*row).description, "Connected as Kim");
    // Disposing lets the account go, so the change that follows finds no row and account() is
    // null.
    row->dispose();
    dropbox->setState("inited");  // nothing listens any more
    EXPECT_FALSE(row->account());
}

TEST_F(SocialAccountsSection, LeavingTheSectionDisposesItsRowsSoAccountChangesReachNoRow) {
    open(PHONE, "inited", "inactive", "authenticated");
    // Held by the test beyond the section's end, so that the row can still be asked what it shows.
    auto row = rowOf("facebook");
    ASSERT_TRUE(row);
    ASSERT_TRUE(active());
    active()->navigateBack();
    settle();
    // First that the section has gone, then that its row was disposed with it and not merely taken
    // off the screen.
    EXPECT_FALSE(section());
    EXPECT_FALSE(row->account()) << "the row let its account go";
    facebook->setState("authenticated");
    // The row was off when the section opened, so had it still been listening, the sign-in just
    // above would have turned it on.
    EXPECT_FALSE(row->isOn());
}

}  // namespace
}  // namespace mobile::module::settings::test
