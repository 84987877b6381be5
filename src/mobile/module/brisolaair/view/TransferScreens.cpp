/*
 * Runs the three screens of a wireless photo transfer: code entry, sending and completion. The
 * first two share DeviceImageTransferService and register themselves as its delegate while
 * enabled, so results come back through the delegate methods and not as return values. The code
 * screen opens a session, the progress screen starts or joins a pass over the service's queue, and
 * finish() chooses between offering what is still queued and going on. A screen leaves by calling
 * continueWithData on its nav process. Prompts and click handlers capture a raw this, so
 * connections are dropped on disable and prompt answers test a weak pointer first.
 */
#include "mobile/module/brisolaair/view/TransferScreens.h"

#include <algorithm>
#include <cctype>

#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::brisolaair {

using mobile::ui::dialogues::AlertBuilder;
using mobile::ui::dialogues::PromptOption;
using service::local::transfer::DeviceImageTransferService;

namespace {

// Never returns null: a failed inflate throws, which is why the controllers read content_ without
// testing it after createContentView. The name only serves the exception text.
template <class V>
std::shared_ptr<V> inflated(mobile::ui::view::ViewInflater& inflater, const char* name) {
    defineBrisolaAirViews();
    auto view = inflater.inflate<V>();
    if (!view) throw std::logic_error(std::string("The layout ") + name + " cannot be inflated");
    return view;
}

// The caller's vector owns the connection, so clearing that vector is what detaches the handler. A
// missing button is skipped, which lets a layout leave one out.
void onClick(const mobile::ui::controls::ButtonPtr& button, std::vector<platform::ScopedConnection>& into,
             std::function<void()> action) {
    if (button && button->clicked())
        into.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
}

// Full screens of the transfer show no navigation bar.
std::shared_ptr<mobile::ui::view::NavigableScreen> withoutBar(std::shared_ptr<mobile::ui::view::NavigableScreen> frame) {
    if (frame && frame->navBar) frame->navBar->setVisible(false);
    return frame;
}

}  // namespace

// --- the code -----------------------------------------------------------------

TransferCodeController::TransferCodeController(platform::Injector& injector)
    : NavScreenController(injector), service_(injector.tryGet<DeviceImageTransferService>()) {}

::ui::view::ViewPtr TransferCodeController::createContentView() {
    // The input is optional in the layout, so its set-up is guarded in two steps: the code field
    // first, then the text input inside it.
    content_ = inflated<TransferCode>(*inflater, "TransferCode");
    if (auto* input = content_->codeInput ? content_->codeInput->textInput.get() : nullptr) {
        input->setType("number");
        content_->codeInput->setLabel("transferCode");
        if (content_->panel) input->enablePanning(content_->panel);
    }
    // The field starts empty, so the button starts disabled; codeChanged or restoreViewState
    // enables it.
    if (content_->submitButton) content_->submitButton->setDisabled(true);
    return content_;
}

// Gives an empty string before the view exists, which submit treats as nothing to send.
std::string TransferCodeController::code() const { return content_ && content_->codeInput ? content_->codeInput->text() : ""; }

// Reduces the text to its digits, so "12a4" becomes "124". Runs only from the connection made in
// enableController, which has already checked that the field and its text input exist.
void TransferCodeController::codeChanged() {
    auto& input = content_->codeInput->textInput;
    std::string digits = input->text();
    // The lambda takes unsigned char because std::isdigit is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    digits.erase(std::remove_if(digits.begin(), digits.end(), [](unsigned char c) { return !std::isdigit(c); }), digits.end());
    // Written back only when something was removed, so text that is already all digits is left
    // untouched.
    if (digits != input->text()) input->setText(digits);
    if (content_->submitButton) content_->submitButton->setDisabled(digits.empty());
}

void TransferCodeController::enableController() {
    if (service_) service_->setDelegate(this);
    onClick(content_->submitButton, connections_, [this] { submit(); });
    if (content_->codeInput && content_->codeInput->textInput)
        connections_.emplace_back(content_->codeInput->textInput->inputChanged().connect([this](::ui::controls::TextInput*) { codeChanged(); }));
}

// The service is given a plain pointer to this screen, so it must be cleared here; clearing the
// connections also lets the next enable connect afresh without doubled handlers.
void TransferCodeController::disableController() {
    if (service_) service_->setDelegate(nullptr);
    connections_.clear();
}

void TransferCodeController::setTyping(bool enabled) {
    if (content_ && content_->codeInput) content_->codeInput->setInteractionEnabled(enabled);
}

void TransferCodeController::submit() {
    // The code is copied before the delay, so editing the field while the timer runs does not
    // change which kiosk is searched for.
    const std::string kioskCode = code();
    if (kioskCode.empty()) return;
    if (commProxy) commProxy->wait("transferSearchingKiosk");
    // The wait panel is drawn before the search takes the frame.
    platform::FrameLoop::main().setTimeout(SEARCH_DELAY_MS, pending_.tracker(), [this, kioskCode] {
        if (service_) service_->createSession(kioskCode);
    });
}

