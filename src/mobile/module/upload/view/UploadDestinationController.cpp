/*
 * Offers the online albums as upload destinations and hands the chosen one to the running flow. A
 * tap ends either in continueWithData or in the new-album dialogue; a created album does not come
 * back from that dialogue but through the album source, after which buildList makes the whole list
 * again. Connections made with the content last until onDispose, those made on enabling only until
 * disableController. The view classes have to be registered through defineUploadDestinationViews
 * before the screen is made, because its content and cells are looked up by class.
 */
#include "mobile/module/upload/view/UploadDestinationController.h"

#include <algorithm>
#include <utility>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::upload {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::domain::Album;

namespace {
constexpr const char* ADD_ENTRY_FALLBACK = "createNewAlbum";
}

// --- the cell -----------------------------------------------------------------------

void DestinationAlbumView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // The item is either an album or an AddItem, and the cast that does not fit gives null. The
    // parts are set in both cases, so a cell that showed an album and is then given the add entry
    // keeps no old name, count or cover.
    album = item.as<Album>();
    auto add = item.as<model::transient::AddItem>();
    addEntry_ = add != nullptr;
    if (albumContent) albumContent->setVisible(!addEntry_);
    if (addAlbumButton) {
        addAlbumButton->setVisible(addEntry_);
        if (add) addAlbumButton->setLabel(add->getLocale().value_or(ADD_ENTRY_FALLBACK));
    }
    if (titleView) titleView->setText(album ? album->name : std::string());
    if (descriptionView) {
        // A negative count is shown as 0: -1 gives the text for 0 photos, 12 the text for 12.
        if (album) descriptionView->setLocale("albumImageCount", {std::max(0, album->getImageCount())});
        else descriptionView->setText("");
    }
    if (!imageView) return;
    if (!album) return imageView->setImage(nullptr);
    // A picture kept from an earlier showing is used as it is, which saves loading the cover
    // again. A null or different kind of cache entry fails the cast and goes on to the cover.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    const auto& cover = album->getCoverImage();
    // The source is asked for at the size the image view is laid out in. No cover, no image master
    // or no source all lead to the placeholder icon, or to no image when the master itself is
    // missing.
    auto source = cover && master ? master->getSource(cover, imageView->layoutWidth(), imageView->layoutHeight()) : nullptr;
    if (source) imageView->loadSource(source, true, cover->getRotation());
    else imageView->setImage(master ? master->getEmbeddedImage("photoIcon") : nullptr);
}

::util::memory::ICacheEntryPtr DestinationAlbumView::getContentForCaching() {
    // The add entry and albums without a cover offer nothing to cache, so their empty or
    // placeholder picture is not handed back later as a cover.
    return imageView && album && album->getCoverImage() ? imageView->getCachedImage() : nullptr;
}

// --- the screen ---------------------------------------------------------------------

UploadDestinationController::UploadDestinationController(platform::Injector& injector)
    : NavScreenController(injector),
      sources_(injector.tryGet<controller::navDef::SourceManager>()),
      onlineAlbums_(injector.tryGet<model::transient::OnlineAlbumSource>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()),
      addEntry_(std::make_shared<model::transient::AddItem>(ADD_ALBUM_LOCALE)) {}

UploadDestinationController::~UploadDestinationController() = default;

::ui::view::ViewPtr UploadDestinationController::createContentView() {
    content_ = inflater->inflate<UploadDestinationContent>();
    if (!content_) throw std::logic_error("The destination screen's content UploadDestinationContent cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<DestinationAlbumView>()));
    // Connected once with the content and not on enabling, so it survives disableController and
    // must be cut in onDispose.
    itemClick_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) { onItemClicked(row); });
    if (content_->addAlbumButton && content_->addAlbumButton->clicked())
        addClick_ = content_->addAlbumButton->clicked()->connect([this](::ui::controls::BaseControl*) { askNewAlbumName(); });
    // The adapter is filled before the grid receives it, so the grid starts with the add entry and
    // the albums known by now.
    buildList();
    if (content_->albumsList) content_->albumsList->setAdapter(adapter_);
    return content_;
}

// Returns a copy, so callers cannot alter the list; it is empty until the adapter has been given
// items.
std::vector<::ui::view::AdapterItem> UploadDestinationController::destinations() const {
    const auto& items = adapter_->items();
    return items ? *items : std::vector<::ui::view::AdapterItem>{};
}

