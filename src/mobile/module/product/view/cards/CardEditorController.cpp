/*
 * Edits a card's pages in one of two modes chosen by init(): nested, where changes go straight to
 * the card's own pages, or overlay, where the container's edit copies change and finish() hands
 * them back or drops them. init() has to come before enableEditing(), which gathers the page
 * layouts and leads to enable(), directly or through the shown overlay. Designs arrive through
 * applyDesign(), which replaces the elements of the pages and moves the photos already on the card
 * into the new frames. The flags for changed content and for a present or newly applied design are
 * kept along the way, and finish() reads them to decide what goes back to the card.
 */
#include "mobile/module/product/view/cards/CardEditorController.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/controller/localisation/ParamsLocale.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/PageEditorFrame.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/TemplateVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace mobile::module::product::view::cards {

namespace c = project_designer::views::containers;

namespace {

// Counts the elements that are photo frames; other elements and null entries fail the cast and do
// not count.
int imageHoldersIn(const c::ElementList& elements) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [](const auto& e) {
        return std::dynamic_pointer_cast<c::HolderVO>(e) != nullptr;
    }));
}

// The photos (their local ids) shown by a page's photo frames, in frame order.
std::vector<int32_t> photoIdsOf(const c::PageVO& page) {
    // Empty frames are skipped, and a photo shown in two frames is listed twice, so that the
    // result can be matched frame by frame later.
    std::vector<int32_t> ids;
    for (const auto& element : page.holders())
        if (auto holder = std::dynamic_pointer_cast<c::HolderVO>(element); holder && !holder->isEmpty())
            ids.push_back(holder->imageID());
    return ids;
}

// A new design's frames left empty by its pages' own photos take, in the
// design's order, the photos the card showed that found no frame on their
// page, then the product's photos the card does not show yet, as a design
// chosen before the designer opened is filled.
void fillEmptyFrames(const std::vector<std::pair<size_t, std::shared_ptr<c::HolderVO>>>& frames,
                     const std::vector<int32_t>& before, const std::vector<model::domain::AlbumImagePtr>& photos,
                     const model::transient::ObjectTranslator* translator) {
    // Without a translator no photo can be turned into a selection, so the frames stay as they
    // are.
    if (!translator) return;
    std::vector<int32_t> shown;
    for (const auto& frame : frames)
        if (!frame.second->isEmpty()) shown.push_back(frame.second->imageID());
    // Takes one entry out of `shown` for each match, so repeated photos are counted. With before =
    // 5, 5, 7 and shown = 5, 7, the first 5 and the 7 are cancelled and the second 5 is offered
    // again.
    std::vector<int32_t> offered;
    for (const int32_t id : before) {
        if (auto at = std::find(shown.begin(), shown.end(), id); at != shown.end()) {
            shown.erase(at);
            continue;
        }
        offered.push_back(id);
    }
    // Photos the card did not show come after the displaced ones; the second search keeps a photo
    // that is listed twice from being offered twice.
    for (const auto& photo : photos)
        if (photo && std::find(before.begin(), before.end(), photo->id) == before.end() &&
            std::find(offered.begin(), offered.end(), photo->id) == offered.end())
            offered.push_back(photo->id);
    // The position is shared by all frames, so an offered entry is used at most once; when the
    // list runs out, the remaining frames stay empty.
    auto next = offered.begin();
    for (const auto& frame : frames) {
        if (!frame.second->isEmpty()) continue;
        for (; next != offered.end(); ++next) {
            const int32_t id = *next;
            // Searching from the back makes the last photo with this id win. An id that has no
            // photo in the list is passed over and the same frame tries the next one.
            const auto photo = std::find_if(photos.rbegin(), photos.rend(), [id](const auto& p) { return p && p->id == id; });
            if (photo == photos.rend()) continue;
            util::PageEditManager::updateImageHolders({frame.second}, {translator->convertImageToProjectDesignSelection(**photo)});
            // The break skips the loop's own increment, so without this step the next empty frame
            // would get the same photo again.
            ++next;
            break;
        }
    }
}

}  // namespace

// The dialogues are optional: when none are registered `alerts_` is null and back() finishes
// without asking.
CardEditorController::CardEditorController(platform::Injector& injector)
    : OverlayViewController(injector),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()),
      manager_(injector.get<util::PageEditManager>()) {}

// Callbacks hold a tracker of this lifetime and check it before they touch the controller, so it
// is expired here as well as in onDispose().
CardEditorController::~CardEditorController() { life_.expire(); }

