/*
 * Fits two narrow interfaces, one for navigation and one for the account's album list, onto the
 * single shared SourceManager. Navigation passes sources by a more general type, so each is first
 * cast to the registry's own AlbumSource; one that fails the cast gets an empty, false or failed
 * answer. State notices start lazily, once stateChanged or requestRevive has been called. The
 * online half looks its source up on each call, so it follows a source that was replaced under the
 * same id.
 */
#include "mobile/module/albumSource/SourceFaces.h"

#include "common/util/logging/Log.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/selectMedia/GridAdapters.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albumSource {

namespace {
// Gives null both for a null pointer and for a source of another class, so one check in the
// callers covers both.
AlbumSourcePtr ours(const controller::navDef::AlbumSourcePtr& source) {
    return std::dynamic_pointer_cast<AlbumSource>(source);
}
// The pointer form of dynamic_cast yields null on a mismatch, where the reference form would
// throw.
const AlbumSource* ours(const model::transient::AlbumSource& source) { return dynamic_cast<const AlbumSource*>(&source); }
}  // namespace

NavigationSources::NavigationSources(platform::Injector& injector) : manager_(injector.get<albumSource::SourceManager>()) {}

controller::navDef::AlbumSourcePtr NavigationSources::selectedSource() const { return manager_->selectedSource(); }
void NavigationSources::setSelectedSource(controller::navDef::AlbumSourcePtr source) {
    // A source that fails the cast arrives as null and so clears the selected source; the selected
    // album stays as it was.
    manager_->setSelectedSource(ours(source));
}
model::domain::AlbumPtr NavigationSources::selectedAlbum() const { return manager_->selectedAlbum(); }
void NavigationSources::setSelectedAlbum(model::domain::AlbumPtr album) { manager_->setSelectedAlbum(std::move(album)); }
controller::navDef::AlbumSourcePtr NavigationSources::deviceAlbumType() const { return manager_->deviceSource(); }
controller::navDef::AlbumSourcePtr NavigationSources::onlineAlbumType() const { return manager_->onlineSource(); }

std::string NavigationSources::state(const model::transient::AlbumSource& source) const {
    const auto* own = ours(source);
    return own ? own->state() : std::string();
}

bool NavigationSources::refreshRequired(const model::transient::AlbumSource& source) const {
    const auto* own = ours(source);
    return own && own->refreshRequired();
}

void NavigationSources::refreshSource(const controller::navDef::AlbumSourcePtr& source, Completion onComplete) {
    auto own = ours(source);
    if (!own) {
        // The caller still hears false, so a flow waiting for the completion does not hang.
        if (onComplete) onComplete(false);
        return;
    }
    manager_->refreshSource(own, std::move(onComplete));
}

void NavigationSources::requestRevive(const controller::navDef::AlbumSourcePtr& source, Completion onComplete) {
    // Subscribes before the request goes out, so that state changes made while it is handled
    // already reach stateChanged_.
    watchSources();
    auto own = ours(source);
    if (!own) {
        if (onComplete) onComplete(false);
        return;
    }
    manager_->requestRevive(own, std::move(onComplete));
}

platform::Signal<model::transient::AlbumSource*>& NavigationSources::stateChanged() {
    watchSources();
    return stateChanged_;
}

void NavigationSources::updateRefreshStatus(bool active) { manager_->updateRefreshStatus(active); }

// Sources are registered during the start-up and replaced by id: each is
// watched from the first question after it came.
void NavigationSources::watchSources() {
    for (const auto& source : manager_->albumSources()) {
        if (watched_.count(source.get())) continue;
        // The handler sits in the source's own dispatcher, so a shared pointer here would make the
        // source keep itself alive. Locking it also holds the source for the length of the emit.
        std::weak_ptr<AlbumSource> weak = source;
        watched_[source.get()] = source->changeDispatcher().subscribe(platform::Event::CHANGE, [this, weak](platform::Event&) {
            if (auto changed = weak.lock()) stateChanged_.emit(changed.get());
        });
    }
}

OnlineSourceFace::OnlineSourceFace(platform::Injector& injector)
    : manager_(injector.get<SourceManager>()), injector_(&injector) {}

// The account's albums are fetched page by page as the grid shows them.
void OnlineSourceFace::adapt(const model::domain::AlbumPtr& album) const {
    // An album that already has an adapter keeps it, so passing the same album in again is
    // harmless.
    if (!album || album->getGridAdapter()) return;
    auto loader = injector_->tryGet<service::media::AlbumImageLoader>();
    if (loader) album->setGridAdapter(std::make_shared<selectMedia::AsyncAlbumImageAdapter>(album, loader));
}

const std::vector<model::domain::AlbumPtr>& OnlineSourceFace::albums() const {
    // Rebuilt from the online source on each call and empty without one. The returned reference
    // shows the new content after the next call, so copy the list to keep it.
    albums_.clear();
    if (auto online = manager_->onlineSource())
        for (const auto& album : online->albums()) albums_.push_back(album);
    return albums_;
}

void OnlineSourceFace::setAlbumsListSource(std::vector<model::domain::AlbumPtr> albums, bool markLoaded) {
    auto online = manager_->onlineSource();
    if (!online) {
        common::util::logging::Log::w("The online albums arrived before the online source was registered", "SourceManager");
        return;
    }
    // Adapters are set on the shared album objects before the list is moved away, so the source
    // receives albums that are ready for the grid.
    for (const auto& album : albums) adapt(album);
    online->setAlbumsListSource(std::move(albums), markLoaded);
}

void OnlineSourceFace::addAlbum(const model::domain::AlbumPtr& album) {
    adapt(album);
    if (auto online = manager_->onlineSource()) online->addAlbum(album);
}

model::domain::AlbumImagePtr OnlineSourceFace::findImageByExternalId(std::string_view externalId) const {
    auto online = manager_->onlineSource();
    return online ? online->findImageByExternalId(externalId) : nullptr;
}

void OnlineSourceFace::refreshRequested() {
    if (auto online = manager_->onlineSource()) online->refreshRequested();
}

}  // namespace mobile::module::albumSource
