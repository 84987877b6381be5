// Template texts on a device: fonts registered with the native text
// renderer, texts laid out or drawn span by span into image files, the
// pictures loaded, fitted into their boxes and their files deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/ReviewPicture.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/module/svg/text/SVGTextRendererMobile.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/Folders.h"
#include "platform/native/ScriptedNativeRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/ScopedTempFolder.h"
#include "support/TurnUntil.h"

namespace mobile::module::svg {
namespace {

using platform::NativeValue;
using project_designer::views::containers::SVGStyle;
using project_designer::views::containers::SVGTextVO;
using project_designer::views::containers::SVGTSpan;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;

// The file name in the address matters: Downloads::end looks for Liberation in it to choose the
// font to copy, and this one falls to Raleway.
const std::string FONT = "https://templates.example/card/Raleway.ttf?k=1";

// Font downloads that the test ends; a finished one copies a real font.
class Downloads : public service::media::test::ImageMasterStub {
public:
    std::map<std::string, std::shared_ptr<FileDownloadNotifier>> started;
    int downloads = 0;
    std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url, const std::filesystem::path& file, bool,
                                                              bool) override {
        ++downloads;
        return started[url] = std::make_shared<FileDownloadNotifier>(url, file, false);
    }
    // Puts the font in place first and dispatches the event last, because the renderer registers
    // the file while the event is being handled. On failure no file is written.
    void end(const std::string& url, bool ok) {
        auto n = started.at(url);
        if (ok) {
            // The session folder does not exist until the first font arrives.
            std::filesystem::create_directories(n->localFile.parent_path());
            const std::string font = url.find("Liberation") != std::string::npos ? "LiberationSans-Bold.ttf" : "Raleway-Medium.ttf";
            // A test may end the same address twice, and the second copy goes to the same path.
            // Without overwriting, copy_file would throw if the first file were still there.
            std::filesystem::copy_file(std::string(BRISOLA_SOURCE_DIR) + "/app/fonts/" + font, n->localFile,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        n->dispatchEvent(std::make_shared<FileDownloadEvent>(ok ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                                             url, "file://" + n->localFile.string()));
    }
};

// What the device's renderer answers: a picture of the size asked for at
// the rectangle asked for, written where the call says.
struct Drawn {
    // The same numbers are used twice: width and height are the size of the picture written, and
    // all four are the rectangle reported back to the renderer.
    double x = 0, y = 0, width = 60, height = 20;
};

class SVGTextRendererNativeTest : public ::testing::Test {
protected:
    // The order matters. The folders and the native runtime must be in place before the extension
    // starts, and the scripted answers must be known before a context is created. Only then can
    // the renderer be built and prepared.
    void SetUp() override {
        platform::Folders::set(platform::Folders::Kind::Storage, folder.path() / "storage");
        platform::Folders::set(platform::Folders::Kind::Cache, folder.path() / "cache");
        // With emulated set, the scripted runtime is not installed, so the answers scripted below
        // are never used and native() has no context to return.
        installed = std::make_unique<platform::ScopedNativeRuntime>(
            emulated ? std::shared_ptr<platform::NativeRuntime>(std::make_shared<platform::EmulatedDeviceRuntime>())
                     : std::shared_ptr<platform::NativeRuntime>(runtime));
        mobile::ane::CorvaneExtension::resetForTesting();
        // The script runs when the SVGRenderer context is created. The lambdas read the fixture's
        // fields at each call, so a test can change drawn, refuseFonts or unreadable between two
        // renderings.
        runtime->onCreate("SVGRenderer", [this](platform::ScriptedNativeContext& c) {
            // The argument is the path of the font file, and the boolean returned decides whether
            // the texts waiting for it can be drawn.
            c.answerWith("registerFont", [this](const platform::NativeArgs& a) {
                registered.push_back(a.at(0).asText());
                return NativeValue(!refuseFonts);
            });
            // Used for edited texts: argument 0 is the words, argument 1 the box, style and target
            // file. The answer pretends that the words were laid out as one line, "Laid" at (1,
            // 15), which tests can recognise later in the text's spans.
            c.answerWith("renderText", [this](const platform::NativeArgs& a) {
                return answer(a.at(1).get("file").asText(), NativeValue::array({NativeValue::object(
                                                                 {{"text", "Laid"}, {"x", 1}, {"y", 15}, {"dx", 0}, {"dy", 0}})}));
            });
            // Used for texts drawn from their spans: argument 0 is the spans, 1 the target file, 2
            // the base style. The spans are handed back unchanged.
            c.answerWith("render", [this](const platform::NativeArgs& a) {
                return answer(a.at(1).asText(), a.at(0));
            });
        });
        mobile::ane::CorvaneExtension::init({});
        properties->load();
        assets = std::make_shared<util::AssetResolver>(properties);
        renderer = std::make_unique<SVGTextRendererMobile>(master, assets, true);
        // Fonts go to a session folder inside the temporary one, apart from the storage and cache
        // folders, under a name hashed from the address.
        renderer->prepareForRendering([this](const std::string& url) {
            return std::optional<std::filesystem::path>(folder.path() / "session" / std::to_string(std::hash<std::string>()(url)));
        });
    }
    // Takes things down in the reverse order. The renderer goes first, while the extension and the
    // runtime still exist; a few turns of the loop let work already queued run out before the
    // runtime is removed.
    void TearDown() override {
        renderer->finishRendering();
        renderer.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
        installed.reset();
        platform::Folders::reset();
    }
    // Writes the file before it returns, so the renderer can start loading straight away. The path
    // is kept in files, where tests check that each rendering had its own and that it is gone
    // afterwards.
    NativeValue answer(const std::string& file, const NativeValue& spans) {
        files.push_back(file);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // The unreadable case still leaves a file behind, so that a test can tell a failed load
        // from a missing file and see that the file is removed.
        if (!unreadable) {
            platform::BitmapData picture(static_cast<int>(drawn.width), static_cast<int>(drawn.height), true, 0xFF336699);
            EXPECT_TRUE(platform::ImageCodec::writePNG(picture, file));
        } else {
            std::ofstream(file) << "not a picture";
        }
        return NativeValue::object({{"tspans", spans},
                                    {"rect", NativeValue::object({{"x", drawn.x}, {"y", drawn.y}, {"width", drawn.width},
                                                                  {"height", drawn.height}})}});
    }
    // Null until the context has been created, so a test that looks before any native call must
    // allow for that.
    std::shared_ptr<platform::ScriptedNativeContext> native() { return runtime->context("SVGRenderer"); }
    // Counts the answers apart from storing them. A test that runs several cases must reset both
    // answers and answered, or waitForAnswers returns at once on an old count.
    SVGTextRendererMobile::OnComplete keep() {
        return [this](const platform::DisplayObjectPtr& d) {
            answered += 1;
            answers.push_back(d);
        };
    }
    // Pictures load in the background and their answers arrive through the frame loop, so the loop
    // has to be turned here. The minute is only an upper limit; false means that the answers did
    // not come.
    bool waitForAnswers(int n) {
        return test_support::stepUntil([&] { return answered >= n; }, [] { platform::FrameLoop::main().turn(false); },
                                       std::chrono::seconds(60));
    }

    test_support::ScopedTempFolder folder{"svg_native"};
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime = std::make_shared<platform::ScriptedNativeRuntime>("Android");
    bool emulated = false;  // the emulated device's renderer instead of the scripted one
    std::unique_ptr<platform::ScopedNativeRuntime> installed;
    std::shared_ptr<Downloads> master = std::make_shared<Downloads>();
    std::shared_ptr<service::local::ApplicationPropertiesImpl> properties =
        std::make_shared<service::local::ApplicationPropertiesImpl>();
    std::shared_ptr<util::AssetResolver> assets;
    std::unique_ptr<SVGTextRendererMobile> renderer;
    std::vector<std::string> registered;
    std::vector<std::string> files;
    std::vector<platform::DisplayObjectPtr> answers;
    int answered = 0;
    bool refuseFonts = false;
    bool unreadable = false;
    Drawn drawn;
};

// A fill of -1 stands for no colour set, and an empty font means that there is nothing to
// download.
std::shared_ptr<SVGStyle> styleIn(const std::string& font, double size = 20, int32_t fill = 0x112233) {
    auto style = std::make_shared<SVGStyle>();
    style->fontFamily = font;
    style->fontSize = size;
    style->fill = fill;
    return style;
}

// A fixed text of two spans, the second in its own size.
std::shared_ptr<SVGTextVO> fixedText(const std::string& font) {
    auto text = std::make_shared<SVGTextVO>(false);
    text->style = styleIn(font);
    auto first = std::make_shared<SVGTSpan>();
    first->text = "Happy";
    first->x = 10;
    first->y = 30;
    auto second = std::make_shared<SVGTSpan>();
    second->text = "birthday";
    second->dy = 24;
    second->style = styleIn("", 0.5, -1);
    text->addTSpan(first);
    text->addTSpan(second);
    text->setMatrix(platform::Matrix());
    return text;
}

// An editable text the customer changed: no spans, laid out in its box.
std::shared_ptr<SVGTextVO> editedText(double width, double height, const std::string& align, const std::string& words = "Hello") {
    auto text = std::make_shared<SVGTextVO>(true);
    text->style = styleIn("");
    text->text = words;
    text->align = align;
    text->ignoreAlign = false;
    text->setWidth(width);
    text->setHeight(height);
    text->setMatrix(platform::Matrix());
    return text;
}


TEST_F(SVGTextRendererNativeTest, AFixedTextIsDrawnSpanBySpanInItsRegisteredFontAndItsFileDeletedOnceLoaded) {
    drawn = {4, 6, 80, 40};
    auto text = fixedText(FONT);
    // Both texts are asked for before the font exists, so no drawing call may have been made yet;
    // the context itself may still be missing.
    renderer->renderText(text, keep());
    renderer->renderText(fixedText(FONT), keep());
    EXPECT_EQ(master->downloads, 1) << "texts sharing a font wait on one download";
    EXPECT_TRUE(!native() || native()->count("render") == 0);
    master->end(FONT, true);
    ASSERT_TRUE(native());
    // One font file is registered once, although two texts use it. Both drawing calls are made
    // while the download event is handled; only the loading of the pictures needs the loop
    // afterwards.
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(native()->count("render"), 2u);
    ASSERT_TRUE(waitForAnswers(2));
    for (const auto& picture : answers) {
        ASSERT_TRUE(picture);
        // The picture is placed at the corner of the rectangle the native side reported, not at
        // the origin.
        EXPECT_EQ(picture->x(), 4);
        EXPECT_EQ(picture->y(), 6);
        EXPECT_EQ(picture->scaleX(), 1) << "template texts are never scaled";
    }
    for (const auto& file : files) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]) << "each rendering has a file of its own";