// Null when there is no cart; callers check the result before use.
std::shared_ptr<model::transient::CartItem> CardEditorController::item() const {
    auto cart = const_cast<CardEditorController*>(this)->injector().tryGet<model::ShoppingCart>();
    return cart ? cart->currentCartItem() : nullptr;
}

// Passing a screen selects nested mode and passing null selects the overlay. enableEditing() and
// loadView() branch on this choice, so it has to be made before them.
void CardEditorController::init(std::shared_ptr<util::PageEditingScreen> editScreen) {
    nested_ = editScreen != nullptr;
    screen_ = std::move(editScreen);
    hasDesign_ = false;
}

// Stores the container first, because editPage() reads it, and fills `organisers_` before the view
// is built, because loadView() hands them to the tab menu. Nested mode is enabled at once; the
// overlay is shown and enabled later by enableController().
void CardEditorController::enableEditing(std::shared_ptr<project_designer::views::components::card::CardContainer> designComponent,
                                         std::optional<CardSection> section) {
    if (!designComponent) throw std::invalid_argument("The card editor needs the card container");
    container_ = std::move(designComponent);
    section_ = std::move(section);
    organisers_.clear();
    auto current = item();
    auto page = editPage();
    // The layouts come from the group that best fits the viewable area of the edited page. Without
    // a cart item, an organiser or a page, the list stays empty.
    if (current && current->productLayoutOrganiser && page) {
        const auto area = page->pageData()->viewableArea();
        if (auto group = current->productLayoutOrganiser->getBestLayoutGroup(area.width, area.height))
            organisers_ = group->getLayoutOrganisers();
    }
    if (nested_) {
        enable();
        return;
    }
    show();
}

// Null until loadView() has inflated the editor.
std::shared_ptr<platform::Sprite> CardEditorController::editableContentContainer() const {
    return pageEditor_ && pageEditor_->content ? pageEditor_->content->container() : nullptr;
}

project_designer::views::components::PagePtr CardEditorController::editPage() const {
    return container_ ? container_->editPage() : nullptr;
}

// Nested mode edits the card's page in place, so there is no separate original and the result is
// null.
c::PageVOPtr CardEditorController::originalPageData() const {
    if (nested_ || !container_ || !container_->originalPage()) return nullptr;
    return container_->originalPage()->pageData();
}

// Sets the flag that back() and save() consult. In nested mode the change is already in the card,
// so the cart item is marked at once; on the overlay that waits for finish(), since the edit may
// still be discarded.
void CardEditorController::pageModified() {
    contentChanged_ = true;
    if (nested_)
        if (auto current = item()) current->setChanged(true);
}

::ui::view::ViewPtr CardEditorController::loadView() {
    if (nested_ && !screen_)
        throw std::logic_error("In nested mode a PageEditingScreen must be specified calling init()");
    pageEditor_ = inflater->inflate<util::PageEditor>();
    if (!pageEditor_ || !pageEditor_->content || !pageEditor_->controlsContainer || !pageEditor_->tabMenuContainer)
        throw std::logic_error("The card editor needs the PageEditor layout");
    auto alive = life_.tracker();
    // Rendering is what gives the content its size, so the page is fitted from here.
    connections_.emplace_back(pageEditor_->content->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired()) fitPage();
    }));
    tabMenu_ = addController<designScreenTabMenu::DesignScreenTabMenuController>();
    tabMenu_->init(pageEditor_->controlsContainer, organisers_, true);
    pageEditor_->tabMenuContainer->addView(tabMenu_->view());
    // enable() checks this flag to avoid building the view twice, and onDispose() to know whether
    // the manager was set up in nested mode.
    viewBuilt_ = true;
    ::ui::view::ViewPtr result = pageEditor_;
    // The overlay wraps the editor in a screen of its own with save and back actions. In nested
    // mode the screen given to init() is used and the bare page editor is returned.
    if (!nested_) {
        screen_ = inflater->inflate<util::PageEditingScreen>();
        if (!screen_ || !screen_->content) throw std::logic_error("The card editor needs the PageEditingScreen layout");
        // With a section the title joins two locales, "editPage" and the section's own, with " -
        // "; without one it is "editPage" alone.
        const auto title = section_ ? ::ui::localization::LocaleParam(
                                          mobile::controller::localisation::ParamsLocale::localeMergingLocales(
                                              " - ", {"editPage", section_->getLocale()}))
                                    : ::ui::localization::LocaleParam("editPage");
        util::connectEditingScreen(*screen_, title, alive, [this] { save(); }, [this] { back(); }, connections_);
        screen_->content->addView(pageEditor_);
        // Puts the edited page's display into the editor; finish() takes it out again before the
        // container ends the editing.
        if (auto page = editPage(); page && page->pageContainer())
            pageEditor_->content->container()->addChild(page->pageContainer());
        result = screen_;
    }
    // Comes after `pageEditor_` and `screen_` are set, because the manager receives this
    // controller and editableContentContainer() would still answer null before that.
    manager_->init(*this, true);
    connections_.emplace_back(manager_->backgroundChange().connect(
        [this, alive](const std::shared_ptr<model::transient::Background>& background) {
            if (!alive.expired()) chooseBackground(background);
        }));
    return result;
}

