/*
 * Exercises application properties that come from two text files: a fixed one in the application
 * folder and a dynamic one in the storage folder, which the object itself rewrites. The fixture
 * points both folders into a temporary one, tests write the files first and then call load(), and
 * the checks compare either what the object answers or the exact text it wrote. Writes finish on
 * the frame loop, so settle() has to run before the file or a save callback is checked.
 */
#include <gtest/gtest.h>

#include "common/util/app/AppUtil.h"
#include "common/util/io/FileUtil.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "platform/core/FrameLoop.h"
#include "platform/io/Folders.h"
#include "support/CapturedDiagnostics.h"
#include "support/ScopedTempFolder.h"
#include "util/system/Platform.h"

using common::util::io::FileUtil;
using mobile::service::local::ApplicationPropertiesImpl;
using util::system::Platform;

namespace {

class ApplicationPropertiesTest : public ::testing::Test {
protected:
    // The real folders are remembered before they are redirected, because both are process-wide
    // settings that later tests would otherwise inherit.
    void SetUp() override {
        savedApp_ = FileUtil::applicationDirectory();
        savedStorage_ = platform::Folders::storage();
        FileUtil::setApplicationDirectory(tmp / "app");
        platform::Folders::set(platform::Folders::Kind::Storage, tmp / "storage");
        std::filesystem::create_directories(tmp / "storage");
    }
    void TearDown() override {
        // Pending file operations are finished while the folders still point into the temporary
        // one.
        settle();
        FileUtil::setApplicationDirectory(savedApp_);
        platform::Folders::set(platform::Folders::Kind::Storage, savedStorage_);
        // Some tests simulate another platform; the setting is global, so it is put back to Linux
        // here.
        Platform::simulatePlatform(Platform::LINUX);
    }
    void fixed(const std::string& text) { tmp.write("app/config/brisola_mobile.properties", text); }
    void dynamicFile(const std::string& text) { tmp.write("storage/brisola_mobile_dynamic.properties", text); }
    std::string dynamicText() const { return tmp.read("storage/brisola_mobile_dynamic.properties"); }
    // Turns the loop until no file operation is pending. The limit of 200 turns makes a stuck
    // operation show up as a failed expectation instead of a hanging test.
    void settle() {
        for (int i = 0; i < 200 && FileUtil::pendingOperations() > 0; ++i) platform::FrameLoop::main().turn(false);
    }
    // Loads the shared object and returns it, so a test can go on with props afterwards. The files
    // must be written before this call, since changes made later are picked up by another load().
    ApplicationPropertiesImpl& loaded() {
        props.load();
        return props;
    }

