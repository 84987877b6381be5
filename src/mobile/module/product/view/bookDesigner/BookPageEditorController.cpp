/*
 * Runs an overlay in which one page of a photo book is edited and then either kept or dropped.
 * init() takes the book and the edit data and works out which layouts and templates to offer;
 * loadView() builds the screen from them and connects the edit manager, so init() must come first.
 * Background choices reach the edited page at once, while a choice for the whole book waits until
 * saving. Back, cancel and save all lead to finish(), which hands the outcome to the book. The
 * finished_ flag keeps that from happening twice, and onDispose() covers an overlay removed before
 * it finished.
 */
#include "mobile/module/product/view/bookDesigner/BookPageEditorController.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "folian/Photobook.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/PageEditorFrame.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace mobile::module::product::view::bookDesigner {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
namespace c = project_designer::views::containers;

// applyBackground() compares the answer with these two objects, so the same instances must be
// offered in the question.
const PromptOptionPtr BookPageEditorController::ALL_PAGES = PromptOption::make("pageOptionAllPages");
const PromptOptionPtr BookPageEditorController::CURRENT_PAGE = PromptOption::make("pageOptionThisPage");

BookPageEditorController::BookPageEditorController(platform::Injector& injector)
    : OverlayViewController(injector),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()),
      manager_(injector.get<util::PageEditManager>()) {}

// Expires the token that the callbacks check, even if onDispose() has not run.
BookPageEditorController::~BookPageEditorController() { life_.expire(); }

// Null when there is no cart, no current item, or the current item is not a photo book; callers
// must check.
std::shared_ptr<model::transient::CartItemPhotoBook> BookPageEditorController::item() const {
    auto cart = const_cast<BookPageEditorController*>(this)->injector().tryGet<model::ShoppingCart>();
    return std::dynamic_pointer_cast<model::transient::CartItemPhotoBook>(cart ? cart->currentCartItem() : nullptr);
}

void BookPageEditorController::init(std::shared_ptr<folian::Photobook> photoBook,
                                    folian::model::EditPageInfoPtr editPageInfo) {
    // Checked before any member is assigned, so a rejected call leaves the previous state
    // untouched.
    if (!photoBook || !editPageInfo || !editPageInfo->editPage())
        throw std::invalid_argument("The book page editor needs the book and the page being edited");
    book_ = std::move(photoBook);
    info_ = std::move(editPageInfo);
    organisers_.clear();
    const auto& page = info_->currentPageData();
    const bool cover = page && page->isCover();
    auto book = item();
    // The organisers stay empty when layout changes are barred, no photo-book item is current, or
    // the item has no layout group for this kind of page.
    if (book && info_->allowChangeLayout()) {
        if (auto group = cover ? book->coverLayout() : book->layout())
            organisers_ = group->getLayoutOrganisers(book->maxImagesPerPage());
    }
    // Either source is enough: a book whose own data says lay-flat counts as such even without a
    // cart item.
    const bool layFlat = (book && book->layFlat()) || (book_->bookData() && book_->bookData()->layFlat);
    // For example, an inner page with layout changes allowed gets templates in an ordinary book,
    // but not in a lay-flat one; a cover gets none in either.
    hasTemplateSupport_ = info_->allowChangeLayout() && !cover && !layFlat;
}

// Null until loadView() has inflated the editor.
std::shared_ptr<platform::Sprite> BookPageEditorController::editableContentContainer() const {
    return pageEditor_ && pageEditor_->content ? pageEditor_->content->container() : nullptr;
}

project_designer::views::components::PagePtr BookPageEditorController::editPage() const {
    return info_ ? info_->editPage() : nullptr;
}

c::PageVOPtr BookPageEditorController::originalPageData() const { return info_ ? info_->currentPageData() : nullptr; }

::ui::view::ViewPtr BookPageEditorController::loadView() {
    if (!info_) throw std::logic_error("BookPageEditorController.init must be called before the editor is shown");
    pageEditor_ = inflater->inflate<util::PageEditor>();
    screen_ = inflater->inflate<util::PageEditingScreen>();
    if (!pageEditor_ || !pageEditor_->content || !pageEditor_->controlsContainer || !pageEditor_->tabMenuContainer ||
        !screen_ || !screen_->content)
        throw std::logic_error("The book page editor needs the PageEditor and PageEditingScreen layouts");
    tabMenu_ = addController<designScreenTabMenu::DesignScreenTabMenuController>();
    tabMenu_->init(pageEditor_->controlsContainer, organisers_, hasTemplateSupport_);
    tabMenu_->prepareForDesign(book_);
    pageEditor_->tabMenuContainer->addView(tabMenu_->view());

    if (const auto& display = info_->editPageDisplay()) pageEditor_->content->container()->addChild(display);
    // The callbacks below capture a raw this; the tracker lets them return early once life_ has
    // expired.
    auto alive = life_.tracker();
    connections_.emplace_back(pageEditor_->content->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired()) fitPage();
    }));

    util::connectEditingScreen(*screen_, ::ui::localization::LocaleParam("editPage"), alive, [this] { save(); },
                               [this] { back(); }, connections_);
    screen_->content->addView(pageEditor_);

    // Comes after the editor is inflated and the page display attached, so
    // editableContentContainer() and editPage() already give results.
    manager_->init(*this, info_->allowChangeBackground());
    connections_.emplace_back(manager_->backgroundChange().connect(
        [this, alive](const std::shared_ptr<model::transient::Background>& background) {
            if (!alive.expired()) chooseBackground(background);
        }));
    return screen_;
}

