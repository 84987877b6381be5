/*
 * Runs the overlay on which a book's pictures are moved, deleted, added and sorted. loadView joins
 * the frame, the content and the list controller, and the list's signals come back here as
 * requests to add, delete or show a selected picture. Sorting is not done here: a request goes out
 * on the event bus and the completion event refreshes the list. Flags for sorting, deleting and
 * adding, together with the list's own flag for moves, decide whether save reports the entries and
 * whether leaving asks first. Answers that arrive late check the lifetime tracker before they
 * touch the controller.
 */
#include "mobile/module/product/view/arrangePicture/ArrangePicturesScreenController.h"

#include <stdexcept>

#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/view/arrangePicture/ArrangePictureListController.h"
#include "mobile/module/product/view/arrangePicture/ArrangePictureViews.h"
#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product::view::arrangePicture {

using controller::designers::ArrangePictureSortEvent;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using Item = ::ui::view::AdapterItem;

// The cart is optional and tested before use; the other services are used without a null test.
ArrangePicturesScreenController::ArrangePicturesScreenController(platform::Injector& injector)
    : OverlayViewController(injector),
      cart_(injector.tryGet<model::ShoppingCart>()),
      alerts_(injector.get<mobile::ui::dialogues::CommunicationProxy>()),
      sortOptions_(injector.get<mobile::ui::view::ListAdapter>()),
      bus_(injector.get<platform::EventDispatcher>()) {}

// Expires the trackers even when onDispose did not run, because pending answers still capture
// this.
ArrangePicturesScreenController::~ArrangePicturesScreenController() { life_.expire(); }

// loadView hands these entries to the list controller, so this has to be called before the view is
// loaded.
void ArrangePicturesScreenController::init(vo::PageHolderList entries) { entries_ = std::move(entries); }

::ui::view::ViewPtr ArrangePicturesScreenController::loadView() {
    screen_ = inflater->inflate<ArrangePicturesScreen>();
    content_ = inflater->inflate<ArrangePicturesContent>();
    // These parts are used later without a null test, so an incomplete layout is stopped here. The
    // title label, thumbnail and buttons may be missing.
    if (!screen_ || !screen_->content || !content_ || !content_->pagesList || !content_->moveImageInfo)
        throw std::logic_error("The arrange screen needs ArrangePicturesScreen and ArrangePicturesContent with pagesList");
    if (screen_->titleLabel) screen_->titleLabel->setLocalizable(::ui::localization::LocaleParam("rearrangePhotos"));
    screen_->content->addView(content_);
    content_->moveImageInfo->setVisible(false);
    list_ = std::make_shared<ArrangePictureListController>(content_->pagesList, entries_, injector());
    auto alive = life_.tracker();
    connections_.emplace_back(list_->addImagesRequested().connect(alive, [this](const vo::PageHolderAlbumImagePtr& e) {
        addRequested(e);
    }));
    connections_.emplace_back(list_->deleteImageRequested().connect(alive, [this](const vo::HolderAlbumImagePtr& p) {
        deleteRequested(p);
    }));
    connections_.emplace_back(list_->selectedImageChanged().connect(alive, [this](const vo::HolderAlbumImagePtr& p) {
        selectionChanged(p);
    }));
    // Without a current cart item or product the minimum stays 0, and then even the last picture
    // of a page may be deleted, since 1 <= 0 is false.
    if (cart_ && cart_->currentCartItem())
        if (auto first = cart_->currentCartItem()->getFirstProduct(); first && first->getProduct())
            minImgPerPage_ = first->getProduct()->minImagesPerPage;
    eventMap().mapListener<ArrangePictureSortEvent>(bus_, ArrangePictureSortEvent::SORT_PICTURES_COMPLETE,
                                                    [this](ArrangePictureSortEvent&) {
                                                        // A finished sort counts as a change to save, but it
                                                        // replaces the manual order. Clearing the list's
                                                        // flag means the next sort has no moves to lose and
                                                        // does not ask.
                                                        isSortOrderChanged_ = true;
                                                        list_->hasUserChangedPictureOrder = false;
                                                        list_->refreshAll();
                                                    });
    return screen_;
}

