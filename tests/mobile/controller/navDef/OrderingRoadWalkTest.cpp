// The ordering road on the real application context against the demo
// backend, walked by tapping the home's category tiles, the first row of the
// catalogue's grids and the stand-in screens' buttons as a customer would: standard mode (three products, the login, logistics, Windcave, the
// confirmation) and the in-store mode (mode and store choice, a product,
// the guest road, the kiosk transfer, paying at the store, the finaliser).
// Every flow started is logged by navigation; each walk writes those lines
// to build/review/walk-<mode>.txt and ends on the home screen with an empty
// cart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "support/ReviewPicture.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "demo/DemoBackendFixture.h"
#include "demo/PageFollowingWebView.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/account/forms/CustomerDetailsScreens.h"
#include "mobile/module/account/screens/LoginScreens.h"
#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/home/HomeViews.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/payment/summary/CheckoutControllerImpl.h"
#include "mobile/module/payment/view/PaymentSelectionController.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"
#include "mobile/module/product/view/calendars/CalendarDesignController.h"
#include "mobile/module/product/view/canvas/CanvasDesignController.h"
#include "mobile/module/product/design/DesignSelectionController.h"
#include "mobile/module/product/view/cards/CardDesignController.h"
#include "folian/Photobook.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/CardPageVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/layouts/DesignViewViewData.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/model/domain/Store.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/transfer/ReadyKiosk.h"
#include "mobile/module/selectMedia/ImageGridController.h"
#include "mobile/module/selectMedia/ImageSelectionScreenController.h"
#include "mobile/module/selectMedia/ImageSelectionViews.h"
#include "mobile/startup/ProcessEvents.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeadlessFrames.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "platform/io/Folders.h"
#include "platform/crypto/Encoding.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "support/LeakCheckAtExit.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"
#include "ui/WaitForPictures.h"
#include "ui/view/TextView.h"
#include "support/TurnUntil.h"

#ifdef BRISOLA_WEBKIT_MODULE_FILE
#include <SDL.h>

#include "demo/backend/PaymentPageColours.h"
#include "platform/web/DesktopWebView.h"
#include "platform/web/EngineModule.h"
#include "platform/window/StageWindow.h"
#include "support/XvfbDisplay.h"
#endif

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using common::util::logging::Log;
using mobile::module::navigation::NavManager;
using mobile::module::navigation::NavViewController;

constexpr const char* DEMO_EMAIL = "ida.moss@demo.invalid";
constexpr const char* DEMO_PASSWORD = "s3cret!";
constexpr const char* FIRST = "";  // the first answer of the screen that is not back
constexpr const char* WAIT = "wait";  // nothing to press: the screen goes by itself
constexpr const char* FIRST_ITEM = "item";  // the first row of the screen's grid (a level, product, cover, paper or design)

// The button to press on each stand-in screen the road passes.
const std::map<std::string, std::string>& answersOfTheRoad() {
    static const std::map<std::string, std::string> answers = {
        {"SplashScreenController", WAIT},
        {"ProductSelectionController", FIRST_ITEM},
        {"AdditionalObjSelectionController", FIRST_ITEM},
        {"PaperTypeSelectionController", FIRST_ITEM},
        {"DesignSelectionController", FIRST_ITEM},  // the first category, down to its first template
        {"PriceBreaksQuantityController", "Continue"},
        {"PrintsSelectionController", "Add to cart"},
        {"BookDesignController", "Add to cart"},
        {"CardDesignController", "Add to cart"},
        {"CanvasDesignController", "Add to cart"},
        {"CalendarStartDateController", "Continue"},
        {"CalendarDesignController", "Add to cart"},
        {"FairyStyleController", WAIT},  // filled in by the test; it goes once the backend rendered its preview
        {"TermsController", "Accept"},
        {"LoginController", "Log in"},  // after typing the demo customer's address and password
        {"GuestRegistrationController", "Continue"},  // after typing the guest's details
        {"LogisticsSelectionController", FIRST_ITEM},  // the first option: the demo's pick-up in store
        {"LogisticStoreController", FIRST_ITEM},
        {"CheckoutController", "Continue"},  // once the order shows, with the terms and privacy ticked
        {"PaymentSelectionController", "Pay at the store"},
        {"WindcaveController", WAIT},  // the demo's page is paid by the page-following web view
        {"PayUController", WAIT},      // and so are the other gateways' pages
        {"AdyenController", WAIT},
        {"QuickpayController", WAIT},
        {"DIBSController", WAIT},
        {"VCSController", WAIT},
        {"PayPalController", WAIT},
        {"PayPalSummaryController", "Order now"},  // PayPal's review after the payer approved
        {"ZeroOrderController", WAIT},             // a free order is completed without a payment page
        {"OrderSummaryController", "Continue"},    // the order the backend changed (its new prices)
        {"KioskOrderUploadController", "Continue"},  // the walk's ready kiosk holds the order: the done panel's button
        {"BYODOrderFinalizerController", WAIT},  // the kiosk is told the order is complete
        {"ConfirmationScreenController", "Continue Shopping"},
        {"AppModeSelectionController", "Print in store"},
        {"BYODStoreSummaryController", "Find a store"},
        {"BYODLocationStoreSelectionController", FIRST_ITEM},  // the nearest store to the desktop's position
        {"BYODStoreSelectionController", FIRST_ITEM},
    };
    return answers;
}

class OrderingRoadWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        level_ = Log::minimumLevel();
        Log::setMinimumLevel(Log::INFO);
        Log::setRecordingHistory(true);
        Log::clearHistory();
    }
    void TearDown() override {
        app_.reset();
        frames_.reset();
        platform::FrameLoop::main().turn(false);
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        platform::Folders::reset();
        Log::setMinimumLevel(level_);
    }

    // The program's composition on a tablet, against a demo backend started with `options`.
    void launch(std::vector<std::string> options, const std::string& firstScreen = "HomeScreenController") {
        backend_ = std::make_unique<demo_tests::BackendProcess>(std::move(options));
        if (pageFollowing_)
            webViews_.emplace([this](const platform::WebViewOptions& o) {
                auto page = std::make_shared<demo_tests::PageFollowingWebView>(o, backend_->authorityFile(), pageButton_);
                pages_.push_back(page);
                return page;
            });
        ASSERT_NO_FATAL_FAILURE(registerDemoCustomer());
        backend_->writeAppFolder(home_ / "app", fs::path(BRISOLA_SOURCE_DIR) / "app");
        if (socialSites_) {
            // The demo backend's emulated social sites, as scripts/run names them.
            const std::string host = "127.0.0.1:" + std::to_string(backend_->port()), social = "https://" + host + "/social";
            std::ofstream(home_ / "app" / "config" / "brisola_mobile.properties", std::ios::app)
                << "facebook_graph_host=" << social << "/facebook/graph\nfacebook_web_host=" << social
                << "/facebook/www\nfacebook_domain=" << host << "/social/facebook\ninstagram_api_host=" << social
                << "/instagram\ninstagram_web_host=" << social << "/instagram/www\ninstagram_domain=" << host
                << "/social/instagram\ndropbox_api_host=" << social << "/dropbox/api\ndropbox_content_host=" << social
                << "/dropbox/content\ndropbox_web_host=" << social << "/dropbox/www\ndropbox_domain=" << host
                << "/social/dropbox\n";
        }
        common::util::io::FileUtil::setApplicationDirectory(home_ / "app");
        platform::Folders::set(platform::Folders::Kind::Storage, home_ / "storage");
        platform::Folders::set(platform::Folders::Kind::Cache, home_ / "cache");
        screen_ = std::make_unique<mobile::ui::test::ScopedScreen>(10, 6.7, 15, 160);
        stage_ = std::make_shared<platform::Stage>(1280, 960);
        stage_->setAutoRender(false);
        frames_ = std::make_unique<platform::HeadlessFrames>(platform::FrameLoop::main());
        app_ = mobile::BrisolaMobileApp::create(*stage_, std::make_shared<mobile::module::ApplicationModule>());
        mobile::startup::ProcessEvents::invoke("standard", {});
        untilEnabled(firstScreen);
    }

    // The customer the road logs in as, registered with the backend as a
    // registration from another device would.
    void registerDemoCustomer() {
        platform::AmfEnvelope call;
        auto registration = platform::Value::object({{"EMAIL", DEMO_EMAIL}, {"PASS_WORD", DEMO_PASSWORD},
                                                     {"FIRST_NAME", "Ida"}, {"LAST_NAME", "Moss"}, {"ACCEPT_MARKETING", 1}});
        call.messages.push_back({"com.corvane.quenlow.MobileService.addCustomerRecord", "/1",
                                 platform::Value(platform::Value::Array{4711, 1, registration, "MobileAndroid", "2.3.0"})});
        auto bytes = platform::encodeAmfEnvelope(call);
        platform::HttpRequest request("POST", backend_->url("/quenlowPHP/latest/amfphp_19/gateway.php"));
        request.setHeader("Content-Type", "application/x-amf");
        request.body.assign(bytes.begin(), bytes.end());
        auto& loop = platform::FrameLoop::main();
        platform::HttpClient http(loop);
        http.setCaFile(backend_->authorityFile());
        std::optional<platform::HttpResponse> answer;
        http.send(std::move(request), [&](const platform::HttpResponse& r) { answer = r; });
        while (!answer) {
            http.waitAndPoll(5);
            loop.turn(false);
        }
        ASSERT_EQ(answer->status, 200);
        ASSERT_NE(answer->body.find("onResult"), std::string::npos) << "the demo customer was not registered";
    }

    // One frame, after the file work and the transfers under way (as the headless run does).
    // The flow lines are collected after every turn: the log keeps only its last lines.
    void frame() {
        frames_->run(1, [this] {
            auto& loop = platform::FrameLoop::main();
            auto busy = [] {
                return common::util::io::FileUtil::pendingOperations() > 0 || platform::HttpClient::shared().activeCount() > 0;
            };
            test_support::stepUntil([&] { return !busy(); }, [&] {
                loop.turn(false);
                collectFlowLines();
            });
            platform::drainBackgroundWorker();
            loop.turn(false);
            collectFlowLines();
        });
        collectFlowLines();
    }
    std::shared_ptr<NavManager> manager() { return app_->context()->injector().tryGet<NavManager>(); }
    std::shared_ptr<NavViewController> top() {
        auto nav = manager();
        auto active = nav ? nav->activeProcess() : nullptr;
        return active ? active->topController() : nullptr;
    }
    std::string topName() {
        auto screen = top();
        return screen ? screen->className() : "none";
    }
    // Frames until `screen` is the active flow's enabled top screen and no transition runs.
    void untilEnabled(const std::string& screen, int most = 3000) {
        for (int i = 0; i < most; ++i) {
            auto nav = manager();
            auto shown = top();
            if (nav && !nav->isTransitioning() && shown && shown->isEnabled() && shown->className() == screen) return;
            frame();
        }
        FAIL() << "never reached " << screen << "; on " << topName() << "\n" << lastLines(60);
    }
    void settle(int frames = 5) {
        for (int i = 0; i < 3000; ++i) {
            auto nav = manager();
            if (nav && !nav->isTransitioning() && !ui::UIEngine::sharedEngine().isRunningTransitions()) break;
            frame();
        }
        for (int i = 0; i < frames; ++i) frame();
    }

    static void buttonsUnder(const ui::view::ViewPtr& view, std::vector<mobile::ui::controls::ButtonPtr>& found) {
        if (auto button = std::dynamic_pointer_cast<mobile::ui::controls::Button>(view)) {
            if (button->visible()) found.push_back(button);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) buttonsUnder(container->getViewAt(i), found);
    }
    static std::string captionOf(const mobile::ui::controls::ButtonPtr& button) {
        return button->labelView ? button->labelView->text() : std::string();
    }
    // The content's button reading `caption` (FIRST: its first that is not back), waiting for it to show.
    mobile::ui::controls::ButtonPtr answerButton(const std::string& caption) {
        for (int i = 0; i < 1500; ++i) {
            auto screen = top();
            ui::view::ViewPtr content;
            if (auto frameView = screen && screen->hasView() ? std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(screen->view()) : nullptr)
                content = frameView->content;
            else if (screen && screen->hasView())
                content = screen->view();
            std::vector<mobile::ui::controls::ButtonPtr> buttons;
            buttonsUnder(content, buttons);
            // A screen whose frame is its own, and a named answer that may be the frame's (the editors'
            // header save button).
            if ((buttons.empty() || caption != FIRST) && screen && screen->hasView() && content != screen->view())
                buttonsUnder(screen->view(), buttons);
            for (const auto& button : buttons) {
                std::string text = captionOf(button);
                bool wanted = caption == FIRST ? (!text.empty() && text != "navigateBack") : text == caption;
                if (wanted && button->renderedView()) return button;
            }
            shown_.clear();
            for (const auto& button : buttons) shown_ += " \"" + captionOf(button) + "\"";
            frame();
        }
        return nullptr;
    }
    static std::string lastLines(std::size_t count) {
        const auto& records = Log::lines();
        std::vector<std::string> kept;  // without the layout passes
        for (std::size_t i = records.size(); i-- > 0 && kept.size() < count;)
            if (records[i].message.find("layout(") == std::string::npos && records[i].message.find("onLayout(") == std::string::npos)
                kept.push_back(records[i].message);
        std::string text;
        for (auto line = kept.rbegin(); line != kept.rend(); ++line) text += *line + "\n";
        return text;
    }
    void tap(const mobile::ui::controls::ButtonPtr& button) {
        ASSERT_TRUE(button->renderedView()) << captionOf(button) << " is not on the screen";
        tapView(button);
    }
    static void rowsUnder(const ui::view::ViewPtr& view, std::vector<std::shared_ptr<mobile::ui::view::ItemView>>& found) {
        if (!view || !view->visible()) return;
        if (auto row = std::dynamic_pointer_cast<mobile::ui::view::ItemView>(view)) {
            found.push_back(row);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) rowsUnder(container->getViewAt(i), found);
    }
    // Taps the first row the screen's content shows, waiting for one to show.
    void pressFirstRow() {
        for (int i = 0; i < 1500; ++i) {
            auto screen = top();
            auto frameView = screen && screen->hasView() ? std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(screen->view()) : nullptr;
            std::vector<std::shared_ptr<mobile::ui::view::ItemView>> rows;
            if (frameView) rowsUnder(frameView->content, rows);
            for (const auto& row : rows) {
                auto shown = row->renderedView();
                if (!shown) continue;
                tapView(row);
                return;
            }
            frame();
        }
        FAIL() << "no row shows on " << topName() << "\nthe last lines logged:\n" << lastLines(120);
    }
    void press(const std::string& caption) {
        if (caption == FIRST_ITEM) return pressFirstRow();
        auto button = answerButton(caption);
        ASSERT_TRUE(button) << "no button reads \"" << caption << "\" on " << topName() << "; it shows" << shown_
                            << "\nthe last lines logged:\n" << lastLines(120);
        tap(button);
    }
    static void tilesUnder(const ui::view::ViewPtr& view, std::vector<std::shared_ptr<mobile::module::home::MaincatView>>& found) {
        if (auto tile = std::dynamic_pointer_cast<mobile::module::home::MaincatView>(view)) {
            if (tile->visible()) found.push_back(tile);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) tilesUnder(container->getViewAt(i), found);
    }
    // Taps the home's tile of the main category `title`, waiting for it to show.
    void pressTile(const std::string& title) {
        ASSERT_NO_FATAL_FAILURE(untilEnabled("HomeScreenController"));
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::shared_ptr<mobile::module::home::MaincatView>> tiles;
            tilesUnder(top()->view(), tiles);
            shown_.clear();
            for (const auto& tile : tiles) {
                std::string text = tile->labelView ? tile->labelView->text() : std::string();
                if (text == title && tile->renderedView()) {
                    auto box = tile->renderedView()->getBounds(stage_.get());
                    // Below the fold (the tablet's categories come after the
                    // slideshow and the best sellers): scrolled up first.
                    const double below = box.y + box.height - stage_->stageHeight();
                    auto* grid = tile->parentAdapterView();
                    if (below > 0 && grid) {
                        grid->scrollTo(std::max(grid->scrollPosition(), 0) + static_cast<int>(below) + 1);
                        frame();
                        break;
                    }
                    tapView(tile);
                    return;
                }
                shown_ += " \"" + text + "\"";
            }
            frame();
        }
        FAIL() << "no home tile reads \"" << title << "\"; the home shows" << shown_;
    }
    // Taps the payment selection's row of the method with this code.
    void choosePayment(const std::string& code) {
        ASSERT_NO_FATAL_FAILURE(untilEnabled("PaymentSelectionController"));
        auto frameView = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(top()->view());
        ASSERT_TRUE(frameView);
        std::vector<std::shared_ptr<mobile::ui::view::ItemView>> rows;
        for (int i = 0; i < 1500 && rows.empty(); ++i, frame()) rowsUnder(frameView->content, rows);
        for (const auto& row : rows) {
            auto method = std::dynamic_pointer_cast<mobile::module::payment::PaymentMethodView>(row);
            if (!method || !method->method || mobile::controller::navDef::PaymentMethods::code(*method->method) != code) continue;
            tapView(row);
            return;
        }
        FAIL() << "no payment row of " << code;
    }
    // The navigation bar's button of the screen on top.
    void pressBar(mobile::ui::controls::ButtonPtr mobile::ui::view::NavBar::*which) {
        auto frameView = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(top()->view());
        ASSERT_TRUE(frameView && frameView->navBar && frameView->navBar.get()->*which);
        tap(frameView->navBar.get()->*which);
    }
    // The captions of a shown alert's buttons, for a failure's message.
    std::string alertShown() {
        auto alerts = app_->context()->injector().tryGet<mobile::module::ui::OverlayMaster>();
        auto alert = alerts ? alerts->currentAlert() : nullptr;
        if (!alert) return "";
        std::vector<mobile::ui::controls::ButtonPtr> buttons;
        buttonsUnder(alert->content(), buttons);
        buttonsUnder(alert, buttons);
        std::string text = "; an alert shows";
        for (const auto& button : buttons) text += " \"" + captionOf(button) + "\"";
        return text;
    }
    // Taps the shown question's button reading `caption`; false without one.
    bool answerQuestion(const std::string& caption) {
        auto alerts = app_->context()->injector().tryGet<mobile::module::ui::OverlayMaster>();
        auto alert = alerts ? alerts->currentAlert() : nullptr;
        if (!alert || !alert->isShowing()) return false;
        std::vector<mobile::ui::controls::ButtonPtr> buttons;
        buttonsUnder(alert->content(), buttons);
        buttonsUnder(alert, buttons);
        for (const auto& button : buttons)
            if (captionOf(button) == caption && button->renderedView()) {
                tap(button);
                settle();
                return true;
            }
        return false;
    }
    // Types the demo customer's address and password into the login screen.
    void typeLogin() {
        auto login = std::dynamic_pointer_cast<mobile::module::account::LoginControllerImpl>(top());
        ASSERT_TRUE(login && login->panel()) << "the login screen is not the account module's";
        const std::pair<std::shared_ptr<mobile::ui::input::TextInputField>, const char*> fields[] = {
            {login->panel()->emailAddressInput, DEMO_EMAIL}, {login->panel()->passwordInput, DEMO_PASSWORD}};
        for (const auto& [field, text] : fields) {
            ASSERT_TRUE(field && field->textInput);
            field->textInput->setText(text);
            field->textInput->inputChanged().emit(field->textInput.get());
        }
        frame();
    }
    // Waits for the checkout's order, then ticks its terms and privacy boxes.
    void acceptTerms() {
        auto checkout = std::dynamic_pointer_cast<mobile::module::payment::CheckoutControllerImpl>(top());
        ASSERT_TRUE(checkout && checkout->summaryContent()) << "the checkout is not the payment module's";
        auto& content = *checkout->summaryContent();
        test_support::stepUntil([&] { return content.visible() && content.termsField->renderedView(); }, [&] { frame(); });
        ASSERT_TRUE(content.visible()) << "the checkout never showed its order" << alertShown() << "\nthe last lines logged:\n"
                                       << lastLines(60);
        for (const auto& field : {content.termsField, content.privacyField}) field->checkToggle->setSelected(true);
        frame();
    }
    // The guest's details form as the demo retailer defines it (names and e-mail address).
    void typeGuestDetails() {
        auto guest = std::dynamic_pointer_cast<mobile::module::account::GuestRegistrationController>(top());
        ASSERT_TRUE(guest && guest->contentView());
        const std::pair<const char*, const char*> fields[] = {
            {"firstName", "Ida"}, {"lastName", "Moss"}, {"emailAddress", "ida.guest@demo.invalid"}};
        for (const auto& [key, text] : fields)
            if (auto field = guest->field<mobile::ui::input::TextInputField>(key); field && field->textInput) {
                field->textInput->setText(text);
                field->textInput->inputChanged().emit(field->textInput.get());
            }
        frame();
    }

    // Presses the cart screen's check-out button; its gate asks the server
    // about the photos and the data versions before the flow goes on.
    void checkOut() {
        auto cartScreen = std::dynamic_pointer_cast<mobile::module::cart::CartControllerImpl>(top());
        ASSERT_TRUE(cartScreen && cartScreen->cartContent()) << "the cart screen is not the cart module's";
        tap(cartScreen->cartContent()->checkOutButton);
        for (int i = 0; i < 20000 && topName() == "CartController" && !alertShown().size(); ++i) frame();
        settle();
    }
    // A finger down and up on the middle of a view as it shows.
    void tapView(const ui::view::ViewPtr& view) {
        auto shown = view ? view->renderedView() : nullptr;
        ASSERT_TRUE(shown) << "the view is not on the screen";
        auto box = shown->getBounds(stage_.get());
        stage_->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage_->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        frame();
        settle();
    }
    // Picks photos as a customer does: the account's photos (signing in when
    // asked) or another source's (a social site's sign-in page is allowed by
    // the page-following web view), its first album with photos, photos
    // ticked until Continue is enabled.
    void pickPhotos(const std::string& sourceId = "online") {
        using namespace mobile::module::selectMedia;
        auto screen = [this] { return std::dynamic_pointer_cast<ImageSelectionScreenController>(top()); };
        ASSERT_TRUE(screen());
        auto rows = std::dynamic_pointer_cast<AlbumSourceSelection>(screen()->sourceList()->view())->sourcesList;
        std::shared_ptr<AlbumSourceView> account;
        for (unsigned i = 0; i < rows->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<AlbumSourceView>(rows->getViewAt(i));
                row && row->source && row->source->id() == sourceId && !account)
                account = row;  // the account's own row, ahead of its events'
        ASSERT_TRUE(account) << "the photos of " << sourceId << " are not offered";
        // Taps go to the screen once it has slid in and is enabled, to a row scrolled into sight.
        ASSERT_NO_FATAL_FAILURE(untilEnabled("ImageSelectionScreenController"));
        rows->scrollToItem(account->source);
        settle();
        ASSERT_NO_FATAL_FAILURE(tapView(account));
        if (topName() == "LoginController") {
            ASSERT_NO_FATAL_FAILURE(typeLogin());
            ASSERT_NO_FATAL_FAILURE(press("Log in"));
            ASSERT_NO_FATAL_FAILURE(untilEnabled("ImageSelectionScreenController"));
        }
        auto tiles = [&] { return std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view())->albumsList; };
        // The albums come from the demo backend: a busy machine takes many frames.
        test_support::stepUntil([&] { return tiles()->numChildren() > 0; }, [&] { frame(); });
        ASSERT_GT(tiles()->numChildren(), 0u) << "the albums of " << sourceId << " do not show (" << account->source->state() << ")"
                                             << alertShown() << "\nthe last lines logged:\n" << lastLines(80);
        std::shared_ptr<AlbumView> withPhotos;  // the first album holding photos
        for (unsigned i = 0; i < tiles()->numChildren() && !withPhotos; ++i)
            if (auto tile = std::dynamic_pointer_cast<AlbumView>(tiles()->getViewAt(i)); tile && tile->album && tile->album->getImageCount() > 0)
                withPhotos = tile;
        ASSERT_TRUE(withPhotos) << "no album of the account holds photos";
        ASSERT_NO_FATAL_FAILURE(tapView(withPhotos));
        auto& content = *screen()->content();
        auto grid = dynamic_cast<ImageGridController*>(screen()->grid());
        ASSERT_TRUE(grid);
        auto images = grid->grid()->images;
        if (!content.continueButton->visible()) {
            // One photo: a tap on it takes it and leaves.
            test_support::stepUntil([&] { return images->numChildren() > 0; }, [&] { frame(); });
            auto cell = images->numChildren() ? std::dynamic_pointer_cast<SelectableImageView>(images->getViewAt(0)) : nullptr;
            ASSERT_TRUE(cell && cell->imageButton) << "no photo to take";
            ASSERT_NO_FATAL_FAILURE(tapView(cell->imageButton));
            return;
        }
        // Ticks the cells wholly in sight (above the footer), then scrolls on.
        auto area = content.imageGridContainer->renderedView()->getBounds(stage_.get());
        double bottom = area.y + area.height;
        if (content.footer && content.footer->renderedView())
            bottom = std::min(bottom, content.footer->renderedView()->getBounds(stage_.get()).y);
        // Enough photos, or every photo of the album when the walk asks for all.
        auto more = [&] { return content.continueButton->disabled() || pickAll_; };
        for (int round = 0; round < 40 && more(); ++round) {
            bool ticked = false;
            for (unsigned k = 0; k < images->numChildren() && more(); ++k) {
                auto cell = std::dynamic_pointer_cast<SelectableImageView>(images->getViewAt(k));
                if (!cell || !cell->albumImage || !cell->tickBox || cell->tickBox->selected()) continue;
                auto shown = cell->renderedView();
                if (!shown) continue;
                auto box = shown->getBounds(stage_.get());
                if (box.y < area.y || box.y + box.height > bottom) continue;
                ASSERT_NO_FATAL_FAILURE(tapView(cell->tickBox));
                ticked = true;
            }
            if (!more()) break;
            const int before = images->scrollPosition();
            images->scrollTo(std::max(images->scrollPosition(), 0) + static_cast<int>((bottom - area.y) / 2));
            frame();
            settle();
            if (pickAll_ && !ticked && images->scrollPosition() == before && !content.continueButton->disabled()) break;
        }
        ASSERT_FALSE(content.continueButton->disabled()) << "too few photos to continue in \"" << content.albumNameView->text()
                                                         << "\" (" << content.albumCountView->text() << ")";
        ASSERT_NO_FATAL_FAILURE(tap(content.continueButton));
    }
    // Past the first-run help of a designer, when it shows: its button is
    // pressed wherever on the screen it lies.
    bool pressHelpButtons() {
        settle();
        bool pressed = false;
        for (int i = 0; i < 3; ++i) {
            std::vector<mobile::ui::controls::ButtonPtr> buttons;
            if (auto* root = ui::UIEngine::sharedEngine().root())
                for (unsigned k = 0; k < root->numChildren(); ++k) buttonsUnder(root->getViewAt(k), buttons);
            mobile::ui::controls::ButtonPtr help;
            for (const auto& button : buttons)
                if ((captionOf(button) == "Get started" || captionOf(button) == "Done") && button->renderedView()) help = button;
            if (!help) break;
            tap(help);
            settle();
            pressed = true;
        }
        return pressed;
    }
    // Answers the stand-in screens of the road until `goal` is enabled on top;
    // the in-store checkout's network question is answered "Continue" (the
    // desktop reaches its kiosk at once).
    void driveUntil(const std::string& goal, int mostSteps = 40) {
        for (int step = 0; step < mostSteps; ++step) {
            settle();
            // The terms overlay comes over whatever screen is on top.
            if (answerQuestion("Continue") || answerQuestion("Accept")) continue;
            if (pressHelpButtons()) continue;  // a designer's first-run help
            if (topName() == goal) {
                untilEnabled(goal);
                return;
            }
            if (topName() == "ImageSelectionScreenController") {
                ASSERT_NO_FATAL_FAILURE(pickPhotos());
                continue;
            }
            if (topName() == "none") {
                // A flow started loading what its first screen shows (the logistics options, say).
                test_support::stepUntil([&] { return topName() != "none"; }, [&] { frame(); });
                continue;
            }
            auto answer = answersOfTheRoad().find(topName());
            ASSERT_NE(answer, answersOfTheRoad().end()) << "the road does not pass " << topName() << alertShown()
                                                   << "\nthe last lines logged:\n" << lastLines(60);
            if (answer->second == WAIT) {
                for (int i = 0; i < 3000 && topName() == answer->first; ++i) frame();
                continue;
            }
            if (answer->first == "CardDesignController") noteCardDesign();
            if (answer->first == "LoginController") {
                ASSERT_NO_FATAL_FAILURE(typeLogin());
            }
            if (answer->first == "GuestRegistrationController") {
                ASSERT_NO_FATAL_FAILURE(typeGuestDetails());
            }
            if (answer->first == "CheckoutController") {
                ASSERT_NO_FATAL_FAILURE(acceptTerms());
            }
            ASSERT_NO_FATAL_FAILURE(press(answer->second));
            // A chosen store is checked, recorded and its stock loaded before anything else shows.
            if (answer->first.find("StoreSelectionController") != std::string::npos)
                for (int i = 0; i < 20000 && topName() == answer->first; ++i) frame();
        }
        FAIL() << "never reached " << goal << "; on " << topName() << alertShown() << "\nthe last lines logged:\n" << lastLines(60)
               << "\nthe demo backend logged:\n" << backend_->log();
    }

    // The template the card's designer received (the cart item lets go of it once saved).
    void noteCardDesign() {
        auto item = app_->context()->injector().get<mobile::model::ShoppingCart>()->currentCartItem();
        cardHadDesign_ = item && item->selectedSVG && !item->selectedSVG->holders.empty();
        // The card's designer covered the card with the template's pages.
        auto designer = std::dynamic_pointer_cast<mobile::module::product::view::cards::CardDesignController>(top());
        cardHadDesign_ = cardHadDesign_ && designer && designer->card() && designer->card()->hasFullDesign();
        if (designer && designer->container()) writeGreetings(*designer->container());
    }

    // A card's greeting must be written before it goes into the cart; the
    // customer keeps the template's own wording (the text editor has its own tests).
    static void writeGreetings(const project_designer::views::components::card::CardContainer& card) {
        for (const auto& status : card.isValid()) {
            if (!status.page) continue;
            for (const auto& element : status.page->holders())
                if (auto text = std::dynamic_pointer_cast<project_designer::views::containers::SVGTextVO>(element);
                    text && text->isEmpty())
                    text->text = text->defaultText.empty() ? std::string("Happy birthday") : text->defaultText;
        }
    }

    // Navigation's lines as they are logged ("process started: ..."), without their times.
    void collectFlowLines() {
        const auto& records = Log::lines();
        std::size_t start = records.size();
        while (start > 0 && records[start - 1].message != lastRecord_) --start;
        if (start == 0 && !lastRecord_.empty() && (records.empty() || records.front().message != lastRecord_))
            start = 0;  // the last seen line scrolled out of the history: take all
        for (std::size_t i = lastRecord_.empty() ? 0 : start; i < records.size(); ++i) {
            const std::string& line = records[i].message;
            const std::string tag = "[corvane:NavManager INFO] ";
            if (line.rfind(tag, 0) == 0 && line.find("process started: ") != std::string::npos)
                flows_.push_back(line.substr(tag.size(), line.rfind(" : ") - tag.size()));
        }
        if (!records.empty()) lastRecord_ = records.back().message;
        // A busy turn may log more lines than the history keeps: the flows
        // alive at each turn are noted as well.
        if (!app_ || !app_->context()) return;
        auto nav = manager();
        if (!nav) return;
        for (const auto& node : nav->stack())
            if (node->process) alive_.insert(node->process->className());
        for (auto* process = nav->activeProcess().get(); process; process = process->parentProcess())
            alive_.insert(process->className());
    }
    void writeWalk(const std::string& name) {
        fs::create_directories(fs::current_path() / "review");
        std::ofstream out(fs::current_path() / "review" / ("walk-" + name + ".txt"));
        for (const auto& line : flows_) out << line << "\n";
    }
    bool cartIsEmpty() { return app_->context()->injector().get<mobile::model::ShoppingCart>()->loadedCartItems().empty(); }
    std::size_t cartSize() { return app_->context()->injector().get<mobile::model::ShoppingCart>()->completedCartItems().size(); }
    void expectStarted(const Lines& flows) {
        for (const auto& flow : flows)
            EXPECT_TRUE(alive_.count(flow) ||
                        std::find_if(flows_.begin(), flows_.end(), [&](const std::string& l) {
                            return l.find("process started: " + flow + " ") == 0;
                        }) != flows_.end())
                << flow << " never started";
    }

    test_support::ScopedTempFolder home_{"brisola-road-walk"};
    std::optional<platform::ScopedWebViewFactory> webViews_;
    std::vector<std::shared_ptr<demo_tests::PageFollowingWebView>> pages_;
    std::unique_ptr<demo_tests::BackendProcess> backend_;
    std::unique_ptr<mobile::ui::test::ScopedScreen> screen_;
    std::shared_ptr<platform::Stage> stage_;
    std::unique_ptr<platform::HeadlessFrames> frames_;
    std::shared_ptr<mobile::BrisolaMobileApp> app_;
    std::optional<common::util::logging::LogLevel> level_;
    Lines flows_;
    std::set<std::string> alive_;
    std::string lastRecord_;
    std::string shown_;
    bool cardHadDesign_ = false;
    std::string pageButton_ = "pay";  // what the customer presses on the next gateway page (a social site: "allow")
    bool pickAll_ = false;  // every photo of the album, not only enough
    bool socialSites_ = false;  // set before launch(): the social sources on the demo's emulated sites
    bool pageFollowing_ = true;  // set before launch(): false leaves the platform's own web views (the real engine's)
};

