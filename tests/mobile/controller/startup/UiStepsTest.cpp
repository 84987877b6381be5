// The start-up steps that bring up the toolkit: the graphic library, the
// retailer's style sheet and the check-box images drawn for native views.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/CheckVersionUpgradeCommand.h"
#include "mobile/ui/style/CSSUtil.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/ui/style/StylePackage.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/view/NativeAssets.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/SharedObject.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;
using mobile::controller::startup::CheckVersionUpgradeCommand;
using mobile::ui::UIEvent;

// File names the tests expect in nativeAssets() for the unticked and the ticked check box.
const char* const NORMAL = "nativeCheckboxNormal.png";
const char* const SELECTED = "nativeCheckboxSelected.png";

// Adds file helpers and two kinds of recorder to the start-up fixture. Files that a run should
// find are written before build() or invoke(). timeTheImages() and recordStyleFiles() go between
// the two, because they need the context and build() clears the recorders.
class UiSteps : public StartupFixture {
protected:
    // Both paths lie under "style" in the storage folder, which SetUp() deletes. A test therefore
    // begins without a retailer sheet or native images unless it writes them itself.
    fs::path styleFile() const { return platform::Folders::storage() / "style" / "retailerStyle.css"; }
    fs::path nativeAssets() const { return platform::Folders::storage() / "style" / "native_assets"; }
    // This version ran before, so the version check keeps the native images.
    static void sameVersionAsLastRun() {
        // Call this before the chain runs. The flush puts the version into the store, where the
        // version check looks for it.
        auto store = platform::SharedObject::getLocal(CheckVersionUpgradeCommand::VERSION_CACHE_NAME);
        store->set("version", mobile::startup::ApplicationDescriptor::version());
        store->flush();
    }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream replaces existing content, and as a temporary it is closed at the end of the
        // statement, so the text is in the file when write() returns.
        std::ofstream(file) << text;
    }
    // A file that can't be opened reads as an empty string, so a comparison with expected content
    // fails instead of throwing. Binary mode keeps the bytes of the images unchanged.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Virtual milliseconds from "deviceValidated" to "nativeAssetsGenerated".
    void timeTheImages() {
        // One handler serves both events and picks the field by type. The times come from the
        // virtual clock, so the speed of the machine does not enter into them.
        for (const char* type : {StartupEvent::DEVICE_VALIDATED, StartupEvent::NATIVE_ASSETS_GENERATED})
            recorders.push_back(app->context()->eventDispatcher().subscribe(type, [this](platform::Event& e) {
                (e.type() == StartupEvent::DEVICE_VALIDATED ? validatedAt : generatedAt) = clock.now();
            }));
    }
    // Empty until both events have come. Tests assert that it holds a value before they
    // dereference it.
    std::optional<double> imagesTook() const {
        if (!validatedAt || !generatedAt) return std::nullopt;
        return *generatedAt - *validatedAt;
    }
    // The retailer file each style load was asked for, in order.
    void recordStyleFiles() {
        // An entry without a path means that styles were loaded but no retailer file was named,
        // which differs from an empty list, where no load was requested at all.
        recorders.push_back(app->context()->eventDispatcher().subscribe(
            UIEvent::STYLE_UPDATE_REQUESTED, [this](platform::Event& e) {
                // The cast is unchecked and relies on events of this type being UIEvents.
                styleFiles.push_back(static_cast<UIEvent&>(e).cssFile());
            }));
    }

    std::optional<double> validatedAt, generatedAt;
    std::vector<std::optional<fs::path>> styleFiles;
};

// The graphic library stands in for the process's own here: it fails, or
// answers only when the test says so.
class HeldLibrary : public mobile::controller::asset::GraphicAssetsManager {
public:
    // Keeps the callback instead of calling it and ignores the path, so the chain stays at this
    // step until a test calls pending with true or false.
    void load(const fs::path&, std::function<void(bool)> onComplete) override { pending = std::move(onComplete); }
    // Graphics still come from the process's library, which SetUp() has loaded, so views can be
    // inflated once the chain goes on.
    mobile::controller::asset::GraphicLibrary& graphicLibrary() override {
        return mobile::controller::asset::GraphicAssetsManagerImpl::instance()->graphicLibrary();
    }
    // Empty until load() is called, which is how a test can tell that the chain asked for the
    // library.
    std::function<void(bool)> pending;
};

