/*
 * Drives the screen on which a photo book is designed, from the cart item to the saved design.
 * enableController waits until the design area has a width, load creates or restores the project
 * data, a fresh project passes through the automatic layout, and draw builds the book and
 * subscribes to its events. Saving validates first, then writes the design to XML and moves the
 * navigation process on. data_, book_, refused_ and the waiting flags carry the state between
 * callbacks, and callbacks that can come late check the lifetime tracker. A book that cannot be
 * designed ends in refused, which leaves the screen.
 */
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "folian/Photobook.h"
#include "folian/events/FolianEvent.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/util/layout/BookAutoLayout.h"
#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/module/product/view/arrangePicture/ArrangePicturesScreenController.h"
#include "mobile/module/product/view/bookDesigner/BookPageEditorController.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "ui/localization/ILocaleResolver.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Tween.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/PhotobookCreator.h"
#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/SizeVO.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::bookDesigner {

namespace c = project_designer::views::containers;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using project_designer::utils::PhotobookCreator;

namespace {

// The casts give null when there is no product or the objects are of another type. load calls this
// inside its try block, so an exception thrown here ends in refused.
std::unique_ptr<PhotobookCreator> creatorFor(const model::transient::CartItemPhotoBook& item) {
    auto first = item.getFirstProduct();
    auto book = std::dynamic_pointer_cast<const project_designer::model::IBook>(
        first && first->getProduct() ? first->getProduct()->getObj() : nullptr);
    auto cover = std::dynamic_pointer_cast<const project_designer::model::ICover>(item.additionalObj);
    return std::make_unique<PhotobookCreator>(book, cover);
}

}  // namespace

BookDesignController::BookDesignController(platform::Injector& injector) : NavScreenController(injector) {}

// Expires the trackers even when onDispose did not run, because callbacks still held elsewhere
// capture this.
BookDesignController::~BookDesignController() { life_.expire(); }

// Looked up on each call instead of being stored, so it follows the cart's current item. The
// result is null without a cart or when the item is not a photo book, and callers have to expect
// that.
std::shared_ptr<model::transient::CartItemPhotoBook> BookDesignController::item() const {
    auto cart = const_cast<BookDesignController*>(this)->injector().tryGet<model::ShoppingCart>();
    return std::dynamic_pointer_cast<model::transient::CartItemPhotoBook>(cart ? cart->currentCartItem() : nullptr);
}

std::optional<std::string> BookDesignController::titleLocale() const {
    return util::firstProductTitleLocale(item().get());
}

std::optional<std::string> BookDesignController::title() const { return util::firstProductTitle(item().get()); }

std::shared_ptr<mobile::ui::view::NavigableScreen> BookDesignController::createNavScreen() {
    // Phones show the portrait variant: the screen is not turned for a wide cover yet.
    std::optional<mobile::ui::view::LayoutModifier> variant;
    if (::util::system::DeviceScreen::isPhoneSize()) variant = mobile::ui::view::LayoutModifier::PORTRAIT;
    screen_ = inflater->inflate<BookDesignScreen>(variant);
    // These two are used without a further null test, so a layout that lacks them is stopped here.
    // The arrange and info buttons and the edit area may be missing.
    if (!screen_ || !screen_->designContainer || !screen_->saveChangesButton)
        throw std::logic_error("The BookDesignScreen layout needs designContainer and saveChangesButton");
    // The edit area only measures the design session's asset size; it lies
    // over the book, whose pages and edit buttons take the presses.
    if (screen_->editArea) {
        screen_->editArea->container()->setMouseEnabled(false);
        screen_->editArea->container()->setMouseChildren(false);
    }
    // A new project changes just the label and icon of the button; the click still runs save().
    if (auto book = item(); book && book->isNewProject()) {
        const auto& button = screen_->saveChangesButton;
        if (button->labelView) button->labelView->setLocalizable(::ui::localization::LocaleParam("addToCart"));
        if (auto master = injector().tryGet<mobile::ui::ImageMaster>(); master && button->imageView)
            if (auto cart = master->getEmbeddedImage("icon_cart")) button->setImage(cart);
    }
    return screen_;
}

