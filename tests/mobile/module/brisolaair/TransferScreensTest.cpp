// The transfer-only mode's home and the wireless transfer's screens as
// screens of the composition over a scripted transfer service: the home's
// panels, the code entry's button, delay and connection answers, the
// progress bar, its cancel question and the failed photos, the completion;
// review pictures on phone and tablet under build/review/retail/.
#include <gtest/gtest.h>

#include "mobile/module/brisolaair/view/BrisolaAirViews.h"
#include "mobile/module/brisolaair/view/TransferScreens.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"

namespace {

using mobile::model::domain::AlbumImage;
using mobile::model::transient::ImageUpload;
using mobile::module::brisolaair::BrisolaAirHome;
using mobile::module::brisolaair::TransferCodeController;
using mobile::module::brisolaair::TransferProgressController;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using Lines = std::vector<std::string>;

// The wireless transfer as the screens drive it: calls recorded, answers by the test.
struct ScriptedTransfers : mobile::service::local::transfer::DeviceImageTransferService {
    mobile::model::transient::ImageUploadPtr current;
    std::optional<Photos> queued;
    int index = -1;
    int completed = 0;
    int transferred = 0;
    mobile::service::local::transfer::DeviceTransferDelegate* delegate = nullptr;
    Lines calls;

    mobile::model::transient::ImageUploadPtr currentTransfer() const override { return current; }
    const std::optional<Photos>& queue() const override { return queued; }
    int queueIndex() const override { return index; }
    int queueCompleteCount() const override { return completed; }
    int transfersCount() const override { return transferred; }
    void setDelegate(mobile::service::local::transfer::DeviceTransferDelegate* d) override { delegate = d; }
    void createSession(const std::string& code) override { calls.push_back("createSession " + code); }
    void retryConnection() override { calls.push_back("retryConnection"); }
    void startProcessingQueue() override { calls.push_back("startProcessingQueue"); }
    void cancelQueueProcessing() override {
        calls.push_back("cancelQueueProcessing");
        queued = Photos{};
    }
    void closeSession(bool done) override { calls.push_back(done ? "closeSession sending done" : "closeSession"); }
};

class TransferScreens : public retail_test::RetailScreens {
protected:
    using Photos = mobile::service::local::transfer::DeviceImageTransferService::Photos;
    void openTransfers(const mobile::module::ui::test::Device& device, bool transfers = true) {
        modeSettings = ModeSettings{false, false, transfers};
        open(device, "mode_standard");
        service = std::make_shared<ScriptedTransfers>();
        injector->mapValue<mobile::service::local::transfer::DeviceImageTransferService>(service);
    }
    template <class C>
    std::shared_ptr<C> content() {
        auto f = frame();
        return f && f->content && f->content->numChildren() ? std::dynamic_pointer_cast<C>(f->content->getViewAt(0)) : nullptr;
    }
    void type(const std::string& code) {
        auto input = content<mobile::module::brisolaair::TransferCode>()->codeInput->textInput;
        input->setText(code);
        input->inputChanged().emit(input.get());
        frames(1);
    }
    // Photos of the device's camera roll: the application's sample photos,
    // each size of one the photo's own file.
    static Photos photos(int count) {
        const std::pair<const char*, std::pair<int, int>> files[] = {{"Beach/Dunes.jpg", {1600, 1200}},
                                                                     {"Beach/Lighthouse.jpg", {1200, 1600}},
                                                                     {"Garden/Tulips.jpg", {1600, 1200}}};
        Photos out;
        for (int i = 0; i < count; ++i) {
            const auto& [name, size] = files[i % std::size(files)];
            const auto file = platform::Folders::application() / "photos" / name;
            auto photo = std::make_shared<AlbumImage>(i + 1);
            photo->originalFileName = file.filename().string();
            photo->nativeUrl = file.string();
            photo->width = size.first;
            photo->height = size.second;
            for (const auto& variant : photo->getSizes()) variant->setLocalUrl(file.string());
            out.push_back(photo);
        }
        return out;
    }
    // No picture under the view is the error graphic.
    static void expectNoErrorGraphic(::ui::view::View* view) {
        if (!view) return;
        if (auto* image = dynamic_cast<::ui::view::ImageView*>(view)) {
            EXPECT_FALSE(image->hasErrorContent()) << image->localUrl();
        }
        if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) expectNoErrorGraphic(container->getViewAt(i).get());
    }
    void pressAlertButton(const std::string& caption) {
        auto alert = overlay->currentAlert();
        ASSERT_TRUE(alert) << "no alert with " << caption;
        press(alert, caption);
        frames(30);
        settle();
    }