TEST_F(UiSteps, StylesAreAppliedBetweenTheAppTypeAndTheirPhase) {
    build();
    recordAlso({UIEvent::STYLE_UPDATE_REQUESTED});
    invoke();
    auto from = std::find(seen.begin(), seen.end(), "appTypeResolved");
    // Stops the test if the event is absent, because the range from to from + 3 below would then
    // run past the end.
    ASSERT_NE(from, seen.end());
    EXPECT_EQ(std::vector<std::string>(from, from + 3),
              (std::vector<std::string>{"appTypeResolved", "styleUpdateRequested", "stylesLoadingComplete"}));
}

TEST_F(UiSteps, AViewInflatedAfterStartUpHasTheRetailersColour) {
    // The sheet exists before the start, so the chain must use it and not write the default skin
    // over it.
    write(styleFile(), "Retailer{styleName:Retailer;mainColor:#123456;selectableButtonIcon:#abcdef;}");
    build();
    recordStyleFiles();
    invoke();
    // Equality with a one-element list also shows that the styles were loaded exactly once.
    ASSERT_EQ(styleFiles, std::vector<std::optional<fs::path>>{styleFile()});
    auto inflater = app->context()->injector().get<mobile::ui::view::ViewInflater>();
    EXPECT_EQ(inflater->getStyleValue("Retailer", "mainColor"), 0x123456);
    auto view = inflater->inflate<mobile::view::NativeAssets>();
    ASSERT_TRUE(view && view->tickBox);
    ASSERT_EQ(view->tickBox->numChildren(), 1u);
    // The tick takes its colour from the sheet's selectableButtonIcon, so #abcdef arriving here
    // shows that the retailer's value reached a nested view and not only the style table.
    EXPECT_EQ(view->tickBox->getViewAt(0)->style()->color, 0xabcdef) << "the tick's style NativeTick";
}

TEST_F(UiSteps, TheDefaultSkinIsWrittenAsTheRetailerStyleFileWhenMissing) {
    build();
    recordStyleFiles();
    invoke();
    ASSERT_EQ(styleFiles, std::vector<std::optional<fs::path>>{styleFile()});
    EXPECT_EQ(read(styleFile()), mobile::ui::style::StylePackage::getDefaultSkinCSS());
    EXPECT_TRUE(saw("startupComplete"));
}

// The application folder with its own properties (one line changed) and,
// optionally, a retailer skin under style/retailers/; the rest links to app/.
class OtherBuild : public UiSteps {
protected:
    // The application goes down first, while its own folder is still the current one. The cached
    // retailer CSS is then deleted so that the next test doesn't restore it, and the shipped
    // folder is set again last.
    void TearDown() override {
        UiSteps::TearDown();
        mobile::ui::style::CSSUtil::deleteCachedRetailerCSS();
        platform::Folders::set(platform::Folders::Kind::Application, shipped);
    }
    // Builds the substitute folder and makes it current, so it has to run before build(). Only the
    // first occurrence of from is replaced: "retailer_name=generic" becomes
    // "retailer_name=demoskin" and the other properties stay as shipped.
    void makeApp(const std::string& from, const std::string& to, const std::optional<std::string>& skinCss = {}) {
        // "config" and "style" are left out because files are written below them. Through a link,
        // those writes would land in the shipped folder.
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "config" && entry.path().filename() != "style")
                fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
        // "style" is a real folder whose entries are links, so a skin can be added beside the
        // shipped styles.
        fs::create_directories(folder / "style");
        for (const auto& entry : fs::directory_iterator(shipped / "style"))
            fs::create_directory_symlink(entry.path(), folder / "style" / entry.path().filename());
        std::string config = read(shipped / "config" / "brisola_mobile.properties");
        // Without this check a property that was renamed or changed in the shipped file would make
        // replace() throw on the npos position.
        ASSERT_NE(config.find(from), std::string::npos);
        config.replace(config.find(from), from.size(), to);
        write(folder / "config" / "brisola_mobile.properties", config);
        if (skinCss) write(folder / "style" / "retailers" / "demoskin.css", *skinCss);
        platform::Folders::set(platform::Folders::Kind::Application, folder.path());
    }
    void start() {
        build();
        recordStyleFiles();
        invoke();
    }
    // Read when the fixture is constructed, before makeApp() redirects the application folder. It
    // is both the source of the links and the value TearDown() puts back.
    const fs::path shipped = platform::Folders::application();
    test_support::ScopedTempFolder folder;
};

