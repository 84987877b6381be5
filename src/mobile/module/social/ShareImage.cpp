/*
 * Takes a photo from the share event to Facebook in two stages. The command first makes sure the
 * sharing service may publish, asking through enableSharing() when it may not, and then hands the
 * photo to a ShareImageViewController. The controller builds the dialogue, posts the photo with
 * the typed message and clears up when the dialogue reports its dismissal. Both stages wait for
 * answers that come later, so those callbacks hold a lifetime token: alive_ in the controller,
 * life_ in the command.
 */
#include "mobile/module/social/ShareImage.h"

#include "common/util/logging/Log.h"
#include "mobile/model/events/SocialEvent.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/social/SocialSharingService.h"
#include "mobile/module/social/SocialWebViewProvider.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::social {

using common::util::logging::Log;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

namespace {

constexpr const char* kShareImageTag = "Share";

// Connects the action only when the layout supplied the button and the button has a click signal;
// otherwise nothing happens. The connection goes into the caller's vector, so clearing that vector
// cuts it.
void onClick(const mobile::ui::controls::ButtonPtr& button, std::vector<platform::ScopedConnection>& into,
             std::function<void()> action) {
    if (button && button->clicked())
        into.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
}

}  // namespace

// --- the share dialogue ----------------------------------------------------------------

ShareImageViewController::ShareImageViewController(platform::Injector& injector)
    : images_(injector.tryGet<mobile::ui::ImageMaster>()),
      sharing_(injector.tryGet<SocialSharingService>()),
      inflater_(injector.get<mobile::ui::view::ViewInflater>()),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()) {}

// Taps are cut before the dialogue is disposed, so no button can call into a controller that is
// being destroyed. Once alive_ goes with the other members, the delegate's callbacks find their
// token expired and do nothing.
ShareImageViewController::~ShareImageViewController() {
    taps_.clear();
    if (dialogue_ && !dialogue_->disposed()) dialogue_->dispose();
}

void ShareImageViewController::share(const model::domain::AlbumImagePtr& image) {
    // A call while the dialogue is open is ignored, and the photo already shown stays.
    if (dialogue_) return;
    image_ = image;
    previewLoaded_ = false;
    view_ = inflater_->inflate<ShareImageView>();
    if (!view_) throw std::logic_error("The share dialogue's layout ShareImageView cannot be inflated");
    if (view_->descriptionText)
        view_->descriptionText->setLocale("shareInfoMessage", {sharing_ ? sharing_->sharingUsername() : std::string()},
                                          std::nullopt, true);
    if (view_->messageTextInput) view_->messageTextInput->setLabel("shareMessagePrompt");
    onClick(view_->shareButton, taps_, [this] { post(); });

    ::ui::view::ViewPtr content = view_;
    if (::util::system::DeviceScreen::isPhoneSize()) {
        frame_ = inflater_->inflate<mobile::ui::view::NavigableScreen>();
        if (!frame_ || !frame_->content) throw std::logic_error("The screen frame NavigableScreen cannot be inflated");
        if (frame_->navBar) frame_->navBar->setVisible(false);
        if (frame_->titleLabel) frame_->titleLabel->setLocale("shareToFacebook");
        frame_->content->addView(view_);
        onClick(frame_->backButton, taps_, [this] { close(); });
        // The dialogue shows the frame, which now holds view_; the text field and the preview are
        // still reached through view_.
        content = frame_;
    } else {
        onClick(view_->closeButton, taps_, [this] { close(); });
    }

    // The delegate may outlive this controller, so its callbacks carry a weak token and test it
    // before they touch any member.
    std::weak_ptr<bool> alive = alive_;
    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(true);
    delegate->setActiveCallback([this, alive] {
        if (!alive.expired()) becameActive();
    });
    delegate->setInactiveCallback([this, alive] {
        if (!alive.expired() && view_ && view_->messageTextInput) view_->messageTextInput->setInteractionEnabled(false);
    });
    delegate->setDismissedCallback([this, alive](const ::ui::view::AdapterItem&) {
        if (!alive.expired()) closed();
    });
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater_).setView(content).setCancelable(false).create(delegate);
    // Set before show(), so the controller already owns itself when the dialogue's callbacks start
    // and the caller lets go of its pointer. shared_from_this() needs a controller that is held by
    // a shared_ptr.
    self_ = shared_from_this();
    dialogue_->show();
}

// May run more than once while the dialogue is open. Text input is switched on again each time,
// but the preview is requested only once.
void ShareImageViewController::becameActive() {
    if (!view_) return;
    if (view_->messageTextInput) view_->messageTextInput->setInteractionEnabled(true);
    // When the image view, the photo or the image master is missing, the flag stays false and the
    // next activation tries again.
    if (previewLoaded_ || !view_->imageView || !image_ || !images_) return;
    // Loaded once the preview has its laid-out size.
    previewLoaded_ = true;
    auto& preview = *view_->imageView;
    if (auto source = images_->getSource(image_, preview.layoutWidth(), preview.layoutHeight()))
        preview.loadSource(source, true, image_->getRotation());
}