    std::shared_ptr<ScriptedTransfers> service = std::make_shared<ScriptedTransfers>();
};

TEST_F(TransferScreens, TheHomeShowsTheTransferPanelOnlyWhereTheRetailerAllowsTransfers) {
    for (const auto* device : {&PHONE, &TABLET})
        for (bool transfers : {true, false}) {
            SCOPED_TRACE(std::string(device->name) + (transfers ? " with transfers" : " without"));
            openTransfers(*device, transfers);
            manager->setCurrentProcess("BrisolaAirProcess", false, true);
            settle();
            ASSERT_EQ(topName(), "BrisolaAirHomeController");
            auto home = std::dynamic_pointer_cast<BrisolaAirHome>(manager->topController()->view());
            ASSERT_TRUE(home);
            EXPECT_EQ(home->brisolaAirTransferContent->visible(), transfers);
            review(std::string("brisolaair-home-") + device->name + (transfers ? "" : "-no-transfer"));
            EXPECT_FALSE(home->logoView->localUrl().empty()) << "the retailer's logo heads the welcome";
            EXPECT_TRUE(picturesShown(home->logoView.get()));
            EXPECT_FALSE(home->languageButton->visible()) << "without languages no empty language button";
            if (!transfers) continue;
            press(home, "Start");
            EXPECT_EQ(topName(), "TransferCodeController");
        }
}

// A retailer without a header logo, or whose logo is not downloaded, gets a
// welcome panel without an empty box where the logo would stand.
TEST_F(TransferScreens, WithoutALogoTheHomeLeavesNoEmptySpaceForIt) {
    for (const auto* device : {&PHONE, &TABLET})
        for (bool listed : {false, true}) {
            SCOPED_TRACE(std::string(device->name) + (listed ? " logo not downloaded" : " no logo"));
            openTransfers(*device);
            auto assets = std::make_shared<std::vector<std::shared_ptr<mobile::model::domain::RetailerAsset>>>();
            if (listed) {
                auto asset = std::make_shared<mobile::model::domain::RetailerAsset>();
                asset->name = "LOGO_HEADER";
                asset->remoteUrl = "https://127.0.0.1:1/never/logo.png";
                assets->push_back(asset);
            }
            stock->setAssets(assets);
            manager->setCurrentProcess("BrisolaAirProcess", false, true);
            settle();
            auto home = std::dynamic_pointer_cast<BrisolaAirHome>(manager->topController()->view());
            ASSERT_TRUE(home);
            EXPECT_FALSE(home->logoView->visible());
            if (!listed) review(std::string("brisolaair-home-no-logo-") + device->name);
        }
}

// The language button shows the flag of the application's language, and of
// English while the application's language is not among the retailer's.
TEST_F(TransferScreens, TheHomesLanguageButtonShowsTheApplicationsLanguageElseEnglish) {
    using mobile::model::domain::Language;
    const auto english = std::make_shared<Language>("English", true, 1, "English", "en", 901, std::string("png"));
    const auto french = std::make_shared<Language>("French", false, 2, "Français", "fr", 902, std::string("png"));
    for (int languageId : {2, 77}) {
        SCOPED_TRACE(languageId);
        openTransfers(PHONE);
        stock->setLanguages(std::make_shared<std::vector<std::shared_ptr<Language>>>(
            std::vector<std::shared_ptr<Language>>{english, french}));
        properties->changeLanguage(languageId);
        manager->setCurrentProcess("BrisolaAirProcess", false, true);
        settle();
        auto home = std::dynamic_pointer_cast<BrisolaAirHome>(manager->topController()->view());
        ASSERT_TRUE(home);
        EXPECT_TRUE(home->languageButton->visible());
        EXPECT_EQ(home->languageButton->data.as<Language>(), languageId == 2 ? french : english);
    }
}

TEST_F(TransferScreens, TheCodeIsSubmittedAQuarterSecondAfterTheWaitPanelShows) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openTransfers(*device);
        manager->setCurrentProcess("BrisolaAirTransferProcess", false, true);
        settle();
        auto code = content<mobile::module::brisolaair::TransferCode>();
        ASSERT_TRUE(code);
        EXPECT_TRUE(code->submitButton->disabled());
        review(std::string("transfer-code-") + device->name);
        type("4a2");
        EXPECT_EQ(code->codeInput->text(), "42") << "digits only";
        EXPECT_FALSE(code->submitButton->disabled());
        review(std::string("transfer-code-") + device->name + "-typed");
        type("");
        EXPECT_TRUE(code->submitButton->disabled());
        type("4711");
        tap(code->submitButton);
        EXPECT_TRUE(service->calls.empty()) << "not before the wait panel was drawn";
        advance(TransferCodeController::SEARCH_DELAY_MS);
        EXPECT_EQ(service->calls, Lines{"createSession 4711"});
        ASSERT_TRUE(service->delegate);
        service->delegate->transferSessionCreated(std::string("no kiosk"));
        settle();
        review(std::string("transfer-connect-error-") + device->name);
        EXPECT_EQ(topName(), "TransferCodeController");
        EXPECT_EQ(code->codeInput->text(), "4711") << "the code stays";
    }
}