void BookDesignController::enableController() {
    // Skips buttons the layout does not have, and collects the connections so that
    // disableController can drop them together.
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(screen_->saveChangesButton, [this] { save(); });
    onClick(screen_->arrangeButton, [this] { arrange(); });
    onClick(screen_->infoButton, [this] { showHelp(); });
    ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, true);
    // Remembered so that disableController withdraws the frame rate request only if it was made.
    fastFrameRate_ = true;
    // The book is sized to its area, known once the screen was laid out.
    if (screen_->designContainer->frame().width() > 0) return load();
    auto alive = life_.tracker();
    // The area has no width yet, so loading waits for a render that gives it one. Renders before
    // that are ignored, and the tests on data_ and refused_ keep a further render from loading
    // again.
    firstRender_ = screen_->designContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        if (alive.expired() || data_ || refused_ || !(screen_->designContainer->frame().width() > 0)) return;
        firstRender_.disconnect();
        load();
    });
}

// The flag is set before leaving, because render and stage events can still arrive and test it.
void BookDesignController::refused(const std::string& why) {
    common::util::logging::Log::w("The book cannot be designed: " + why, "BookDesignController");
    refused_ = true;
    util::leaveUnsupportedProduct(*this, life_.tracker());
}

// Measures the room for a page, then takes one of two ways. A project with stored XML is restored
// and drawn at once; a fresh one is created empty, filled by the automatic layout and drawn when
// that reports completion. A failure on either way ends in refused.
void BookDesignController::load() {
    auto book = item();
    if (!book) return refused("no photo book is being designed");
    const double width = screen_->designContainer->frame().width();
    const double height = screen_->designContainer->frame().height();
    // Two pages side by side, with room for a page number beside each.
    double tabs = 0;
    for (auto& indicator : indicators_) indicator = inflater->inflate<PageNumberIndicator>();
    // The indicators are turned a quarter when placed, so it is their height that takes up width.
    // The first one is measured for both sides; without it no room is kept.
    if (indicators_[0])
        if (auto shown = ::ui::UIEngine::sharedEngine().displayFromView(indicators_[0])) tabs = 2 * shown->height();
    // With an area 1000 wide and an indicator 20 high, tabs is 40 and a page may be (1000 - 40) /
    // 2 = 480 wide.
    const c::SizeVO maxDim((width - tabs) / 2, height);
    try {
        auto creator = creatorFor(*book);
        // A new project that already has XML was designed before, so it is restored below like a
        // saved one and keeps its design.
        if (book->isNewProject() && !book->moduleDataXML()) {
            // A single-sided book needs two page sides for each chargeable page: 20 chargeable
            // pages give 40. pageLabel leaves the odd sides of such a book without a number.
            const int chargeable = book->getNumChargablePagesSelected();
            data_ = creator->createNewProject(maxDim, book->singleSide() ? chargeable * 2 : chargeable);
        } else {
            data_ = creator->restoreFromProjectXML(book->moduleDataXML()->document_element(), maxDim);
        }
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    // A restored design already has its pictures in place; running the automatic layout on it
    // would rearrange them.
    if (!book->isNewProject() || book->moduleDataXML()) return draw();
    auto translator = injector().tryGet<model::transient::ObjectTranslator>();
    // Photos that cannot be converted are left out. Without a translator or photos the list stays
    // empty and the layout still runs.
    util::layout::BookAutoLayout::SelectionList selections;
    if (translator && book->projectImages.source())
        for (const auto& photo : *book->projectImages.source())
            if (auto selection = translator->convertImageToProjectDesignSelection(*photo)) selections.push_back(selection);
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    // This message stays up until the layout answers, so both the completion and the failure
    // handler have to clear it.
    if (alerts) alerts->wait("buildProject");
    autoLayout_ = std::make_shared<util::layout::BookAutoLayout>(book->layout(), book->coverLayout());
    auto alive = life_.tracker();
    // Both subscriptions are made before layoutBook is called, so an event sent during that call
    // is not missed.
    subscriptions_.push_back(autoLayout_->subscribe(platform::Event::COMPLETE, [this, alive, alerts](platform::Event&) {
        if (alive.expired()) return;
        if (alerts) alerts->clearWait();
        // The book is drawn on the next frame: the layout's last slice has had its share of this one.
        drawLater_ = platform::Tween::delayedCall(
            1, [this, alive] {
                if (!alive.expired()) draw();
            },
            {}, true);
    }));
    // A page that cannot be laid out: the book is refused as one that cannot be designed.
    subscriptions_.push_back(autoLayout_->subscribe(
        util::layout::BookAutoLayoutEvent::FAILED, [this, alive, alerts](platform::Event& e) {
            if (alive.expired()) return;
            if (alerts) alerts->clearWait();
            auto* failure = dynamic_cast<util::layout::BookAutoLayoutEvent*>(&e);
            // draw and save do nothing without data_, so a half laid out book can be neither shown
            // nor saved.
            data_.reset();
            refused("the automatic layout failed: " + (failure ? failure->reason : std::string()));
        }));
    autoLayout_->layoutBook(data_->pages, selections, util::layout::BookAutoLayout::INITIAL_COVER_IMAGES);
}

// Runs once per book: a second call finds book_ set and returns. It prepares the session, the
// area, the book and the labels, subscribes to the book's events, and leaves the drawing itself to
// drawBook.
void BookDesignController::draw() {
    if (!data_ || book_) return;
    auto factory = injector().tryGet<project_designer::factories::ComponentFactory>();
    if (!factory) return;
    // Without an asset resolver or an edit area session_ stays null, and the book is drawn all the
    // same.
    if (auto resolver = injector().tryGet<mobile::util::AssetResolver>(); resolver && screen_->editArea)
        session_ = design::util::DesignSession::start(resolver, *screen_->editArea->container(), data_->width(),
                                                      data_->height());
    // Takes the session, so it has to come after the session was started.
    textRendering_.start(injector(), session_);
    data_->isSimpleFlipAnimation = false;
    // The book centres its spread in its view's bounds: the whole area.
    auto area = screen_->designContainer->container();
    // The rectangle gives the area its full bounds; its fill has an alpha of 0 and so is not seen.
    area->graphics().clear();
    area->graphics().beginFill(0xFFFFFF, 0);
    area->graphics().drawRect(0, 0, screen_->designContainer->frame().width(), screen_->designContainer->frame().height());
    area->graphics().endFill();
    book_ = factory->createPhotoBook(area);
    validation_ = factory->getProjectValidation(book_.get());
    // Done before the book is drawn, because placePageNumbers reads the labels from the pages as
    // soon as the book is ready.
    labelPages();
    auto alive = life_.tracker();
    // The subscriptions come before drawBook, so that a status or load error reported while
    // drawing is received.
    subscriptions_.push_back(book_->subscribe(folian::events::FolianEvent::PAGE_CHANGE, [this, alive](platform::Event&) {
        if (!alive.expired()) placePageNumbers();
    }));
    subscriptions_.push_back(book_->subscribe(folian::events::FolianEvent::STATUS_CHANGE, [this, alive](platform::Event& e) {
        auto* status = dynamic_cast<folian::events::FolianEvent*>(&e);
        // The book may reach the ready status more than once; ready_ lets the first page numbers
        // and the help come just once.
        if (alive.expired() || !status || status->newState() != "status_ready" || ready_) return;
        ready_ = true;
        placePageNumbers();
        if (!help::helpNotShownYet(injector().tryGet<service::local::MutablePropertyStore>().get(), help::BOOK_DESIGN_SCREEN))
            return;
        // The help waits for the customer to close the load error first.
        if (loadErrorOpen_) helpWaiting_ = true;
        else showHelp();
    }));
    subscriptions_.push_back(
        book_->subscribe(project_designer::events::PageEvent::PAGE_ELEMENT_LOAD_ERROR, [this, alive](platform::Event&) {
            // Several pictures can fail in one book, but the message is shown for the first
            // failure only.
            if (alive.expired() || missingHolderErrorShown_) return;
            missingHolderErrorShown_ = true;
            // A help on the screen is read to its end before the error shows.
            if (help_) loadErrorWaiting_ = true;
            else showLoadError();
        }));
    subscriptions_.push_back(
        book_->subscribe(project_designer::events::PageEvent::PAGE_EDIT_REQUESTED, [this, alive](platform::Event& e) {
            auto* request = dynamic_cast<project_designer::events::PageEvent*>(&e);
            // The request carries the page object, while editPage looks it up in the book again by
            // its number.
            if (!alive.expired() && request && request->page()) editPage(request->page()->pageNumber());
        }));
    drawBook();
}

void BookDesignController::drawBook() {
    // The book loads its design once its view is on the stage; off the stage
    // it is drawn when the area gets there, so that a design it cannot load
    // is always reported here and never escapes from whatever added the area.
    auto area = screen_->designContainer->container();
    if (!area->stage()) {
        auto alive = life_.tracker();
        subscriptions_.push_back(area->subscribe(platform::Event::ADDED_TO_STAGE, [this, alive](platform::Event&) {
            // The area may be added to the stage repeatedly; a book already drawn or refused is
            // not drawn again.
            if (alive.expired() || bookDrawn_ || refused_) return;
            drawBook();
        }));
        return;
    }
    // Set before drawing, so that a stage event arriving during the call, or after a failed one,
    // does not start it again.
    bookDrawn_ = true;
    try {
        book_->draw(data_, c::ResolutionInfo(180, 100, 75));
    } catch (const std::exception& e) {
        // A damaged design (a page out of place): nothing of it is saved.
        validation_.reset();
        refused(e.what());
    }
}

// Opens the editor over the book and returns it. The result is null when the book or page does not
// exist, the alert service is missing, or a page is being edited already, so two editors cannot be
// open on one book.
std::shared_ptr<BookPageEditorController> BookDesignController::editPage(int pageNumber) {
    auto page = book_ ? book_->getPage(pageNumber) : nullptr;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!page || !alerts || book_->editPage()) return nullptr;
    auto editor = alerts->showOverlayViewContoller<BookPageEditorController>(false);
    if (!editor) return nullptr;
    editor->init(book_, book_->prepareForEditing(page));
    // The editor lives as long as it shows (the alert service keeps no overlay).
    editor->alertRemoved().connectOnce([keep = editor] {});
    editor->show();
    return editor;
}