// A value in error means failure, whatever its text, and the text itself is not shown. The wait
// panel goes first in both outcomes, so it covers neither the next step nor the alert.
void TransferCodeController::transferSessionCreated(const std::optional<std::string>& error) {
    if (commProxy) commProxy->clearWait();
    if (!error) {
        if (auto process = navProcess()) process->continueWithData();
        return;
    }
    auto alert = AlertBuilder(*inflater).setView(inflated<TransferConnectError>(*inflater, "TransferConnectError")).setCloseLocale("ok").create(nullptr);
    alert->show();
}

void TransferCodeController::connectionFailed() {
    if (!commProxy) return;
    // The answer may come after the screen is gone. The weak pointer must be tested before
    // service_ or commProxy, since both are read through the captured this.
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    commProxy->ask("transferConnectionFailed", std::string("transferPicturesTitle"),
                   [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                       if (alive.expired() || !service_) return;
                       if (option == PromptOption::RETRY) {
                           if (commProxy) commProxy->wait("transferSearchingKiosk");
                           service_->retryConnection();
                       } else {
                           // Reached for an answer other than RETRY, not just for CANCEL.
                           service_->closeSession(false);
                       }
                   },
                   {PromptOption::CANCEL, PromptOption::RETRY});
}

platform::Value TransferCodeController::encodeViewState() { return platform::Value(code()); }

// Ignores a state that is not text or is empty, leaving the button disabled. The button is enabled
// directly because codeChanged is connected only while the controller is enabled.
void TransferCodeController::restoreViewState(const platform::Value& state) {
    if (!state.isText() || state.toString().empty() || !content_ || !content_->codeInput) return;
    content_->codeInput->textInput->setText(state.toString());
    if (content_->submitButton) content_->submitButton->setDisabled(false);
}

// --- the progress ---------------------------------------------------------------

TransferProgressController::TransferProgressController(platform::Injector& injector)
    : NavScreenController(injector), service_(injector.tryGet<DeviceImageTransferService>()) {}

std::shared_ptr<mobile::ui::view::NavigableScreen> TransferProgressController::createNavScreen() {
    return withoutBar(NavScreenController::createNavScreen());
}

::ui::view::ViewPtr TransferProgressController::createContentView() {
    content_ = inflated<TransferProgress>(*inflater, "TransferProgress");
    return content_;
}

// Counts 0 without a service or a queue. Callers rely on this: a size above 0 proves that service_
// and its queue can be dereferenced.
std::size_t TransferProgressController::passSize() const {
    return service_ && service_->queue() ? service_->queue()->size() : 0;
}

void TransferProgressController::enableController() {
    if (content_->cancelButton && content_->cancelButton->clicked())
        cancelClick_ = platform::ScopedConnection(
            content_->cancelButton->clicked()->connect([this](::ui::controls::BaseControl*) { askToCancel(); }));
    if (!service_) return finish();
    // The delegate is set before a pass starts, so this screen hears of its first photo. A
    // transfer already running is joined rather than started again, and with nothing running or
    // queued the screen moves on.
    service_->setDelegate(this);
    if (auto current = service_->currentTransfer()) transferStarted(current);
    else if (passSize() > 0) service_->startProcessingQueue();
    else finish();
}

void TransferProgressController::disableController() {
    if (service_) service_->setDelegate(nullptr);
    cancelClick_.disconnect();
}

// Stops following first, so no upload update reaches a screen being torn down, and leaves the base
// class until last.
void TransferProgressController::onDispose() {
    stopFollowing();
    if (failedPhotos_) failedPhotos_->dispose();
    if (alert_) alert_->dispose();
    alert_ = nullptr;
    NavScreenController::onDispose();
}

void TransferProgressController::transferStarted(const model::transient::ImageUploadPtr& upload) {
    if (!upload) return;
    if (content_->imageView && upload->image()) {
        auto images = injector().tryGet<mobile::ui::ImageMaster>();
        if (images)
            content_->imageView->loadSource(images->getSource(upload->image()), false, upload->image()->getRotation());
    }
    // follow must come before updateBar, which does nothing while followed_ is empty.
    follow(upload);
    updateBar();
    if (content_->progressInfoView)
        content_->progressInfoView->setLocale("transferProgressInfo",
                                              {service_->queueIndex() + 1, static_cast<int>(passSize())});
}

void TransferProgressController::follow(const model::transient::ImageUploadPtr& upload) {
    // Drops the previous upload first, so only one upload drives the bar at a time.
    stopFollowing();
    followed_ = upload;
    followed_->updateOnProgressEnabled(true);
    followedChanges_ = platform::ScopedConnection(followed_->stateUpdated().connect([this](model::transient::ImageUpload& u) {
        // An upload that ends disconnects this very handler, and u is not touched afterwards. The
        // bar then keeps its last value until the next transferStarted.
        if (u.isFailed() || u.isComplete()) stopFollowing();
        else updateBar();
    }));
}

void TransferProgressController::stopFollowing() {
    followedChanges_.disconnect();
    followed_ = nullptr;
}