void ArrangePicturesScreenController::enableController() {
    // Skips buttons that the layout does not have. The connections join those of the list and are
    // dropped together on dispose.
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(screen_->sortButton, [this] { sort(); });
    onClick(screen_->saveChangesButton, [this] { save(); });
    onClick(screen_->backButton, [this] { back(); });
    onClick(screen_->infoButton, [this] { showHelp(); });
    onClick(content_->crossButton, [this] { list_->clearSelection(); });
    if (auto store = injector().tryGet<service::local::MutablePropertyStore>())
        if (help::helpNotShownYet(store.get(), help::ARRANGE_PICTURES_SCREEN))
            // Once the rows are on the screen, so the help can point at one.
            platform::FrameLoop::main().post(life_.tracker(), [this] { showHelp(); });
}

void ArrangePicturesScreenController::showHelp() {
    if (content_->pagesList) content_->pagesList->scrollTo(content_->pagesList->scrollPosition());
    mobile::ui::controls::ButtonPtr target;
    // The help can point at the add button of the first visible row; without such a row target
    // stays null.
    if (auto row = list_->findFirstVisibleView()) target = row->addMorePictureButton;
    auto help = alerts_->showOverlayViewContoller<help::ArrangePicturesHelpController>(false);
    if (!help) return;
    help->init(screen_, target);
    help_ = help;
    // help_ keeps the help alive while it shows and is released when the help is removed.
    helpRemoved_ = help->alertRemoved().connect([this] { help_.reset(); });
    help->show();
}

// Called with null when the selection is cleared, which just hides the move panel.
void ArrangePicturesScreenController::selectionChanged(const vo::HolderAlbumImagePtr& picture) {
    content_->moveImageInfo->setVisible(picture != nullptr);
    if (!picture || !content_->imageView) return;
    auto master = injector().tryGet<mobile::ui::ImageMaster>();
    const auto& photo = picture->albumImage();
    auto source = master ? master->getSource(photo, content_->imageView->layoutWidth(), content_->imageView->layoutHeight())
                         : nullptr;
    if (source) content_->imageView->loadSource(source, true, photo->getRotation());
}

void ArrangePicturesScreenController::addRequested(const vo::PageHolderAlbumImagePtr& entry) {
    // A full page is refused before the photo selection opens: with 4 pictures and a maximum of 4
    // the message appears, with 3 the selection starts.
    if (static_cast<int32_t>(entry->holdersAlbumImage().size()) >= entry->maxImgPerPage()) {
        alerts_->fade("pageMaximumReached", 2.5, {platform::Value(entry->maxImgPerPage())});
        return;
    }
    auto manager = injector().tryGet<navigation::NavManager>();
    if (!manager) return;
    // The photo selection answers later through processFinished, so the page that asked is
    // remembered until then.
    addingTo_ = entry;
    manager->presentProcess("SelectMediaProcess",
                            std::dynamic_pointer_cast<ArrangePicturesScreenController>(shared_from_this()));
}

void ArrangePicturesScreenController::processCreated(navigation::NavProcess& process) {
    if (auto* media = dynamic_cast<::mobile::controller::navDef::SelectMediaProcess*>(&process))
        media->init(injector().get<::mobile::controller::navDef::ISelectMediaDestination>("CartSelectMediaAdapter"),
                    model::transient::ImageSelectionMode::SINGLE_IMAGE);
}

void ArrangePicturesScreenController::processFinished(navigation::NavProcess& process) {
    auto* media = dynamic_cast<::mobile::controller::navDef::SelectMediaProcess*>(&process);
    // Taken out and cleared in one step, before the early return, so that a selection ending
    // without a photo leaves no page behind for a later one.
    auto entry = std::exchange(addingTo_, nullptr);
    if (!media || !entry || media->newImageSelections().empty() || !list_) return;
    // The process was set to a single image, so the first selection is the one to add.
    entry->addAlbumImage(media->newImageSelections().front());
    hasAddedImages_ = true;
    list_->refreshPage(entry, true);
}

