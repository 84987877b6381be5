/*
 * Builds the layers of one page and sorts holders into them. init() creates the main container,
 * then its mask, then the edit button; setMask() needs the container to exist, and a subclass may
 * replace it. Inside the main container the background sprite lies below the one for the other
 * holders, and addHolder() makes either on first use. The effect layer and the edit button are
 * children of the page sprite itself, so the main container's mask does not cut them. Hit tests
 * ask the upper holders first, then the background.
 */
#include "project_designer/views/containers/display/PageSprite.h"

#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/views/containers/BackgroundConstant.h"

namespace project_designer::views::containers::display {

using holders::HolderSprite;
using holders::IBaseHolderPtr;
using et = model::ElementType;

PageSprite::PageSprite(ConstructionKey, PageVOPtr pageData) : pageData_(std::move(pageData)) {}

void PageSprite::init() {
    mainDisplayContainer_ = std::make_shared<AbstractSprite>();
    mainDisplayContainer_->setWidth(pageData_->displayWidth());
    mainDisplayContainer_->setHeight(pageData_->displayHeight());
    auto& g = mainDisplayContainer_->graphics();
    g.beginFill(BackgroundConstant::DEFAULT_PAGE_BG()->color());
    g.drawRect(0, 0, pageData_->displayWidth(), pageData_->displayHeight());
    g.endFill();
    platform::Sprite::addChild(mainDisplayContainer_);
    setMask();
    if (pageData_->editable()) makeEditButton();
}

// The mask has the page's width and height, while the container has the display size. It is a
// child of the page sprite, not of the container, so it stays in place when updateMainContainer()
// shifts the container beneath it.
void PageSprite::setMask() {
    auto mask = std::make_shared<platform::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, pageData_->width(), pageData_->height());
    mask->graphics().endFill();
    platform::Sprite::addChild(mask);
    mainDisplayContainer_->setMask(mask);
}

void PageSprite::makeEditButton() {
    editButton_ = gui::GraphicHelper::library()->getEditPageButton(pageData_->position());
    if (!editButton_) return;
    // The mode may have been set before the button existed, so it is applied here as well as in
    // setEditPageMode().
    editButton_->setVisible(!editPageMode_);
    // Named after its page, as views are known by their ids (the window's view report lists it).
    editButton_->setName("edit page " + std::to_string(pageData_->index()));
    platform::Sprite::addChild(editButton_);
    // Measured before any scaling; scaleEditButton() relies on this unscaled width.
    editButtonWidth_ = editButton_->width();
    editButton_->setX(pageData_->position() == PageVO::LEFT ? 0 : pageData_->width() - editButtonWidth_);
    editButton_->setY(0);
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(editButton_)) {
        container->setMouseEnabled(true);
        container->setMouseChildren(false);
    }
}

void PageSprite::setEditPageMode(bool value) {
    // Setting the same mode again does nothing, so onEditModeChanged() runs on real changes only.
    if (value == editPageMode_) return;
    editPageMode_ = value;
    if (editButton_) editButton_->setVisible(!value);
    onEditModeChanged();
}

// Full-page photos and backgrounds go to the background sprite, where a new one replaces the old
// one of its own type and leaves the other type alone. The types listed in the second branch are
// stacked in the order they are added and kept in holders_. A holder of another type is not added.
void PageSprite::addHolder(const IBaseHolderPtr& holder) {
    const std::string type = holder->type();
    if (type == et::FULL_PAGE_IMAGE || type == et::BACKGROUND) {
        if (!backgroundContainer_) {
            backgroundContainer_ = std::make_shared<HolderSprite>();
            // Index 0 keeps the background beneath the other holders even when they were added
            // first.
            mainDisplayContainer_->addChildAt(backgroundContainer_, 0);
        } else {
            backgroundContainer_->removeHoldersByType(type);
        }
        if (type == et::FULL_PAGE_IMAGE) backgroundContainer_->addHolder(holder);
        else backgroundContainer_->addHolderAt(holder, 0);
        // A photo across the page takes a photo dropped on it as a holder does.
        if (type == et::FULL_PAGE_IMAGE && holder->view()) holder->view()->setName("photo holder");
    } else if (type == et::SVG_TEXT || type == et::EMBELLISHMENT || type == et::IMAGE || type == et::GRID ||
               type == et::GRID_YEAR) {
        if (!holderContainer_) {
            holderContainer_ = std::make_shared<HolderSprite>();
            mainDisplayContainer_->addChild(holderContainer_);
        }
        holderContainer_->addHolder(holder);
        if (type == et::IMAGE && holder->view()) holder->view()->setName("photo holder");
        holders_.push_back(holder);
    }
    updateMainContainer();
}

