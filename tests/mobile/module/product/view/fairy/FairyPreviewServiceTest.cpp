/*
 * Runs a FairyPreviewService against a backend that records its calls, which the tests answer or
 * fail by index, so the order of requests is checked step by step. A preview takes two stages:
 * getPreviewParams brings the page list, and getPreview then brings one page's picture, which is
 * ready only after background work and turns of the frame loop. The service reads the same style
 * values the tests write, so changing the text is what makes it ask for another picture. The
 * second fixture browses the service's dialogue on a phone and a tablet.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mobile/module/product/view/fairy/FairyPreviewDialogue.h"
#include "mobile/module/product/view/fairy/FairyPreviewService.h"
#include "mobile/module/product/view/fairy/FairyPreviewFixture.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::product {
namespace {

using model::domain::FairyStyleField;
using test::PreviewBackend;
using test::styleField;
using Lines = std::vector<std::string>;

class FairyPreviewServiceTest : public test::FairyScreens {
protected:
    // The alerts are mapped before the service is built, so what it tells the user lands in the
    // recorder. Connecting last means that signals sent during init are not counted.
    void SetUp() override {
        FairyScreens::SetUp();
        composeWithStyle(ui::test::PHONE, {name, styleField(2, FairyStyleField::TYPE_DYNAMICPREVIEW, "Preview")});
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        service = std::make_shared<FairyPreviewService>(*injector);
        // The aliasing pointer refers to the item's own values but shares ownership of the item,
        // so the item lives as long as this pointer does. The last argument says whether the style
        // has a dynamic preview.
        service->init("N1001", style, std::shared_ptr<model::transient::FairyStyleValues>(item, &item->styleValues()), true);
        generated = service->generatedPreviewChanged().connect([this] { ++changes; });
    }
    // The service is disposed while the screens still stand. A test may already have disposed it,
    // so a second dispose must do no harm.
    void TearDown() override {
        service->dispose();
        service.reset();
        FairyScreens::TearDown();
    }
    // Writes straight into the item's values, with no form in between and no signal to the
    // service; a test has to call the service again for the new text to count.
    void type(const std::string& text) { item->styleValues().setValueForField(*name, text); }

    model::domain::FairyStyleFieldPtr name = styleField(1, FairyStyleField::TYPE_TEXTINPUT, "Name", "childName", true);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<FairyPreviewService> service;
    platform::ScopedConnection generated;
    int changes = 0;
};

TEST_F(FairyPreviewServiceTest, AStaticStyleIsValidAtOnceWithoutAnyCall) {
    // A second init replaces the one from SetUp. The required name is still empty, yet a static
    // style counts as ready.
    service->init("N1001", style, std::shared_ptr<model::transient::FairyStyleValues>(item, &item->styleValues()), false);
    EXPECT_TRUE(service->canShowPreview());
    int valid = 0;
    service->loadValidationPreview([&] { ++valid; });
    // No frame was turned since the call, so the callback ran before loadValidationPreview
    // returned.
    EXPECT_EQ(valid, 1);
    service->preloadPreview();
    EXPECT_TRUE(backend->calls.empty());
}

TEST_F(FairyPreviewServiceTest, AnEmptyRequiredTextMakesNoCallAndNoPreview) {
    EXPECT_FALSE(service->canShowPreview());
    service->preloadPreview();
    EXPECT_TRUE(backend->calls.empty());
}

TEST_F(FairyPreviewServiceTest, ThePageListComesOnceAndEachSetOfValuesIsRenderedOnceIntoItsCacheFile) {
    type("Ada");
    service->preloadPreview();
    // The picture is not asked for until the page list has been answered.
    ASSERT_EQ(backend->methods(), Lines{"getPreviewParams"});
    const auto& params = backend->calls[0].params;
    ASSERT_TRUE(params.isArray());
    ASSERT_EQ(params.size(), 2u) << "no platform name or version is appended";
    EXPECT_EQ(params[0].asText(), "FAIRYTALE-DEMO");
    EXPECT_EQ(params[1].get("sku").asText(), "N1001");
    EXPECT_EQ(params[1].get("childName").asText(), "Ada");
    backend->answer(0, PreviewBackend::pages(1));
    ASSERT_EQ(backend->methods(), (Lines{"getPreviewParams", "getPreview"}));
    EXPECT_EQ(backend->calls[1].params[1].get("page").toInt(), 1);
    backend->answer(1, PreviewBackend::picture());
    platform::drainBackgroundWorker();
    // The bound of 100 turns lets a lost picture fail the next assertion instead of hanging the
    // run.
    for (int i = 0; i < 100 && !service->generatedPreview(); ++i) platform::FrameLoop::main().turn(false);
    ASSERT_TRUE(service->generatedPreview());
    EXPECT_TRUE(std::filesystem::exists(*service->generatedPreview()));
    EXPECT_EQ(changes, 1);
    const auto ada = *service->generatedPreview();
    // New values: only the page's preview is asked for, and it clears the generated one until it comes.
    type("Bo");
    service->preloadPreview();
    // Three calls, not four: the page list from the first values is kept. This third call is never
    // answered, so no picture for "Bo" arrives.
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(backend->calls[2].method, "getPreview");
    EXPECT_FALSE(service->generatedPreview());
    // The first values again: the cache file serves them without a call.
    type("Ada");
    service->preloadPreview();
    EXPECT_EQ(backend->calls.size(), 3u);
    ASSERT_TRUE(service->generatedPreview());
    EXPECT_EQ(*service->generatedPreview(), ada);
    // One change for Ada's picture, a second when "Bo" clears it, and a third when the cache file
    // brings it back.
    EXPECT_EQ(changes, 3);
}

TEST_F(FairyPreviewServiceTest, ValidationWaitsForTheFirstPageAndSucceedsAtOnceOnceItIsThere) {
    type("Ada");
    int valid = 0;
    service->loadValidationPreview([&] { ++valid; });
    EXPECT_EQ(alerts->shown.back(), "wait fairyValidatingProduct");
    // Only one validation may be pending; a second request throws and does not replace the first
    // callback.
    EXPECT_THROW(service->loadValidationPreview([] {}), std::logic_error);
    backend->answer(0, PreviewBackend::pages(3));
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(valid, 0);
    backend->answer(1, PreviewBackend::picture());
    // The picture may need both the worker and the main loop, so the two take turns until the
    // callback has run or 1000 rounds are over.
    for (int i = 0; i < 1000 && valid == 0; ++i) {
        platform::drainBackgroundWorker();
        platform::FrameLoop::main().turn(false);
    }
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(alerts->shown.back(), "clearWait");
    EXPECT_FALSE(service->isValidating());
    service->loadValidationPreview([&] { ++valid; });
    EXPECT_EQ(valid, 2);
    // The list had three pages, but validating needs only the first: one call for the list and one
    // for the picture, and none for the second validation.
    EXPECT_EQ(backend->calls.size(), 2u);
}

TEST_F(FairyPreviewServiceTest, APageListWithoutItsFirstPageIsAFailureAskedAboutOnlyWhileValidating) {
    type("Ada");
    service->preloadPreview();
    // The list holds only the key "2", so there is no page 1 to ask for. While preloading this
    // stays silent.
    backend->answer(0, platform::Value::object({{"2", platform::Value::array()}}));
    EXPECT_TRUE(alerts->shown.empty());
    int valid = 0;
    service->loadValidationPreview([&] { ++valid; });
    // The unusable list was not kept, so validating asks again as call 1.
    ASSERT_EQ(backend->calls.size(), 2u);
    backend->fail(1);
    EXPECT_EQ(alerts->shown.back(), "fairyValidationErrorTitle|fairyValidationErrorMsg|genericCancel|genericRetry");
    // Retry starts over from the page list, not from a picture. Cancel, further down, ends the
    // validation without running the callback.
    alerts->answer("genericRetry");
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(backend->calls[2].method, "getPreviewParams");
    backend->fail(2);
    alerts->answer("genericCancel");
    EXPECT_FALSE(service->isValidating());
    EXPECT_EQ(valid, 0);
}

TEST_F(FairyPreviewServiceTest, RepliesAfterDisposeAreIgnored) {
    type("Ada");
    service->preloadPreview();
    service->dispose();
    backend->answer(0, PreviewBackend::pages(1));
    // The late page list neither fills the page count nor sets off a getPreview call.
    EXPECT_EQ(backend->calls.size(), 1u);
    EXPECT_EQ(service->pageCount(), 0u);
}

// The paged dialogue over the composition's own alert service.
class FairyDialogueTest : public test::FairyScreens, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(FairyDialogueTest, ThreePagesAreBrowsedAndClosingOnTheThirdLoadsTheFirstAgain) {
    auto name = styleField(1, FairyStyleField::TYPE_TEXTINPUT, "Name", "childName", true);
    composeWithStyle(GetParam(), {name, styleField(2, FairyStyleField::TYPE_DYNAMICPREVIEW, "Preview")});
    item->styleValues().setValueForField(*name, "Ada");
    auto service = std::make_shared<FairyPreviewService>(*injector);
    service->init("N1001", style, std::shared_ptr<model::transient::FairyStyleValues>(item, &item->styleValues()), true);
    service->showPreview();
    ASSERT_EQ(backend->methods(), Lines{"getPreviewParams"});
    backend->answer(0, PreviewBackend::pages(3));
    settle();
    ASSERT_TRUE(service->dialogue() && service->dialogue()->dynamicView());
    auto view = service->dialogue()->dynamicView();
    EXPECT_TRUE(view->prevButton->visible() && view->prevButton->disabled());
    ASSERT_EQ(backend->calls.size(), 2u);
    // The dialogue's own width: 0.85 of the picture's smaller side.
    const int expected = static_cast<int>(0.85 * std::min(view->imageView->layoutWidth(), view->imageView->layoutHeight()));
    // The cast drops the fraction: sides of 500 and 333 give 283.05, so 283 is sent.
    EXPECT_EQ(backend->calls[1].params[1].get("width").toInt(), expected);
    EXPECT_TRUE(view->labelView->visible());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the label free.
    EXPECT_EQ(view->labelView->text().rfind("Loading page", 0), 0u) << view->labelView->text();
    writeCatalogueReview("style-preview-loading");
    backend->answer(1, PreviewBackend::picture());
    settle();
    // The other pages follow while the dialogue is open.
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(backend->calls[2].params[1].get("page").toInt(), 2);
    // Page 2 has been asked for but not answered; browsing does not wait for it. currentPage
    // counts from 0, so two taps lead to 2, while the page number sent to the backend counts from
    // 1.
    tap(view->nextButton);
    tap(view->nextButton);
    EXPECT_EQ(service->currentPage(), 2u);
    EXPECT_TRUE(view->nextButton->disabled());
    ASSERT_TRUE(service->generatedPreview());
    const auto first = *service->generatedPreview();
    press(view, "Close");
    settle();
    EXPECT_EQ(service->currentPage(), 0u);
    EXPECT_FALSE(service->isShowing());
    ASSERT_TRUE(service->generatedPreview());
    EXPECT_EQ(*service->generatedPreview(), first);
    EXPECT_FALSE(service->dialogue());
    service->dispose();
}

// The device's name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Devices, FairyDialogueTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
