#pragma once

#include <memory>
#include <vector>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Actor.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"

namespace mobile::ui::dialogues {
class AlertDialogue;
}
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
class ViewInflater;
}
namespace mobile::module::albumSource {
class SourceManager;
}

namespace mobile::module::events {

// The event-code editor's content (layout "EventsEditor"): the code field
// with its add button, and the account's event albums below.
class EventsEditor : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<mobile::ui::input::TextInputField> eventCodeInput;
    mobile::ui::controls::ButtonPtr addEventButton;
    std::shared_ptr<::ui::view::ListView> eventAlbumsList;
};

// The dialogue in which a customer adds event albums by their code
// ("addNewEvent", closed by its close button or the back key). The add
// button sends the code typed, trimmed, as "addEventRequested" (nothing for
// blanks); the list shows the online source's event albums and is refilled
// on every "addEventComplete" while the dialogue is open. The view is made
// on the first opening and kept for the next; each opening starts with an
// empty field.
class EventsEditorController : public platform::Actor {
public:
    explicit EventsEditorController(platform::Injector& injector);
    ~EventsEditorController() override;

    void show();
    void dispose();

    bool isOpen() const { return static_cast<bool>(dialogue_); }
    const std::shared_ptr<EventsEditor>& editor() const { return editor_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }

private:
    void build();
    void fill();
    void add();
    void closed();

    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<albumSource::SourceManager> sources_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<EventsEditor> editor_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool disposed_ = false;
    platform::ScopedConnection addClicks_;
    platform::Subscription completed_;
};

void defineEventsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::events