    test_support::ScopedTempFolder tmp{"appprops"};
    ApplicationPropertiesImpl props;

private:
    std::filesystem::path savedApp_, savedStorage_;
};

TEST_F(ApplicationPropertiesTest, BeforeLoadEveryReadGivesItsDefaultAndWritesAreIgnored) {
    // Both files hold values that differ from the defaults, so a default answer shows that nothing
    // was read from them before load().
    fixed("retailer_choice_method=code_driven\nuser_group_id=5\n");
    dynamicFile("app_mode=mode_byod_kiosk\nlanguage_id=4\n");
    EXPECT_EQ(props.mode(), "mode_standard");
    EXPECT_EQ(props.languageId(), -1);
    EXPECT_EQ(props.headOfficeUserGroupId(), 0);
    EXPECT_FALSE(props.analyticsEnabled());
    EXPECT_FALSE(props.isGenericVersion());
    props.changeLanguage(9);
    settle();
    EXPECT_EQ(props.writesStarted(), 0);
}

// The backend is asked about the version that runs: the descriptor's when
// the application folder has one, else the build's own.
TEST_F(ApplicationPropertiesTest, SoftwareVersionIsTheDescriptorsElseTheBuilds) {
    struct Case {
        std::optional<std::string> descriptorVersion;
        const char* build;
        const char* expected;
    };
    const Case cases[] = {
        {"18.5.0", "0.1.0", "18.5.0"},
        {std::nullopt, "0.1.0", "0.1.0"},
        {"not a version", "2.4.1", "2.4.1"},
        {std::nullopt, "junk", "0.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string ns = "<application xmlns=\"http://ns.adobe.com/air/application/33.1\">";
        common::util::app::AppUtil::setDescriptor(
            ns + (c.descriptorVersion ? "<versionNumber>" + *c.descriptorVersion + "</versionNumber>" : "") +
            "</application>");
        mobile::startup::ApplicationDescriptor::setVersion(c.build);
        // A new object is asked without load(), so the version has to be available before any
        // properties are read.
        EXPECT_EQ(ApplicationPropertiesImpl().softwareVersion().toString(), c.expected);
    }
    // Descriptor and build version are static, so the values of the last case are cleared for the
    // tests that follow.
    common::util::app::AppUtil::setDescriptor(std::nullopt);
    mobile::startup::ApplicationDescriptor::setVersion("0.0.0");
}

TEST_F(ApplicationPropertiesTest, RetailerNameAndSkin) {
    // The comparison is case sensitive: "generic" is replaced by the name in the second row and
    // gets the default skin, while "Generic" stays a name of its own without it. A missing name
    // gives no retailer and an empty skin name.
    struct Case {
        const char* file;
        std::optional<std::string> retailer;
        bool defaultSkin;
    } cases[] = {
        {"retailer_name=generic\n", "vantrel", true},
        {"retailer_name=vantrel\n", "vantrel", true},
        {"retailer_name=talgrove\n", "talgrove", false},
        {"retailer_name=Generic\n", "Generic", false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        fixed(c.file);
        ApplicationPropertiesImpl p;
        p.load();
        EXPECT_EQ(p.retailerName(), c.retailer) << c.file;
        EXPECT_EQ(p.skinName(), c.retailer.value_or("")) << c.file;
        EXPECT_EQ(p.useDefaultSkin(), c.defaultSkin) << c.file;
    }
}

TEST_F(ApplicationPropertiesTest, BrisolaAirFromTheRetailerOrThePermissions) {
    fixed("retailer_name=prewick_photo_lab\n");
    EXPECT_TRUE(loaded().isBrisolaAir());
    fixed("retailer_name=other\n");
    ApplicationPropertiesImpl p;
    p.load();
    // The third permission counts when the first is absent: (false, false, true) gives true, and
    // adding the first turns the answer to false.
    p.updateModeSettings(false, false, true);
    EXPECT_TRUE(p.isBrisolaAir());
    p.updateModeSettings(true, false, true);
    EXPECT_FALSE(p.isBrisolaAir());
}

TEST_F(ApplicationPropertiesTest, GenericBuildReadsUserGroupOnlyFromTheDynamicFile) {
    fixed("retailer_choice_method=code_driven\nuser_group_id=77\n");
    EXPECT_TRUE(loaded().doesAppNeedRetailer());
    // With the code_driven choice, the 77 of the fixed file is not used and the group reads 0. The
    // second load() on the same object then finds 12 in the dynamic file, which also ends the need
    // for a retailer.
    EXPECT_EQ(props.headOfficeUserGroupId(), 0);
    dynamicFile("user_group_id=12\n");
    props.load();
    EXPECT_FALSE(props.doesAppNeedRetailer());
    EXPECT_EQ(props.headOfficeUserGroupId(), 12);
}

TEST_F(ApplicationPropertiesTest, BoundBuildIgnoresUserGroupOfTheDynamicFile) {
    // Without the code_driven line the fixed file wins, so 77 is read although the dynamic file
    // says 12.
    fixed("user_group_id=77\n");
    dynamicFile("user_group_id=12\n");
    EXPECT_EQ(loaded().headOfficeUserGroupId(), 77);
    EXPECT_FALSE(props.doesAppNeedRetailer());
}

TEST_F(ApplicationPropertiesTest, ModeChangeFlags) {
    // The flags act as bits: 1 stands for a change and 2 adds that the user made it. The user bit
    // means nothing alone, so 2 reads as no change, while 3 sets both answers.
    struct Case {
        const char* flags;
        bool changed, byUser;
    } cases[] = {{"0", false, false}, {"1", true, false}, {"2", false, false}, {"3", true, true}};
    for (const auto& c : cases) {
        dynamicFile(std::string("app_mode_change_flags=") + c.flags + "\n");
        ApplicationPropertiesImpl p;
        p.load();
        EXPECT_EQ(p.wasModeChanged(), c.changed) << c.flags;
        EXPECT_EQ(p.wasModeChangedByUser(), c.byUser) << c.flags;
    }
}

TEST_F(ApplicationPropertiesTest, UserModeChangeWritesModeAndFlagsInOneWrite) {
    Platform::simulatePlatform(Platform::ANDROID);
    loaded();
    EXPECT_EQ(props.platformForServer(), "MobileAndroid");
    props.changeMode("mode_byod_kiosk", true);
    settle();
    // Mode and flags must reach the file together, since two separate writes could leave a new
    // mode without its flags. The user change gives 1 + 2 = 3.
    EXPECT_EQ(props.writesStarted(), 1);
    EXPECT_EQ(dynamicText(), "app_mode=mode_byod_kiosk\napp_mode_change_flags=3\n");
    EXPECT_TRUE(props.isModuleMappingInvalid());
    // The name sent to the server combines mode and platform, so it changes with either:
    // MobileAndroid, BYODAndroid and, after the second change, MobileIOS.
    EXPECT_EQ(props.platformForServer(), "BYODAndroid");
    Platform::simulatePlatform(Platform::IOS);
    props.changeMode("mode_standard", false);  // a second change while flagged clears the flags
    settle();
    EXPECT_EQ(dynamicText(), "app_mode=mode_standard\napp_mode_change_flags=0\n");
    EXPECT_FALSE(props.isModuleMappingInvalid());
    EXPECT_EQ(props.platformForServer(), "MobileIOS");
}

TEST_F(ApplicationPropertiesTest, ChangeToTheCurrentModeWritesNothing) {
    // The user flag is true here, yet an unchanged mode must set no flags and start no write.
    loaded().changeMode("mode_standard", true);
    settle();
    EXPECT_EQ(props.writesStarted(), 0);
    EXPECT_FALSE(props.isModuleMappingInvalid());
}

TEST_F(ApplicationPropertiesTest, SavesDuringAWriteCollapseIntoOneMore) {
    // No settle() may come between these calls. The first starts a write, the other three arrive
    // while it is running and share one follow-up write, which gives 2 writes holding the last
    // language and the analytics choice.
    loaded().changeLanguage(1);
    props.changeLanguage(2);
    props.changeLanguage(3);
    props.setAnalyticsEnabled(true);
    settle();
    EXPECT_EQ(props.writesStarted(), 2);
    EXPECT_EQ(dynamicText(), "language_id=3\nanalytics_enabled=true\n");
}

TEST_F(ApplicationPropertiesTest, WritingAFixedKeyIsAProgrammingError) {
    loaded();
    try {
        // No fixed file names code_driven here, so the user group is a fixed key and cannot be
        // set. The error is thrown from the call itself; without it, FAIL() is reached.
        props.setRetailer(5, 2, [](bool) {});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Attempting to set non dynamic property");
    }
}

TEST_F(ApplicationPropertiesTest, SetRetailerReportsTheSave) {
    fixed("retailer_choice_method=code_driven\n");
    std::optional<bool> result;
    // The last two arguments are the ones under test: 42 comes back as the user group and 7 as the
    // language.
    mobile::model::domain::Retailer retailer("", "", "", "", "", "", "", 42, 7);
    loaded().setRetailer(retailer, [&](bool ok) { result = ok; });
    // This asks whether the optional is still empty, not whether it holds false: the callback must
    // not run inside the call.
    EXPECT_FALSE(result);
    settle();
    EXPECT_EQ(result, std::optional<bool>(true));
    // A second object has just the files to go by, so it shows that the values reached the disk.
    ApplicationPropertiesImpl again;
    again.load();
    EXPECT_EQ(again.headOfficeUserGroupId(), 42);
    EXPECT_EQ(again.languageId(), 7);
}

// A retailer whose choice could not be written is not kept in memory
// either: the run stays a generic build without a retailer (and so
// without its language) instead of reading a user group the next start
// would not know.
TEST_F(ApplicationPropertiesTest, AFailedRetailerSavePutsTheEarlierValuesBack) {
    fixed("retailer_choice_method=code_driven\n");
    dynamicFile("language_id=3\n");
    auto& props = loaded();
    std::filesystem::remove(tmp / "storage/brisola_mobile_dynamic.properties");
    // A folder that is not empty now stands where the file was, so the write cannot replace it.
    // This has to happen after loaded(), which still needs the readable file with language 3.
    std::filesystem::create_directories(tmp / "storage/brisola_mobile_dynamic.properties/blocked");
    std::optional<bool> result;
    mobile::model::domain::Retailer retailer("", "", "", "", "", "", "", 42, 7);
    props.setRetailer(retailer, [&](bool ok) {
        result = ok;
        EXPECT_EQ(props.headOfficeUserGroupId(), 0) << "put back before the caller hears";
    });
    settle();
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(props.headOfficeUserGroupId(), 0);
    // The language goes back to the 3 loaded from the file, not to the -1 of an unset one.
    EXPECT_EQ(props.languageId(), 3);
    EXPECT_TRUE(props.doesAppNeedRetailer());
}

TEST_F(ApplicationPropertiesTest, AnalyticsDefaultUntilTheUserChooses) {
    fixed("analytics_default_enabled=true\n");
    EXPECT_TRUE(loaded().analyticsEnabled());
    // The user's choice overrides the default at once, before the write has finished, and is
    // stored under a key of its own in the dynamic file.
    props.setAnalyticsEnabled(false);
    EXPECT_FALSE(props.analyticsEnabled());
    settle();
    EXPECT_EQ(dynamicText(), "analytics_enabled=false\n");
}

TEST_F(ApplicationPropertiesTest, ModePermissionsAndWasBrisolaAir) {
    // The answer depends on the permissions held before the latest update. The first (false,
    // false, true) follows an empty set, so nothing was held; moving from it to (true, true,
    // false) then gives true.
    loaded().updateModeSettings(false, false, false);
    EXPECT_FALSE(props.wasBrisolaAir());
    props.updateModeSettings(false, false, true);
    EXPECT_FALSE(props.wasBrisolaAir()) << "no permissions were held before";
    props.updateModeSettings(true, true, false);
    EXPECT_TRUE(props.wasBrisolaAir());
    EXPECT_FALSE(props.isBrisolaAir());
    EXPECT_TRUE(props.isModeSelectionAllowed());
    props.updateModeSettings(false, false, false);
    props.updateModeSettings(false, false, true);
    EXPECT_FALSE(props.wasBrisolaAir()) << "(false, false, false) holds no permissions";
}

TEST_F(ApplicationPropertiesTest, RemoveWaitsForTheRunningWriteAndDeletesTheFile) {
    loaded().changeLanguage(3);
    std::optional<bool> removed;
    props.remove([&](bool ok) { removed = ok; });
    // The values in memory are dropped at once, while deleting the file waits for the write that
    // changeLanguage(3) started. If the order were reversed, that write would create the file
    // again.
    EXPECT_EQ(props.languageId(), -1);
    settle();
    EXPECT_EQ(removed, std::optional<bool>(true));
    EXPECT_FALSE(std::filesystem::exists(tmp / "storage/brisola_mobile_dynamic.properties"));
}

TEST_F(ApplicationPropertiesTest, RemoveWithoutCallbackIsAProgrammingError) {
    try {
        props.remove({});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "onComplete callback cannot be null");
    }
}

TEST_F(ApplicationPropertiesTest, BadNumbersReadAsZeroWithAWarning) {
    dynamicFile("language_id=abc\nbroken line without separator\n");
    test_support::CapturedDiagnostics diags;
    // Text that is not a number gives 0, which differs from the -1 of a missing language. The line
    // without a separator must not stop the load.
    EXPECT_EQ(loaded().languageId(), 0);
    EXPECT_GE(diags.count(platform::DiagnosticLevel::Warn), 1u);
}

TEST_F(ApplicationPropertiesTest, UnknownKeysAndModesAreKeptWithAWarning) {
    dynamicFile("app_mode=mode_kiosk_air\nfavourite_colour=blue\n");
    // The capture has to exist before loaded(), because the warnings are given during the load:
    // one for the unknown mode and one for the unknown key.
    test_support::CapturedDiagnostics diags;
    loaded();
    EXPECT_EQ(diags.count(platform::DiagnosticLevel::Warn), 2u) << diags.all();
    EXPECT_EQ(props.mode(), "mode_kiosk_air");
    EXPECT_FALSE(props.isBYOD());
    EXPECT_FALSE(props.isOnline());
    props.changeLanguage(2);
    settle();
    // Rewriting the file keeps entries the program does not know, in their earlier order, and adds
    // the new key at the end.
    EXPECT_EQ(dynamicText(), "app_mode=mode_kiosk_air\nfavourite_colour=blue\nlanguage_id=2\n");
}

TEST_F(ApplicationPropertiesTest, CompilationVersionText) {
    auto text = props.getSoftwareVersionInclCompilationDate();
    EXPECT_EQ(text.rfind("Ver. ", 0), 0u);
    // "Ver. <version>.<8 hex> (yyyy-mm-dd-hh-mm-ss)"
    auto open = text.find(" (");
    ASSERT_NE(open, std::string::npos);
    // Compares lengths from the bracket to the end, 22 characters, so the shape of the date is
    // checked but not its digits.
    EXPECT_EQ(text.size() - open, std::string(" (2026-12-27-16-55-48)").size());
}

}  // namespace