TEST_F(TransferScreens, AKioskWhoseFileServerIsUnreachableIsAskedAgainOrLeft) {
    openTransfers(PHONE);
    manager->setCurrentProcess("BrisolaAirTransferProcess", false, true);
    settle();
    service->delegate->connectionFailed();
    settle();
    pressAlertButton("Retry");
    EXPECT_EQ(service->calls, Lines{"retryConnection"});
    service->delegate->connectionFailed();
    settle();
    pressAlertButton("Cancel");
    EXPECT_EQ(service->calls.back(), "closeSession");
    EXPECT_EQ(topName(), "TransferCodeController");
    service->delegate->transferSessionCreated(std::nullopt);
    settle();
    EXPECT_NE(topName(), "TransferCodeController") << "an open session goes on to the photos";
}

TEST_F(TransferScreens, TheProgressFollowsThePassAndTheCancelQuestionCountsWhatIsNotSent) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openTransfers(*device);
        service->queued = photos(3);
        service->calls.clear();
        manager->setCurrentProcess("BrisolaAirTransferProgressProcess", false, true);
        settle();
        ASSERT_EQ(topName(), "TransferProgressController");
        EXPECT_EQ(service->calls, Lines{"startProcessingQueue"});
        auto screen = std::dynamic_pointer_cast<TransferProgressController>(manager->topController());
        auto upload = std::make_shared<ImageUpload>((*service->queued)[1], common::geometry::Dimensions(0, 0));
        service->index = 1;
        service->completed = 1;
        service->current = upload;
        screen->transferStarted(upload);
        upload->updateProgress(50, 100);
        settle();
        EXPECT_DOUBLE_EQ(screen->content()->progressBar->progress(), 0.5) << "(1 + 0.5) / 3";
        EXPECT_EQ(screen->content()->progressInfoView->text(), "Photo 2 of 3");
        auto picture = review(std::string("transfer-progress-") + device->name);
        ASSERT_TRUE(screen->content()->imageView->image()) << "the photo being sent";
        expectNoErrorGraphic(screen->content()->imageView.get());
        if (device == &TABLET) {
            EXPECT_LT(differenceFromGolden(*picture, "transfer-progress-tablet"), 0.01);
        }
        press(screen->content(), "Cancel");
        EXPECT_NE(alertText().find("2 photos have not been sent"), std::string::npos) << alertText();
        screen->transferQueueProcessed();  // the pass ends while the question is open
        settle();
        EXPECT_EQ(screen->openAlert() == overlay->currentAlert() && overlay->currentAlert(), false) << "the question is withdrawn";
    }
}

TEST_F(TransferScreens, FailedPhotosAreOfferedAgainOrSkipped) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openTransfers(*device);
        service->queued = photos(2);
        service->transferred = 1;
        manager->setCurrentProcess("BrisolaAirTransferProgressProcess", false, true);
        settle();
        auto screen = std::dynamic_pointer_cast<TransferProgressController>(manager->topController());
        service->calls.clear();
        screen->transferQueueProcessed();
        settle();
        ASSERT_TRUE(screen->openAlert());
        review(std::string("transfer-failed-") + device->name);
        expectNoErrorGraphic(engine().root());
        press(screen->openAlert(), "Retry");
        frames(30);
        EXPECT_EQ(service->calls, Lines{"startProcessingQueue"});
        screen->transferQueueProcessed();
        settle();
        press(screen->openAlert(), device == &PHONE ? "Skip" : "Skip these photos");
        frames(30);
        settle();
        EXPECT_EQ(topName(), "TransferCompleteController") << "one photo reached the kiosk";
        EXPECT_EQ(service->calls.back(), "closeSession sending done");
        auto complete = content<mobile::module::brisolaair::TransferComplete>();
        ASSERT_TRUE(complete);
        EXPECT_FALSE(complete->infoButton->visible()) << "no statistics are attached";
        review(std::string("transfer-complete-") + device->name);
    }
}

}  // namespace
