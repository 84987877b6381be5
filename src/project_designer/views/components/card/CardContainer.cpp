/*
 * Shows one section of a card at a time, animates the change to the next and lets one page be
 * edited on a copy. setData() has to come first, since drawSection() uses the card directly.
 * drawSection() builds live pages for the wanted section and, where an animation fits, leaves the
 * old section in place until cleanUpPrevious() removes it and reports completion.
 * prepareForEditing() copies the card's pages; finishEditing() drops the copies or swaps the
 * edited page into the section and has writeBack() store the data.
 */
#include "project_designer/views/components/card/CardContainer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/components/PageEventRelay.h"
#include "project_designer/views/components/card/animations/CardFoldAnimation.h"

namespace project_designer::views::components::card {

using namespace animations;
using containers::CardPageVOPtr;
using containers::CardSectionPageVO;
using containers::PageVOPtr;
using containers::display::AbstractSprite;
using containers::display::PageSprite;
using events::PageEvent;

CardContainer::CardContainer(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(factory), std::move(view)) {}

CardContainer::~CardContainer() {
    relays_.cleanup();
    if (animation_) animation_->dispose();
    if (mainContainer_) platform::TweenEngine::main().killTweensOf(mainContainer_.get());
}

std::optional<platform::Rectangle> CardContainer::editPrintArea() const {
    if (!card_ || card_->pages().empty()) return std::nullopt;
    return card_->pages()[0]->printViewableArea();
}

bool CardContainer::hasContent() const {
    if (!card_) return false;
    return std::any_of(card_->pages().begin(), card_->pages().end(), [](const auto& p) { return p->hasContent(); });
}

// A page with sections is represented by its sections alone: one page with two sections and one
// without give three statuses, in card order.
std::vector<containers::PageStatusVO> CardContainer::isValid() const {
    std::vector<containers::PageStatusVO> statuses;
    if (!card_) return statuses;
    for (const auto& page : card_->pages()) {
        if (!page->hasSections()) {
            statuses.push_back(page->isValid(*resolutionInfo_));
            continue;
        }
        for (const auto& section : page->sections()) statuses.push_back(section->isValid(*resolutionInfo_));
    }
    return statuses;
}

bool CardContainer::isImageUsed(int32_t imageId) const {
    if (!card_) return false;
    // While a copy is being edited, its data stands in for the original's, so an image just added
    // there counts as used and one just removed there doesn't. When the page is edited in place
    // both are the same object and nothing changes.
    const containers::PageVO* edited = originalPage_ && editPage_ ? originalPage_->pageData().get() : nullptr;
    auto uses = [&](const containers::PageVO& page) {
        return (&page == edited ? *editPage_->pageData() : page).isImageUsed(imageId);
    };
    for (const auto& page : card_->pages()) {
        if (!page->hasSections()) {
            if (uses(*page)) return true;
            continue;
        }
        for (const auto& section : page->sections())
            if (uses(*section)) return true;
    }
    return false;
}

void CardContainer::setData(std::shared_ptr<containers::CardDataVO> card,
                            const containers::ResolutionInfo& resolutionInfo) {
    card_ = std::move(card);
    resolutionInfo_ = resolutionInfo;
}

int CardContainer::foldCount() const { return card_->folds() ? static_cast<int>(card_->folds()->size()) : 0; }

// True for two pages or exactly one fold: four pages with one fold qualify, four with three folds
// don't. Only then does drawSection() keep the old section for an animation.
bool CardContainer::sectioned() const { return card_->pages().size() == 2 || foldCount() == 1; }

void CardContainer::registerPage(const PagePtr& page) { relayPageEvents(relays_, *page, *this); }

// With cleanup false the page stops relaying but stays alive, which drawSection() needs for a
// section that is still on screen while it animates out.
void CardContainer::unregisterPage(const PagePtr& page, bool cleanup) {
    relays_.removeAll(*page);
    if (cleanup) page->cleanUp();
}

void CardContainer::clearSection(const std::vector<PagePtr>& pages, bool cleanup) {
    for (const auto& page : pages) unregisterPage(page, cleanup);
}

void CardContainer::applyEditRule(PageSprite& display, const containers::PageVO& data) const {
    display.setEditPageMode(card_->hasFullDesign() && data.numEditableHolders() == 0);
}

void CardContainer::drawSection(bool inside, int sectionIndex) {
    // Any negative index means the whole side; making them all -1 lets the repeat check below
    // match -5 with -1.
    if (sectionIndex < 0) sectionIndex = -1;
    if (drawn_ && inside == showingInside_ && sectionIndex == sectionIndex_) return;
    const auto pagesData = card_->getPagesForSection(inside, sectionIndex);
    const bool horizontal = card_->isHorizontal();
    if (animation_) {
        // Ends the running change first; otherwise the section it was removing would be
        // overwritten in previousSectionContainer_ and stay in mainContainer_. Passing false sends
        // no DRAW_COMPLETE for the abandoned change.
        auto running = std::move(animation_);
        running->dispose();
        cleanUpPrevious(false);
    }
    if (!mainContainer_) {
        mainContainer_ = std::make_shared<platform::Sprite>();
        // Hidden until the first updateDisplay(), which reads the visibility to tell placing from
        // tweening.
        mainContainer_->setVisible(false);
        view()->addChild(mainContainer_);
        elementLoader_ = std::make_shared<utils::loading::ElementLoader>();
        if (auto library = gui::GraphicHelper::library()) lineStyle_ = library->getStyleCardGuideLines();
    }
    IDesignAnimationPtr chosen;
    if (sectioned()) {
        clearSection(pages_, false);
        if (sectionContainer_) {
            if (sectionContainer_->numChildren() > 0)
                sectionContainer_->getChildAt(sectionContainer_->numChildren() - 1)->setVisible(false);
            previousSectionContainer_ = sectionContainer_;
            previousPages_ = pages_;
        }
        sectionContainer_ = std::make_shared<AbstractSprite>();
        mainContainer_->addChild(sectionContainer_);
        // Must run before showingInside_ and sectionIndex_ take the new values below, as they say
        // where the change starts. The first drawing has no start and gets no animation.
        if (drawn_) chosen = createAnimation(showingInside_, sectionIndex_, inside, sectionIndex);
    } else {
        clearSection(pages_, true);
        mainContainer_->removeChildren();
        sectionContainer_ = mainContainer_;
    }
    drawn_ = true;
    showingInside_ = inside;
    sectionIndex_ = sectionIndex;

    auto guides = std::make_shared<gui::GuideLinesGraphic>();
    pages_.clear();
    double ox = 0, oy = 0, sumW = 0, sumH = 0;
    for (size_t k = 0; k < pagesData.size(); ++k) {
        const auto& data = pagesData[k];
        auto display = PageSprite::create(data);
        auto page = std::make_shared<Page>(factory(), data, display);
        // The line lies at the running offset, which is the join: on a horizontal card with pages
        // 100 high, the second page's line starts at (0, 100) and is as long as the card is wide.
        if (k > 0) {
            if (horizontal) guides->drawDashedLine(ox, oy, card_->width(), true, lineStyle_);
            else guides->drawDashedLine(ox, oy, card_->height(), false, lineStyle_);
        }
        pages_.push_back(page);
        // Done before draw() and load(), so events raised by those are relayed as well.
        registerPage(page);
        display->setX(ox);
        display->setY(oy);
        sectionContainer_->addChild(display);
        page->draw(resolutionInfo_);
        page->load(elementLoader_);
        if (horizontal) oy += data->height();
        else ox += data->width();
        sumW += data->width();
        sumH += data->height();
        if (card_->hasFullDesign() && data->numEditableHolders() == 0) display->setEditPageMode(true);
    }
    // An unfolded single-sided card is edited in place: the edit page and the original are the
    // same object, so prepareForEditing() throws and finishEditing() returns without doing
    // anything.
    if (foldCount() == 0 && card_->singleSide() && !pages_.empty()) {
        editPage_ = originalPage_ = pages_.front();
        editPagesData_ = card_->pages();
        pages_.front()->pageContainer()->setEditPageMode(true);
    }
    // Pages add up along one axis only: two pages 150 wide on a non-horizontal card 200 high give
    // 300 x 200. Going on to a single such page makes change -150, and only a change on that axis
    // beyond the tolerance refits the display.
    const double nominalW = horizontal ? card_->width() : sumW;
    const double nominalH = horizontal ? sumH : card_->height();
    const double change = horizontal ? nominalH - sectionHeight_ : nominalW - sectionWidth_;
    sectionWidth_ = nominalW;
    sectionHeight_ = nominalH;
    guides->drawRect({0, 0, nominalW, nominalH}, lineStyle_, true, false);
    guides->setVisible(false);
    // Has to be the last child, because hiding and showing the guides goes by that position.
    sectionContainer_->addChild(guides);
    if (sectionContainer_ != mainContainer_) {
        auto section = std::static_pointer_cast<AbstractSprite>(sectionContainer_);
        section->setWidth(nominalW);
        section->setHeight(nominalH);
    }
    if (std::abs(change) > FIT_TOLERANCE) updateDisplay();
    if (chosen) {
        animation_ = chosen;
        chosen->play();
    } else {
        cleanUpPrevious();
    }
}

// Picks the animation from the old and new position; null means the section changes at once. Index
// 1 is the front panel and 0 the back. The flips take the side they treat as front first, so prev
// and next trade places between the two flip classes; the fold animations take the panel first and
// the whole inside second.
IDesignAnimationPtr CardContainer::createAnimation(bool wasInside, int wasIndex, bool inside, int index) {
    if (!previousSectionContainer_) return nullptr;
    const bool oneFold = foldCount() == 1;
    const bool single = card_->singleSide();
    const bool horizontal = card_->isHorizontal();
    // The side the front and back panels belong to.
    const bool panelSide = single;
    auto prev = previousSectionContainer_;
    auto next = sectionContainer_;
    auto main = mainContainer_;
    std::weak_ptr<void> alive = tracker();
    // The weak pointer keeps a callback that fires after the container's end from touching this.
    auto done = [this, alive] {
        if (!alive.expired()) cleanUpPrevious();
    };
    const bool wasWholeInside = wasInside && wasIndex < 0;
    const bool wasWholeOutside = !wasInside && wasIndex < 0;
    const bool sameSide = wasInside == inside;
    if (wasWholeInside && !inside && index < 0) return std::make_shared<FrontToBackCardFlip>(prev, next, main, false, done);
    if (wasWholeOutside && inside && index < 0) return std::make_shared<BackToFrontCardFlip>(next, prev, main, false, done);
    if (oneFold && sameSide && wasIndex >= 0 && index >= 0) {
        if (single && wasIndex == 0 && index == 1) return std::make_shared<BackToFrontCardFlip>(next, prev, main, false, done);
        if (single && wasIndex == 1 && index == 0) return std::make_shared<FrontToBackCardFlip>(prev, next, main, false, done);
        if (!single && wasIndex == 1) return std::make_shared<FrontToBackCardFlip>(prev, next, main, false, done);
        if (!single) return std::make_shared<BackToFrontCardFlip>(next, prev, main, false, done);
    }
    if (!oneFold) return nullptr;
    const bool wasPanel = wasInside == panelSide && wasIndex >= 0;
    const bool toPanel = inside == panelSide && index >= 0;
    const bool toWholeInside = inside && index < 0;
    if (wasWholeInside && toPanel && index == 1)
        return std::make_shared<InsideToFrontCardAnimation>(next, prev, main, horizontal, done);
    // For non-horizontal cards only; a horizontal one going between the inside and panel 0 reaches
    // the final null and switches without animation.
    if (wasWholeInside && toPanel && index == 0 && !horizontal)
        return std::make_shared<InsideToBackCardAnimation>(next, prev, main, false, done);
    if (wasPanel && wasIndex == 1 && toWholeInside)
        return std::make_shared<FrontToInsideCardAnimation>(prev, next, main, horizontal, done);
    if (wasPanel && wasIndex == 0 && toWholeInside && !horizontal)
        return std::make_shared<BackToInsideCardAnimation>(prev, next, main, false, done);
    return nullptr;
}

void CardContainer::cleanUpPrevious(bool isFinishingDraw) {
    // The local keeps the finished animation alive until return, as this may be called from its
    // own callback, and leaves animation_ null for a listener that calls drawSection() from
    // DRAW_COMPLETE.
    auto finished = std::move(animation_);
    if (!previousPages_.empty() || previousSectionContainer_) {
        for (const auto& page : previousPages_) page->cleanUp();
        // Removed only while mainContainer_ is still its parent.
        if (previousSectionContainer_ && previousSectionContainer_->parent() == mainContainer_.get())
            mainContainer_->removeChild(previousSectionContainer_);
        previousSectionContainer_.reset();
        previousPages_.clear();
    }
    if (sectionContainer_ && sectionContainer_->numChildren() > 0)
        sectionContainer_->getChildAt(sectionContainer_->numChildren() - 1)->setVisible(true);
    if (isFinishingDraw) dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

void CardContainer::updateDisplay() {
    if (!mainContainer_ || !(sectionWidth_ > 0) || !(sectionHeight_ > 0)) return;
    const double vw = view()->width();
    const double vh = view()->height();
    // A 200 x 100 section in 800 x 600 gives s = min(4, 6) = 4, x = 0 and y = (600 - 400) / 2 =
    // 100.
    const double s = std::min(vw / sectionWidth_, vh / sectionHeight_);
    const double x = (vw - s * sectionWidth_) / 2;
    const double y = (vh - s * sectionHeight_) / 2;
    // Once shown, the container glides to its new fit; the first time it is placed directly and
    // then revealed.
    if (mainContainer_->visible()) {
        platform::TweenEngine::main().to(mainContainer_, factories::AnimationDuration::EFFECT_ANIMATION_DURATION,
                                         {{"x", x}, {"y", y}, {"scaleX", s}, {"scaleY", s}});
        return;
    }
    mainContainer_->setX(x);
    mainContainer_->setY(y);
    mainContainer_->setScaleX(s);
    mainContainer_->setScaleY(s);
    mainContainer_->setVisible(true);
}

PagePtr CardContainer::getPageWithData(const PageVOPtr& pageVO) const {
    for (const auto& page : pages_)
        if (page->pageData() == pageVO) return page;
    return nullptr;
}

// Copies one card page and, if the edited data is that page or one of its sections, hands the
// edited copy out through editData. Otherwise editData is left as it was, so calling this for each
// card page in turn keeps the match.
CardPageVOPtr CardContainer::copyFor(const CardPageVOPtr& cardPage, const PageVOPtr& edited, PageVOPtr& editData) const {
    if (cardPage == edited) {
        auto copy = std::static_pointer_cast<containers::CardPageVO>(cardPage->clone(true));
        editData = copy;
        return copy;
    }
    auto copy = std::static_pointer_cast<containers::CardPageVO>(cardPage->clone(false));
    for (size_t j = 0; j < cardPage->sections().size(); ++j) {
        if (cardPage->sections()[j] != edited) continue;
        auto section = std::static_pointer_cast<CardSectionPageVO>(edited->clone(true));
        copy->replaceSection(j, section);
        editData = section;
    }
    return copy;
}

void CardContainer::prepareForEditing(const PagePtr& page) {
    if (editPage_) throw std::logic_error(ERROR_ALREADY_EDITING);
    if (!drawn_ || std::find(pages_.begin(), pages_.end(), page) == pages_.end()) throw std::logic_error(ERROR_NOT_DRAWN);
    editPagesData_.clear();
    editData_.reset();
    // Entry i is the copy of card page i; writeBack() relies on that.
    for (const auto& cardPage : card_->pages()) editPagesData_.push_back(copyFor(cardPage, page->pageData(), editData_));
    originalPage_ = page;
    auto display = PageSprite::create(editData_);
    display->setEditPageMode(true);
    // Neither relayed nor added to the section yet; finishEditing() does both on saving.
    editPage_ = std::make_shared<Page>(factory(), editData_, display);
    editPage_->draw(resolutionInfo_);
    editPage_->load(elementLoader_);
}

void CardContainer::finishEditing(bool saveChanges, bool editPageOnly) {
    if (!editPage_) throw std::logic_error(ERROR_NOT_EDITING);
    if (editPage_ == originalPage_) return;
    if (!saveChanges) {
        editPage_->cleanUp();
        editPage_.reset();
        originalPage_.reset();
        editPagesData_.clear();
        editData_.reset();
        return;
    }
    const auto at = std::find(pages_.begin(), pages_.end(), originalPage_);
    if (at == pages_.end()) throw std::logic_error(ERROR_NOT_DRAWN);
    const auto p = static_cast<size_t>(at - pages_.begin());
    const auto& oldDisplay = originalPage_->pageContainer();
    const auto& newDisplay = editPage_->pageContainer();
    // Read before the removal, so the new display gets the same depth and the guides stay last.
    const int childIndex = sectionContainer_->getChildIndex(oldDisplay);
    sectionContainer_->removeChild(oldDisplay);
    sectionContainer_->addChildAt(newDisplay, childIndex);
    applyEditRule(*newDisplay, *editData_);
    // The position must be copied before unregisterPage() cleans the original up.
    newDisplay->setMatrix(oldDisplay->matrix());
    registerPage(editPage_);
    unregisterPage(originalPage_, true);
    // writeBack() looks for drawn pages in pages_ but takes the old data from originalPage_, so
    // the swap comes before it and the resets after.
    pages_[p] = editPage_;
    writeBack(editPageOnly);
    auto drawn = pages_[p];
    // State is cleared before the event, so a listener may start the next edit right away.
    editPage_.reset();
    originalPage_.reset();
    editPagesData_.clear();
    editData_.reset();
    dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, drawn.get());
}

void CardContainer::writeBack(bool editPageOnly) {
    const auto& edited = originalPage_->pageData();
    // A snapshot, as replacePage() changes the card's list during the loop.
    const auto oldPages = card_->pages();
    for (size_t i = 0; i < oldPages.size(); ++i) {
        const auto& old = oldPages[i];
        bool written = false;
        if (!editPageOnly || old == edited) {
            auto copy = editPagesData_[i];
            card_->replacePage(i, copy);
            for (size_t j = 0; j < old->sections().size(); ++j) {
                for (const auto& page : pages_) {
                    if (page->pageData() != old->sections()[j]) continue;
                    const auto& fresh = copy->sections()[j];
                    containers::ElementList list;
                    if (fresh->background()) list.push_back(fresh->background());
                    list.insert(list.end(), fresh->holders().begin(), fresh->holders().end());
                    // A drawn section keeps its data object: it receives the copy's elements,
                    // background first and then the holders, such as [B, H1, H2], and takes the
                    // copy's slot, so its page stays bound to the card. The edited page isn't
                    // matched here, since its data is already the section placed by copyFor().
                    auto live = std::static_pointer_cast<CardSectionPageVO>(page->pageData());
                    live->updateHolders(list, fresh->templateVO());
                    copy->replaceSection(j, live);
                    applyEditRule(*page->pageContainer(), *live);
                }
            }
            written = true;
        } else if (old->hasSections()) {
            for (size_t j = 0; j < old->sections().size(); ++j) {
                if (old->sections()[j] != edited) continue;
                // Only the section is exchanged; the card page and its other sections stay the
                // same objects.
                old->replaceSection(j, std::static_pointer_cast<CardSectionPageVO>(editData_));
                written = true;
            }
        }
        if (editPageOnly && written) break;
    }
}

void CardContainer::cleanUp() {
    if (animation_) {
        auto running = std::move(animation_);
        running->dispose();
        cleanUpPrevious(false);
    }
    if (mainContainer_) platform::TweenEngine::main().killTweensOf(mainContainer_.get());
    clearSection(pages_, true);
    pages_.clear();
    // An edit copy isn't in pages_, so it needs its own cleanUp(); a page edited in place was
    // already cleaned above.
    if (editPage_ && editPage_ != originalPage_) editPage_->cleanUp();
    editPage_.reset();
    originalPage_.reset();
    relays_.cleanup();
    FactoryInjectable::cleanUp();
    mainContainer_.reset();
    sectionContainer_.reset();
    drawn_ = false;
}

}  // namespace project_designer::views::components::card
