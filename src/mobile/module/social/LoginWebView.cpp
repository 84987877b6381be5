/*
 * Shows a social network's login page in a dialogue and reports how that dialogue was closed.
 * setActiveSource() waits for the page to load, open() then builds the dialogue, and its first
 * activation places the web view over the content area. Every close ends in dismissed(), where
 * userDismissed_ decides between cancelling the sign-in through SourceManager and running the
 * callback given to dismiss(). The web view proxy belongs to the provider and outlives the single
 * dialogues.
 */
#include "mobile/module/social/LoginWebView.h"

#include "common/util/logging/Log.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/social/ShareImage.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/IDialogueDelegate.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/DisplayObject.h"
#include "platform/framework/Injector.h"
#include "social/web/StageWebViewProxy.h"

namespace mobile::module::social {

using common::util::logging::Log;

// Forwards dialogue events to the provider through a weak pointer, because the dialogue can
// outlive it: its disposal is put off to a later timeout.
class SocialWebViewProviderImpl::Delegate : public mobile::ui::dialogues::IDialogueExtendedDelegate {
public:
    explicit Delegate(std::weak_ptr<SocialWebViewProviderImpl> owner) : owner_(std::move(owner)) {}
    void dialogueBecameActive(mobile::ui::dialogues::Dialogue&) override {
        if (auto o = owner_.lock()) o->becameActive();
    }
    void dialogueBecameInactive(mobile::ui::dialogues::Dialogue&) override {
        if (auto o = owner_.lock()) o->proxy_->setShown(false);
    }
    void dialogueDismissed(mobile::ui::dialogues::Dialogue&, const ::ui::view::AdapterItem&) override {
        if (auto o = owner_.lock()) o->dismissed();
    }
    bool dialogueWillBeCancelled(mobile::ui::dialogues::Dialogue&) override {
        // A cancel counts as the user's own close, so dismissed() will cancel the sign-in.
        if (auto o = owner_.lock()) o->userDismissed_ = true;
        return true;
    }

private:
    std::weak_ptr<SocialWebViewProviderImpl> owner_;
};

SocialWebViewProviderImpl::SocialWebViewProviderImpl(platform::Injector& injector)
    : injector_(&injector), proxy_(std::make_unique<::social::web::StageWebViewProxy>()) {}

SocialWebViewProviderImpl::~SocialWebViewProviderImpl() {
    // These handlers capture this and are cut first. The delegate's weak pointer has expired by
    // now, so events raised by disposing the dialogue are ignored.
    loadWait_.disconnect();
    backClicked_.disconnect();
    if (dialogue_) dialogue_->dispose();
}

::social::web::IWebView* SocialWebViewProviderImpl::webView() { return proxy_.get(); }

void SocialWebViewProviderImpl::setActiveSource(const std::string& sourceId) {
    activeSource_ = sourceId;
    // The page is shown only after it has loaded, so a failed load opens no empty dialogue. A
    // dialogue already open is kept.
    loadWait_ = proxy_->loadComplete.connectOnce([this](bool loaded) {
        if (loaded && !dialogue_) open();
    });
}

void SocialWebViewProviderImpl::open() {
    auto inflater = injector_->tryGet<mobile::ui::view::ViewInflater>();
    if (!inflater) {
        Log::w("no view inflater: the login page cannot be shown", "SocialWebViewProvider");
        return;
    }
    // Reset for each dialogue, so that an earlier close by the user is not counted again.
    userDismissed_ = false;
    firstActivation_ = true;
    view_ = inflater->inflate<WebAuthentication>();
    if (!view_) throw std::logic_error("The login dialogue's layout WebAuthentication cannot be inflated");
    if (view_->backButton && view_->backButton->clicked())
        backClicked_ = view_->backButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            // Set before dismiss(), since dismissed() reads the flag and may run within that call.
            userDismissed_ = true;
            if (dialogue_) dialogue_->dismiss();
        });
    // weak_from_this() requires the provider to be owned by a shared_ptr; otherwise the delegate
    // would have no owner and drop the events.
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater)
                    .setView(view_)
                    .setCancelable(true)
                    .create(std::make_shared<Delegate>(weak_from_this()));
    dialogue_->show();
}

void SocialWebViewProviderImpl::becameActive() {
    // The web view is placed once, when the rendered views can be measured. The content area's
    // corner is converted to global coordinates: an area of 640 by 800 whose corner lies at (0,
    // 96) gives the rectangle {0, 96, 640, 800}. Later activations only show the view again.
    if (firstActivation_) {
        firstActivation_ = false;
        auto dialogueView = dialogue_ ? dialogue_->renderedView() : nullptr;
        auto area = view_ && view_->content ? view_->content->renderedView() : nullptr;
        if (dialogueView && area) {
            const platform::Point corner = area->localToGlobal({0, 0});
            proxy_->enableDisplay(dialogueView->stage(), {corner.x, corner.y, area->width(), area->height()});
        }
    }
    proxy_->setShown(true);
}

void SocialWebViewProviderImpl::dismiss(std::function<void()> onDismissed) {
    if (dialogue_) {
        // Marks this close as the program's own, so dismissed() runs the callback and does not
        // cancel the sign-in.
        userDismissed_ = false;
        onDismissed_ = std::move(onDismissed);
        dialogue_->dismiss();
        return;
    }
    activeSource_.clear();
    // Without this a page still loading could open the dialogue after the login was called off.
    loadWait_.disconnect();
    if (onDismissed) onDismissed();
}

void SocialWebViewProviderImpl::dismissed() {
    proxy_->setShown(false);
    backClicked_.disconnect();
    // The members are emptied into locals before anyone is told, because cancelAuth() or the
    // callback may begin another login that fills them again.
    auto dialogue = std::move(dialogue_);
    dialogue_.reset();
    view_.reset();
    const std::string source = std::move(activeSource_);
    activeSource_.clear();
    auto callback = std::move(onDismissed_);
    onDismissed_ = nullptr;
    // Disposed once the dismissal is through (the dialogue still runs on it).
    if (dialogue) platform::FrameLoop::main().setTimeout(0, [dialogue] { dialogue->dispose(); });
    // After a close by the user the sign-in of the remembered source is cancelled, and a callback
    // left from dismiss() is dropped.
    if (userDismissed_) {
        if (auto manager = injector_->tryGet<albumSource::SourceManager>()) manager->cancelAuth(source);
    } else if (callback) {
        callback();
    }
}

void defineSocialViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // open() inflates WebAuthentication through this registration; the property names bind the
    // layout's children to the fields that open() and becameActive() read.
    registry
        .define<WebAuthentication>("WebAuthentication", &registry.of<::ui::view::LinearContainer>(),
                                   mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<WebAuthentication>())
        .property("backButton", childProperty(&WebAuthentication::backButton))
        .property("content", childProperty(&WebAuthentication::content))
        .property("busyPanel", childProperty(&WebAuthentication::busyPanel));
    defineShareViews(registry);
}

}  // namespace mobile::module::social
