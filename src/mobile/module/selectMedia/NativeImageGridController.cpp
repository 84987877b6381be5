/*
 * Drives the native photo grid for the selection screen: it builds the grid's config, shows albums
 * in it and translates between native records and picks. Calls go down through the facade, which
 * exists once the host has rendered; native events come back through relay to the delegate. Device
 * albums are shown by their id, while online albums go through the bridge, whose adapter may first
 * have to load. The album on show holds a display lock, which is released when another replaces it
 * or on disposal.
 */
#include "mobile/module/selectMedia/NativeImageGridController.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/events/NativeImageSelectionEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"

namespace mobile::module::selectMedia {

using ane::AnyObject;
using ane::events::NativeImageSelectionEvent;
using common::util::logging::Log;
using model::transient::GridAdapterState;

namespace {

// A record of neither type becomes a pick flagged unknown instead of being dropped, so a converted
// list keeps its length and order.
Pick pickOf(const AnyObject& record) {
    if (auto photo = record.as<ane::DevicePhoto>()) return Pick::of(photo);
    if (auto image = record.as<model::domain::AlbumImage>()) return Pick::of(image);
    Pick unknown;
    unknown.unknown = true;
    return unknown;
}

Picks picksOf(const std::vector<AnyObject>& records) {
    Picks out;
    for (auto& r : records) out.push_back(pickOf(r));
    return out;
}

// The way back from pickOf; a pick with neither photo nor image gives an empty record, which
// deselectImages leaves out.
AnyObject recordOf(const Pick& pick) {
    if (pick.devicePhoto) return AnyObject(pick.devicePhoto);
    if (pick.image) return AnyObject(pick.image);
    return {};
}

}  // namespace

NativeImageGridController::NativeImageGridController(platform::Injector& injector)
    : ViewController(injector), bridge_(std::make_shared<NativeOnlineAlbumAdapter>(injector)),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()) {}

NativeImageGridController::~NativeImageGridController() = default;

// Null before loadView and until the host has rendered. The methods below check for this, so a
// call that comes too early does nothing or returns an empty result.
std::shared_ptr<ane::ui::ImageSelectionView> NativeImageGridController::facade() const {
    return host_ ? host_->selectionView() : nullptr;
}

NativeImageSelectionConfig NativeImageGridController::makeConfig() {
    NativeImageSelectionConfig config;
    // Receives style values by name; names not listed are ignored, and fractions are cut off, so a
    // margin of 4.8 becomes 4. It holds a reference to the local config and must not outlive this
    // method.
    auto sink = [&config](const std::string& name, double value) {
        const int v = static_cast<int>(value);
        if (name == "thumbnailBackground") config.thumbnailBackground = static_cast<uint32_t>(v);
        else if (name == "imagesPerRow") config.imagesPerRow = v;
        else if (name == "margin") config.margin = v;
        else if (name == "imagesSpacing") config.imagesSpacing = v;
        else if (name == "offsetX") config.offsetX = v;
        else if (name == "offsetY") config.offsetY = v;
        else if (name == "minThumbSize") config.minThumbSize = v;
    };
    auto& engine = ::ui::UIEngine::sharedEngine();
    if (inflater) {
        // The common style is applied first so that the one for the current orientation can
        // override it.
        inflater->applyStyle(sink, "ImageSelectionConfig");
        inflater->applyStyle(sink, engine.aspectRatio() == ::ui::view::View::ASPECT_RATIO_PORTRAIT
                                       ? "ImageSelectionConfigPortrait"
                                       : "ImageSelectionConfigLandscape");
    }
    config.screenWidth = engine.screenWidth();
    config.screenHeight = engine.screenHeight();
    // Read once, when the view is loaded: the delegate must be set before then, or the mode stays
    // 0.
    config.selectionMode = delegate_ ? delegate_->selectionModeRequested() : 0;
    return config;
}

::ui::view::ViewPtr NativeImageGridController::loadView() {
    host_ = std::make_shared<NativeImageGrid>(makeConfig(), bridge_);
    // Disconnects at the first signal, so the event subscriptions are made once and events are not
    // relayed twice.
    rendered_ = host_->nativeRendered().connect([this](::ui::view::NativeView*) {
        rendered_.disconnect();
        nativeRendered();
    });
    return host_;
}