// The minimum is tested before asking: with a minimum of 2, a page of 2 pictures is refused and a
// page of 3 may lose one. The picture leaves its page only after YES.
void ArrangePicturesScreenController::deleteRequested(const vo::HolderAlbumImagePtr& picture) {
    auto entry = vo::PageHolderAlbumImageUtil::findPageHolder(entries_, picture);
    if (!entry) return;
    if (static_cast<int32_t>(entry->holdersAlbumImage().size()) <= minImgPerPage_) {
        alerts_->fade("pageMinimumReached", 2.5, {platform::Value(minImgPerPage_)});
        return;
    }
    auto alive = life_.tracker();
    alerts_->ask(
        "areYouSureYouWantToDeleteThisPicture", std::string("rearrangePhotos"),
        [this, alive, picture](const PromptOptionPtr& option) {
            if (alive.expired() || option != PromptOption::YES || !list_) return;
            // The page is searched again after the answer. A null result means that nothing was
            // removed, so neither the row nor the flag changes.
            if (auto from = vo::PageHolderAlbumImageUtil::deleteItem(entries_, picture)) {
                list_->refreshPage(from);
                // A deletion shares the flag of the sorts; it is enough to make hasChanges true.
                isSortOrderChanged_ = true;
            }
        },
        {PromptOption::CANCEL, PromptOption::YES});
}

void ArrangePicturesScreenController::sort() {
    list_->clearSelection();
    // The options are filled in on the first call; later calls reuse the adapter.
    if (!sortOptions_->items()) {
        sortOptions_->setConfig(
            mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ui::LabelOptionView>()));
        auto items = std::make_shared<mobile::ui::view::ItemList>();
        for (const auto* option : vo::AlbumImageSortOption::getSortOptionsList()) items->emplace_back(option->getLocale());
        sortOptions_->setItems(items);
    }
    auto alive = life_.tracker();
    alerts_->showList(
        "sortPictures", sortOptions_,
        [this, alive](const Item& item) {
            // The list holds the locale keys of the options, so the chosen one is found again by
            // comparing its key.
            if (alive.expired() || !item.isValue()) return;
            for (const auto* option : vo::AlbumImageSortOption::getSortOptionsList())
                if (option->getLocale() == item.value().toString()) sortWith(*option);
        },
        "genericCancel");
}

void ArrangePicturesScreenController::sortWith(const vo::AlbumImageSortOption& option) {
    // Stored before the question, because applySort reads it when the answer arrives.
    sortOption_ = &option;
    // Without manual moves there is no order to lose, so the sort runs without asking.
    if (!list_->hasUserChangedPictureOrder) return applySort();
    auto alive = life_.tracker();
    alerts_->ask(
        "anySortingAppliedLost", std::nullopt,
        [this, alive](const PromptOptionPtr& answer) {
            if (!alive.expired() && answer == PromptOption::YES) applySort();
        },
        {PromptOption::NO, PromptOption::YES});
}

void ArrangePicturesScreenController::applySort() {
    if (sortOption_) bus_->dispatch<ArrangePictureSortEvent>(ArrangePictureSortEvent::SORT_PICTURES_REQUEST, entries_, sortOption_);
}

// Moves are recorded by the list, sorts and deletions by isSortOrderChanged_, additions by
// hasAddedImages_. A change undone by hand still counts.
bool ArrangePicturesScreenController::hasChanges() const {
    return (list_ && list_->hasUserChangedPictureOrder) || isSortOrderChanged_ || hasAddedImages_;
}

void ArrangePicturesScreenController::save() {
    // created() is asked first so that the signal is not made just to find that nobody listens.
    // The entries go out before dismiss, because disposing also disposes the signal.
    if (hasChanges() && pageDesignChanged_.created() && !pageDesignChanged_.get().empty())
        pageDesignChanged_.get().emit(entries_);
    dismiss();
}

void ArrangePicturesScreenController::back() {
    if (!hasChanges()) return dismiss();
    auto alive = life_.tracker();
    alerts_->ask(
        "cancelChangesAndReturnToImageSelect", std::string("discardChangesTitle"),
        [this, alive](const PromptOptionPtr& answer) {
            if (!alive.expired() && answer == PromptOption::YES) dismiss();
        },
        {PromptOption::NO, PromptOption::YES});
}

// Returning false holds the closing back while back() asks; YES then dismisses the overlay itself.
bool ArrangePicturesScreenController::viewWillBeCancelled() {
    if (!hasChanges()) return true;
    back();
    return false;
}

void ArrangePicturesScreenController::onDispose() {
    // Expired first, so that callbacks arriving while the parts below are taken down return at
    // once.
    life_.expire();
    helpRemoved_.disconnect();
    help_.reset();
    connections_.clear();
    pageDesignChanged_.dispose();
    if (list_) list_->dispose();
    sortOptions_->dispose();
    OverlayViewController::onDispose();
}

}  // namespace mobile::module::product::view::arrangePicture
