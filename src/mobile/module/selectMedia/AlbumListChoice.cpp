/*
 * Follows the source selected in the SourceManager and turns its state into a list of albums, a
 * background message and a current album. refresh() subscribes to the source and calls
 * showState(); once the source is loaded, takeUp() subscribes to its albums and showList() filters
 * them and settles the selection. populated_ marks that a list has been taken up, and clearList()
 * undoes that. shownChanged_ tells of the list and background, selectionChanged_ of the current
 * album.
 */
#include "mobile/module/selectMedia/AlbumListChoice.h"

#include <algorithm>

#include "common/events/CollectionEvent.h"
#include "mobile/model/transient/sources/EventAlbumSource.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/analytics/events/MPMediaEvents.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::selectMedia {

using model::transient::sources::AlbumSource;
using model::transient::sources::SourceIDs;

AlbumListChoice::AlbumListChoice(std::shared_ptr<albumSource::SourceManager> manager,
                                 std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts,
                                 std::function<bool()> eventsAllowed)
    : manager_(std::move(manager)), alerts_(std::move(alerts)), eventsAllowed_(std::move(eventsAllowed)) {}

void AlbumListChoice::refresh() {
    auto next = disabled_ ? nullptr : manager_->selectedSource();
    if (next == source_) return;
    // The old source is unsubscribed and its list cleared while source_ still points to it, so its
    // later state changes cannot touch the new source's list.
    if (source_) {
        stateChanged_.cancel();
        clearList();
    }
    source_ = next;
    if (disabled_) {
        source_.reset();
        current_.reset();
        return;
    }
    if (!source_) {
        background_ = {};
        shownChanged_.emit();
        return;
    }
    // The manager's album is a candidate just for the showState() call below and is forgotten
    // after it.
    preselection_ = manager_->selectedAlbum();
    // The revive request goes out before the subscription; a state it changes at once is picked up
    // by the direct showState() call.
    manager_->requestRevive(source_);
    stateChanged_ = source_->changeDispatcher().subscribe(platform::Event::CHANGE, [this](platform::Event&) { showState(); });
    showState();
    preselection_.reset();
}

void AlbumListChoice::disable() {
    // The flag must be set before refresh(): it makes the source count as none, and clearList()
    // then forgets the album without announcing it.
    disabled_ = true;
    refresh();
}

// Lifts the flag and no more; the source is taken up again by the next refresh().
void AlbumListChoice::enable() { disabled_ = false; }

void AlbumListChoice::showState() {
    if (!source_) return;
    const std::string state = source_->state();
    if (state == AlbumSource::STATE_LOADED) {
        // populated_ prevents a second subscription to the same albums; later changes arrive
        // through listChanged_.
        if (!populated_) takeUp();
        return;
    }
    if (state == AlbumSource::STATE_LOADING) {
        background_ = {Background::Kind::Loading, "albumSourceLoading", false};
    } else if (state == AlbumSource::STATE_LOADING_ERROR) {
        background_ = {Background::Kind::Error, "albumSourceError", true};
    } else {
        // Loading and loading errors keep the albums and the selection, while the remaining states
        // drop both.
        clearList();
        background_ = {Background::Kind::Error, source_->isDevice() ? "albumsNotAvailable" : "albumsNotConnected", true};
    }
    shownChanged_.emit();
}

void AlbumListChoice::takeUp() {
    populated_ = true;
    const bool events = std::dynamic_pointer_cast<model::transient::sources::EventAlbumSource>(source_) != nullptr;
    // Decided before showList(), which does not select the first album automatically when the add
    // tile is present.
    addTile_ = source_->id() == SourceIDs::ONLINE && events && eventsAllowed_ && eventsAllowed_();
    listChanged_ = source_->albums().subscribe(common::events::CollectionEvent::COLLECTION_DATA_UPDATED,
                                               [this](platform::Event&) { showList(); });
    showList();
}

void AlbumListChoice::showList() {
    const bool online = source_->id() == SourceIDs::ONLINE;
    const bool events = std::dynamic_pointer_cast<model::transient::sources::EventAlbumSource>(source_) != nullptr;
    shown_.clear();
    for (const auto& album : source_->albums())
        if (!online || events || !album->isEvent) shown_.push_back(album);
    model::domain::AlbumPtr next;
    const auto listed = [&](const model::domain::AlbumPtr& a) {
        return a && std::find(shown_.begin(), shown_.end(), a) != shown_.end();
    };
    if (shown_.empty()) {
        background_ = {Background::Kind::Message, "albumsEmptyMessage", false};
    } else {
        background_ = {};
        // The current album wins, then the preselection, then the first album. With A and B shown,
        // C current and B preselected, B is chosen; with neither listed, A is taken if automatic
        // selection is on and there is no add tile.
        if (listed(current_)) next = current_;
        else if (listed(preselection_)) next = preselection_;
        else if (autoSelect_ && !addTile_) next = shown_.front();
    }
    // The list is announced before the selection, so a listener told of the new album finds it
    // already shown.
    shownChanged_.emit();
    setCurrent(next);
}

void AlbumListChoice::clearList() {
    if (!populated_) return;
    populated_ = false;
    listChanged_.cancel();
    shown_.clear();
    addTile_ = false;
    shownChanged_.emit();
    // When disabled the album is dropped silently; otherwise listeners hear that there is none.
    if (disabled_) current_.reset();
    else if (current_) setCurrent(nullptr);
}

void AlbumListChoice::setCurrent(const model::domain::AlbumPtr& album) {
    if (album == current_) return;
    // Stored before the signal, so a listener that asks for the album gets the new one.
    current_ = album;
    selectionChanged_.emit(current_);
}

void AlbumListChoice::clearSelection() {
    if (current_) setCurrent(nullptr);
}

void AlbumListChoice::retry() {
    if (source_) manager_->requestRevive(source_);
}

void AlbumListChoice::deviceAlbumsReady() {
    if (source_ && !disabled_) manager_->refreshSource(source_);
}

void AlbumListChoice::tap(const model::domain::AlbumPtr& album) {
    if (!album) {
        if (addTile_) addEventRequested_.emit();
        return;
    }
    // Tapping the current album again is neither tracked nor announced.
    if (album == current_) return;
    // An album without images keeps the previous selection and raises an alert, unless empty
    // albums are allowed.
    if (album->getImageCount() == 0 && !allowEmpty_) {
        if (alerts_) alerts_->show("noImagesInAlbum", std::string("noImages"));
        return;
    }
    analytics::events::MPAlbumSelected(*album).track();
    setCurrent(album);
}

}  // namespace mobile::module::selectMedia