// Indexes before startPageIndex are front cover, those from endPageIndex on are back cover, and
// the pages between are numbered from 1. No label is returned for an index outside the book or for
// an odd inner index of a single-sided book.
std::optional<BookDesignController::PageLabel> BookDesignController::pageLabel(int index, int pageCount,
                                                                             int startPageIndex, int endPageIndex,
                                                                             bool singleSide) {
    if (index < 0 || index >= pageCount) return std::nullopt;
    if (index < startPageIndex) return PageLabel{"frontCover", std::nullopt};
    if (index >= endPageIndex) return PageLabel{"backCover", std::nullopt};
    if (singleSide && index % 2 == 1) return std::nullopt;
    // With startPageIndex 2 in a single-sided book, index 2 gives 0 / 2 + 1 = 1, index 3 was sent
    // back above, and index 4 gives 2 / 2 + 1 = 2. Double-sided, index 4 would give 3.
    int n = index - startPageIndex;
    if (singleSide) n /= 2;
    return PageLabel{"pageNum", n + 1};
}

void BookDesignController::labelPages() {
    auto book = item();
    const bool single = book && book->singleSide();
    auto texts = injector().tryGet<::ui::localization::ILocaleResolver>();
    const int count = static_cast<int>(data_->pages.size());
    for (int i = 0; i < count; ++i) {
        const auto label = pageLabel(i, count, data_->startPageIndex, data_->endPageIndex, single);
        // Stays empty for a page without a label, and that empty text is still set, so an older
        // label does not remain.
        std::string text;
        if (label && texts) {
            ::ui::localization::LocaleParams params;
            if (label->number) params.emplace_back(platform::Value(*label->number));
            // A key without a translation is shown as it is. Without a resolver the bare number or
            // the key is used.
            text = texts->getLocalizedText(label->key, params).value_or(label->key);
        } else if (label) {
            text = label->number ? std::to_string(*label->number) : label->key;
        }
        data_->pages[i]->setLabel(text);
    }
}