TEST_F(OrderingRoadWalk, StandardModeFromHomeThroughThreeProductsTheLoginLogisticsAndWindcaveBackHome) {
    // The photo book takes more photos than a demo album holds by default.
    ASSERT_NO_FATAL_FAILURE(launch({"--album-photos", "30"}));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(cartSize(), 1u);
    ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
    ASSERT_NO_FATAL_FAILURE(untilEnabled("HomeScreenController"));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo books"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(cartSize(), 2u);
    // A card starts from the first template of its first category.
    ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
    ASSERT_NO_FATAL_FAILURE(pressTile("Greeting cards"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(cartSize(), 3u);
    EXPECT_TRUE(cardHadDesign_) << "the card reached its designer without a parsed template, or the designer did not cover the card with it";
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    {
        // Paid on the demo's Windcave page: the demo's payment record says so.
        std::string paid;
        fs::path paymentFile;
        for (const auto& file : fs::directory_iterator(backend_->stateFolder() / "orders"))
            if (file.path().string().find(".payment.json") != std::string::npos) {
                std::ifstream in(file.path());
                paid.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                paymentFile = file.path();
            }
        EXPECT_NE(paid.find("\"windcave\""), std::string::npos) << paid;
        EXPECT_NE(paid.find("\"Success\""), std::string::npos) << paid;
        // The order the backend took, its prices checked against its own
        // catalogue, holds the amounts the summary showed and the payment paid.
        const auto payment = nlohmann::json::parse(paid, nullptr, false);
        std::ifstream orderIn(paymentFile.parent_path() / (paymentFile.stem().stem().string() + ".json"));
        const auto order = nlohmann::json::parse(orderIn, nullptr, false).value("order", nlohmann::json::object());
        ASSERT_TRUE(payment.is_object() && !order.empty()) << paid;
        EXPECT_EQ(order["jobs"].size(), 3u) << "prints, the book and the card";
        auto amount = [](const nlohmann::json& record, const char* key) {  // a number, or its text
            const auto it = record.find(key);
            if (it == record.end()) return -1.0;
            return it->is_number() ? it->get<double>() : std::atof(it->get<std::string>().c_str());
        };
        EXPECT_GT(amount(order, "order_total"), 0);
        EXPECT_NEAR(amount(order, "order_total"), amount(payment, "paymentTotal"), 0.005);
        EXPECT_NEAR(amount(order, "shipping_fee"), amount(payment, "shippingTotal"), 0.005);
        EXPECT_GT(amount(order, "order_tax_total"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(driveUntil("HomeScreenController"));
    writeWalk("standard");
    EXPECT_TRUE(manager()->activeProcess()->isKindOf("HomeProcess"));
    EXPECT_TRUE(cartIsEmpty());
    expectStarted({"HomeProcess", "CreateProductProcess", "SelectPaperProcess", "SelectMediaProcess", "EditProductProcess",
                   "CartProcess", "DesignSelectionProcess", "LoginProcess", "CheckoutProcess",
                   "LogisticsSelectionProcess", "PaymentProcess", "ConfirmationProcess"});
}

// A print order paid on each of the other gateways the demo serves, beside
// Windcave (so that the payment selection shows): REST pages (PayU, whose
// payment stays pending for a few status checks, and Adyen), configured
// pages (Quickpay, DIBS, VCS) and PayPal with its review.
struct Gateway {
    const char* option;  // the demo's name
    const char* code;    // the payment row's
};
class OrderingRoadWalkGateways : public OrderingRoadWalk, public ::testing::WithParamInterface<Gateway> {};

TEST_P(OrderingRoadWalkGateways, APrintOrderIsPaidOnTheGatewaysPageAndConfirmed) {
    const Gateway& gateway = GetParam();
    ASSERT_NO_FATAL_FAILURE(launch({"--gateways", std::string("windcave,") + gateway.option}));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment(gateway.code));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    std::string paid;
    for (const auto& file : fs::directory_iterator(backend_->stateFolder() / "orders"))
        if (file.path().string().find(".payment.json") != std::string::npos) {
            std::ifstream in(file.path());
            paid.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    EXPECT_NE(paid.find(std::string("\"") + gateway.option + "\""), std::string::npos) << paid;
    EXPECT_NE(paid.find("\"Success\""), std::string::npos) << paid;
    ASSERT_NO_FATAL_FAILURE(driveUntil("HomeScreenController"));
    EXPECT_TRUE(cartIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Demo, OrderingRoadWalkGateways,
                         ::testing::Values(Gateway{"payu", "PayU"}, Gateway{"adyen", "Adyen"}, Gateway{"quickpay", "Quickpay"},
                                           Gateway{"dibs", "DIBS"}, Gateway{"vcs", "VCS"}, Gateway{"paypal", "PayPal"}),
                         [](const ::testing::TestParamInfo<Gateway>& info) { return std::string(info.param.code); });

// Prints from Dropbox, Instagram and Facebook: each site's sign-in page in
// the login dialogue is allowed, its albums show (date albums for the
// first two), the ticked photos go into a prints item in the cart.
TEST_F(OrderingRoadWalk, PrintsOfPhotosPickedFromTheSocialSitesGoIntoTheCart) {
    socialSites_ = true;
    pageButton_ = "allow";
    ASSERT_NO_FATAL_FAILURE(launch({}));
    auto cart = app_->context()->injector().get<mobile::model::ShoppingCart>();
    for (const char* source : {"dropbox", "instagram", "facebook"}) {
        SCOPED_TRACE(source);
        if (topName() != "HomeScreenController") {
            ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
        }
        ASSERT_NO_FATAL_FAILURE(untilEnabled("HomeScreenController"));
        ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
        ASSERT_NO_FATAL_FAILURE(driveUntil("ImageSelectionScreenController"));
        ASSERT_NO_FATAL_FAILURE(pickPhotos(source));
        ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
        const auto items = cart->getItemsUsingSource(source);
        ASSERT_EQ(items.size(), 1u) << "one prints item holds the photos";
        ASSERT_GT(items[0]->projectImages.length(), 0u);
        for (const auto& photo : items[0]->projectImages)
            EXPECT_EQ(photo->mediaSource, source) << photo->externalSourceId;
    }
    EXPECT_EQ(cartSize(), 3u);
}

TEST_F(OrderingRoadWalk, InStoreModeFromTheModeAndStoreChoiceThroughTheKioskAndPayingAtTheStoreBackHome) {
    ASSERT_NO_FATAL_FAILURE(launch({"--app-modes", "mobile,in-store", "--guest-data-capture", "--gateways", "none"}, "AppModeSelectionController"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("HomeScreenController"));
    {
        // The nearest store to the desktop's position is the current store: its user group is the application's.
        auto properties = app_->context()->injector().get<mobile::service::local::ApplicationProperties>();
        auto store = std::dynamic_pointer_cast<mobile::model::domain::Store>(properties->store());
        ASSERT_TRUE(store);
        EXPECT_EQ(properties->userGroupId(), store->userGroupRemoteId);
    }
    // The context the store's mode started.
    app_->context()->injector().mapValue<mobile::service::local::transfer::OrderTransferService>(std::make_shared<transfer_test::ReadyKiosk>());
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(cartSize(), 1u);
    ASSERT_NO_FATAL_FAILURE(checkOut());
    settle();
    answerQuestion("Continue");  // the store's network, when the check comes before the login
    // A guest whose session the cart opened is logged in already: no login screen then.
    if (topName() == "LoginController") {
        ASSERT_NO_FATAL_FAILURE(press("Continue as a guest"));
    }
    // The store's only payment is at the store: no payment screen.
    ASSERT_NO_FATAL_FAILURE(driveUntil("HomeScreenController"));
    writeWalk("in-store");
    EXPECT_TRUE(manager()->activeProcess()->isKindOf("HomeProcess"));
    EXPECT_TRUE(cartIsEmpty());
    expectStarted({"AppModeSelectionProcess", "BYODStoreSelectionProcess", "HomeProcess", "CreateProductProcess",
                   "CartProcess", "LoginProcess", "CheckoutProcess", "LogisticsSelectionProcess", "OrderTransferProcess",
                   "PaymentProcess", "ConfirmationProcess"});
}

// What the customer sees when an order is free, when the payment is
// cancelled or the card refused on the gateway's page, and when the backend
// refuses the order because the prices changed since the catalogue was read,
// a photo of it was deleted meanwhile or its promo code was withdrawn.
class OrderingRoadOutcomes : public OrderingRoadWalk {
protected:
    // The demo's payment records by order number.
    std::map<long long, nlohmann::json> payments() {
        std::map<long long, nlohmann::json> found;
        for (const auto& file : fs::directory_iterator(backend_->stateFolder() / "orders")) {
            const std::string name = file.path().filename().string();
            if (name.find(".payment.json") == std::string::npos) continue;
            std::ifstream in(file.path());
            found[std::atoll(name.c_str())] = nlohmann::json::parse(in, nullptr, false);
        }
        return found;
    }
    nlohmann::json orderOf(long long id) {
        std::ifstream in(backend_->stateFolder() / "orders" / (std::to_string(id) + ".json"));
        return nlohmann::json::parse(in, nullptr, false).value("order", nlohmann::json::object());
    }
    static double amount(const nlohmann::json& record, const char* key) {  // a number, or its text
        const auto it = record.find(key);
        if (it == record.end()) return -1.0;
        return it->is_number() ? it->get<double>() : std::atof(it->get<std::string>().c_str());
    }
    // The message of the alert on show, "" without one.
    std::string alertMessage() {
        auto alerts = app_->context()->injector().tryGet<mobile::module::ui::OverlayMaster>();
        auto alert = alerts ? alerts->currentAlert() : nullptr;
        auto content = alert && alert->isShowing() ? std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content()) : nullptr;
        return content && content->messageView ? content->messageView->text() : std::string();
    }
    // Frames until an alert with a button reading `caption` shows (not the wait panel).
    void untilAlertWith(const std::string& caption) {
        test_support::stepUntil([&] { return alertShown().find("\"" + caption + "\"") != std::string::npos; },
                                [&] { frame(); });
        settle();
    }
    std::string flowsText() {
        std::string text;
        for (const auto& line : flows_) text += "  " + line + "\n";
        return text;
    }
    // The addresses the gateway pages' views opened, for a failure's message.
    std::string visits() {
        std::string text = "the pages opened:";
        for (const auto& page : pages_)
            for (const auto& url : page->visited) text += "\n  " + url;
        return text;
    }
    // The checkout's total as the summary shows it, waiting for the order.
    std::string checkoutTotal() {
        auto checkout = std::dynamic_pointer_cast<mobile::module::payment::CheckoutControllerImpl>(top());
        if (!checkout || !checkout->summaryContent()) return "(no checkout)";
        auto& content = *checkout->summaryContent();
        test_support::stepUntil([&] { return content.visible() && content.totalView->renderedView(); }, [&] { frame(); });
        return content.totalView->text();
    }
    // Frames until `screen` is on top (the gateway's page takes its own time).
    void untilOnTop(const std::string& screen) {
        test_support::stepUntil([&] { return topName() == screen; }, [&] { frame(); });
    }
    // Opens the checkout's promo-code dialogue, types `code` and adds it;
    // the dialogue closes once the backend confirmed the code.
    void enterPromoCode(const std::string& code) {
        auto checkout = std::dynamic_pointer_cast<mobile::module::payment::CheckoutControllerImpl>(top());
        ASSERT_TRUE(checkout && checkout->summaryContent() && checkout->promotionsEditor());
        auto& content = *checkout->summaryContent();
        auto opener = content.addPromotionsButton;
        if (!opener || !opener->visible() || !opener->renderedView()) opener = content.addPromotionsExtraButton;
        ASSERT_NO_FATAL_FAILURE(tap(opener));
        auto editor = checkout->promotionsEditor();
        auto shown = [&] { return editor->isEditing() && editor->editor() && editor->editor()->addPromoButton->renderedView(); };
        test_support::stepUntil(shown, [&] { frame(); });
        ASSERT_TRUE(shown()) << "the promo-code dialogue did not open" << alertShown();
        auto field = editor->editor()->promoCodeInput;
        ASSERT_TRUE(field && field->textInput);
        field->textInput->setText(code);
        field->textInput->inputChanged().emit(field->textInput.get());
        frame();
        ASSERT_NO_FATAL_FAILURE(tap(editor->editor()->addPromoButton));
        test_support::stepUntil([&] { return !editor->isEditing(); }, [&] { frame(); });
        ASSERT_FALSE(editor->isEditing()) << "the code was not taken" << alertShown() << ": " << alertMessage();
        settle();
    }
    // Frames until an alert shows this message, then presses its OK; the
    // screen with the alert goes to build/review/tablet/outcomes/`picture`.png.
    void closeAlertSaying(const std::string& message, const std::string& picture) {
        ASSERT_NO_FATAL_FAILURE(untilAlertWith("OK"));
        EXPECT_EQ(alertMessage(), message) << alertShown() << "\nthe demo backend logged:\n" << backend_->log();
        snap(picture);
        ASSERT_TRUE(answerQuestion("OK")) << alertShown();
    }
    // The screen as it shows, to build/review/tablet/outcomes/`picture`.png.
    void snap(const std::string& picture) {
        auto folder = fs::current_path() / "review" / "tablet" / "outcomes";
        fs::create_directories(folder);
        test_support::writeReviewPicture(*stage_->snapshot(), folder / (picture + ".png"));
    }
    // The pictures the stored order's projects name.
    std::set<long long> picturesOf(const nlohmann::json& order) {
        std::set<long long> ids;
        for (const auto& xml : order.value("project_xmls", nlohmann::json::array())) {
            pugi::xml_document doc;
            if (!xml.is_string() || !doc.load_string(xml.get<std::string>().c_str())) continue;
            for (pugi::xpath_node hit : doc.select_nodes("//remote_image_id")) ids.insert(std::atoll(hit.node().child_value()));
        }
        return ids;
    }
    // A print order up to the payment selection.
    void toPaymentSelection() {
        ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
        ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
        ASSERT_NO_FATAL_FAILURE(checkOut());
        ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    }
};

TEST_F(OrderingRoadOutcomes, AFreeOrderGoesFromTheCheckoutToTheConfirmationWithoutAPaymentPage) {
    ASSERT_NO_FATAL_FAILURE(launch({"--price", "101=0,102=0,103=0"}));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("CheckoutController"));
    EXPECT_EQ(checkoutTotal(), "$0.00");
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    const auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("method", ""), "processZeroOrder");
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Success");
    EXPECT_EQ(amount(orderOf(paid.begin()->first), "order_total"), 0.0);
    for (const auto& page : pages_) EXPECT_TRUE(page->visited.empty()) << "a gateway page opened: " << page->visited.front();
    ASSERT_NO_FATAL_FAILURE(driveUntil("HomeScreenController"));
    EXPECT_TRUE(cartIsEmpty());
}

TEST_F(OrderingRoadOutcomes, APaymentCancelledOnTheGatewaysPageLeadsBackToTheChoiceAndKeepsTheCart) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(toPaymentSelection());
    pageButton_ = "cancel";
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    untilOnTop("PaymentSelectionController");
    ASSERT_NO_FATAL_FAILURE(untilEnabled("PaymentSelectionController"));
    EXPECT_EQ(alertMessage(), "");
    EXPECT_FALSE(cartIsEmpty());
    auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Cancelled");
    // The customer chooses again and pays: a new order, paid.
    pageButton_ = "pay";
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    paid = payments();
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid.rbegin()->second.value("status", ""), "Success");
}

TEST_F(OrderingRoadOutcomes, ACardRefusedOnTheGatewaysPageShowsTheFailureAndRetryPaysAgain) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(toPaymentSelection());
    pageButton_ = "decline";
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(untilAlertWith("Retry"));
    EXPECT_EQ(topName(), "WindcaveController");
    ASSERT_NE(alertMessage(), "") << visits() << "\nthe demo backend logged:\n" << backend_->log();
    EXPECT_NE(alertShown().find("\"Retry\""), std::string::npos) << alertShown();
    EXPECT_NE(alertShown().find("\"Cancel\""), std::string::npos) << alertShown();
    auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Declined");
    pageButton_ = "pay";
    for (const auto& page : pages_) page->setButton("pay");  // the screen's page view stays
    ASSERT_TRUE(answerQuestion("Retry"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    paid = payments();
    ASSERT_EQ(paid.size(), 2u) << "the order is set again before the new page";
    EXPECT_EQ(paid.rbegin()->second.value("status", ""), "Success");
}

TEST_F(OrderingRoadOutcomes, AnOrderRefusedForChangedPricesSaysSoAndTheCheckoutShowsTheNewPricesThatArePaid) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("CheckoutController"));
    const std::string before = checkoutTotal();
    // The retailer raises the prints' prices while the customer looks at the
    // checkout, through the demo's admin route (behind the REST credential).
    {
        platform::HttpRequest raise("POST", backend_->url("/admin/prices/101=1.45,102=1.95,103=3.95"));
        raise.setHeader("Authorization", "Basic " + platform::base64Encode(std::string(demo_tests::kUserName) + ":" +
                                                                           demo_tests::kPassword));
        platform::HttpClient http(platform::FrameLoop::main());
        http.setCaFile(backend_->authorityFile());
        std::optional<platform::HttpResponse> answer;
        http.send(std::move(raise), [&](const platform::HttpResponse& r) { answer = r; });
        ASSERT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), http, [&] { return answer.has_value(); }));
        ASSERT_EQ(answer->status, 200) << answer->body;
    }
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(untilAlertWith("OK"));
    EXPECT_EQ(alertMessage(), "Some prices have changed. Please check your order again.")
        << alertShown() << "\nthe demo backend logged:\n" << backend_->log();
    EXPECT_TRUE(payments().empty()) << "no payment for a refused order";
    for (const auto& page : pages_) EXPECT_TRUE(page->visited.empty()) << "a gateway page opened for a refused order";
    ASSERT_TRUE(answerQuestion("OK")) << alertShown();
    // Back on the checkout, which shows the order at the new prices.
    untilOnTop("CheckoutController");
    ASSERT_EQ(topName(), "CheckoutController") << "the flows started:\n" << flowsText();
    const std::string after = checkoutTotal();
    EXPECT_NE(after, before);
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    const auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Success");
    const auto order = orderOf(paid.begin()->first);
    EXPECT_NEAR(amount(order, "order_total"), amount(paid.begin()->second, "paymentTotal"), 0.005);
    EXPECT_EQ(after, "$" + [&] {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", amount(order, "order_total"));
        return std::string(text);
    }()) << "the checkout showed what was paid";
}