// With 2 photos complete, the current one at 0.5 and 4 in the pass, the bar is set to (2 + 0.5) /
// 4 = 0.625. The size test prevents a division by zero and also covers a missing service.
void TransferProgressController::updateBar() {
    const auto size = passSize();
    if (!content_->progressBar || !followed_ || size == 0) return;
    content_->progressBar->setProgress((service_->queueCompleteCount() + followed_->progress()) / static_cast<double>(size));
}

void TransferProgressController::askToCancel() {
    if (!commProxy || !service_) return;
    // The photo being sent counts as not sent: 5 in the pass at index 2 gives 3.
    const int notSent = static_cast<int>(passSize()) - service_->queueIndex();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // The pass goes on while the question is open. Keeping the alert in alert_ lets finish() close
    // it if the pass ends before an answer.
    alert_ = commProxy->ask("transferCancelMessage", std::string("transferPicturesTitle"),
                            [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                                if (alive.expired()) return;
                                alert_ = nullptr;
                                if (option != PromptOption::YES) return;
                                // Following stops before the cancel, so state changes it causes in
                                // the upload do not move the bar. finish() then goes by what the
                                // queue still holds.
                                stopFollowing();
                                service_->cancelQueueProcessing();
                                finish();
                            },
                            {PromptOption::YES, PromptOption::NO}, {notSent});
}

void TransferProgressController::connectionFailed() {
    if (!commProxy) return finish();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    alert_ = commProxy->ask("transferNoConnectionMessage", std::string("transferPicturesTitle"),
                            [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                                if (alive.expired()) return;
                                alert_ = nullptr;
                                if (option == PromptOption::RETRY) service_->startProcessingQueue();
                                else finish();
                            },
                            {PromptOption::CANCEL, PromptOption::RETRY});
}

// Ends a pass, and is also the way out when there is nothing to send or no means to ask. What
// remains queued decides the route, not how the pass ended.
void TransferProgressController::finish() {
    if (alert_) {
        // alert_ is emptied before the dispose, so code run by closing the alert does not find it
        // and close it again.
        auto open = alert_;
        alert_ = nullptr;
        open->dispose();
    }
    if (passSize() > 0) return offerFailed();
    if (auto process = navProcess()) process->continueWithData();
}

// Requires a non-empty queue, which finish() has checked; service_ and the queue are dereferenced
// here without another test.
void TransferProgressController::offerFailed() {
    auto view = inflated<TransferFailedImages>(*inflater, "TransferFailedImages");
    if (view->messageView) view->messageView->setLocale("transferFailedMessage", {static_cast<int>(passSize())}, std::nullopt, true);
    if (view->imagesList) {
        // A copy of the queue: the next pass empties its places as it goes.
        failedPhotos_ = injector().get<mobile::ui::view::ListAdapter>();
        failedPhotos_->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<FailedTransferView>()));
        auto items = std::make_shared<mobile::ui::view::ItemList>();
        for (const auto& photo : *service_->queue())
            if (photo) items->emplace_back(photo);
        failedPhotos_->setItems(items);
        view->imagesList->setAdapter(failedPhotos_);
    }
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    alert_ = AlertBuilder(*inflater).setView(view).create(nullptr);
    // A later pass can bring this offer up again with a new view, so the connections to the
    // previous view's buttons are dropped first.
    failedClicks_.clear();
    onClick(view->retryButton, failedClicks_, [this, alive] {
        if (alive.expired()) return;
        if (alert_) alert_->dispose();
        // Emptied before the new pass starts, so a finish() from that pass does not dispose this
        // alert a second time.
        alert_ = nullptr;
        service_->startProcessingQueue();
    });
    onClick(view->skipButton, failedClicks_, [this, alive] {
        if (alive.expired()) return;
        if (alert_) alert_->dispose();
        alert_ = nullptr;
        // Goes on directly: finish() would see the photos still queued and make the same offer
        // again.
        if (auto process = navProcess()) process->continueWithData();
    });
    alert_->show();
}

// --- completion -------------------------------------------------------------------

std::shared_ptr<mobile::ui::view::NavigableScreen> TransferCompleteController::createNavScreen() {
    return withoutBar(NavScreenController::createNavScreen());
}

::ui::view::ViewPtr TransferCompleteController::createContentView() {
    content_ = inflated<TransferComplete>(*inflater, "TransferComplete");
    auto adapter = injector().tryGet<TransferSelectMediaAdapter>();
    if (adapter && adapter->transferInfo) {
        // The text is copied and the adapter's info cleared, so the statistics belong to this
        // screen alone and a later completion screen does not show them again.
        info_ = adapter->transferInfo->text();
        adapter->transferInfo = nullptr;
    }
    if (content_->infoButton) content_->infoButton->setVisible(info_.has_value());
    return content_;
}

void TransferCompleteController::enableController() {
    onClick(content_->doneButton, clicks_, [this] {
        if (auto process = navProcess()) process->continueWithData();
    });
    if (info_)
        onClick(content_->infoButton, clicks_, [this] {
            if (commProxy) commProxy->show(*info_, std::string("Transfer Stats"));
        });
}

}  // namespace mobile::module::brisolaair
