/*
 * Assembles the image selection screen from its child controllers and carries events between them.
 * A chosen source goes through sourceChosen() to showSource(), a chosen album through
 * albumChosen() to the grid, and the grid's requests, which arrive here as its delegate, are
 * passed on to rules_. What is visible follows from tab_, source_ and album_ in applyTabState(),
 * which has to run after any of them changes. init() must precede createContentView(), and click
 * handlers live only from enableController() to disableController().
 */
#include "mobile/module/selectMedia/ImageSelectionScreenController.h"

#include "common/events/CollectionEvent.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/ui/ImageSelectionView.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/selectMedia/ImageGridController.h"
#include "mobile/module/selectMedia/ImagePreviewController.h"
#include "mobile/module/selectMedia/ImageSelectGuideController.h"
#include "mobile/module/selectMedia/NativeImageGridController.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/NativeRuntime.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

using common::util::logging::Log;
using model::transient::sources::AlbumSourcePtr;
using model::transient::sources::SourceIDs;

namespace {

// The select-all run's progress as the toolkit's progress dialogue.
class DialogueProgress final : public ImageSelectionRules::Progress {
public:
    explicit DialogueProgress(std::shared_ptr<mobile::ui::view::ViewInflater> inflater) : inflater_(std::move(inflater)) {}

    // If the dialogue cannot be inflated, onRendered runs at once, so the select-all run goes
    // ahead without showing progress instead of never starting.
    void show(const std::string& titleKey, const std::string& messageKey, std::function<void()> onRendered,
              std::function<void()> onCancel) override {
        dialogue_ = inflater_ ? inflater_->inflate<mobile::ui::dialogues::ProgressDialogue>() : nullptr;
        if (!dialogue_) {
            if (onRendered) onRendered();
            return;
        }
        dialogue_->setIndeterminate(false);
        setTexts(titleKey, messageKey);
        if (dialogue_->progressBar) dialogue_->progressBar->setProgress(0);
        if (dialogue_->cancelButton && dialogue_->cancelButton->clicked())
            cancel_ = dialogue_->cancelButton->clicked()->connect([this, onCancel](::ui::controls::BaseControl*) {
                // Disconnecting first lets a cancel click count only once per dialogue.
                cancel_.disconnect();
                if (onCancel) onCancel();
            });
        dialogue_->show();
        // The start is left to the frame loop instead of being called inside show(), and the
        // tracker drops it if this object is gone by then.
        platform::FrameLoop::main().setTimeout(0, life_.tracker(), std::move(onRendered));
    }
    void setTexts(const std::string& titleKey, const std::string& messageKey) override {
        if (!dialogue_) return;
        if (dialogue_->titleView) dialogue_->titleView->setLocale(titleKey);
        if (dialogue_->messageView) dialogue_->messageView->setLocale(messageKey);
    }
    void setProgress(double fraction) override {
        if (dialogue_ && dialogue_->progressBar) dialogue_->progressBar->setProgress(fraction);
    }
    void close() override {
        cancel_.disconnect();
        if (dialogue_) dialogue_->dismiss();
        // With the pointer dropped, later calls to setTexts() and setProgress() do nothing until
        // show() builds a new dialogue.
        dialogue_.reset();
    }

private:
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<mobile::ui::dialogues::ProgressDialogue> dialogue_;
    platform::ScopedConnection cancel_;
    platform::Lifetime life_;
};

// Parts of the layout are optional, so a null view is accepted and ignored.
void showViewIf(const std::shared_ptr<::ui::view::View>& view, bool shown) {
    if (view) view->setVisible(shown);
}

}  // namespace

ImageSelectionScreenController::ImageSelectionScreenController(platform::Injector& injector)
    : NavScreenController(injector), manager_(injector.get<albumSource::SourceManager>()) {}

ImageSelectionScreenController::~ImageSelectionScreenController() = default;

void ImageSelectionScreenController::init(const std::shared_ptr<controller::navDef::ISelectMediaDestination>& selectDest,
                                          int mode) {
    // The cast gives null for a destination that does not implement this module's interface;
    // createContentView() then throws.
    selectDest_ = std::dynamic_pointer_cast<ISelectMediaDestination>(selectDest);
    mode_ = mode;
    multi_ = mode != model::transient::ImageSelectionMode::SINGLE_IMAGE;
}