void NativeImageGridController::nativeRendered() {
    auto grid = facade();
    if (!grid) return;
    for (const char* type : {NativeImageSelectionEvent::IMAGE_SELECTED, NativeImageSelectionEvent::IMAGE_RESELECTED,
                             NativeImageSelectionEvent::IMAGE_DESELECTED, NativeImageSelectionEvent::ALL_IMAGES_SELECTED,
                             NativeImageSelectionEvent::IMAGE_SELECTION_PREVENTED,
                             NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED})
        statuses_.push_back(grid->subscribe(type, [this](platform::Event& e) { relay(e); }));
    // The thumbnail size is known only after rendering and is handed over before an album is
    // shown. The waiting album is then taken out of album_ first; left there, displayAlbum would
    // see no change and return.
    bridge_->setDisplayParameters(host_->thumbSize());
    // An album chosen before the grid existed is shown now.
    if (auto album = std::exchange(album_, nullptr)) displayAlbum(album);
}

void NativeImageGridController::relay(platform::Event& event) {
    if (!delegate_) return;
    // The cast relies on relay being subscribed to the grid's selection event types alone.
    auto& e = static_cast<NativeImageSelectionEvent&>(event);
    const std::string& type = e.type();
    if (type == NativeImageSelectionEvent::IMAGE_SELECTED || type == NativeImageSelectionEvent::IMAGE_RESELECTED)
        delegate_->imagesSelectionRequested({pickOf(e.record)});
    else if (type == NativeImageSelectionEvent::IMAGE_DESELECTED)
        delegate_->imagesDeselectionRequested({pickOf(e.record)});
    else if (type == NativeImageSelectionEvent::ALL_IMAGES_SELECTED)
        delegate_->selectAllProgressReceived(e.images ? picksOf(*e.images) : Picks{}, e.isDone);
    else if (type == NativeImageSelectionEvent::IMAGE_SELECTION_PREVENTED)
        delegate_->selectionPrevented();
    else if (type == NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED)
        delegate_->imagePreviewRequested(e.data.get("index").toInt());
}

void NativeImageGridController::onDispose() {
    // Ends a running wait and drops the subscriptions before the album is unlocked and the bridge
    // emptied, so no late state change or grid event arrives halfway.
    endLoading();
    statuses_.clear();
    rendered_.disconnect();
    if (album_) album_->setDisplaLock(false);
    album_.reset();
    bridge_->setAlbum(nullptr);
}

int NativeImageGridController::albumSelectionCount() {
    auto grid = facade();
    return grid ? grid->albumSelectionCount() : 0;
}

void NativeImageGridController::activateGrid() {
    // Interaction is one of the conditions for the native grid's first rendering, so this call can
    // be what brings it up.
    if (auto host = std::dynamic_pointer_cast<NativeImageGrid>(view())) host->setInteractionEnabled(true);
}

void NativeImageGridController::deactivateGrid() {
    if (host_) host_->setInteractionEnabled(false);
}

void NativeImageGridController::displayAlbum(const model::domain::AlbumPtr& album) {
    auto grid = facade();
    // If A and then B are chosen before rendering, B replaces A and is the one shown.
    if (!grid) {
        // Not on the stage yet: the album waits for the native grid.
        album_ = album;
        return;
    }
    if (album == album_) {
        Log::d("No album change detected", "NativeImageGridController");
        return;
    }
    // The old album is let go before the new one is taken. Loading ends before the bridge is
    // emptied, so the old adapter's state listener and wait message are gone by then.
    if (album_) {
        if (bridge_->currentAdapter()) {
            endLoading();
            bridge_->setAlbum(nullptr);
        }
        album_->setDisplaLock(false);
    }
    album_ = album;
    if (!album_) {
        bridge_->cancelAllLoading();
        grid->cancelDisplay();
        return;
    }
    album_->setDisplaLock(true);
    if (album_->isDeviceAlbum()) {
        // The grid finds device photos by the album's id, so the bridge is left without an album.
        bridge_->setAlbum(nullptr);
        grid->displayDeviceAlbum(album_->getExternalId().value_or(""));
        return;
    }
    bridge_->setAlbum(album_);
    checkAdapterState();
}