// Replaces the whole list on each call but reuses the same add entry. Null and event albums are
// left out: a source holding A, event B and C gives add entry, A, C. Without a source only the add
// entry is listed.
void UploadDestinationController::buildList() {
    auto list = std::make_shared<mobile::ui::view::ItemList>();
    list->push_back(addEntry_);
    if (onlineAlbums_)
        for (const auto& album : onlineAlbums_->albums())
            if (album && !album->isEvent) list->push_back(album);
    adapter_->setItems(list);
}

void UploadDestinationController::enableController() {
    if (sources_)
        connections_.emplace_back(sources_->stateChanged().connect([this](model::transient::AlbumSource* changed) {
            // The signal reports changes of other sources too, so the list is rebuilt only when
            // the changed source is the online albums' own.
            if (changed && sources_->onlineAlbumType().get() == changed) buildList();
        }));
    // The account module appends a created album to the source on this
    // answer; the list follows once that has run.
    eventMap().mapListener(bus_, service::events::AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE, [this](platform::Event&) {
        // The tracker drops the posted rebuild if the screen is disposed before it runs.
        platform::FrameLoop::main().post(life_.tracker(), [this] { buildList(); });
    });
    // Nothing is heard while the screen is disabled, so changes made in that time are picked up
    // here.
    buildList();
}

void UploadDestinationController::onItemClicked(mobile::ui::view::ItemView* row) {
    auto* cell = dynamic_cast<DestinationAlbumView*>(row);
    if (!cell) return;
    // Tested first because an add cell has no album; a cell with neither does nothing.
    if (cell->isAddAlbum()) return askNewAlbumName();
    if (cell->album)
        if (auto flow = navProcess()) flow->continueWithData(cell->album);
}

void UploadDestinationController::askNewAlbumName() {
    // The albums module's dialogue, mapped by name, creates the album; the
    // list follows its answer. One at a time, held while it shows.
    if (newAlbum_) return;
    newAlbum_ = injector().get<mobile::ui::controller::OverlayViewController>("NewAlbumOverlayController");
    // Emptying newAlbum_ at once lets the add entry open another dialogue, while the posted
    // closure keeps the old one alive until the current call has returned. Connected before show,
    // so that the removal cannot be missed.
    newAlbumGone_ = newAlbum_->alertRemoved().connect([this] {
        // Let go once its removal, still running on it, is through.
        platform::FrameLoop::main().post([gone = std::exchange(newAlbum_, nullptr)] {});
    });
    newAlbum_->show();
}

void UploadDestinationController::disableController() {
    connections_.clear();
}

void UploadDestinationController::onDispose() {
    life_.expire();
    connections_.clear();
    itemClick_.disconnect();
    addClick_.disconnect();
    // Cut before the dialogue is disposed, so that a removal signalled by the disposal does not
    // run the handler on a screen being torn down.
    newAlbumGone_.disconnect();
    if (auto dialogue = std::exchange(newAlbum_, nullptr)) dialogue->dispose();
    if (adapter_) adapter_->dispose();
    content_ = nullptr;
    NavScreenController::onDispose();
}

// The base classes are looked up in the registry during these calls, so UIItemView and
// LinearContainer must already be defined there. The property names tie the layouts' children to
// the members, so a renamed child has to be renamed here as well.
void defineUploadDestinationViews(ClassRegistry& registry) {
    registry
        .define<DestinationAlbumView>("DestinationAlbumView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                      [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
                                          return std::make_shared<DestinationAlbumView>(layout, style);
                                      })
        .takesLayoutOf("AlbumView")
        .property("imageView", childProperty(&DestinationAlbumView::imageView))
        .property("titleView", childProperty(&DestinationAlbumView::titleView))
        .property("descriptionView", childProperty(&DestinationAlbumView::descriptionView))
        .property("albumContent", childProperty(&DestinationAlbumView::albumContent))
        .property("addAlbumButton", childProperty(&DestinationAlbumView::addAlbumButton));
    registry
        .define<UploadDestinationContent>("UploadDestinationContent", &registry.of<::ui::view::LinearContainer>(),
                                          LayoutKind::Linear, mobile::ui::view::linearViewFactory<UploadDestinationContent>())
        .property("headerView", childProperty(&UploadDestinationContent::headerView))
        .property("albumsList", childProperty(&UploadDestinationContent::albumsList))
        .property("addAlbumButton", childProperty(&UploadDestinationContent::addAlbumButton));
}

}  // namespace mobile::module::upload