// currentPage is the right page of the open spread and the one before it the left. With
// currentPage 4 the right side shows the label of page 4 and the left that of page 3.
void BookDesignController::placePageNumbers() {
    if (!book_ || !data_) return;
    const int current = static_cast<int>(book_->currentPage());
    placePageNumber(0, current);
    placePageNumber(1, current - 1);
}

// Side 0 is the right of the spread and side 1 the left. The old indicator is taken off first, so
// a side whose page does not exist ends up without one.
void BookDesignController::placePageNumber(size_t side, int page) {
    auto area = screen_->designContainer->container();
    auto& indicator = indicators_[side];
    if (!indicator || !indicator->pageText || !area) return;
    if (indicatorShown_[side] && indicatorShown_[side]->parent()) area->removeChild(indicatorShown_[side]);
    indicatorShown_[side].reset();
    // At the front cover currentPage is 0, so the left side asks for page -1 and stays empty.
    if (page < 0 || page >= static_cast<int>(data_->pages.size())) return;
    indicator->pageText->setText(data_->pages[static_cast<size_t>(page)]->label());
    auto shown = ::ui::UIEngine::sharedEngine().displayFromView(indicator);
    auto pages = book_->pageContainer();
    if (!shown || !pages) return;
    // Just outside the outer edge of its page, its top level with the pages'
    // top, turned a quarter towards the page.
    const auto origin = area->globalToLocal(pages->localToGlobal({0, 0}));
    // The pages' width is in their container's own scale, so it is converted before it is added to
    // the origin, which is in the area's coordinates.
    const double pageWidth = data_->pages[static_cast<size_t>(page)]->displayWidth() * pages->scaleX();
    const double tab = shown->height();
    if (side == 0) {
        shown->setRotation(90);
        // With the origin at 50, pages 300 wide and a tab of 20, x is 50 + 600 + 20 = 670, one tab
        // beyond the spread's right edge at 650. On the left it would be 50 - 20 = 30.
        shown->setX(origin.x + 2 * pageWidth + tab);
        shown->setY(origin.y);
    } else {
        shown->setRotation(-90);
        shown->setX(origin.x - tab);
        shown->setY(origin.y + shown->width());
    }
    area->addChild(shown);
    indicatorShown_[side] = shown;
}