TEST_F(OtherBuild, ABuildWithItsOwnSkinTakesTheShippedSheetOfThatSkin) {
    makeApp("retailer_name=generic", "retailer_name=demoskin", "Retailer{selectableButtonIcon:#345678;}");
    start();
    // The sheet is taken straight from the application folder, under the name given by
    // retailer_name, and not from storage as in the other builds.
    ASSERT_EQ(styleFiles, std::vector<std::optional<fs::path>>{folder / "style/retailers/demoskin.css"});
    auto inflater = app->context()->injector().get<mobile::ui::view::ViewInflater>();
    EXPECT_EQ(inflater->getStyleValue("Retailer", "selectableButtonIcon"), 0x345678);
    EXPECT_FALSE(fs::exists(styleFile())) << "no retailer style file is made for it";
}

TEST_F(OtherBuild, AGenericBuildRestoresTheRetailerStyleFromTheStore) {
    makeApp("retailer_choice_method=retailer_driven", "retailer_choice_method=code_driven");
    // The CSS is cached before the start through a scratch file, so the retailer file in storage
    // can only come from the chain's own restore.
    mobile::ui::style::CSSUtil::cacheRetailerCSS("Retailer { mainColor: #222222; }", folder / "scratch.css");
    start();
    ASSERT_EQ(styleFiles, std::vector<std::optional<fs::path>>{styleFile()});
    // The restored text is normalised: the spaces are gone and styleName, taken from the selector,
    // has been put first.
    EXPECT_EQ(read(styleFile()), "Retailer{styleName:Retailer;mainColor:#222222;}");
    auto inflater = app->context()->injector().get<mobile::ui::view::ViewInflater>();
    EXPECT_EQ(inflater->getStyleValue("Retailer", "mainColor"), 0x222222);
}

TEST_F(OtherBuild, AGenericBuildWithNothingCachedRunsOnTheShippedStyles) {
    makeApp("retailer_choice_method=retailer_driven", "retailer_choice_method=code_driven");
    // Makes sure that the store is empty even if something was cached earlier, since the result
    // depends on there being nothing to restore.
    mobile::ui::style::CSSUtil::deleteCachedRetailerCSS();
    start();
    EXPECT_EQ(styleFiles, std::vector<std::optional<fs::path>>{std::nullopt});
    EXPECT_FALSE(fs::exists(styleFile()));
    EXPECT_TRUE(saw("stylesLoadingComplete"));
}

TEST_F(UiSteps, PhonesDebuggersAndBuildsWithoutRetailerLoadNoRetailerFile) {
    struct Case {
        const char* name;
        bool mobile, debugger, needsRetailer;
    };
    const Case table[] = {
        {"a phone", true, false, false},
        {"a debugger run", false, true, false},
        {"a generic build before the choice", false, false, true},
    };
    // Each row gets its own application by calling SetUp() and TearDown() by hand, inside the pair
    // the framework runs around the test. This works because TearDown() skips settling when no
    // application is left.
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        SetUp();
        // The fixture object is the same for all rows, so the previous row's entry would otherwise
        // remain and break the one-element comparison.
        styleFiles.clear();
        build(row.needsRetailer);
        // The facts are set after build(), which creates the context holding them, and before
        // invoke(), which starts the steps that read them.
        properties()->isMobilePlatform = row.mobile;
        properties()->isDebugger = row.debugger;
        recordStyleFiles();
        invoke();
        EXPECT_EQ(styleFiles, std::vector<std::optional<fs::path>>{std::nullopt});
        EXPECT_FALSE(fs::exists(styleFile()));
        EXPECT_TRUE(saw("stylesLoadingComplete"));
        TearDown();
    }
}

