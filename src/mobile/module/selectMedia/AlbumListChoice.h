#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"

namespace mobile::module::albumSource {
class SourceManager;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::module::selectMedia {

// The rules of the album list of the selection screen: it follows the
// manager's chosen source (revived when taken up), shows its state as a
// background (loading, error with retry, not connected, empty) or its albums
// (the account's without its event albums; the event album source's headed
// by the add-event tile where events are allowed), keeps the current album
// while it is listed (else the preselection, else the first album with
// auto-select), refuses empty albums unless allowed, and reports the album
// chosen by a tap.
class AlbumListChoice {
public:
    struct Background {
        enum class Kind { None, Loading, Error, Message } kind = Kind::None;
        std::string messageKey;
        bool retry = false;
    };

    AlbumListChoice(std::shared_ptr<albumSource::SourceManager> manager,
                    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts, std::function<bool()> eventsAllowed);

    void init(bool allowAutoSelect, bool allowEmptyAlbumSelection) {
        autoSelect_ = allowAutoSelect;
        allowEmpty_ = allowEmptyAlbumSelection;
    }
    void refresh();
    void disable();
    // Following the manager's source again after disable(), from the next refresh().
    void enable();
    void clearSelection();
    void retry();
    // The device's albums were announced by the image assistant.
    void deviceAlbumsReady();
    // A tap on the add tile (none) or on an album tile.
    void tap(const model::domain::AlbumPtr& album);

    const model::domain::AlbumPtr& album() const { return current_; }
    bool addTileFirst() const { return addTile_; }
    const std::vector<model::domain::AlbumPtr>& albums() const { return shown_; }
    const Background& background() const { return background_; }
    platform::Signal<const model::domain::AlbumPtr&>& selectionChanged() { return selectionChanged_; }
    platform::Signal<>& addEventRequested() { return addEventRequested_; }
    // The albums or the background shown changed.
    platform::Signal<>& shownChanged() { return shownChanged_; }

private:
    void showState();
    void takeUp();
    void showList();
    void clearList();
    void setCurrent(const model::domain::AlbumPtr& album);

    std::shared_ptr<albumSource::SourceManager> manager_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::function<bool()> eventsAllowed_;
    bool autoSelect_ = false, allowEmpty_ = false, disabled_ = false, populated_ = false, addTile_ = false;
    model::transient::sources::AlbumSourcePtr source_;
    model::domain::AlbumPtr preselection_, current_;
    std::vector<model::domain::AlbumPtr> shown_;
    Background background_;
    platform::Subscription stateChanged_, listChanged_;
    platform::Signal<const model::domain::AlbumPtr&> selectionChanged_;
    platform::Signal<> addEventRequested_;
    platform::Signal<> shownChanged_;
};

}  // namespace mobile::module::selectMedia