// Builds one entry for each page that can be arranged, in book order, with its picture limits and
// the photos now in its holders. The entries refer to the live pages of data_. The list is empty
// without a book or data.
vo::PageHolderList BookDesignController::arrangeEntries() const {
    vo::PageHolderList entries;
    auto book = item();
    if (!book || !data_) return entries;
    const int32_t minimum = book->getFirstProduct() && book->getFirstProduct()->getProduct()
                                ? book->getFirstProduct()->getProduct()->minImagesPerPage
                                : 0;
    auto cover = std::dynamic_pointer_cast<const project_designer::model::ICover>(book->additionalObj);
    const int last = static_cast<int>(data_->pages.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        auto page = data_->pages[i];
        if (!page->editable()) continue;
        if (auto coverPage = std::dynamic_pointer_cast<c::CoverDataVO>(page)) {
            // A cover at the last index is the back cover and is not offered for arranging.
            if (i == last) continue;
            // The test on entries limits this to the first entry. Without a stuck page behind the
            // window the cover itself stays.
            if (coverPage->holeType() == c::CoverDataVO::HOLE_TYPE_WINDOW && entries.empty()) {
                // The page seen through the window takes the cover's place.
                auto behind = data_->pages.size() > 1 ? data_->pages[1] : nullptr;
                if (auto stuck = behind ? behind->stickPageVO() : nullptr) page = stuck;
            }
        }
        int32_t maximum = book->maxImagesPerPage();
        // The first rule that fits wins: one picture for a stuck page with a hole position, the
        // number of image holders for a template, and 6 for a personalised cover without a layout
        // of its own. Other pages keep the book's limit.
        if (page->stickPageVO() && page->holePos()) maximum = 1;
        else if (page->isUsingTemplate()) maximum = page->numImageHolders();
        else if (page->index() == 0 && cover && cover->personalised()) maximum = book->coverLayout() ? maximum : 6;
        auto entry = std::make_shared<vo::PageHolderAlbumImage>(page, minimum, maximum);
        for (const auto& element : page->holders()) {
            auto holder = std::dynamic_pointer_cast<c::HolderVO>(element);
            // Text and other elements fail the cast, and empty holders have no photo, so neither
            // adds to the entry.
            if (!holder || holder->isEmpty() || !book->projectImages.source()) continue;
            for (const auto& photo : *book->projectImages.source())
                if (photo->id == holder->imageID()) {
                    // The holder is passed along with the photo, so the entry knows where the
                    // picture sits. The search stops at the first photo with this id; a holder
                    // whose photo is not in the project is left out.
                    entry->addAlbumImage(photo, holder);
                    break;
                }
        }
        entries.push_back(entry);
    }
    return entries;
}