// Ties a handler to the enabled state: the connection goes into enabledConnections_, which
// disableController() empties, so each enabling has to connect its buttons again. Missing buttons
// are skipped.
void ImageSelectionScreenController::onClick(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
    if (!button || !button->clicked()) return;
    enabledConnections_.emplace_back(
        button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
}

// --- building -------------------------------------------------------------------

std::shared_ptr<mobile::ui::view::NavigableScreen> ImageSelectionScreenController::createNavScreen() {
    return inflater->inflate<ImageSelectionScreen>();
}

::ui::view::ViewPtr ImageSelectionScreenController::createContentView() {
    if (!selectDest_) throw std::logic_error("The image selection screen was not given a destination");
    content_ = inflater->inflate<ImageSelection>();
    if (!content_ || !content_->imageGridContainer)
        throw std::logic_error("The image selection screen's layout ImageSelection cannot be inflated");
    // Stays disabled until updateAddMore() finds both an open album and a selected image.
    if (content_->addMoreImagesButton) content_->addMoreImagesButton->setDisabled(true);

    albums_ = addController<AlbumSelectionController>();
    albums_->init(false, false);
    content_->imageGridContainer->addView(albums_->view());
    contentConnections_.emplace_back(albums_->selectionChanged().connect([this](const model::domain::AlbumPtr& a) {
        // Choices reported while the screen is not enabled are dropped; for sources,
        // enableController() makes up for this by asking for the current choice.
        if (isEnabled()) albumChosen(a);
    }));

    sources_ = addController<AlbumSourceSelectionController>();
    sources_->init(*selectDest_, mode_);
    if (content_->sourcesContainer) content_->sourcesContainer->addView(sources_->view());
    contentConnections_.emplace_back(sources_->selectionChanged().connect([this](const AlbumSourcePtr& s) {
        if (isEnabled()) sourceChosen(s);
    }));

    // Phones show the native photo grid, as does a desktop whose photo
    // library has one; every other platform the list grid (as does a phone's
    // platform without a phone's native side to draw it).
    auto properties = injector().tryGet<service::local::ApplicationProperties>();
    auto& runtime = platform::NativeRuntime::current();
    const bool nativeGrid = runtime.isPhone() ? properties && properties->platform().isMobile()
                                              : runtime.offersOnDesktop(ane::ui::ImageSelectionView::CONTEXT_TYPE);
    if (nativeGrid)
        grid_ = addController<NativeImageGridController>();
    else
        grid_ = addController<ImageGridController>();
    grid_->setDelegate(this);
    content_->imageGridContainer->addView(grid_->view());
    // The rules keep plain references to the destination and the grid, so they are created after
    // the grid, and both have to stay alive as long as rules_ is in use.
    rules_ = std::make_shared<ImageSelectionRules>(*selectDest_, *grid_, commProxy,
                                                   std::make_shared<DialogueProgress>(inflater), mode_);
    auto tracker = life_.tracker();
    // A single-image screen has its continue button hidden below, so the finished pick itself
    // moves the process on.
    contentConnections_.emplace_back(rules_->singlePickComplete().connect([this] { continueClicked(); }));
    // refreshFromSelected() leaves the guide alone during a select-all run, so the guide is
    // brought up to date here, once, at the end.
    contentConnections_.emplace_back(rules_->runFinished().connect([this] {
        if (content_->continueButton) content_->continueButton->setDisabled(!selectDest_->isEnoughImages());
        if (guide_) guide_->update();
    }));

    if (selectDest_->showImageSelectGuide() && content_->imageGuideContainer) {
        guide_ = addController<ImageSelectGuideController>();
        // The destination is handed over before the view is asked for, because the guide's
        // loadView() takes its numbers from it.
        guide_->init(selectDest_);
        content_->imageGuideContainer->addView(guide_->view());
    } else {
        showViewIf(content_->imageGuideContainer, false);
    }
    if (multi_) {
        // The destination may already hold images on entry, so the tab's count and the continue
        // button are filled in before any change is reported.
        refreshFromSelected();
    } else {
        for (auto view : std::initializer_list<::ui::view::ViewPtr>{content_->tabMenu, content_->selectAllPanel,
                                                                    content_->continueButton,
                                                                    content_->addMoreImagesButton, content_->footer})
            showViewIf(view, false);
    }
    // Comes last because applyTabState() uses content_, albums_ and grid_, which must all exist by
    // then.
    selectTab(ImageSelection::TAB_ALBUM);
    return content_;
}

// --- states ----------------------------------------------------------------------

void ImageSelectionScreenController::enableController() {
    // Recounts the device photos at each enabling, since the selection can have changed while the
    // screen was disabled. A null source_ simply gives no device limit.
    rules_->showSource(source_);
    if (multi_) {
        if (content_->tabMenu) {
            // The menu starts from tab_, so the tab that was open before a disabling comes back.
            content_->tabMenu->init(::ui::view::AdapterItem(tab_));
            enabledConnections_.emplace_back(content_->tabMenu->selectionChanged().connect(
                [this](mobile::ui::controls::TabMenu* menu) { selectTab(menu->selection().toString()); }));
        }
        onClick(content_->continueButton, [this] { continueClicked(); });
        onClick(content_->selectAllButton, [this] { rules_->selectAll(); });
        onClick(content_->addMoreImagesButton, [this] { albums_->clearSelection(); });
        onClick(content_->deselectAllButton, [this] { deselectAllClicked(); });
        if (auto list = selectDest_->getSelectedList())
            selectedListChange_ = list->subscribe(common::events::CollectionEvent::COLLECTION_DATA_UPDATED,
                                                  [this](platform::Event&) { refreshFromSelected(); });
    }
    onClick(content_->backSourceButton, [this] { albums_->clearSelection(); });
    sources_->enable();
    // Picks up a source that was chosen while selectionChanged() was being ignored. The check on
    // source_ keeps a later enabling from choosing the source again.
    if (!source_ && sources_->choice().source()) sourceChosen(sources_->choice().source());
}

void ImageSelectionScreenController::disableController() {
    enabledConnections_.clear();
    selectedListChange_.cancel();
    // Only the grid is emptied: album_ and source_ keep their values, and the subscriptions to
    // their changes stay in place as well.
    grid_->displayAlbum(nullptr);
    albums_->disable();
}

void ImageSelectionScreenController::viewBecameActive() {
    // The grid is woken only if it has something to show, which matches the cases in which
    // applyTabState() activates it; on the bare album list it stays off.
    if (album_ || tab_ == ImageSelection::TAB_SELECTIONS) grid_->activateGrid();
}

// The native grid floats above the application's views and would cover a
// dialogue; the list grid is an ordinary view and stays in sight under one.
void ImageSelectionScreenController::viewBecameInactive() {
    if (!dynamic_cast<ImageGridController*>(grid_.get())) grid_->deactivateGrid();
}

// --- sources and albums ---------------------------------------------------------------

void ImageSelectionScreenController::sourceChosen(const AlbumSourcePtr& source) {
    // Choosing a source while the selections tab is open leads back to the album tab. This first
    // pass still works with the old source_; showSource() applies the tab state again with the new
    // one.
    if (tab_ != ImageSelection::TAB_ALBUM) selectTab(ImageSelection::TAB_ALBUM);
    manager_->setSelectedSource(source);
    showSource(source);
}

void ImageSelectionScreenController::showSource(const AlbumSourcePtr& source) {
    // The old subscriptions go before source_ is replaced, so that changes of the previous source
    // no longer touch the count.
    sourceChange_.cancel();
    albumsChange_.cancel();
    source_ = source;
    rules_->showSource(source_);
    if (source_) {
        showViewIf(albums_->view(), true);
        if (content_->albumNameView) content_->albumNameView->setLocale("albumsScreen", {source_});
        showViewIf(content_->albumInfoPanel, true);
        updateCount();
        sourceChange_ = source_->changeDispatcher().subscribe(platform::Event::CHANGE, [this](platform::Event&) {
            // While an album is open the count view shows that album's images, so changes of the
            // source are left out.
            if (!album_) updateCount();
        });
        // Albums added while the source is shown (an event's, a new one) count at once.
        albumsChange_ = source_->albums().subscribe(common::events::CollectionEvent::COLLECTION_DATA_UPDATED,
                                                    [this](platform::Event&) {
                                                        if (!album_) updateCount();
                                                    });
    } else {
        showViewIf(albums_->view(), false);
        showViewIf(content_->albumInfoPanel, false);
        // album_ itself is left as it is here; it changes only in albumChosen().
        manager_->setSelectedAlbum(nullptr);
    }
    albums_->refresh();
    applyTabState();
}

// A null album means a return to the album list: the name falls back to the source's and the count
// to its number of albums.
void ImageSelectionScreenController::albumChosen(const model::domain::AlbumPtr& album) {
    manager_->setSelectedAlbum(album);
    imageCountChange_.disconnect();
    album_ = album;
    rules_->showAlbum(album_);
    if (album_) imageCountChange_ = album_->getImageCountChanged().connect([this] { updateCount(); });
    if (content_->albumNameView) {
        if (album_) content_->albumNameView->setText(album_->name);
        else if (source_) content_->albumNameView->setLocale("albumsScreen", {source_});
    }
    updateCount();
    // An open preview was given an index into the grid, which would no longer fit once another
    // album is displayed.
    closePreview();
    // On the selections tab the visible parts do not depend on the album, so they are left alone,
    // though the grid is still told of the new album.
    if (tab_ == ImageSelection::TAB_ALBUM) applyTabState();
    grid_->displayAlbum(album_);
    const int limit = rules_->selectAllLimit();
    // The room may be used up before the first pick in this album, for instance with a device
    // limit of 20 and 20 counted. The rules lock the grid only when a further pick is placed, so
    // it has to be locked here. Nothing is unlocked at this point.
    if ((limit > 0 && rules_->selectedDeviceCount() >= limit) || selectDest_->hasMaxImagesBeenSelected())
        grid_->setSelectionAllowed(false);
}

// An open album takes precedence over the source, and without either the text is emptied. It is
// also empty when the source is neither loading nor loaded.
void ImageSelectionScreenController::updateCount() {
    auto& view = content_->albumCountView;
    if (!view) return;
    if (album_) {
        // A negative image count is shown as 0.
        view->setLocale("albumImageCount", {std::max(0, album_->getImageCount())});
        return;
    }
    if (!source_) {
        view->setText("");
        return;
    }
    const std::string state = source_->state();
    if (state == model::transient::sources::AlbumSource::STATE_LOADING) {
        view->setLocale("albumSourceLoading");
    } else if (state == model::transient::sources::AlbumSource::STATE_LOADED) {
        int count = source_->albumCount();
        const auto& events = sources_->choice().eventsSource();
        // The events source's albums are taken off the online source's count: 12 albums with 3 of
        // events show as 9. Comparing the two sources prevents one from being subtracted from
        // itself, which would show 0.
        if (source_->id() == SourceIDs::ONLINE && events && events != source_) count -= events->albumCount();
        view->setLocale("albumSourceCount", {count});
    } else {
        view->setText("");
    }
}

// --- tabs ----------------------------------------------------------------------------

void ImageSelectionScreenController::selectTab(const std::string& tab) {
    // tab_ is set before the menu, because setSelection() may report the change and call this
    // method again; the nested call then finds menu and tab equal and does not set the selection a
    // second time.
    tab_ = tab;
    if (content_->tabMenu && content_->tabMenu->selection().toString() != tab)
        content_->tabMenu->setSelection(::ui::view::AdapterItem(tab));
    applyTabState();
}

// Both the source and the destination can rule select-all out, and a single-image screen never
// offers it.
bool ImageSelectionScreenController::selectAllAllowed() const {
    return multi_ && source_ && source_->allowSelectAll() && selectDest_->allowSelectAll();
}

void ImageSelectionScreenController::applyTabState() {
    if (!content_) return;
    const bool selections = tab_ == ImageSelection::TAB_SELECTIONS;
    // withAlbum stands for the album tab with an album open; with a source but no album the same
    // tab shows the album list.
    const bool withAlbum = !selections && source_ && album_;
    showViewIf(albums_->view(), !selections && source_ && !album_);
    // On the album tab without a source neither branch applies, so the container keeps the
    // visibility it had.
    if (selections) showViewIf(content_->sourcesContainer, false);
    else if (source_) showViewIf(content_->sourcesContainer, true);
    showViewIf(content_->albumInfoPanel, !selections && source_);
    showViewIf(content_->backSourceButton, withAlbum);
    showViewIf(content_->selectAllButton, withAlbum && selectAllAllowed());
    showViewIf(content_->deselectAllButton, multi_ && (withAlbum || selections));
    showViewIf(content_->selectAllPanel, multi_ && (withAlbum || selections));
    showViewIf(content_->albumBar, selections ? false : static_cast<bool>(source_));
    if (selections) {
        grid_->activateGrid();
        grid_->showSelectedImages();
    } else if (withAlbum) {
        // While the view is inactive the grid is not activated, as a native grid would cover the
        // dialogue in front; viewBecameActive() catches up later.
        if (isViewActive()) grid_->activateGrid();
        grid_->showAlbumImages();
    } else {
        grid_->deactivateGrid();
    }
    // Has to follow the visibility changes above, because it reads whether the back button is
    // shown.
    updateAddMore();
}

void ImageSelectionScreenController::updateAddMore() {
    auto& button = content_->addMoreImagesButton;
    if (!button) return;
    auto list = selectDest_->getSelectedList();
    const bool backShown = content_->backSourceButton && content_->backSourceButton->visible();
    // The button leads back to the album list, so it is usable only with an album open and at
    // least one image selected.
    button->setDisabled(!(backShown && list && list->length() > 0));
}

void ImageSelectionScreenController::refreshFromSelected() {
    if (content_->continueButton) content_->continueButton->setDisabled(!selectDest_->isEnoughImages());
    auto list = selectDest_->getSelectedList();
    if (content_->selectionsTabButton && content_->selectionsTabButton->descriptionView)
        content_->selectionsTabButton->descriptionView->setLocale("albumImageCount",
                                                                  {static_cast<int>(list ? list->length() : 0)});
    // A select-all run changes the list many times; the guide waits for runFinished(), while the
    // continue button and the count follow each change.
    if (guide_ && !rules_->isSelectingAll()) guide_->update();
    updateAddMore();
}

// --- the grid's requests --------------------------------------------------------------

Picks ImageSelectionScreenController::selectedImagesRequested() {
    Picks picks;
    // Without a destination or a list the grid gets an empty set of picks.
    if (auto list = selectDest_ ? selectDest_->getSelectedList() : nullptr)
        for (const auto& image : *list) picks.push_back(Pick::of(image));
    return picks;
}

void ImageSelectionScreenController::selectionPrevented() { rules_->selectionPrevented(); }

void ImageSelectionScreenController::imagePreviewRequested(int index) {
    // One preview at a time: further requests are ignored until alertRemoved() has cleared
    // preview_.
    if (!commProxy || preview_) return;
    preview_ = commProxy->showOverlayViewContoller<ImagePreviewController>(false);
    if (!preview_) return;
    preview_->init(index, *grid_);
    // Connected before show(), so that a removal at any later moment clears preview_ and a new
    // preview can be opened.
    previewRemoved_ = preview_->alertRemoved().connect([this] { preview_.reset(); });
    preview_->show();
}

void ImageSelectionScreenController::closePreview() {
    // preview_ is emptied before remove(), since the removal can run the alertRemoved() handler,
    // which resets preview_ itself; the local pointer keeps the preview alive through the call.
    if (auto open = std::exchange(preview_, nullptr)) open->remove();
}

void ImageSelectionScreenController::imagesSelectionRequested(const Picks& images) {
    rules_->imagesSelectionRequested(images);
}

void ImageSelectionScreenController::imagesDeselectionRequested(const Picks& images) {
    rules_->imagesDeselectionRequested(images);
}

void ImageSelectionScreenController::selectAllProgressReceived(const Picks& images, bool isFinalBatch) {
    rules_->selectAllProgressReceived(images, isFinalBatch);
}

void ImageSelectionScreenController::deselectAllClicked() {
    auto list = selectDest_->getSelectedList();
    if (!list || list->length() == 0) return;
    const bool albumTab = tab_ == ImageSelection::TAB_ALBUM;
    // The album tab needs an open album to know which images are meant; the selections tab clears
    // the whole list and needs none.
    if (albumTab && !album_) return;
    rules_->deselectAll(albumTab);
}

// --- leaving ----------------------------------------------------------------------------

void ImageSelectionScreenController::continueClicked() {
    auto tracker = life_.tracker();
    // The destination decides whether and when the callback runs, so nothing is committed before
    // it agrees, and the tracker covers a screen destroyed in the meantime. The grid's selections
    // are committed before the process continues, so that the next step finds them in place.
    selectDest_->validateImageSelection([this, tracker] {
        if (tracker.expired()) return;
        isNavForward_ = true;
        grid_->commitSelections();
        if (auto process = navProcess()) process->continueWithData();
    });
}

bool ImageSelectionScreenController::onNavBackRequested() {
    // Takes back the forward mark that an earlier continue may have left on this screen.
    isNavForward_ = false;
    return true;
}

}  // namespace mobile::module::selectMedia