TEST_F(OrderingRoadOutcomes, AnOrderRefusedForAPhotoDeletedMeanwhileSendsTheCustomerToTheCartWhichGoesOnWithoutIt) {
    // The customer deletes the first photo of the album from another device while ordering its prints.
    ASSERT_NO_FATAL_FAILURE(launch({"--remove-photos-at-order", "60001"}));
    pickAll_ = true;
    ASSERT_NO_FATAL_FAILURE(toPaymentSelection());
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(closeAlertSaying("Some photos of your order are no longer available. Please check your cart.",
                                             "order-refused-photo-deleted"));
    EXPECT_TRUE(payments().empty()) << "no payment for a refused order";
    for (const auto& page : pages_) EXPECT_TRUE(page->visited.empty()) << "a gateway page opened for a refused order";
    // The cart; checking out, its own check finds the photo gone, takes it out and says so.
    untilOnTop("CartController");
    ASSERT_NO_FATAL_FAILURE(untilEnabled("CartController"));
    EXPECT_FALSE(cartIsEmpty());
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(closeAlertSaying("Some photos of your items no longer exist in your online albums. They were "
                                             "removed from your items; please review your cart before checking out.",
                                             "cart-photo-taken-out"));
    EXPECT_EQ(topName(), "CartController");
    ASSERT_FALSE(cartIsEmpty()) << "the item keeps its other photos";
    // Checked out again, the order of the other photos is paid.
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    const auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Success");
    const auto pictures = picturesOf(orderOf(paid.begin()->first));
    EXPECT_FALSE(pictures.empty());
    EXPECT_FALSE(pictures.count(60001)) << "the deleted photo is not printed";
}