// Nested mode resizes the whole card container to the content area, while the overlay fits the
// display of the edited page alone.
void CardEditorController::fitPage() {
    if (nested_) {
        if (!container_ || !pageEditor_) return;
        // The card follows the content's size (a refit on every render
        // would restart its animation each frame).
        const std::pair<double, double> size{pageEditor_->content->frame().width(), pageEditor_->content->frame().height()};
        // The negated comparison rejects zero, negative and NaN sizes alike, so a layout that is
        // not measured yet is not remembered as fitted.
        if (size == fittedSize_ || !(size.first > 0) || !(size.second > 0)) return;
        fittedSize_ = size;
        if (auto fixed = std::dynamic_pointer_cast<c::display::AbstractSprite>(container_->view())) {
            fixed->setWidth(size.first);
            fixed->setHeight(size.second);
        }
        container_->updateDisplay();
        return;
    }
    const auto page = editPage();
    const auto display = page ? page->pageContainer() : nullptr;
    if (!display || !pageEditor_) return;
    util::fitPageDisplay(display, *page, *pageEditor_, isEditingEnabled_, FIT_DURATION, fit_);
}

// In nested mode enableEditing() has already called enable(), so nothing is done here.
void CardEditorController::enableController() {
    if (!nested_) enable();
}

// Starts the editing once: repeated calls, calls after finishing and calls without a container are
// ignored.
void CardEditorController::enable() {
    if (isEditingEnabled_ || finished_ || !container_) return;
    // `tabMenu_` is created by loadView(), so the view has to exist before the menu can be
    // prepared below.
    if (!viewBuilt_) view();
    isEditingEnabled_ = true;
    hasDesignChanged_ = false;
    const bool full = container_->card() && container_->card()->hasFullDesign();
    // The initial state is kept apart from the current one, because finish() compares the two to
    // tell whether other pages were affected.
    hasDesign_ = hadDesignInitially_ = full;
    tabMenu_->prepareForDesign(container_);
    manager_->enableEditing();
}

// The pages a design may change: the card's own in nested mode, the container's edit copies on the
// overlay. Empty when there is no card.
std::vector<c::PageVOPtr> CardEditorController::workingPages() const {
    std::vector<c::PageVOPtr> pages;
    if (!container_ || !container_->card()) return pages;
    if (nested_)
        for (const auto& page : container_->card()->pages()) pages.push_back(page);
    else
        for (const auto& page : container_->editPagesData()) pages.push_back(page);
    return pages;
}

// A section is only part of a card side, so for a section the whole side is returned. The parent
// is known by raw pointer, and the searches find the shared pointer that owns it, first among the
// working pages and then among the card's. If neither has it, the section itself is returned.
c::PageVOPtr CardEditorController::pageDataForDesign() const {
    auto page = editPage();
    if (!page) return nullptr;
    const auto& data = page->pageData();
    if (auto section = std::dynamic_pointer_cast<c::CardSectionPageVO>(data); section && section->parent()) {
        for (const auto& side : workingPages())
            if (side.get() == section->parent()) return side;
        for (const auto& side : container_->card()->pages())
            if (side.get() == section->parent()) return side;
    }
    return data;
}