// The chain started with the held library in place of the process's.
class HeldLibraryStart : public UiSteps {
protected:
    // The library is replaced after build() has made the injector and before invoke(), when the
    // steps fetch it. The final check proves that the chain reached the load and is now held
    // there.
    void start() {
        build();
        app->context()->injector().mapValue<mobile::controller::asset::GraphicAssetsManager>(library);
        invoke();
        ASSERT_TRUE(library->pending);
    }
    std::shared_ptr<HeldLibrary> library = std::make_shared<HeldLibrary>();
};

TEST_F(HeldLibraryStart, ALibraryThatFailsToLoadStopsTheChainQuietly) {
    start();
    EXPECT_TRUE(saw("coreModulesMapped"));
    EXPECT_FALSE(saw("assetsLoaded")) << "the chain waits for the library";
    // Failure is reported once and the loop is then run until idle, so the missing events below
    // are truly absent and not just late.
    library->pending(false);
    settle();
    EXPECT_FALSE(saw("assetsLoaded"));
    EXPECT_FALSE(saw("splashScreenActivated"));
}

TEST_F(HeldLibraryStart, TheChainGoesOnWhenTheLibraryAnswers) {
    start();
    library->pending(true);
    settle();
    EXPECT_TRUE(saw("assetsLoaded"));
    EXPECT_TRUE(saw("startupComplete"));
}

TEST_F(UiSteps, MissingImagesAreDrawnAsTransparentPngsOfTheTickBox) {
    build();
    timeTheImages();
    invoke();
    auto normal = platform::ImageCodec::decodeFile((nativeAssets() / NORMAL).string());
    auto selected = platform::ImageCodec::decodeFile((nativeAssets() / SELECTED).string());
    ASSERT_TRUE(normal.ok()) << normal.error;
    ASSERT_TRUE(selected.ok()) << selected.error;
    EXPECT_EQ(normal.format, platform::ImageFormat::PNG);
    // The tick box is 7.12 mm square, at the screen's density.
    auto inflater = app->context()->injector().get<mobile::ui::view::ViewInflater>();
    auto box = inflater->inflate<mobile::view::NativeAssets>()->tickBox;
    auto display = ui::UIEngine::sharedEngine().displayFromView(box);
    ASSERT_TRUE(display);
    // An image has whole pixels, so a part of a pixel counts as a full one: a width of 44.8 would
    // give a side of 45.
    const int side = static_cast<int>(std::ceil(display->width()));
    ASSERT_GT(side, 0);
    EXPECT_EQ(normal.sourceWidth, side);
    EXPECT_EQ(normal.sourceHeight, side);
    EXPECT_EQ(selected.sourceWidth, side);
    EXPECT_EQ(selected.sourceHeight, side);
    // The pixel is read as ARGB, so shifting by 24 bits leaves the alpha, where 0 is fully
    // transparent.
    EXPECT_EQ(normal.bitmap->getPixel32(0, 0) >> 24, 0u) << "a transparent corner";
    EXPECT_NE(read(nativeAssets() / NORMAL), read(nativeAssets() / SELECTED)) << "only the selected one shows the tick";
    ASSERT_TRUE(imagesTook());
    EXPECT_LT(*imagesTook(), 100) << "done when the writes report back, not after the delay";
    EXPECT_TRUE(saw("startupComplete"));
}