TEST_F(OrderingRoadOutcomes, AnOrderRefusedForAWithdrawnCodeSaysSoAndTheCheckoutShowsTheOrderWithoutItThatIsPaid) {
    // The retailer withdrew the prints' code after the application read the promotions.
    ASSERT_NO_FATAL_FAILURE(launch({"--withdrawn-codes", "PRINTS100"}));
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(driveUntil("CheckoutController"));
    const std::string before = checkoutTotal();
    ASSERT_NO_FATAL_FAILURE(enterPromoCode("PRINTS100"));
    const std::string promoted = checkoutTotal();
    EXPECT_NE(promoted, before) << "the code lowers the total" << alertShown() << ": " << alertMessage();
    snap("checkout-with-code");
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(closeAlertSaying("A promotion of your order is no longer valid. Please check your order again.",
                                             "order-refused-code-withdrawn"));
    EXPECT_TRUE(payments().empty()) << "no payment for a refused order";
    for (const auto& page : pages_) EXPECT_TRUE(page->visited.empty()) << "a gateway page opened for a refused order";
    // Through the changed order back to the checkout, which no longer counts the code.
    ASSERT_NO_FATAL_FAILURE(driveUntil("CheckoutController"));
    EXPECT_EQ(checkoutTotal(), before);
    snap("checkout-after-code-withdrawn");
    ASSERT_NO_FATAL_FAILURE(driveUntil("PaymentSelectionController"));
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    const auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Success");
    const auto order = orderOf(paid.begin()->first);
    EXPECT_EQ(order.dump().find("PRINTS100"), std::string::npos) << "the paid order carries no withdrawn code";
    EXPECT_NEAR(amount(order, "order_total"), amount(paid.begin()->second, "paymentTotal"), 0.005);
}