// Replaces the elements of all working pages with those of the design. The old photos of a page
// are read before its elements are replaced, and frames that are still empty are filled at the
// end, when the photos of all pages are known.
bool CardEditorController::applyDesign(const model::transient::SVGParserResultPtr& parsedDesign) {
    if (!parsedDesign || !container_ || !container_->card()) return false;
    const auto& card = *container_->card();
    const size_t count = card.pages().size();
    // Checked before anything is changed, so a refused design leaves the card as it was.
    if (parsedDesign->pages.size() != count) {
        common::util::logging::Log::e("Design (" + (parsedDesign->designTemplate ? parsedDesign->designTemplate->templateId : std::string()) +
                                          ") pages: " + std::to_string(parsedDesign->pages.size()) +
                                          ", card pages: " + std::to_string(count),
                                      "CardEditorController");
        return false;
    }
    const auto templateVO = parsedDesign->designTemplate ? parsedDesign->designTemplate->toTemplateVO() : nullptr;
    const auto working = workingPages();
    const auto& own = card.pages();
    const auto edited = editPage() ? editPage()->pageData() : nullptr;
    const auto original = originalPageData();
    auto current = item();
    std::vector<model::domain::AlbumImagePtr> photos;
    if (current && current->projectImages.source()) photos = *current->projectImages.source();
    auto merger = injector().tryGet<model::transient::ObjectTranslator>();
    // The photos a page holds now: the page being edited as it stands, every
    // other page as the card holds it (the overlay's copies of those hold no
    // elements); on the overlay the page being edited also offers the photos
    // of the page it replaces.
    std::vector<int32_t> before;
    // Has to run before the page's elements are replaced. It records the page's photos in `before`
    // even when no frame is wanted, so photos displaced by a page without frames can still go to
    // another page.
    auto photosFor = [&](const c::PageVOPtr& copy, const c::PageVOPtr& cards, int wanted) {
        const c::PageVO& now = copy == edited || !cards ? *copy : *cards;
        for (const int32_t id : photoIdsOf(now)) before.push_back(id);
        std::vector<std::shared_ptr<c::SelectionVO>> selections;
        if (!merger || wanted <= 0) return selections;
        const bool isEdited = edited && &now == edited.get();
        return merger->mergePageAndImagesToSelections(now, photos, wanted, isEdited && !nested_ ? original.get() : nullptr);
    };
    // The design's photo frames, by its pages in their order.
    std::vector<std::pair<size_t, std::shared_ptr<c::HolderVO>>> frames;
    auto keepFrames = [&frames](size_t designPage, const c::ElementList& list) {
        for (const auto& element : list)
            if (auto holder = std::dynamic_pointer_cast<c::HolderVO>(element)) frames.emplace_back(designPage, holder);
    };
    for (size_t i = 0; i < count && i < working.size(); ++i) {
        // The design's pages are in the opposite order to the card's: with 4 pages, card page 0
        // takes design page 3 and card page 3 takes design page 0.
        const auto& parsed = parsedDesign->pages[count - 1 - i];
        auto side = std::dynamic_pointer_cast<c::CardPageVO>(working[i]);
        if (!side) continue;
        const auto cardSide = i < own.size() ? own[i] : nullptr;
        if (side->hasSections()) {
            // The design describes a whole side. A copy takes its elements and divides them among
            // its sections, while the real sections keep their old photos for photosFor() to read.
            auto copy = std::static_pointer_cast<c::CardPageVO>(side->clone(false));
            copy->updateHolders(parsed.holders, templateVO);
            for (size_t j = 0; j < side->sections().size() && j < copy->sections().size(); ++j) {
                const auto& fresh = copy->sections()[j];
                c::ElementList list;
                // The section's background is held apart from its other elements, so it is added
                // to the list explicitly or it would be lost; it goes first.
                if (fresh->background()) list.push_back(fresh->background());
                list.insert(list.end(), fresh->holders().begin(), fresh->holders().end());
                const auto& target = side->sections()[j];
                const auto cardSection = cardSide && j < cardSide->sections().size() ? cardSide->sections()[j] : nullptr;
                util::PageEditManager::updateImageHolders(list, photosFor(target, cardSection, imageHoldersIn(list)));
                target->updateHolders(list, templateVO);
                keepFrames(count - 1 - i, list);
            }
        } else {
            util::PageEditManager::updateImageHolders(parsed.holders, photosFor(side, cardSide, parsed.numImageHolders));
            side->updateHolders(parsed.holders, templateVO);
            keepFrames(count - 1 - i, parsed.holders);
        }
    }
    // The loop gathered the frames from the last design page to the first. Sorting by page number
    // restores the design's order, and stability keeps the frame order within a page: pages 1, 1,
    // 0 become 0, 1, 1.
    std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    fillEmptyFrames(frames, before, photos, merger.get());
    hasDesign_ = true;
    hasDesignChanged_ = true;
    // On the overlay the card's own flag is left until finish() saves, so that discarding keeps
    // the old value.
    if (nested_) container_->card()->setHasFullDesign(true);
    return true;
}