// Serves the share button and the RETRY answer alike. The message is read afresh on each call, so
// a retry sends the text as it stands then; without a text field it is empty.
void ShareImageViewController::post() {
    if (!dialogue_) return;
    if (!sharing_) {
        Log::w("no sharing service: the photo cannot be posted", kShareImageTag);
        return;
    }
    const std::string message = view_ && view_->messageTextInput ? view_->messageTextInput->text() : std::string();
    if (alerts_) alerts_->wait("sharingImage");
    std::weak_ptr<bool> alive = alive_;
    sharing_->postImage(message, image_, [this, alive](bool success) {
        // The answer may come after the dialogue has closed. The token is tested first, because
        // reading dialogue_ needs a living controller.
        if (alive.expired() || !dialogue_) return;
        // With no alerts to show, success closes the dialogue directly and failure leaves it open
        // for another tap on the share button.
        if (!alerts_) {
            if (success) close();
            return;
        }
        if (success) {
            alerts_->show("shareCompleteMessage", std::string("shareCompleteTitle"), std::nullopt, [this, alive] {
                if (!alive.expired()) close();
            });
            return;
        }
        alerts_->ask(
            "shareErrorMessage", std::string("shareErrorTitle"),
            [this, alive](const PromptOptionPtr& option) {
                if (!alive.expired() && option == PromptOption::RETRY) post();
            },
            {PromptOption::CANCEL, PromptOption::RETRY});
    });
}

void ShareImageViewController::close() {
    // Only asks for the dismissal; the clean-up belongs to closed(), and isOpen() stays true until
    // that has run.
    if (dialogue_) dialogue_->dismiss();
}

// The dialogue has gone (its delegate disposes it right after this).
void ShareImageViewController::closed() {
    taps_.clear();
    frame_.reset();
    view_.reset();
    image_.reset();
    // The dialogue is still finishing its dismissal: it and this controller go a frame later.
    auto closing = std::exchange(dialogue_, nullptr);
    // self_ is the controller's reference to itself, and emptying it is what lets the controller
    // be destroyed. The copy held by the timer's empty lambda keeps that from happening inside
    // this method.
    auto self = std::exchange(self_, nullptr);
    platform::FrameLoop::main().setTimeout(0, [closing, self] {});
}

// --- the command ------------------------------------------------------------------------

void ShareAlbumImageCommand::execute() {
    // Kept as a member, because open() may run long after execute(), once the permission has been
    // granted.
    image_ = eventAs<model::events::SocialEvent>().image;
    auto sharing = injector().tryGet<SocialSharingService>();
    if (!sharing) {
        Log::w("no sharing service: nothing can be shared", kShareImageTag);
        return;
    }
    if (sharing->isSharingEnabled()) {
        open();
        return;
    }
    // Keeps the command alive for the later answer. Each way out of answered() that ends the flow
    // has to call release(); RETRY goes back to enable() with the command still detained.
    detain();
    enable();
}

void ShareAlbumImageCommand::enable() {
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>())
        alerts->wait("pleaseWait", std::string());
    // The provider is armed before the request starts, so that a login page loaded for it can open
    // the dialogue.
    if (auto web = injector().tryGet<SocialWebViewProvider>())
        web->setActiveSource(model::transient::sources::SourceIDs::FACEBOOK);
    injector().get<SocialSharingService>()->enableSharing(life_.bound([this](bool enabled) {
        // An open login dialogue goes first; with none the provider is only
        // disarmed, so that no later page opens it.
        if (auto web = injector().tryGet<SocialWebViewProvider>())
            web->dismiss(life_.bound([this, enabled] { answered(enabled); }));
        else
            answered(enabled);
    }));
}

void ShareAlbumImageCommand::answered(bool enabled) {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (alerts) alerts->clearWait();
    if (enabled) {
        open();
        release();
        return;
    }
    auto web = injector().tryGet<SocialWebViewProvider>();
    // Without alerts no question can be asked, so the flow ends here just as it does after the
    // user closed the login.
    if (!alerts || (web && web->isUserDismissed())) {
        release();
        return;
    }
    alerts->ask(
        "shareErrorMessage", std::string("shareErrorTitle"),
        life_.bound([this](const PromptOptionPtr& option) {
            if (option == PromptOption::RETRY) {
                enable();
                return;
            }
            release();
        }),
        {PromptOption::CANCEL, PromptOption::RETRY});
}

void ShareAlbumImageCommand::open() {
    // Taken from the injector when it is mapped there, otherwise built here. The command keeps no
    // pointer to it: after share() the controller lives by its own self_.
    auto controller = injector().tryGet<ShareImageViewController>();
    if (!controller) controller = std::make_shared<ShareImageViewController>(injector());
    controller->share(image_);
}

void defineShareViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<ShareImageView>("ShareImageView", &registry.of<::ui::view::LinearContainer>(),
                                mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<ShareImageView>())
        .property("imageView", childProperty(&ShareImageView::imageView))
        .property("descriptionText", childProperty(&ShareImageView::descriptionText))
        .property("messageTextInput", childProperty(&ShareImageView::messageTextInput))
        .property("shareButton", childProperty(&ShareImageView::shareButton))
        .property("closeButton", childProperty(&ShareImageView::closeButton));
}

}  // namespace mobile::module::social