// Runs once per online album and again at each state change while loading. For example, NOT_READY
// subscribes and shows the wait; a second NOT_READY returns at once, as loading_ is set; the next
// other state displays or cancels and then ends the wait.
void NativeImageGridController::checkAdapterState() {
    auto adapter = bridge_->currentAdapter();
    auto grid = facade();
    if (!adapter || !grid) return;
    const GridAdapterState& state = adapter->state();
    if (state == GridAdapterState::NOT_READY) {
        if (loading_) return;
        loading_ = true;
        adapterState_ = adapter->stateChanged().connect([this] { checkAdapterState(); });
        if (alerts_) alerts_->wait("loadingImages");
        return;
    }
    if (state == GridAdapterState::FAILED) {
        grid->cancelDisplay();
    } else {
        // The grid may return selected records that are gone; the delegate is told to deselect
        // them so that its selection matches.
        auto gone = grid->displayOnlineAlbum(bridge_);
        if (gone && !gone->empty() && delegate_) delegate_->imagesDeselectionRequested(picksOf(*gone));
    }
    endLoading();
}

void NativeImageGridController::endLoading() {
    // Pairs each clearWait with a wait started here. An adapter that was ready at once never set
    // loading_, so no wait is cleared.
    if (!loading_) return;
    loading_ = false;
    adapterState_.disconnect();
    if (alerts_) alerts_->clearWait();
}

void NativeImageGridController::showAlbumImages() {
    if (auto grid = facade()) grid->hideSelectedImages();
}

void NativeImageGridController::showSelectedImages() {
    if (auto grid = facade()) grid->showSelectedImages();
}

void NativeImageGridController::setSelectionAllowed(bool allowed) {
    if (auto grid = facade()) grid->setSelectionAllowed(allowed);
}

void NativeImageGridController::selectAllImages(int limit) {
    if (auto grid = facade()) grid->selectAllImages(limit);
}

void NativeImageGridController::cancelSelectAll() {
    if (auto grid = facade()) grid->cancelSelectAll();
}

// No value means there is no grid or the grid returned no list; an empty list is passed on as an
// empty list, so callers can tell the two apart.
std::optional<Picks> NativeImageGridController::deselectAllImages(bool onlyForCurrentAlbum) {
    auto grid = facade();
    if (!grid) return std::nullopt;
    auto others = grid->deselectAllImages(onlyForCurrentAlbum);
    if (!others) return std::nullopt;
    Picks out;
    for (auto& photo : *others) out.push_back(Pick::of(photo));
    return out;
}

void NativeImageGridController::deselectImages(const Picks& images) {
    auto grid = facade();
    if (!grid) return;
    std::vector<AnyObject> records;
    for (auto& p : images)
        if (auto r = recordOf(p)) records.push_back(r);
    grid->deselectImages(records);
}

void NativeImageGridController::commitSelections() {
    // Committing also needs a live native view, not just the facade.
    if (auto grid = facade(); grid && grid->hasView()) grid->commitSelections();
}

std::optional<Pick> NativeImageGridController::getImageAt(int index) {
    auto grid = facade();
    if (!grid || index < 0) return std::nullopt;
    auto record = grid->getImageAt(index);
    // An empty record means no image at that index; without this check pickOf would turn it into
    // an unknown pick.
    if (!record) return std::nullopt;
    return pickOf(record);
}

bool NativeImageGridController::isImageSelected(int index) {
    auto grid = facade();
    return grid && grid->isImageSelected(index);
}

void NativeImageGridController::toggleImageAt(int index) {
    if (auto grid = facade()) grid->toggleImageAt(index);
}

void NativeImageGridController::finishPreviewing() {
    if (auto grid = facade()) grid->finishPreviewing();
}

}  // namespace mobile::module::selectMedia
