/*
 * Shows toasts, alerts, questions, pick lists and a wait panel. show(), ask() and showList() each
 * configure a builder and wrap the caller's handler into one callback shape, then hand both to
 * present(), which replaces the current alert. When that alert is dismissed, dialogueDismissed()
 * empties the stored state first and then runs the callback. Dialogues taken down here are kept
 * alive until the frame loop next runs its posted tasks.
 */
#include "mobile/module/ui/OverlayMaster.h"

#include "common/util/logging/Log.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/Toast.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::ui {

using common::util::logging::Log;
using mobile::ui::dialogues::AlertBuilder;
using mobile::ui::dialogues::AlertDialogue;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

OverlayMaster::OverlayMaster(mobile::ui::view::ViewInflater& inflater, platform::Injector& injector)
    : inflater_(inflater), injector_(injector) {}

OverlayMaster::~OverlayMaster() = default;

// The toast is not stored, so it neither replaces the current alert nor clears the wait panel.
void OverlayMaster::fade(const std::string& messageKey, double seconds, const Params& params) {
    Log::v("fade(): Message: " + messageKey, TAG);
    auto toast = inflater_.inflate<mobile::ui::dialogues::Toast>();
    if (!toast) return;
    toast->setLocale(messageKey, params);
    mobile::ui::dialogues::Toast::show(toast, seconds);
}

std::shared_ptr<AlertDialogue> OverlayMaster::show(const std::string& messageKey, std::optional<std::string> titleKey,
                                                   std::optional<std::string> closeKey, std::function<void()> onClose,
                                                   const Params& params, const Params& titleParams) {
    Log::v("show(): Title: " + titleKey.value_or("null") + ", Message: " + messageKey, TAG);
    AlertBuilder builder(inflater_);
    if (titleKey) builder.setTitleLocale(*titleKey, titleParams);
    builder.setMessageLocale(messageKey, params).setCancelable(true);
    if (closeKey) builder.setCloseLocale(*closeKey);
    Callback callback;
    // Both arguments are ignored: with the close handler flag set below, onClose runs whether or
    // not the dismissal carries data.
    if (onClose) callback = [onClose](const ::ui::view::AdapterItem&, bool) { onClose(); };
    return present(builder, true, std::move(callback));
}

std::shared_ptr<AlertDialogue> OverlayMaster::ask(const std::string& questionKey, std::optional<std::string> titleKey,
                                                  Response onResponse, std::vector<PromptOptionPtr> options,
                                                  const Params& params, const Params& titleParams) {
    Log::v("ask(): Title: " + titleKey.value_or("null") + ", Message: " + questionKey, TAG);
    // Filled in before the callback copies the list, so the defaults can be matched when the
    // answer arrives.
    if (options.empty()) options = {PromptOption::OK, PromptOption::CANCEL};
    AlertBuilder builder(inflater_);
    if (titleKey) builder.setTitleLocale(*titleKey, titleParams);
    builder.setMessageLocale(questionKey, params).addPromptOptions(options).setCancelable(false);
    Callback callback;
    if (onResponse)
        callback = [onResponse, options](const ::ui::view::AdapterItem& data, bool hasData) {
            if (!hasData) return;
            // The buttons carry their option's place among the options.
            for (const auto& option : options)
                if (data.as<const PromptOption>() == option) return onResponse(option);
        };
    return present(builder, false, std::move(callback));
}

std::shared_ptr<AlertDialogue> OverlayMaster::showList(const std::string& titleKey,
                                                       std::shared_ptr<mobile::ui::view::ListAdapter> adapter,
                                                       Selection onSelect, const std::string& closeKey) {
    Log::v("showList()", TAG);
    AlertBuilder builder(inflater_);
    builder.setTitleLocale(titleKey).setListAdapter(std::move(adapter)).setCloseLocale(closeKey).setCancelable(true);
    Callback callback;
    if (onSelect)
        callback = [onSelect](const ::ui::view::AdapterItem& data, bool hasData) {
            if (hasData) onSelect(data);
        };
    // With the flag false, closing the list without a choice calls nothing.
    return present(builder, false, std::move(callback));
}