// The catalogue end to end on the same road: a print item through the
// prints editor, a card from a chosen template, and a personalised book whose
// form is filled in and whose first page the backend renders before it is
// saved; pictures of the real screens under build/review/tablet/catalogue.
class CatalogueDemo : public OrderingRoadWalk {
protected:
    void listenForSaves() {
        auto bus = app_->context()->injector().get<platform::EventDispatcher>();
        saved_ = bus->subscribe("cartItemSaved", [this](platform::Event&) { ++saves_; });
    }
    void snap(const std::string& name) {
        settle();
        // The pictures the screen asked for are shown, not still on their way.
        ui_test::waitForPictures(ui::UIEngine::sharedEngine().root(), [this] { frame(); });
        auto folder = fs::current_path() / "review" / "tablet" / "catalogue";
        fs::create_directories(folder);
        test_support::writeReviewPicture(*stage_->snapshot(), folder / (name + ".png"));
    }
    // Every design tile of the screen shows its picture, which the tile asks
    // the backend for once it knows its size.
    void untilDesignTilesArePictured() {
        auto pictured = [this] {
            std::vector<std::shared_ptr<mobile::module::product::DesignSelectionView>> tiles;
            if (auto screen = top(); screen && screen->hasView()) viewsUnder(screen->view(), tiles);
            if (tiles.empty()) return false;
            for (const auto& tile : tiles) {
                const auto& image = tile->imageView;
                if (!image || !image->image() || image->hasErrorContent() || image->isFadingIn() ||
                    image->isWaitingForRaster())
                    return false;
            }
            return true;
        };
        for (int i = 0; i < 3000 && !pictured(); ++i) frame();
        EXPECT_TRUE(pictured()) << "a design tile shows no picture";
    }
    // Taps the row of the screen's grid that shows `caption`, waiting for it.
    void pressRowReading(const std::string& caption) {
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::shared_ptr<mobile::ui::view::ItemView>> rows;
            if (auto screen = top(); screen && screen->hasView()) rowsUnder(screen->view(), rows);
            for (const auto& row : rows) {
                if (!row->renderedView() || !readsText(row, caption)) continue;
                tapView(row);
                return;
            }
            frame();
        }
        FAIL() << "no row reads " << caption << " on " << topName();
    }
    static bool readsText(const ui::view::ViewPtr& view, const std::string& caption) {
        if (auto text = std::dynamic_pointer_cast<ui::view::TextView>(view); text && text->text() == caption) return true;
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (readsText(container->getViewAt(i), caption)) return true;
        return false;
    }
    template <class V>
    static void viewsUnder(const ui::view::ViewPtr& view, std::vector<std::shared_ptr<V>>& found) {
        if (!view || !view->visible()) return;
        if (auto hit = std::dynamic_pointer_cast<V>(view)) found.push_back(hit);
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) viewsUnder(container->getViewAt(i), found);
    }
    // The style "Under the sea": the child's name, "Girl", and its preview button.
    void fillStyleForm() {
        ASSERT_NO_FATAL_FAILURE(untilEnabled("FairyStyleController"));
        std::vector<std::shared_ptr<mobile::ui::input::TextInputField>> texts;
        viewsUnder(top()->view(), texts);
        ASSERT_FALSE(texts.empty()) << "the form shows no text field";
        texts.front()->textInput->setText("Ada");
        std::vector<std::shared_ptr<mobile::ui::controls::RadioButton>> radios;
        viewsUnder(top()->view(), radios);
        for (const auto& radio : radios)
            if (radio->labelView && radio->labelView->text() == "Girl" && radio->renderedView()) {
                auto box = radio->renderedView()->getBounds(stage_.get());
                stage_->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
                stage_->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
            }
        frame();
    }

    // The home's last categories lie below the fold: the grid scrolls to its end first.
    void showLastTiles() {
        ASSERT_NO_FATAL_FAILURE(untilEnabled("HomeScreenController"));
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::shared_ptr<mobile::module::home::MaincatView>> tiles;
            tilesUnder(top()->view(), tiles);
            if (!tiles.empty() && tiles.front()->parentAdapterView()) {
                tiles.front()->parentAdapterView()->scrollTo(100000);
                settle();
                return;
            }
            frame();
        }
    }

    platform::Subscription saved_;
    int saves_ = 0;
};