// Runs each time the content reports that it was rendered. The running tween is kept in fit_ so
// that closing can stop it before the display is detached.
void BookPageEditorController::fitPage() {
    const auto& display = info_ ? info_->editPageDisplay() : nullptr;
    const auto page = editPage();
    if (!display || !page || !pageEditor_) return;
    util::fitPageDisplay(display, *page, *pageEditor_, isEditingEnabled_, FIT_DURATION, fit_);
}

void BookPageEditorController::enableController() {
    if (isEditingEnabled_ || finished_) return;
    isEditingEnabled_ = true;
    manager_->enableEditing();
}

void BookPageEditorController::chooseBackground(const std::shared_ptr<model::transient::Background>& background) {
    if (!background || finished_) return;
    focusedBackground_ = background;
    const auto& page = info_->currentPageData();
    // A cover, or a session without a dialogue service, skips the question and changes just the
    // edited page.
    if ((page && page->isCover()) || !alerts_) return applyBackground(CURRENT_PAGE);
    auto alive = life_.tracker();
    alerts_->ask(
        "backgroundOptionMessage", std::string("backgroundOptionTitle"),
        [this, alive](const PromptOptionPtr& option) {
            if (!alive.expired()) applyBackground(option);
        },
        {ALL_PAGES, CURRENT_PAGE, PromptOption::CANCEL});
}

void BookPageEditorController::applyBackground(const PromptOptionPtr& option) {
    // Cancel matches neither constant and ends here, leaving the page as it was.
    if (finished_ || !focusedBackground_ || (option != ALL_PAGES && option != CURRENT_PAGE)) return;
    // A page background of the chosen colour, solid.
    auto background = std::make_shared<c::BackgroundHolderVO>(focusedBackground_->color, true);
    if (auto page = editPage()) page->updateBackground(background);
    // Only remembered here: the other pages change in finish(), so discarding the edit never
    // touches them.
    if (option == ALL_PAGES) pagesBg_ = background;
}

void BookPageEditorController::back() {
    if (finished_) return;
    // With nothing changed, or no way to ask, the editor closes without a question.
    if (!contentChanged_ || !alerts_) return finish();
    util::askDiscardChanges(*alerts_, life_.tracker(), [this] { finish(); });
}

// Sends a cancel through back(), so unsaved changes still bring up the discard question. The
// answer is always false because finish() dismisses the overlay itself, possibly later, once the
// user has replied.
bool BookPageEditorController::viewWillBeCancelled() {
    back();
    return false;
}

void BookPageEditorController::save() {
    if (finished_) return;
    // Saving an untouched page counts as not saving: the book is told to drop the copy and the
    // cart item is not marked as changed.
    isSavingChanges_ = contentChanged_;
    finish();
}

void BookPageEditorController::finish() {
    if (finished_) return;
    // Set before the teardown, so a call arriving during it returns at once, and onDispose() does
    // not end the book's editing a second time.
    finished_ = true;
    if (fit_) fit_->kill();
    fit_.reset();
    manager_->dispose();
    const auto& display = info_->editPageDisplay();
    // Takes the page display out of the editor's container before the book ends the edit.
    if (display && display->parent()) display->parent()->removeChild(display);
    book_->finishEditing(isSavingChanges_);
    if (isSavingChanges_) {
        if (auto book = item()) book->setChanged(true);
        // Applied after finishEditing() has settled the edited page, and only when saving.
        if (pagesBg_) book_->updateBackground(pagesBg_);
    }
    pagesBg_.reset();
    dismiss();
}

void BookPageEditorController::onDispose() {
    // Taken away without finishing (the designer went): the copy is dropped.
    if (!finished_ && book_ && info_) {
        finished_ = true;
        if (fit_) fit_->kill();
        manager_->dispose();
        // A logic_error from the book is logged rather than passed on, so the rest of the disposal
        // below still runs.
        try {
            book_->finishEditing(false);
        } catch (const std::logic_error& e) {
            common::util::logging::Log::w(e.what(), "BookPageEditorController");
        }
    }
    // Expired before the connections are cleared, so a late callback, such as an answer to an open
    // question, does nothing.
    life_.expire();
    connections_.clear();
    OverlayViewController::onDispose();
}

}  // namespace mobile::module::product::view::bookDesigner