// Common end of show(), ask() and showList(). The old alert is dropped before the new flag and
// callback are stored, because dropAlert() clears both fields; the replaced alert's handler is not
// called.
std::shared_ptr<AlertDialogue> OverlayMaster::present(AlertBuilder& builder, bool closeHandler, Callback callback) {
    if (alert_) {
        Log::w("Showing alert while another alert is visible", TAG);
        dropAlert();
    }
    closeHandler_ = closeHandler;
    callback_ = std::move(callback);
    // shared_from_this() needs this object to be owned by a shared_ptr already; otherwise it
    // throws std::bad_weak_ptr.
    auto alert = builder.create(shared_from_this());
    // Set before show(), so that a dismissal reported from then on is recognised as the current
    // alert's.
    alert_ = alert;
    alert->show();
    clearWait();
    return alert;
}

// The handler and alert_ are cleared before dispose(), so a dismissal reported during it would
// find no current alert and run nothing.
void OverlayMaster::dropAlert() {
    callback_ = nullptr;
    closeHandler_ = false;
    if (auto alert = std::move(alert_)) {
        alert_ = nullptr;
        alert->dispose();
        // The empty task exists for its capture: it holds the alert until the loop has run it, so
        // the object is not destroyed while its own code may still be on the call stack.
        platform::FrameLoop::main().post([alert] {});
    }
}

void OverlayMaster::dialogueDismissed(mobile::ui::dialogues::Dialogue& dialogue, const ::ui::view::AdapterItem& data) {
    // A report from a dialogue that has been replaced must not consume the new alert's handler.
    if (!alert_ || alert_.get() != &dialogue) return;
    auto alert = std::move(alert_);
    alert_ = nullptr;
    bool closeHandler = closeHandler_;
    closeHandler_ = false;
    auto callback = std::move(callback_);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    callback_ = nullptr;
    alert->dispose();
    platform::FrameLoop::main().post([alert] {});
    if (!callback) return;
    // Data reaches the callback whatever the flag says. Without data, an alert from show() still
    // gets its call, while those from ask() and showList() end silently.
    if (!data.isNone()) callback(data, true);
    else if (closeHandler) callback(data, false);
}

// Calls do not nest: a second one rewrites the texts of the same panel, and a single clearWait()
// removes it. A call without a title resets it, so wait("a", "t") followed by wait("b") shows
// "pleaseWait".
void OverlayMaster::wait(const std::string& messageKey, std::optional<std::string> titleKey) {
    std::string title = titleKey.value_or("pleaseWait");
    Log::v("wait(): Title: " + title + ", Message: " + messageKey, TAG);
    if (!waitPanel_) {
        waitPanel_ = inflater_.inflate<mobile::ui::dialogues::ProgressDialogue>();
        // waitPanel_ stays null here, so the next call tries to inflate again.
        if (!waitPanel_) return;
        waitPanel_->setIndeterminate(true);
        if (waitPanel_->titleView) waitPanel_->titleView->setLocale(title);
        if (waitPanel_->messageView) waitPanel_->messageView->setLocale(messageKey);
        waitPanel_->show();
        return;
    }
    if (waitPanel_->titleView) waitPanel_->titleView->setLocale(title);
    if (waitPanel_->messageView) waitPanel_->messageView->setLocale(messageKey);
    waitPanel_->bringToFront();
}

// Does nothing without a panel. The field is emptied before dismiss(), so a wait() made from then
// on would build a new panel.
void OverlayMaster::clearWait() {
    if (auto panel = std::move(waitPanel_)) {
        waitPanel_ = nullptr;
        panel->dismiss();
        // A panel has no transition of its own: it is off the screen now.
        panel->dispose();
        platform::FrameLoop::main().post([panel] {});
    }
}

// Without forceDisplayed the controller is returned unshown and the wait panel stays. A null
// result from the factory is passed on to the caller.
std::shared_ptr<mobile::ui::controller::OverlayViewController> OverlayMaster::showOverlay(const OverlayFactory& make,
                                                                                          bool forceDisplayed) {
    auto controller = make(injector_);
    if (forceDisplayed && controller) {
        controller->show();
        clearWait();
    }
    return controller;
}

}  // namespace mobile::module::ui