TEST_F(CatalogueDemo, APrintACardFromATemplateAndAPersonalisedBookAreSavedIntoTheCart) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    listenForSaves();
    ASSERT_NO_FATAL_FAILURE(pressTile("Photo prints"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(saves_, 1);
    ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
    ASSERT_NO_FATAL_FAILURE(pressTile("Greeting cards"));
    ASSERT_NO_FATAL_FAILURE(untilEnabled("ProductSelectionController"));
    ASSERT_NO_FATAL_FAILURE(pressFirstRow());
    ASSERT_NO_FATAL_FAILURE(untilEnabled("DesignSelectionController"));
    untilDesignTilesArePictured();
    snap("demo-templates");
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_TRUE(cardHadDesign_) << "the card reached its designer without a parsed template, or the designer did not cover the card with it";
    EXPECT_EQ(saves_, 2);
    ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
    ASSERT_NO_FATAL_FAILURE(showLastTiles());
    ASSERT_NO_FATAL_FAILURE(pressTile("Personalised books"));
    // The book's styles are rows of the product list of their own.
    ASSERT_NO_FATAL_FAILURE(untilEnabled("ProductSelectionController"));
    ASSERT_NO_FATAL_FAILURE(pressRowReading("Under the sea"));
    ASSERT_NO_FATAL_FAILURE(fillStyleForm());
    snap("demo-style-form");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    EXPECT_EQ(saves_, 3);
    ASSERT_EQ(cartSize(), 3u);
    auto book = std::dynamic_pointer_cast<mobile::model::transient::CartItemFairy>(
        app_->context()->injector().get<mobile::model::ShoppingCart>()->completedCartItems().back());
    ASSERT_TRUE(book) << "the last item is not the personalised book";
    std::ostringstream xml;
    ASSERT_TRUE(book->moduleDataXML());
    book->moduleDataXML()->save(xml);
    EXPECT_NE(xml.str().find("Ada"), std::string::npos) << xml.str();
}

// The designers on the program against the demo backend, each product
// chosen on the home and saved into the cart as a customer does: a new
// lay-flat book with a window cover laid out automatically and rebuilt from
// its XML when edited from the cart, a canvas from a chosen template, a
// double-sided calendar, a two-sided card folded across from its template.
// Each design's XML is read back; pictures under
// build/review/tablet/designers/demo-*.png.
class DesignersDemo : public CatalogueDemo {
protected:
    void shoot(const std::string& name) {
        settle(10);
        auto folder = fs::current_path() / "review" / "tablet" / "designers";
        fs::create_directories(folder);
        test_support::writeReviewPicture(*stage_->snapshot(), folder / ("demo-" + name + ".png"));
    }
    // Frames until `done`, failing after many.
    void framesUntil(const std::function<bool()>& done, const std::string& what) {
        for (int i = 0; i < 6000 && !done(); ++i) frame();
        ASSERT_TRUE(done()) << what << " on " << topName() << alertShown() << "\nthe last lines logged:\n" << lastLines(60);
    }
    // The home's tile, then the product's row (and the cover's, when asked).
    void startProduct(const std::string& tile, const std::string& product, bool lowerTile = false) {
        if (topName() != "HomeScreenController") {
            ASSERT_NO_FATAL_FAILURE(pressBar(&mobile::ui::view::NavBar::homeButton));
        }
        if (lowerTile) {
            ASSERT_NO_FATAL_FAILURE(showLastTiles());
        }
        ASSERT_NO_FATAL_FAILURE(pressTile(tile));
        ASSERT_NO_FATAL_FAILURE(untilEnabled("ProductSelectionController"));
        ASSERT_NO_FATAL_FAILURE(pressShownRow(product));
    }
    // The grid's row reading `caption`, scrolled into sight first.
    void pressShownRow(const std::string& caption) {
        std::string seen;
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::shared_ptr<mobile::ui::view::ItemView>> rows;
            if (auto screen = top(); screen && screen->hasView()) rowsUnder(screen->view(), rows);
            seen.clear();
            for (const auto& row : rows) {
                const bool reads = readsText(row, caption);
                seen += reads ? " [match]" : " [row]";
                if (!reads || !row->renderedView()) continue;
                auto box = row->renderedView()->getBounds(stage_.get());
                auto* listed = dynamic_cast<mobile::module::ui::UIItemView*>(row.get());
                if (box.y + box.height > stage_->stageHeight() && listed && listed->parentAdapterView()) {
                    auto* grid = listed->parentAdapterView();
                    grid->scrollTo(std::max(grid->scrollPosition(), 0) + static_cast<int>(box.y + box.height - stage_->stageHeight()) + 1);
                    frame();
                    break;
                }
                tapView(row);
                return;
            }
            // Not among the rows made yet: further down.
            auto* last = rows.empty() ? nullptr : dynamic_cast<mobile::module::ui::UIItemView*>(rows.back().get());
            if (i % 20 == 19 && last && last->parentAdapterView()) {
                auto* grid = last->parentAdapterView();
                grid->scrollTo(std::max(grid->scrollPosition(), 0) + 200);
            }
            frame();
        }
        std::vector<std::shared_ptr<ui::view::TextView>> texts;
        if (auto screen = top(); screen && screen->hasView()) viewsUnder(screen->view(), texts);
        std::string shown;
        for (const auto& text : texts) shown += " \"" + text->text() + "\"";
        FAIL() << "no row reads " << caption << " on " << topName() << ";" << seen << "; it shows" << shown;
    }
    mobile::model::transient::CartItemPtr lastSaved() {
        auto items = app_->context()->injector().get<mobile::model::ShoppingCart>()->completedCartItems();
        return items.empty() ? nullptr : items.back();
    }
    // The item's design XML as saved, also kept beside the pictures.
    std::string savedXml(const mobile::model::transient::CartItemPtr& item, const std::string& name) {
        if (!item || !item->moduleDataXML()) return "";
        std::ostringstream xml;
        item->moduleDataXML()->save(xml);
        std::ofstream(fs::current_path() / "review" / "tablet" / "designers" / ("demo-" + name + ".xml")) << xml.str();
        return xml.str();
    }
    // The photos the design's holders show, in document order, as its XML holds them.
    static std::vector<int> photosOfXml(const std::string& xml) {
        pugi::xml_document doc;
        std::vector<int> ids;
        if (!doc.load_string(xml.c_str())) return ids;
        for (const auto& hit : doc.select_nodes("//local_image_id"))
            if (const int id = hit.node().text().as_int(); id > 0) ids.push_back(id);
        return ids;
    }
    static std::vector<int> photosOf(const std::vector<std::shared_ptr<project_designer::views::containers::PageVO>>& pages) {
        std::vector<int> ids;
        for (const auto& page : pages) collectPhotos(page, ids);
        return ids;
    }
    static void collectPhotos(const std::shared_ptr<project_designer::views::containers::PageVO>& page, std::vector<int>& ids) {
        if (!page) return;
        for (const auto& element : page->holders())
            if (auto holder = std::dynamic_pointer_cast<project_designer::views::containers::HolderVO>(element);
                holder && holder->imageID() > 0)
                ids.push_back(holder->imageID());
        if (auto side = std::dynamic_pointer_cast<project_designer::views::containers::CardPageVO>(page))
            for (const auto& section : side->sections()) collectPhotos(section, ids);
    }
    static std::string templateOfXml(const std::string& xml) {
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str())) return "";
        auto hit = doc.select_node("//design_template_id");
        return hit ? hit.node().text().get() : "";
    }
};

TEST_F(DesignersDemo, ANewLayFlatBookIsLaidOutSavedAndRebuiltFromItsXmlWhenEditedFromTheCart) {
    ASSERT_NO_FATAL_FAILURE(launch({"--album-photos", "30"}));
    pickAll_ = true;  // enough for every page
    ASSERT_NO_FATAL_FAILURE(startProduct("Photo books", "Lay-flat photo book A4"));
    ASSERT_NO_FATAL_FAILURE(untilEnabled("AdditionalObjSelectionController"));
    ASSERT_NO_FATAL_FAILURE(pressRowReading("Window cover"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("BookDesignController"));
    using mobile::module::product::view::bookDesigner::BookDesignController;
    auto designer = [this] { return std::dynamic_pointer_cast<BookDesignController>(top()); };
    ASSERT_TRUE(designer());
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer()->book() && designer()->book()->state() == "status_ready"; },
                                        "the new book never became ready"));
    const auto first = designer()->bookData();  // kept past the designer
    const auto& data = *first;
    const int innerPages = data.endPageIndex - data.startPageIndex;
    EXPECT_GE(innerPages, 20) << "the lay-flat book's least pages";
    const std::vector<int> laidOut = photosOf({data.pages.begin(), data.pages.end()});
    EXPECT_FALSE(laidOut.empty()) << "the automatic layout put the account's photos on the pages";
    EXPECT_EQ(data.pages[static_cast<size_t>(data.startPageIndex)]->label(), "Page 1");
    pressHelpButtons();
    shoot("book-new");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    auto item = lastSaved();
    const std::string xml = savedXml(item, "book");
    ASSERT_FALSE(xml.empty()) << "the book's design was not handed to its cart item";
    EXPECT_EQ(photosOfXml(xml), laidOut) << "the saved XML holds the photos as they were laid out";
    // Edited from the cart: the designer rebuilds the book from the XML.
    auto cartScreen = top();
    ASSERT_TRUE(cartScreen && cartScreen->navProcess());
    cartScreen->navProcess()->continueWithData(mobile::module::navigation::NavData(item));
    ASSERT_NO_FATAL_FAILURE(driveUntil("BookDesignController"));
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer()->book() && designer()->book()->state() == "status_ready"; },
                                        "the rebuilt book never became ready"));
    const auto& again = *designer()->bookData();
    EXPECT_EQ(again.pages.size(), data.pages.size());
    EXPECT_EQ(again.endPageIndex - again.startPageIndex, innerPages);
    EXPECT_EQ(photosOf({again.pages.begin(), again.pages.end()}), laidOut) << "rebuilt with the same photos on the same pages";
    EXPECT_EQ(designer()->screen()->saveChangesButton->labelView->text(), "Save changes");
    pressHelpButtons();
    shoot("book-rebuilt");
}

TEST_F(DesignersDemo, ACanvasFromAChosenTemplateIsSavedWithIt) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(startProduct("Canvas prints", "Canvas 12x16\"", true));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CanvasDesignController"));
    using mobile::module::product::view::canvas::CanvasDesignController;
    auto designer = std::dynamic_pointer_cast<CanvasDesignController>(top());
    ASSERT_TRUE(designer);
    auto chosen = app_->context()->injector().get<mobile::model::ShoppingCart>()->currentCartItem();
    ASSERT_TRUE(chosen && chosen->selectedSVG && chosen->selectedSVG->designTemplate) << "no template was chosen";
    const std::string templateId = chosen->selectedSVG->designTemplate->templateId;
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer->isDrawn(); }, "the canvas never drew (" + designer->lastError() + ")"));
    ASSERT_TRUE(designer->editPage());
    ASSERT_NO_FATAL_FAILURE(framesUntil(
        [&] { return designer->editPage()->stateLoading() == project_designer::views::components::Page::STATE_LOADED; },
        "the canvas's pictures and texts never loaded"));
    // The template's title is the customer's to write.
    std::string title;
    for (const auto& element : designer->editPage()->pageData()->holders())
        if (auto text = std::dynamic_pointer_cast<project_designer::views::containers::SVGTextVO>(element); text && text->isEmpty()) {
            text->text = "Lisbon 2026";
            title = text->text;
        }
    EXPECT_FALSE(title.empty()) << "the template brings its editable title";
    pressHelpButtons();
    shoot("canvas-template");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    const std::string xml = savedXml(lastSaved(), "canvas");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(templateOfXml(xml), templateId) << "the canvas is saved with its template";
    EXPECT_FALSE(photosOfXml(xml).empty()) << "the template's photo holders show the chosen photos";
    EXPECT_NE(xml.find(title), std::string::npos) << "the title written is saved";
}

