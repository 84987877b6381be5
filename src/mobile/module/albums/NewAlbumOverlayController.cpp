/*
 * Runs the new-album dialogue from inflating its layout to closing it after the backend's answer.
 * loadView builds the content and registers the name field with the form, and enableController
 * connects the buttons and the answer event. submit sets waiting_ and sends the name, and answered
 * takes an answer only while waiting_ is set. viewWillBeRemoved undoes the connections and ends
 * the dialogue's hold on itself.
 */
#include "mobile/module/albums/NewAlbumOverlayController.h"

#include "mobile/model/events/AlbumFormEvent.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/Validator.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albums {

using mobile::ui::dialogues::PromptOption;
using service::events::AccountServiceResponseEvent;

NewAlbumOverlayController::NewAlbumOverlayController(platform::Injector& injector)
    : OverlayViewController(injector), proxy_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()) {}

::ui::view::ViewPtr NewAlbumOverlayController::loadView() {
    content_ = inflater->inflate<NewAlbumOverlay>();
    // Only the name field is required here; a layout without one of the buttons still loads, as
    // enableController skips a null button.
    if (!content_ || !content_->albumNameInput)
        throw std::logic_error("The new-album dialogue's layout NewAlbumOverlay cannot be inflated");
    // The field's name "name" is the key submit() reads the value by, so the two must change
    // together.
    content_->albumNameInput->init("name", std::make_shared<mobile::ui::input::BasicValidator>("formErrorAlbumName"));
    content_->albumNameInput->setLabel("albumName");
    form_->addField(content_->albumNameInput);
    return content_;
}

void NewAlbumOverlayController::enableController() {
    // A deliberate ownership cycle: the controller stays alive until viewWillBeRemoved empties
    // self_. It must already be owned by a shared_ptr at this point.
    self_ = shared_from_this();
    answers_ = eventDispatcher().subscribe(AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE,
                                           [this](platform::Event& e) { answered(e); });
    const auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(content_->cancelButton, [this] { dismiss(); });
    onClick(content_->createButton, [this] {
        if (form_->validate()) submit();
    });
}

void NewAlbumOverlayController::submit() {
    // Set before the dispatch, since an answer arriving during it would otherwise be ignored by
    // answered().
    waiting_ = true;
    if (proxy_) proxy_->wait("savingYourAlbum");
    dispatch<model::events::AlbumFormEvent>(model::events::AlbumFormEvent::NEW_ALBUM_FORM_SUBMISSION,
                                            form_->getFieldValue("name", std::string()).value_or(""));
}

void NewAlbumOverlayController::answered(platform::Event& event) {
    auto* answer = dynamic_cast<AccountServiceResponseEvent*>(&event);
    // Answers that come while this dialogue has no request open are ignored, and so is a second
    // answer to the same request.
    if (!answer || !waiting_) return;
    waiting_ = false;
    if (answer->isErrorResponse()) {
        if (!proxy_) return;
        auto self = shared_from_this();
        // The prompt holds only a weak reference, so an unanswered question does not keep a closed
        // dialogue alive.
        std::weak_ptr<ViewController> alive = self;
        proxy_->ask("savingYourAlbumFailed", std::string("newAlbumScreen"),
                    [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                        // self_ is tested as well because after removal the object can live on
                        // until the deferred release; a late choice must not submit or dismiss
                        // then.
                        if (alive.expired() || !self_) return;
                        // A retry goes through submit(), which sets waiting_ again and reads the
                        // name afresh from the form.
                        if (option == PromptOption::YES) submit();
                        else dismiss();
                    },
                    {PromptOption::YES, PromptOption::NO});
        return;
    }
    dismiss();
    if (proxy_) proxy_->show("albumCreatedMessage", std::string("albumCreatedTitle"), std::string("ok"));
}

void NewAlbumOverlayController::viewBecameActive() {
    if (content_ && content_->albumNameInput) content_->albumNameInput->setInteractionEnabled(true);
}

void NewAlbumOverlayController::viewBecameInactive() {
    if (content_ && content_->albumNameInput) content_->albumNameInput->setInteractionEnabled(false);
}

// Cuts clicks and answers first, so that neither calls into a dialogue on its way out.
void NewAlbumOverlayController::viewWillBeRemoved(const ::ui::view::AdapterItem&) {
    clicks_.clear();
    answers_.cancel();
    waiting_ = false;
    // Let go of ourselves once the removal is through (the base still runs on us).
    if (auto self = std::exchange(self_, nullptr))
        platform::FrameLoop::main().setTimeout(0, [self] {});
}

void defineAlbumsViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<NewAlbumOverlay>("NewAlbumOverlay", &registry.of<::ui::view::LinearContainer>(),
                                 mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<NewAlbumOverlay>())
        .property("albumNameInput", childProperty(&NewAlbumOverlay::albumNameInput))
        .property("cancelButton", childProperty(&NewAlbumOverlay::cancelButton))
        .property("createButton", childProperty(&NewAlbumOverlay::createButton));
}

}  // namespace mobile::module::albums