    const auto& args = native()->lastArgs("render");
    const auto spans = args.at(0);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans.at(0).get("text").asText(), "Happy");
    EXPECT_EQ(spans.at(0).get("x").toNumber(), 10);
    EXPECT_EQ(spans.at(0).get("y").toNumber(), 30);
    EXPECT_TRUE(spans.at(1).get("x").isNullish()) << "only the numbers that are set";
    EXPECT_EQ(spans.at(1).get("dy").toNumber(), 24);
    // A span's own style: an unset fill is 0 and a size below 1 is 12.
    EXPECT_EQ(spans.at(1).get("style").get("fill").toInt(), 0);
    EXPECT_EQ(spans.at(1).get("style").get("fontSize").toNumber(), 12);
    const auto base = args.at(2);
    EXPECT_EQ(base.get("fill").toInt(), 0x112233);
    EXPECT_EQ(base.get("fontSize").toNumber(), 20);
    EXPECT_EQ(base.get("fontFile").asText(), registered[0]);
    // The map leads from the font's address to the local path that was registered, and that same
    // path is sent as fontFile in the style.
    EXPECT_EQ(renderer->renderingDelegate()->fontsMap().at(FONT), registered[0]);
}

// A text shown larger than its units is drawn at the screen's pixels: the native
// renderer is asked for sizes and places that many times the text's, and its
// picture is shown scaled back, in the same place; the lines it laid out are
// kept in the text's units.
TEST_F(SVGTextRendererNativeTest, ATextIsDrawnAtTheResolutionItIsShownAtAndShownBackInItsUnits) {
    // The native answer is in screen pixels, three times the text's units: x 12 / 3 = 4 and y 18 /
    // 3 = 6.
    drawn = {12, 18, 240, 90};
    auto fixed = fixedText(FONT);
    renderer->renderText(fixed, 3, keep());
    master->end(FONT, true);
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_TRUE(answers[0]);
    const auto& args = native()->lastArgs("render");
    // Places, offsets and sizes are all multiplied by 3: x 10 to 30, y 30 to 90, dy 24 to 72, font
    // 20 to 60. The span's size of 0.5 is replaced by 12 before the scaling, which gives 36;
    // scaling first would give 1.5.
    EXPECT_EQ(args.at(0).at(0).get("x").toNumber(), 30);
    EXPECT_EQ(args.at(0).at(0).get("y").toNumber(), 90);
    EXPECT_EQ(args.at(0).at(1).get("dy").toNumber(), 72);
    EXPECT_EQ(args.at(2).get("fontSize").toNumber(), 60);
    EXPECT_EQ(args.at(0).at(1).get("style").get("fontSize").toNumber(), 36) << "a span's own size, 12 for one below 1";
    EXPECT_DOUBLE_EQ(answers[0]->scaleX(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(answers[0]->x(), 4);
    EXPECT_DOUBLE_EQ(answers[0]->y(), 6);

    // An edited text: its box sent three times as large, its lines kept in its units.
    drawn = {0, 0, 300, 60};
    // Without this reset the wait below would end on the first text's answer.
    answers.clear();
    answered = 0;
    auto edited = editedText(200, 30, "left");
    renderer->renderText(edited, 3, keep());
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_TRUE(answers[0]);
    const auto& params = native()->lastArgs("renderText").at(1);
    EXPECT_EQ(params.get("width").toNumber(), 600);
    EXPECT_EQ(params.get("height").toNumber(), 90);
    EXPECT_EQ(params.get("style").get("fontSize").toNumber(), 60);
    EXPECT_DOUBLE_EQ(answers[0]->scaleX(), 1.0 / 3) << "100 x 20 in the text's units: it fits its box";
    ASSERT_EQ(edited->tspans().size(), 1u);
    // The line came back at (1, 15) in pixels and is stored as (1/3, 5). Kept in pixels, it would
    // be multiplied by 3 again at the next rendering.
    EXPECT_DOUBLE_EQ(edited->tspans()[0]->x, 1.0 / 3);
    EXPECT_DOUBLE_EQ(edited->tspans()[0]->y, 5);
}

TEST_F(SVGTextRendererNativeTest, AnEditedTextIsLaidOutInItsBoxThenScaledDownAndAligned) {
    // sentAlign, sentWidth and sentHeight are what the native call must receive; scale, x and y
    // are how the finished picture must stand.
    struct Case {
        const char* name;
        double width, height;
        const char* align;
        Drawn drawn;
        int sentAlign;
        double sentWidth, sentHeight;
        double scale, x, y;
    };
    const double nan = std::nan("");
    for (const auto& c : {
             // 300 wide in a box of 200 is shrunk to 2/3, fills the box and so stands at x 0. 100
             // wide and right-aligned goes to 200 - 100 = 100, while left keeps the reported 5.
             // The height is never used to move the picture. With a NaN width the text has no box:
             // both sizes go out as 0, although a height was given, and the picture is neither
             // shrunk nor centred.
             Case{"too wide, centred", 200, 30, "center", {0, 0, 300, 30}, 2, 200, 30, 2.0 / 3, 0, 0},
             Case{"narrow, right", 200, 30, "right", {0, 3, 100, 20}, 1, 200, 30, 1, 100, 3},
             Case{"narrow, left", 200, 30, "left", {5, 3, 100, 20}, 0, 200, 30, 1, 5, 3},
             Case{"no box", nan, 30, "center", {5, 3, 300, 40}, 2, 0, 0, 1, 5, 3},
         }) {
        SCOPED_TRACE(c.name);
        drawn = c.drawn;
        answers.clear();
        answered = 0;
        auto text = editedText(c.width, c.height, c.align);
        renderer->renderText(text, keep());
        ASSERT_TRUE(waitForAnswers(1));
        ASSERT_TRUE(answers[0]);
        const auto& params = native()->lastArgs("renderText").at(1);
        EXPECT_EQ(native()->lastArgs("renderText").at(0).asText(), "Hello");
        // The native side takes the alignment as a number: left is 0, right is 1, center is 2.
        EXPECT_EQ(params.get("align").toInt(), c.sentAlign);
        EXPECT_EQ(params.get("width").toNumber(), c.sentWidth);
        EXPECT_EQ(params.get("height").toNumber(), c.sentHeight);
        EXPECT_FALSE(params.get("multiline").asBool()) << "30 is below 1.9 x 20";
        EXPECT_NEAR(answers[0]->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(answers[0]->scaleY(), c.scale, 1e-9);
        EXPECT_NEAR(answers[0]->x(), c.x, 1e-9);
        EXPECT_NEAR(answers[0]->y(), c.y, 1e-9);
        // The lines laid out replace the spans, so later renderings draw them.
        ASSERT_EQ(text->tspans().size(), 1u);
        EXPECT_EQ(text->tspans()[0]->text, "Laid");
        EXPECT_EQ(text->tspans()[0]->y, 15);
    }
}

// A greeting as the template placed it (not yet edited): its runs start at
// its anchor, the middle of a centred text and the end of a right-aligned one.
TEST_F(SVGTextRendererNativeTest, ATemplatesAnchoredTextStandsOnItsAnchorUnscaled) {
    struct Case {
        const char* align;
        // The reported rectangle starts at 58 and is 100 wide. Left keeps 58, centred moves back
        // half the width to 8, and right moves back all of it to -42. The box of 120 plays no
        // part, and a negative x is allowed.
        double x;
    } cases[] = {{"left", 58}, {"center", 8}, {"right", -42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        drawn = {58, 2, 100, 20};
        answers.clear();
        answered = 0;
        auto text = editedText(120, 20, c.align);
        // ignoreAlign marks the text as still standing where the template put it. With a run
        // present it goes through render, so its place is corrected by the anchor and not by the
        // box.
        text->ignoreAlign = true;
        text->text.clear();
        auto run = std::make_shared<SVGTSpan>();
        run->text = "Happy birthday";
        run->dx = 60;
        text->addTSpan(run);
        renderer->renderText(text, keep());
        ASSERT_TRUE(waitForAnswers(1));
        ASSERT_TRUE(answers[0]);
        EXPECT_EQ(native()->count("renderText"), 0u) << "drawn from its runs";
        EXPECT_EQ(answers[0]->scaleX(), 1);
        EXPECT_NEAR(answers[0]->x(), c.x, 1e-9);
        EXPECT_NEAR(answers[0]->y(), 2, 1e-9);
    }
}

TEST_F(SVGTextRendererNativeTest, AnEmptyEditedTextUsesItsDefaultAndWithoutOneTheRendererIsNotAsked) {
    // An editable text with no words of its own and no spans. The default is sent to the native
    // side in place of the empty string.
    auto fallback = editedText(200, 80, "left", "");
    fallback->defaultText = "Your name";
    renderer->renderText(fallback, keep());
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(native()->lastArgs("renderText").at(0).asText(), "Your name");
    EXPECT_TRUE(native()->lastArgs("renderText").at(1).get("multiline").asBool()) << "80 is above 1.9 x 20";

    // The call made for the first text is forgotten, so the count of 0 below speaks for the second
    // alone. Its answer is the second in the running total, hence the wait for 2.
    native()->clearCalls();
    renderer->renderText(editedText(200, 30, "left", ""), keep());
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_FALSE(answers[1]);
    EXPECT_EQ(native()->count("renderText"), 0u);
}

TEST_F(SVGTextRendererNativeTest, ARefusedFontFailsItsTextsAndTheNextRequestDownloadsItAgain) {
    // The download succeeds and the file is on disk, but the native side will not take it. That
    // counts as a failed font: both texts answer null and no drawing call is made.
    refuseFonts = true;
    renderer->renderText(fixedText(FONT), keep());
    renderer->renderText(fixedText(FONT), keep());
    master->end(FONT, true);
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(answers[1]);
    EXPECT_EQ(native()->count("render"), 0u);
    // A refused font must not be remembered as registered, or later texts would be drawn with a
    // font the device does not have.
    EXPECT_TRUE(renderer->renderingDelegate()->fontsMap().empty());

    refuseFonts = false;
    renderer->renderText(fixedText(FONT), keep());
    // The file was already copied once, yet it is fetched again, which gives a damaged download
    // another chance.
    EXPECT_EQ(master->downloads, 2);
    master->end(FONT, true);
    ASSERT_TRUE(waitForAnswers(3));
    EXPECT_TRUE(answers[2]);
}

TEST_F(SVGTextRendererNativeTest, AnUnreadablePictureAnswersNoneAndItsFileIsDeleted) {
    unreadable = true;
    renderer->renderText(editedText(200, 30, "left"), keep());
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_FALSE(answers[0]);
    ASSERT_EQ(files.size(), 1u);
    // The deletion may come after the answer, so it is waited for separately.
    EXPECT_TRUE(test_support::stepUntil([&] { return !std::filesystem::exists(files[0]); },
                                        [] { platform::FrameLoop::main().turn(false); }, std::chrono::seconds(120)));
}

TEST_F(SVGTextRendererNativeTest, ACancelledTextNeverAnswersEvenWhileItsPictureLoads) {
    auto text = editedText(200, 30, "left");
    renderer->renderText(text, keep());
    // The native call has already been made and the file exists, so the cancellation falls between
    // drawing and loading. That is the stage the cancellation tests without a native renderer do
    // not reach.
    ASSERT_EQ(files.size(), 1u) << "rendered at once: no font to wait for";
    renderer->cancelRendering(text);
    auto other = editedText(200, 30, "left", "Other");
    renderer->renderText(other, keep());
    ASSERT_TRUE(waitForAnswers(1));
    // The second text's answer shows that loading works; the extra turns give the first one time
    // to answer by mistake.
    for (int i = 0; i < 10; ++i) platform::FrameLoop::main().turn(false);
    EXPECT_EQ(answered, 1) << "only the text not cancelled answers";
    // Nobody takes the cancelled picture, but its file still has to go.
    EXPECT_TRUE(test_support::stepUntil([&] { return !std::filesystem::exists(files[0]); },
                                        [] { platform::FrameLoop::main().turn(false); }, std::chrono::seconds(120)));
}

// The texts as a device draws them in the template's own fonts:
// build/review/catalogue/template-texts-native.png.
class SVGTextRendererEmulatedTest : public SVGTextRendererNativeTest {
protected:
    // The flag has to be set in the constructor, because the inherited SetUp reads it when it
    // chooses the runtime to install.
    SVGTextRendererEmulatedTest() { emulated = true; }
};

TEST_F(SVGTextRendererEmulatedTest, TextsInTheirFontsLaidOutFittedAndAligned) {
    const std::string liberation = "https://templates.example/card/LiberationSans-Bold.ttf?k=1";
    auto greeting = fixedText(FONT);
    greeting->style->fontSize = 28;
    greeting->style->fill = 0x993344;
    auto centred = editedText(360, 40, "center", "A text laid out in its box");
    centred->style = styleIn(liberation, 22, 0x225588);
    auto shrunk = editedText(200, 30, "left", "Far too long to fit the box it is given");
    shrunk->style = styleIn(liberation, 22, 0x333333);
    auto right = editedText(360, 30, "right", "Right");
    right->style = styleIn(FONT, 20, 0x117733);
    const std::vector<std::shared_ptr<SVGTextVO>> texts{greeting, centred, shrunk, right};
    // Texts answer as their fonts arrive, not in the order asked.
    std::vector<platform::DisplayObjectPtr> pictures(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        renderer->renderText(texts[i], [this, i, &pictures](const platform::DisplayObjectPtr& d) {
            pictures[i] = d;
            answered += 1;
        });
    // This font brings the greeting and the right-aligned text, numbers 0 and 3, before the two
    // that wait for the other font.
    master->end(FONT, true);
    master->end(liberation, true);
    ASSERT_TRUE(waitForAnswers(4));
    // The top of each text's row on the sheet. Boxes and pictures share a margin of 20 to the left
    // and above.
    const double rows[] = {0, 80, 140, 190};
    platform::BitmapData page(400, 240, false, 0xFFFFFFFF);
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(pictures[i]) << i;
        const auto& picture = *pictures[i];
        if (texts[i]->isEditable()) {
            // The box, for the eye.
            page.fillRect(platform::Rectangle(20, rows[i] + 20, texts[i]->width(), texts[i]->height()), 0xFFEFEFEF);
        }
        // Scales the picture and puts its own x and y on top of the box's corner, so it stands on
        // the sheet exactly as it would stand in its box.
        platform::Matrix place(picture.scaleX(), 0, 0, picture.scaleY(), 20 + picture.x(), rows[i] + 20 + picture.y());
        if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(&picture); bitmap && bitmap->bitmapData())
            page.draw(*bitmap->bitmapData(), place, std::nullopt, platform::BlendMode::Normal, std::nullopt, true);
    }
    EXPECT_LT(pictures[2]->scaleX(), 1) << "the long text is scaled down into its box";
    EXPECT_EQ(pictures[1]->scaleX(), 1);
    EXPECT_EQ(pictures[0]->scaleX(), 1) << "a template's own text is never scaled";
    // Each edited text is aligned once, in its box: centred about the box's
    // middle, flush with its right edge.
    auto drawnWidth = [&](size_t i) {
        // The bitmap's width is in its own pixels, so it is multiplied by the scale to compare it
        // with the box. Without loaded pixels the width counts as 0.
        auto* bitmap = dynamic_cast<const platform::Bitmap*>(pictures[i].get());
        return bitmap && bitmap->bitmapData() ? bitmap->bitmapData()->width() * pictures[i]->scaleX() : 0.0;
    };
    // The boxes are 360 wide, so the middle is 180 and the right edge 360. The tolerance of 3
    // leaves room for the space around real glyphs and for whole-pixel picture sizes.
    EXPECT_NEAR(pictures[1]->x() + drawnWidth(1) / 2, 180, 3);
    EXPECT_NEAR(pictures[3]->x() + drawnWidth(3), 360, 3);
    EXPECT_NEAR(pictures[2]->x(), 0, 3);
    // Lies under the working directory and not in the fixture's temporary folder, which this local
    // name hides, so the sheet can still be looked at after the run.
    const auto folder = std::filesystem::current_path() / "review" / "catalogue";
    std::filesystem::create_directories(folder);
    test_support::writeReviewPicture(page, folder / "template-texts-native.png");
}

}  // namespace
}  // namespace mobile::module::svg