// The gift of the demo retailer, chosen on the home as a customer does: its
// scene has one design area, which takes the photos, and it is saved into the cart.
TEST_F(DesignersDemo, APhotoMugIsDesignedOnItsSceneAndSaved) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(startProduct("Photo gifts", "Photo mug", true));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CanvasDesignController"));
    using mobile::module::product::view::canvas::CanvasDesignController;
    auto designer = std::dynamic_pointer_cast<CanvasDesignController>(top());
    ASSERT_TRUE(designer);
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer->isDrawn(); }, "the mug never drew (" + designer->lastError() + ")"));
    ASSERT_TRUE(designer->designData());
    EXPECT_EQ(designer->designData()->designHolders.size(), 1u) << "the mug's one design area";
    ASSERT_TRUE(designer->editPage());
    ASSERT_NO_FATAL_FAILURE(framesUntil(
        [&] { return designer->editPage()->stateLoading() == project_designer::views::components::Page::STATE_LOADED; },
        "the mug's pictures never loaded"));
    pressHelpButtons();
    shoot("mug");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    const std::string xml = savedXml(lastSaved(), "mug");
    ASSERT_FALSE(xml.empty()) << "the mug's design was not handed to its cart item";
    EXPECT_FALSE(photosOfXml(xml).empty()) << "the design area shows the chosen photos";
}

TEST_F(DesignersDemo, ADoubleSidedCalendarIsLaidOutAndSaved) {
    ASSERT_NO_FATAL_FAILURE(launch({"--album-photos", "30"}));
    pickAll_ = true;
    ASSERT_NO_FATAL_FAILURE(startProduct("Calendars", "Double-sided calendar A4"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CalendarDesignController"));
    using mobile::module::product::view::calendars::CalendarDesignController;
    auto designer = std::dynamic_pointer_cast<CalendarDesignController>(top());
    ASSERT_TRUE(designer);
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer->calendar() && designer->container() && !designer->drawing(); },
                                        "the calendar never drew"));
    EXPECT_FALSE(designer->calendar()->singleSide());
    const std::vector<int> laidOut = photosOf(designer->calendar()->pages());
    EXPECT_FALSE(laidOut.empty()) << "the automatic layout put photos on the pages";
    pressHelpButtons();
    shoot("calendar-double-sided");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    const std::string xml = savedXml(lastSaved(), "calendar");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(photosOfXml(xml), laidOut);
}

TEST_F(DesignersDemo, ATwoSidedCardFoldedAcrossIsCoveredWithItsTemplateAndSaved) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(startProduct("Greeting cards", "Tent card"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CardDesignController"));
    using mobile::module::product::view::cards::CardDesignController;
    auto designer = std::dynamic_pointer_cast<CardDesignController>(top());
    ASSERT_TRUE(designer);
    ASSERT_NO_FATAL_FAILURE(framesUntil([&] { return designer->isDrawn(); }, "the card never drew"));
    ASSERT_TRUE(designer->card());
    EXPECT_FALSE(designer->card()->singleSide());
    EXPECT_TRUE(designer->card()->hasFullDesign()) << "the two-page template covers the two-sided card";
    ASSERT_TRUE(designer->container());
    writeGreetings(*designer->container());
    const std::vector<std::shared_ptr<project_designer::views::containers::PageVO>> pages(designer->card()->pages().begin(),
                                                                                         designer->card()->pages().end());
    const std::vector<int> shown = photosOf(pages);
    EXPECT_FALSE(shown.empty()) << "the template's photo holders take the item's photos";
    pressHelpButtons();
    shoot("card-tent");
    ASSERT_NO_FATAL_FAILURE(press("Add to cart"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("CartController"));
    const std::string xml = savedXml(lastSaved(), "card");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(templateOfXml(xml), "tent-frame");
    // The document lists the sides in its own order.
    auto saved = photosOfXml(xml);
    auto expected = shown;
    std::sort(saved.begin(), saved.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(saved, expected);
}

#ifdef BRISOLA_WEBKIT_MODULE_FILE
// The road in the program's own window on a private X display, with the
// real browser engine behind the web views: a print order up to the demo's
// Windcave page, whose Pay button is found in the window's pixels and
// clicked with the mouse, as a person at the desktop does, to the
// confirmation. The window's pictures of both go to build/review/window/.
// The engine module is loaded by this test alone, so the binary's other
// tests never start GTK.
class OrderingRoadInTheWindow : public OrderingRoadOutcomes {
protected:
    void SetUp() override {
        OrderingRoadOutcomes::SetUp();
        // One display for the whole process, not one for each test: the engine
        // keeps the display it started on until the process ends, and GTK ends
        // a process whose display went away (in a later test of a whole run).
        static test_support::XvfbDisplay display;
        if (!display.started()) GTEST_SKIP() << display.error();
        onDisplay_.emplace(display.name());
        if (!platform::loadEngineModule(BRISOLA_WEBKIT_MODULE_FILE)) GTEST_SKIP() << "the web engine module cannot be loaded";
        // GTK starts at the first view: without the engine the view is the empty desktop page.
        auto probe = platform::WebView::create();
        const bool engine = !std::dynamic_pointer_cast<platform::DesktopWebView>(probe);
        probe->dispose();
        if (!engine) GTEST_SKIP() << "the web engine found no display";
        test_support::skipLeakCheckAtExit();
        pageFollowing_ = false;
    }
    void TearDown() override {
        window_.reset();
        OrderingRoadOutcomes::TearDown();
        platform::WebView::setFactory(nullptr);
    }

    // Opens the window on the walk's stage, the screen's measures kept as the walk set them.
    void openWindow() {
        window_ = std::make_unique<platform::StageWindow>(stage_, &platform::FrameLoop::main());
        ASSERT_TRUE(window_->open()) << window_->lastError();
        screen_.reset();
        screen_ = std::make_unique<mobile::ui::test::ScopedScreen>(10, 6.7, 15, 160);
        stage_->setAutoRender(true);  // as the program's loop does: every frame shows in the window
        stage_->invalidateAll();
        frame();
    }
    // The window's picture (its rows are 0xAARRGGBB).
    platform::BitmapDataPtr windowPicture() {
        int width = 0, height = 0;
        auto pixels = window_->readPixels(width, height);
        if (pixels.empty()) return nullptr;
        auto picture = std::make_shared<platform::BitmapData>(width, height, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture->setPixel32(x, y, pixels[static_cast<size_t>(y) * width + x] | 0xFF000000u);
        return picture;
    }
    // Where the colour (0xRRGGBB) shows in the window: its bounding box (empty when nowhere).
    platform::Rectangle findInWindow(unsigned rgb) {
        int width = 0, height = 0;
        const auto pixels = window_->readPixels(width, height);
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu) == (rgb & 0xFFFFFFu)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        if (right < 0) return {};
        return platform::Rectangle(left, top, right - left + 1, bottom - top + 1);
    }
    // A left click at a window position: the mouse moved there, pressed and released.
    void clickWindowAt(int x, int y) {
        SDL_Event motion{};
        motion.motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_Event down{};
        down.button.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        down.button.clicks = 1;
        down.button.x = x;
        down.button.y = y;
        SDL_Event up = down;
        up.button.type = SDL_MOUSEBUTTONUP;
        up.button.state = SDL_RELEASED;
        for (SDL_Event* event : {&motion, &down, &up}) ASSERT_EQ(SDL_PushEvent(event), 1) << SDL_GetError();
        window_->pumpEvents();
    }
    void shoot(const std::string& name) {
        auto folder = fs::current_path() / "review" / "window";
        fs::create_directories(folder);
        auto picture = windowPicture();
        ASSERT_TRUE(picture) << "the window gave no picture";
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
    }

    std::optional<test_support::ScopedDisplay> onDisplay_;
    std::unique_ptr<platform::StageWindow> window_;
};

TEST_F(OrderingRoadInTheWindow, APrintOrderIsPaidByClickingPayOnTheWindcavePageInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(launch({}));
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_NO_FATAL_FAILURE(toPaymentSelection());
    ASSERT_NO_FATAL_FAILURE(choosePayment("Windcave"));
    ASSERT_NO_FATAL_FAILURE(driveUntil("WindcaveController"));
    for (const auto& [id, record] : payments())
        EXPECT_NE(record.value("status", ""), "Success") << "order " << id << " is paid before the customer presses Pay";
    // The engine draws the page in its own time; the button counts once it
    // stands still in the window (the screen has finished sliding in).
    platform::Rectangle pay, before;
    test_support::stepUntil(
        [&] {
            before = pay;
            pay = findInWindow(demo::backend::kPayColour);
            return !pay.isEmpty() && pay == before;
        },
        [&] { frame(); });
    ASSERT_NO_FATAL_FAILURE(shoot("windcave-page"));
    ASSERT_FALSE(pay.isEmpty()) << "the Pay button never showed in the window; on " << topName() << alertShown();
    EXPECT_GT(pay.width, stage_->stageWidth() * 0.8) << "the button spans the page";
    ASSERT_NO_FATAL_FAILURE(clickWindowAt(static_cast<int>(pay.x + pay.width / 2), static_cast<int>(pay.y + pay.height / 2)));
    untilOnTop("ConfirmationScreenController");
    ASSERT_NO_FATAL_FAILURE(driveUntil("ConfirmationScreenController"));
    const auto paid = payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin()->second.value("method", ""), "windcave") << paid.begin()->second.dump();
    EXPECT_EQ(paid.begin()->second.value("status", ""), "Success") << paid.begin()->second.dump();
    settle();
    ASSERT_NO_FATAL_FAILURE(shoot("confirmation"));
}
#endif

}  // namespace
