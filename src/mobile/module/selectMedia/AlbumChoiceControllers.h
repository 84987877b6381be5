#pragma once

#include <memory>
#include <vector>

#include "mobile/module/selectMedia/AlbumListChoice.h"
#include "mobile/module/selectMedia/AlbumSourceChoice.h"
#include "mobile/module/selectMedia/ImageSelectionViews.h"
#include "mobile/ui/controller/ViewController.h"
#include "mobile/ui/view/ListAdapter.h"

namespace mobile::module::selectMedia {

class ISelectMediaDestination;
}
namespace mobile::module::events {
class EventsEditorController;
}
namespace mobile::module::selectMedia {

// The picture-source list of the selection screen (layout
// "AlbumSourceSelection"): a row per listed source, the chosen one marked,
// a tap handled by the list's rules, which announce the source chosen.
class AlbumSourceSelectionController : public mobile::ui::controller::ViewController {
public:
    explicit AlbumSourceSelectionController(platform::Injector& injector);

    void init(ISelectMediaDestination& destination, int mode);
    void enable();
    AlbumSourceChoice& choice() { return *choice_; }
    platform::Signal<const AlbumSourceChoice::AlbumSourcePtr&>& selectionChanged() { return choice_->selectionChanged(); }

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    void showMarks();

    std::unique_ptr<AlbumSourceChoice> choice_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<AlbumSourceSelection> list_;
    std::vector<platform::ScopedConnection> connections_;
};

// The album list of the chosen source (layout "AlbumSelection"): album tiles
// (the add-event tile first where the rules put it), or the source's state
// as a message with retry. A tap is handled by the list's rules, which
// announce the album chosen (or none when the choice is cleared).
class AlbumSelectionController : public mobile::ui::controller::ViewController {
public:
    explicit AlbumSelectionController(platform::Injector& injector);

    void init(bool allowAutoSelect, bool allowEmptyAlbumSelection) { choice_->init(allowAutoSelect, allowEmptyAlbumSelection); }
    void refresh();
    void disable() { choice_->disable(); }
    void clearSelection() { choice_->clearSelection(); }
    // The current album, or none.
    const model::domain::AlbumPtr& album() const { return choice_->album(); }
    AlbumListChoice& choice() { return *choice_; }
    // The event-code editor the add-event tile opens (none where events are not mapped).
    const std::shared_ptr<events::EventsEditorController>& eventsEditor() const { return editor_; }
    platform::Signal<const model::domain::AlbumPtr&>& selectionChanged() { return choice_->selectionChanged(); }

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    void show();

    std::unique_ptr<AlbumListChoice> choice_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<events::EventsEditorController> editor_;
    std::shared_ptr<AlbumSelection> list_;
    std::vector<platform::ScopedConnection> connections_;
    platform::Subscription libraryChanged_;
};

}  // namespace mobile::module::selectMedia