// A card with several pages, or with one page split into sections, gets the card warning, since a
// design replaces more there than the page in view. A single page without sections gets the
// template warning.
const char* CardEditorController::designChangeWarning() const {
    const auto card = container_ ? container_->card() : nullptr;
    const bool wholeCard = card && (card->pages().size() > 1 || (!card->pages().empty() && card->pages()[0]->hasSections()));
    return wholeCard ? "cardDesignChangeWarning" : "templateChangeWarning";
}

// Ends the full design without touching the page being edited. Nested mode just clears the card's
// flag. On the overlay the other working pages and sections are emptied, and they go back with the
// edited one because finish() sees that an initial design is gone.
void CardEditorController::clearDesign() {
    if (!hasDesign_) return;
    hasDesign_ = false;
    if (nested_) {
        if (container_ && container_->card()) container_->card()->setHasFullDesign(false);
        return;
    }
    const auto edited = editPage() ? editPage()->pageData() : nullptr;
    for (const auto& page : workingPages()) {
        auto side = std::dynamic_pointer_cast<c::CardPageVO>(page);
        if (!side) continue;
        if (side->hasSections()) {
            for (const auto& section : side->sections())
                if (section != edited) section->updateHolders({});
        } else if (side != edited) {
            side->updateHolders({});
        }
    }
}

void CardEditorController::chooseBackground(const std::shared_ptr<model::transient::Background>& background) {
    if (!background || finished_) return;
    if (auto page = editPage()) page->updateBackground(std::make_shared<c::BackgroundHolderVO>(background->color, true));
}

// Leaves without a question when nothing was changed or no dialogues are available.
// `isSavingChanges_` is still false on this path, so finish() drops the edit copies.
void CardEditorController::back() {
    if (finished_ || nested_) return;
    if (!contentChanged_ || !alerts_) return finish();
    util::askDiscardChanges(*alerts_, life_.tracker(), [this] { finish(); });
}

// Returns false because back() handles the leaving itself: it may have to wait for an answer, and
// finish() dismisses the overlay.
bool CardEditorController::viewWillBeCancelled() {
    back();
    return false;
}

// An untouched page is finished like a discarded one, so the cart item is not marked as changed.
void CardEditorController::save() {
    if (finished_ || nested_) return;
    isSavingChanges_ = contentChanged_;
    finish();
}

// Ends the overlay once; the flag is set first so that a second call, or onDispose() later, does
// not end the editing again. The fit animation and the manager are stopped before the page's
// display is removed and the container takes over.
void CardEditorController::finish() {
    if (finished_ || nested_) return;
    finished_ = true;
    if (fit_) fit_->kill();
    fit_.reset();
    manager_->dispose();
    const auto page = editPage();
    if (page && page->pageContainer() && page->pageContainer()->parent())
        page->pageContainer()->parent()->removeChild(page->pageContainer());
    // No design before or now, or the design that was there still there and
    // none applied: the edited page alone goes back; else every page.
    const bool editPageOnly = (!hadDesignInitially_ && !hasDesign_) || (hadDesignInitially_ && hasDesign_ && !hasDesignChanged_);
    // For example, a design present at the start and then cleared gives editPageOnly = false, so
    // the emptied pages are handed back too. With no design at any time it is true and the other
    // pages stay untouched.
    if (container_ && container_->editPage()) {
        if (isSavingChanges_) {
            // Set only when saving, so a discarded session leaves the card's design flag as it
            // was.
            container_->card()->setHasFullDesign(hasDesign_);
            container_->finishEditing(true, editPageOnly);
            if (auto current = item()) current->setChanged(true);
        } else {
            container_->finishEditing(false, editPageOnly);
        }
    }
    dismiss();
}

// Cleans up according to the mode. A nested editor has no copies to return and stops the manager
// if the view was built; an overlay that went through finish() has nothing left to end.
void CardEditorController::onDispose() {
    if (nested_) {
        if (viewBuilt_) manager_->dispose();
    } else if (!finished_ && container_ && container_->editPage()) {
        // Taken away without finishing (the designer went): the copies are dropped.
        finished_ = true;
        if (fit_) fit_->kill();
        manager_->dispose();
        // A logic error from the container is logged and not passed on, so that the rest of the
        // disposal still runs.
        try {
            container_->finishEditing(false, true);
        } catch (const std::logic_error& e) {
            common::util::logging::Log::w(e.what(), "CardEditorController");
        }
    }
    finished_ = true;
    // Expired before the connections are cleared, so that a callback arriving in between finds its
    // tracker expired and does nothing.
    life_.expire();
    connections_.clear();
    OverlayViewController::onDispose();
}

}  // namespace mobile::module::product::view::cards
