/*
 * Runs the dialogue for adding event albums by code and keeps one editor view across its openings.
 * show() builds the view if needed, fills the list and opens the dialogue; add() hands the typed
 * code to requestEvent, and the completion event brings fill() back for the new albums. Dismissal
 * leads to closed(), which frees the editor for the next show(), while dispose() ends the
 * controller for good. dialogue_ doubles as the sign that the dialogue is open.
 */
#include "mobile/module/events/EventsEditorController.h"

#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/events/EventCommands.h"
#include "mobile/module/selectMedia/AlbumViews.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::events {

using mobile::ui::view::ClassRegistry;

EventsEditorController::EventsEditorController(platform::Injector& injector)
    : Actor(injector),
      inflater_(injector.get<mobile::ui::view::ViewInflater>()),
      sources_(injector.get<albumSource::SourceManager>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

EventsEditorController::~EventsEditorController() { dispose(); }

void EventsEditorController::build() {
    editor_ = inflater_->inflate<EventsEditor>();
    if (!editor_) throw std::logic_error("The event editor's layout EventsEditor cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<selectMedia::EventAlbumView>()));
    if (editor_->eventAlbumsList) editor_->eventAlbumsList->setAdapter(adapter_);
    if (editor_->eventCodeInput) editor_->eventCodeInput->setLabel("eventCode");
    if (editor_->addEventButton && editor_->addEventButton->clicked())
        addClicks_ = platform::ScopedConnection(
            editor_->addEventButton->clicked()->connect([this](::ui::controls::BaseControl*) { add(); }));
}

void EventsEditorController::show() {
    if (dialogue_ || disposed_) return;
    if (!editor_) build();
    else if (editor_->eventCodeInput) editor_->eventCodeInput->setText("");
    // Albums added while the dialogue was closed are picked up here, since the completion event is
    // followed only while it is open.
    fill();

    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(true);
    // The delegate's callbacks may run after this controller has gone; they check this weak
    // pointer before they touch any member.
    std::weak_ptr<bool> alive = alive_;
    const auto input = [this, alive](bool enabled) {
        if (!alive.expired() && editor_ && editor_->eventCodeInput) editor_->eventCodeInput->setInteractionEnabled(enabled);
    };
    delegate->setActiveCallback([input] { input(true); });
    delegate->setInactiveCallback([input] { input(false); });
    delegate->setDismissedCallback([this, alive](const ::ui::view::AdapterItem&) {
        if (!alive.expired()) closed();
    });
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater_)
                    .setTitleLocale("addNewEvent")
                    .setView(editor_)
                    .setCloseLocale("close")
                    .setCancelable(true)
                    .create(delegate);
    completed_ = eventDispatcher().subscribe(EventsModuleEvent::ADD_EVENT_COMPLETE, [this](platform::Event&) { fill(); });
    dialogue_->show();
}

void EventsEditorController::fill() {
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // Without an online source the list becomes empty instead of keeping its old rows.
    if (auto online = sources_ ? sources_->onlineSource() : nullptr)
        for (const auto& album : online->albums())
            if (album && album->isEvent) items->push_back(album);
    adapter_->setItems(items);
}

void EventsEditorController::add() {
    if (editor_ && editor_->eventCodeInput) requestEvent(eventDispatcher(), editor_->eventCodeInput->text());
}

// The dialogue goes (and is disposed after this); the editor stays for the next opening.
void EventsEditorController::closed() {
    completed_.cancel();
    // The editor has to leave the old dialogue, because the next show() puts the same view into a
    // new one.
    if (editor_) editor_->removeFromParent();
    // The dialogue is still finishing its dismissal: it goes a frame later.
    if (auto closing = std::exchange(dialogue_, nullptr)) platform::FrameLoop::main().setTimeout(0, [closing] {});
}

void EventsEditorController::dispose() {
    // The destructor calls this as well, so a second run has to do nothing.
    if (std::exchange(disposed_, true)) return;
    completed_.cancel();
    if (auto open = std::exchange(dialogue_, nullptr)) {
        // alive_ expires before the dialogue is disposed, so a dismissal reported during the
        // disposal does not run closed().
        alive_.reset();
        if (editor_) editor_->removeFromParent();
        if (!open->disposed()) open->dispose();
    }
    addClicks_.disconnect();
    if (editor_) {
        // The list lets go of the adapter before the adapter itself is disposed below.
        if (editor_->eventAlbumsList) editor_->eventAlbumsList->setAdapter(nullptr);
        if (!editor_->disposed()) editor_->dispose();
        editor_.reset();
    }
    if (adapter_) adapter_->dispose();
}

void defineEventsViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // The property names tie the layout's children to the editor's fields. The class has to be
    // registered before build() inflates it.
    registry
        .define<EventsEditor>("EventsEditor", &registry.of<::ui::view::LinearContainer>(), mobile::ui::view::LayoutKind::Linear,
                              mobile::ui::view::linearViewFactory<EventsEditor>())
        .property("eventCodeInput", childProperty(&EventsEditor::eventCodeInput))
        .property("addEventButton", childProperty(&EventsEditor::addEventButton))
        .property("eventAlbumsList", childProperty(&EventsEditor::eventAlbumsList));
}

}  // namespace mobile::module::events