TEST_F(UiSteps, ImagesPresentAreKeptAndTheStepCompletesATenthOfASecondLater) {
    // SetUp() doesn't touch the version store, so the version is written explicitly. With another
    // version the check would not keep the two files.
    sameVersionAsLastRun();
    // The text is not a PNG, so an image drawn over it could not go unnoticed in the comparisons
    // below.
    write(nativeAssets() / NORMAL, "kept");
    write(nativeAssets() / SELECTED, "kept");
    build();
    timeTheImages();
    invoke();
    EXPECT_EQ(read(nativeAssets() / NORMAL), "kept");
    EXPECT_EQ(read(nativeAssets() / SELECTED), "kept");
    ASSERT_TRUE(imagesTook());
    // A tenth of a second, to a frame: the delay is counted in frames.
    const double frame = platform::FrameLoop::main().frameDurationMs();
    // One frame of tolerance either way: with a frame of 20 ms the accepted range would be 80 to
    // 120 ms.
    EXPECT_GE(*imagesTook(), 100 - frame);
    EXPECT_LE(*imagesTook(), 100 + frame);
    EXPECT_GT(*imagesTook(), 0) << "never within the step itself";
    EXPECT_TRUE(saw("startupComplete"));
}

TEST_F(UiSteps, OnlyTheMissingImageIsWrittenAndItsWriteEndsTheStep) {
    sameVersionAsLastRun();
    write(nativeAssets() / NORMAL, "kept");
    build();
    timeTheImages();
    invoke();
    EXPECT_EQ(read(nativeAssets() / NORMAL), "kept");
    EXPECT_TRUE(platform::ImageCodec::decodeFile((nativeAssets() / SELECTED).string()).ok());
    ASSERT_TRUE(imagesTook());
    // Less than 100 ms shows that the step ended with the report of its single write. Had it
    // waited for the second image or taken the delay, it would have lasted longer or not ended.
    EXPECT_LT(*imagesTook(), 100);
}

// The old contents are not valid images, so successful decoding proves that both files were drawn
// again although they were present.
TEST_F(UiSteps, ADebuggerDrawsBothImagesOnEveryStart) {
    write(nativeAssets() / NORMAL, "kept");
    write(nativeAssets() / SELECTED, "kept");
    write(nativeAssets() / "stale.png", "old");
    build();
    properties()->isDebugger = true;
    invoke();
    EXPECT_TRUE(platform::ImageCodec::decodeFile((nativeAssets() / NORMAL).string()).ok());
    EXPECT_TRUE(platform::ImageCodec::decodeFile((nativeAssets() / SELECTED).string()).ok());
    EXPECT_FALSE(fs::exists(nativeAssets() / "stale.png")) << "the folder is emptied first";
    EXPECT_TRUE(saw("startupComplete"));
}

// Drawing the images and announcing them are separate here: the files exist, but without the event
// the chain does not move on to its final phases.
TEST_F(UiSteps, AGenericBuildBeforeTheChoiceDrawsTheImagesWithoutGoingOn) {
    build(true);
    invoke();
    EXPECT_TRUE(fs::exists(nativeAssets() / NORMAL));
    EXPECT_TRUE(fs::exists(nativeAssets() / SELECTED));
    EXPECT_FALSE(saw("nativeAssetsGenerated"));
}

TEST_F(UiSteps, TheChosenRetailerGetsItsOwnImages) {
    build(true);
    invoke();
    // Overwrites the images of the first run with plain text. Decoding them at the end can then
    // only succeed if the second run drew new ones.
    write(nativeAssets() / NORMAL, "first retailer");
    write(nativeAssets() / SELECTED, "first retailer");
    seen.clear();
    properties()->needsRetailer = false;
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::SELECTED_RETAILER_SAVED);
    // Checked between dispatch and settle(): the dispatch returns while the deletion is still
    // outstanding, and the remapping is announced only after the loop has turned.
    EXPECT_FALSE(saw("remappingEventsAfterSavingRetailerCompleted")) << "the deletion runs in the background";
    settle();
    EXPECT_TRUE(platform::ImageCodec::decodeFile((nativeAssets() / NORMAL).string()).ok());
    EXPECT_TRUE(platform::ImageCodec::decodeFile((nativeAssets() / SELECTED).string()).ok());
    EXPECT_TRUE(saw("nativeAssetsGenerated"));
}

}  // namespace
}  // namespace mobile_test