void BookDesignController::arrange() {
    if (!book_) return;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!alerts) return;
    auto screen = alerts->showOverlayViewContoller<arrangePicture::ArrangePicturesScreenController>(false);
    if (!screen) return;
    // Given before show, because the screen builds its list from these entries when its view
    // loads.
    screen->init(arrangeEntries());
    auto alive = life_.tracker();
    // Reached only when the screen is saved with changes. The pages are not altered here: the
    // event hands data_ and the entries to whoever listens on the bus.
    clicks_.emplace_back(screen->pageDesignChanged().connect([this, alive](const vo::PageHolderList& entries) {
        if (alive.expired() || !data_) return;
        if (auto book = item()) book->setChanged(true);
        if (auto bus = injector().tryGet<platform::EventDispatcher>())
            bus->dispatch<controller::designers::UpdateBookPagesEvent>(
                controller::designers::UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_REQUEST, data_, entries);
    }));
    // As with the page editor, the captured pointer keeps the screen alive until it is removed.
    screen->alertRemoved().connectOnce([keep = screen] {});
    screen->show();
}

void BookDesignController::showLoadError() {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!alerts) return;
    // While this is set, a help that becomes due is put off with helpWaiting_ and opened when the
    // message is closed, so the two do not cover each other.
    loadErrorOpen_ = true;
    auto alive = life_.tracker();
    alerts->show("holderLoadError", std::string("information"), std::nullopt, [this, alive] {
        if (alive.expired()) return;
        loadErrorOpen_ = false;
        if (!helpWaiting_) return;
        helpWaiting_ = false;
        showHelp();
    });
}

