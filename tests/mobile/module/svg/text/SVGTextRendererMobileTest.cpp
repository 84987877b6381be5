/*
 * Checks how SVGTextRendererMobile waits for fonts: sharing a download between texts, failing,
 * cancelling and limiting how many texts are in progress. A text goes in through renderText, the
 * renderer asks HeldDownloads for its font, and nothing more happens until the test calls end for
 * that address. The answers, null ones included, are collected by the callback from keep. The
 * renderer must be prepared before it accepts work, which the fixture does before each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "mobile/module/svg/text/SVGTextRendererMobile.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/ui/DownloadEvents.h"
#include "support/ScopedTempFolder.h"

namespace mobile::module::svg {
namespace {

using project_designer::views::containers::SVGStyle;
using project_designer::views::containers::SVGTextVO;
using project_designer::views::containers::SVGTSpan;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;

// Font downloads held until the test ends them.
class HeldDownloads : public service::media::test::ImageMasterStub {
public:
    // Holds the latest notifier for each address; a second request for the same address replaces
    // the first, so end always finishes the newest one.
    std::map<std::string, std::shared_ptr<FileDownloadNotifier>> started;
    std::vector<std::string> cancelled;
    int downloads = 0;
    // Returns a notifier that has not finished. The renderer's listeners on it are the only way
    // the test reaches the waiting texts.
    std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url, const std::filesystem::path& file, bool,
                                                              bool) override {
        ++downloads;
        return started[url] = std::make_shared<FileDownloadNotifier>(url, file, false);
    }
    // Only the address is recorded. The notifier stays in started, so a test can still end a
    // cancelled download and show that nobody listens any more.
    void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& n) override { cancelled.push_back(n->remoteUrl); }
    // The event is dispatched directly, so waiting texts react before end returns. No font file is
    // written even on success. An address never asked for makes at throw.
    void end(const std::string& url, bool ok) {
        auto n = started.at(url);
        n->dispatchEvent(std::make_shared<FileDownloadEvent>(ok ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                                             url, "file://" + n->localFile.string()));
    }
};

// Builds a fixed text of one span whose font exists only as an address, which forces a download
// before it can be drawn.
std::shared_ptr<SVGTextVO> textIn(const std::string& font, const std::string& word = "Hello") {
    auto text = std::make_shared<SVGTextVO>(false);
    text->style = std::make_shared<SVGStyle>();
    text->style->fontFamily = font;
    text->style->fontSize = 20;
    auto span = std::make_shared<SVGTSpan>();
    span->text = word;
    text->addTSpan(span);
    text->setMatrix(platform::Matrix());
    return text;
}

class SVGTextRendererMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function tells the renderer where to store a font. Hashing the address gives a file
        // name without slashes or question marks, and the same address leads to the same file.
        renderer.prepareForRendering([this](const std::string& url) {
            return std::optional<std::filesystem::path>(folder.path() / std::to_string(std::hash<std::string>()(url)));
        });
    }
    test_support::ScopedTempFolder folder{"svg_text"};
    // The renderer below is built from master, and members are initialised in the order they are
    // declared, so this one must stay above it.
    std::shared_ptr<HeldDownloads> master = std::make_shared<HeldDownloads>();
    SVGTextRendererMobile renderer{master, nullptr, false};
    std::vector<platform::DisplayObjectPtr> answers;
    SVGTextRendererMobile::OnComplete keep() {
        return [this](const platform::DisplayObjectPtr& d) { answers.push_back(d); };
    }
};

TEST_F(SVGTextRendererMobileTest, DisabledRendererAnswersNoneAtOnce) {
    // This renderer is never prepared. The callback must come during renderText with null; a
    // caller that waits for an answer would otherwise hang.
    SVGTextRendererMobile idle{master, nullptr, false};
    bool called = false;
    idle.renderText(textIn(""), [&](const platform::DisplayObjectPtr& d) {
        called = true;
        EXPECT_FALSE(d);
    });
    EXPECT_TRUE(called);
}

TEST_F(SVGTextRendererMobileTest, PreparingTwiceIsRefused) {
    // SetUp has prepared the renderer already. The empty function is enough here, since no text is
    // rendered and no font path is ever asked for.
    EXPECT_THROW(renderer.prepareForRendering({}), std::logic_error);
    renderer.finishRendering();
    EXPECT_NO_THROW(renderer.prepareForRendering({}));
}

TEST_F(SVGTextRendererMobileTest, TextsSharingAFontWaitForOneDownload) {
    renderer.renderText(textIn("http://127.0.0.1/F.ttf"), keep());
    renderer.renderText(textIn("http://127.0.0.1/F.ttf", "World"), keep());
    EXPECT_EQ(master->downloads, 1);
    EXPECT_TRUE(answers.empty());
    // One event answers both texts, and each gets a picture of its own.
    master->end("http://127.0.0.1/F.ttf", true);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0] && answers[1]);
    renderer.renderText(textIn("http://127.0.0.1/F.ttf", "Again"), keep());
    EXPECT_EQ(answers.size(), 2u);  // the file is not there: fetched again
    EXPECT_EQ(master->downloads, 2);
}

TEST_F(SVGTextRendererMobileTest, AFailedFontFailsEveryTextWaitingForIt) {
    renderer.renderText(textIn("http://127.0.0.1/F.ttf"), keep());
    renderer.renderText(textIn("http://127.0.0.1/F.ttf"), keep());
    // Each waiting text gets its own null answer, so no caller is left waiting for a font that
    // will not come.
    master->end("http://127.0.0.1/F.ttf", false);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(answers[1]);
}

TEST_F(SVGTextRendererMobileTest, TwoFontsAreBothAwaitedAndAFailureCancelsTheOtherUnlessNeeded) {
    auto both = textIn("http://127.0.0.1/A.ttf");
    // The span's own font counts as well as the text's, so one text starts two downloads. When A
    // fails the text cannot be drawn, and it answers null at once without waiting for B. No other
    // text needs B, so its download is cancelled.
    both->tspans()[0]->style = std::make_shared<SVGStyle>();
    both->tspans()[0]->style->fontFamily = "http://127.0.0.1/B.ttf";
    renderer.renderText(both, keep());
    EXPECT_EQ(master->downloads, 2);
    master->end("http://127.0.0.1/A.ttf", false);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(master->cancelled, (std::vector<std::string>{"http://127.0.0.1/B.ttf"}));
}

TEST_F(SVGTextRendererMobileTest, CancellingAWaitingTextDropsItsDownloadAndItNeverAnswers) {
    auto text = textIn("http://127.0.0.1/F.ttf");
    renderer.renderText(text, keep());
    // This was the only text waiting for the font, so the download goes too. The success sent
    // afterwards imitates a download that finished despite the cancellation.
    renderer.cancelRendering(text);
    EXPECT_EQ(master->cancelled, (std::vector<std::string>{"http://127.0.0.1/F.ttf"}));
    master->end("http://127.0.0.1/F.ttf", true);
    EXPECT_TRUE(answers.empty());
}

TEST_F(SVGTextRendererMobileTest, ARedrawnTextAnswersOnlyItsLastRequest) {
    auto text = textIn("http://127.0.0.1/F.ttf");
    renderer.renderText(text, keep());
    // The same text object is cancelled and asked for again. An entry left over from the first
    // request would make the one event answer twice.
    renderer.cancelRendering(text);
    renderer.renderText(text, keep());
    master->end("http://127.0.0.1/F.ttf", true);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SVGTextRendererMobileTest, AtMostFourTextsAreInProgress) {
    // Six different fonts keep the texts from sharing a download, so the number of downloads
    // equals the number of texts started. The first four start at once; ending F0 frees a place
    // and the fifth begins. finishRendering then drops the texts still open, which never answer,
    // so the count stays at one.
    for (int i = 0; i < 6; ++i) renderer.renderText(textIn("http://127.0.0.1/F" + std::to_string(i) + ".ttf"), keep());
    EXPECT_EQ(master->downloads, 4);
    master->end("http://127.0.0.1/F0.ttf", true);
    EXPECT_EQ(master->downloads, 5);
    renderer.finishRendering();
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace mobile::module::svg