void PageSprite::updateMainContainer() {
    mainDisplayContainer_->setX(pageData_->displayX());
    mainDisplayContainer_->setY(pageData_->displayY());
}

// Takes away the photos and other content but leaves a holder of type BACKGROUND in place.
void PageSprite::removeHolders() {
    if (holderContainer_) holderContainer_->removeHolders();
    if (backgroundContainer_) backgroundContainer_->removeHoldersByType(et::FULL_PAGE_IMAGE);
    holders_.clear();
}

void PageSprite::scaleEditButton(double scale) {
    if (!editButton_) return;
    editButton_->setScaleX(scale);
    editButton_->setScaleY(scale);
    // Keeps the button's right edge on the page's right edge: with a page width of 400, a button
    // 50 wide and scale 2, x becomes 400 - 100 = 300. On a left page x stays 0.
    if (pageData_->position() != PageVO::LEFT) editButton_->setX(pageData_->width() - scale * editButtonWidth_);
}

IBaseHolderPtr PageSprite::getHolderUnderPoint(const platform::Point& point, const std::string& type,
                                               const HolderSprite::HolderFilter& onHolderFound) const {
    IBaseHolderPtr found;
    if (holderContainer_) found = holderContainer_->getHolderUnderPoint(point, type, onHolderFound);
    if (found) return found;
    // A photo across the page has a type of its own, so a search for an image must ask the
    // background for that type. Other types are searched for unchanged.
    const std::string second = type == et::IMAGE ? std::string(et::FULL_PAGE_IMAGE) : type;
    if (!backgroundContainer_) return nullptr;
    return backgroundContainer_->getHolderUnderPoint(point, second, onHolderFound);
}

IBaseHolderPtr PageSprite::getHolderUnderMousePointer(const std::string& type,
                                                      const HolderSprite::HolderFilter& onHolderFound) const {
    // Taken in the main container's coordinates, in which its holders are placed, so the
    // container's own shift is already accounted for.
    const platform::Point point(mainDisplayContainer_->mouseX(), mainDisplayContainer_->mouseY());
    return getHolderUnderPoint(point, type, onHolderFound);
}

std::shared_ptr<holders::IBaseHolder> PageSprite::getImageUnderMousePointer() const {
    return getHolderUnderMousePointer(et::IMAGE);
}

platform::DisplayObjectPtr PageSprite::addEffectLayer(const platform::DisplayObjectPtr& child) {
    if (!effectContainer_) {
        effectContainer_ = std::make_shared<platform::Sprite>();
        // Effects lie over the page, so they take no mouse input that is meant for the holders
        // below.
        effectContainer_->setMouseEnabled(false);
        effectContainer_->setMouseChildren(false);
        platform::Sprite::addChild(effectContainer_);
    }
    // A child already in the layer is moved to the top instead of added again: of three effects,
    // the first one goes from index 0 to 2.
    if (child->parent() == effectContainer_.get())
        effectContainer_->setChildIndex(child, effectContainer_->numChildren() - 1);
    else
        effectContainer_->addChild(child);
    return child;
}

}  // namespace project_designer::views::containers::display