// Does nothing while a help is already open, or before there is a book to point at.
void BookDesignController::showHelp() {
    if (!book_ || !data_ || help_) return;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!alerts) return;
    // The current page's edit button, or the one of the page before it at the back cover.
    int index = static_cast<int>(book_->currentPage());
    // With endPageIndex 22, a book open at index 22 uses page 21, which is the last inner page.
    if (index >= data_->endPageIndex) --index;
    platform::DisplayObjectPtr editButton;
    if (auto page = book_->getPage(index); page && page->pageContainer()) editButton = page->pageContainer()->editButton();
    platform::DisplayObjectPtr arrange;
    // The help can point at the arrange button only if that is displayed and visible; otherwise
    // arrange stays null.
    if (screen_->arrangeButton && screen_->arrangeButton->display() && screen_->arrangeButton->visible())
        arrange = screen_->arrangeButton->display()->renderedView();
    auto help = alerts->showOverlayViewContoller<help::BookDesignHelpOverlayController>(false);
    if (!help) return;
    help->init(editButton, arrange);
    // Keeps the help alive and also marks it as open: a load error that comes meanwhile is put off
    // until the help is removed.
    help_ = help;
    auto alive = life_.tracker();
    helpRemoved_ = help->alertRemoved().connect([this, alive] {
        if (alive.expired()) return;
        help_.reset();
        if (!loadErrorWaiting_) return;
        loadErrorWaiting_ = false;
        showLoadError();
    });
    help->show();
}

// Does nothing before the book was drawn, and also after drawing failed, because drawBook drops
// validation_ then. The result comes through a callback, which fetches the cart item anew.
void BookDesignController::save() {
    if (!validation_ || !data_) return;
    auto alive = life_.tracker();
    validation_->validate([this, alive](bool success, std::shared_ptr<c::PageVO> page) {
        if (alive.expired()) return;
        if (!success) {
            // The index is cut at 0 before the cast to unsigned; -1 would otherwise become
            // 4294967295. The book turns to the page that failed and nothing is saved.
            if (page && book_) book_->gotoPage(static_cast<uint32_t>(std::max(0, page->index())), true);
            return;
        }
        auto book = item();
        if (!book) return;
        // Each save writes into a new document, so nothing of an earlier save is mixed in.
        auto design = std::make_shared<pugi::xml_document>();
        data_->getDataXML(project_designer::utils::XMLNode(*design));
        book->prepareForSaving(design);
        // The process moves on only after the item has received the design; without a process the
        // screen stays.
        if (auto process = navProcess()) process->continueWithData({});
    });
}

void BookDesignController::disableController() {
    clicks_.clear();
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    // Finished before the session it was started with is ended.
    textRendering_.finish();
    if (session_) session_->end();
    session_.reset();
}

void BookDesignController::onDispose() {
    // Expired first, so that callbacks arriving during the steps below return at once. The delayed
    // draw is then stopped and the subscriptions are dropped before the book is cleaned up.
    life_.expire();
    if (drawLater_) drawLater_->kill();
    drawLater_.reset();
    subscriptions_.clear();
    clicks_.clear();
    // The shown indicators are children of the design area, so they are taken out of it before
    // their views are disposed.
    for (size_t side = 0; side < 2; ++side) {
        if (indicatorShown_[side] && indicatorShown_[side]->parent())
            indicatorShown_[side]->parent()->removeChild(indicatorShown_[side]);
        if (indicators_[side]) indicators_[side]->dispose();
    }
    if (book_) book_->cleanUp();
    book_.reset();
    NavScreenController::onDispose();
}

// Ties the property names used by the layouts to the members of the screen and of the page number
// indicator. createNavScreen and load inflate these two classes, so they have to be registered
// before the controller is used.
void defineBookDesignViews(ClassRegistry& registry) {
    registry
        .define<BookDesignScreen>("BookDesignScreen", &registry.of<mobile::ui::view::NavigableScreen>(),
                                  LayoutKind::Plain,
                                  [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                      return std::make_shared<BookDesignScreen>(l, s);
                                  })
        .property("saveChangesButton", childProperty(&BookDesignScreen::saveChangesButton))
        .property("arrangeButton", childProperty(&BookDesignScreen::arrangeButton))
        .property("infoButton", childProperty(&BookDesignScreen::infoButton))
        .property("designContainer", childProperty(&BookDesignScreen::designContainer))
        .property("editArea", childProperty(&BookDesignScreen::editArea));
    registry
        .define<PageNumberIndicator>("PageNumberIndicator", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<PageNumberIndicator>(l, s);
                                     })
        .property("pageText", childProperty(&PageNumberIndicator::pageText));
}

}  // namespace mobile::module::product::view::bookDesigner
