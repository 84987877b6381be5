/*
 * Keeps the section menu, the chosen section's screen and the screens pushed on it in step. A menu
 * choice goes to the flow's process, and the screens change through setSectionContent(), push()
 * and pop(). Push and pop take the engine's transition lock, and endSlide() gives it back. All
 * three navigation calls run stopSlide() first, so two slides never overlap. sectionStack_ changes
 * at once while sectionTop_ keeps a popped screen until its slide ends; endSlide() compares the
 * two to find the screen to dispose.
 */
#include "mobile/module/ui/MultiSectionController.h"

#include <stdexcept>
#include <utility>

#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "ui/animation/UIAnimation.h"

namespace mobile::module::ui {

using navigation::NavViewController;
using ::ui::UIEngine;

MultiSectionController::~MultiSectionController() {
    // onDispose() already releases the lock through stopSlide(), so this acts only when the object
    // goes away with the lock still held.
    if (locked_) UIEngine::sharedEngine().unlockTransition(this);
}

void MultiSectionController::init(std::string selectedSection, navigation::ControllerClass controllerClass) {
    if (content_) throw std::logic_error("Content already created, can't init");
    initialKey_ = std::move(selectedSection);
    initialClass_ = std::move(controllerClass);
}

std::shared_ptr<NavViewController> MultiSectionController::topController() {
    if (!hasSectionSupport() || !sectionController_)
        return std::static_pointer_cast<NavViewController>(shared_from_this());
    // During a pop this is still the leaving screen, since sectionTop_ moves on only in
    // endSlide().
    return sectionTop_ ? sectionTop_ : sectionController_;
}

::ui::view::ViewPtr MultiSectionController::createContentView() {
    content_ = createMultiSectionContent();
    if (!content_) throw std::logic_error("A multi-section screen needs a MultiSectionContent");
    if (hasSectionSupport() && initialClass_) currentKey_ = initialKey_;
    else currentKey_.reset();
    auto& menu = content_->sectionsMenu;
    if (menu) {
        // The menu gets its first selection before the listener is connected, so setting it up is
        // not reported to the flow as a choice.
        menu->init(currentKey_ ? ::ui::view::AdapterItem(*currentKey_) : ::ui::view::AdapterItem());
        menuChanges_ = menu->selectionChanged().connect([this](mobile::ui::controls::TabMenu* changed) {
            if (auto process = navProcess()) process->continueWithData(changed->selection());
        });
        if (!menu->selection().isNone() && initialClass_) setSectionContent(*initialClass_);
    }
    // Cleared only now because setSectionContent() receives a reference to the stored class.
    initialClass_.reset();
    return content_;
}

// --- the section's screen ---------------------------------------------------

void MultiSectionController::setSectionContent(const navigation::ControllerClass& controllerClass,
                                               const OnCreated& onCreated) {
    if (!hasSectionSupport()) throw std::logic_error("No support for adding section content controller.");
    if (!content_->sectionsMenu || content_->sectionsMenu->selection().isNone())
        throw std::logic_error("No section selected, can't set content.");
    // Must come before sectionTop_ is reset: a popped screen that is still sliding is out of the
    // stack, and endSlide() disposes it through sectionTop_. With A and B pushed and B being
    // popped, this disposes B, and the loop below then takes down A.
    stopSlide();
    if (sectionController_) takeDown(std::exchange(sectionController_, nullptr));
    sectionTop_.reset();
    while (!sectionStack_.empty()) {
        auto screen = sectionStack_.back();
        sectionStack_.pop_back();
        takeDown(screen);
    }
    // The key is read from the menu, so the menu must already show the new section when the flow
    // calls this.
    currentKey_ = content_->sectionsMenu->selection().toString();
    sectionController_ = createSectionScreen(controllerClass, onCreated);
    showBackButtonIfFlowCanGoBack();
    content_->sectionContainer->addView(sectionController_->view());
    updateController(sectionController_);
}

void MultiSectionController::cancelSectionSelection() {
    if (!content_ || !content_->sectionsMenu) return;
    // currentKey_ moves only when content is set, so it still names the section on display after a
    // tap the flow refuses: with "a" shown and "b" tapped, the menu returns to "a". Without a
    // current key the selection is cleared.
    content_->sectionsMenu->setSelection(currentKey_ ? ::ui::view::AdapterItem(*currentKey_) : ::ui::view::AdapterItem());
}

void MultiSectionController::childRequestedNavigateBack(NavViewController&) {
    auto frame = navScreen();
    // A child's wish to go back counts only while the back button is visible, so it cannot leave
    // where the user could not.
    if (!frame || !frame->backButton || !frame->backButton->visible()) return;
    if (auto process = navProcess()) process->navigateBack();
}

// --- the stack inside the section --------------------------------------------

void MultiSectionController::push(const navigation::ControllerClass& controllerClass, const OnCreated& onCreated) {
    if (!hasSectionSupport()) throw std::logic_error("No support for adding section content controller.");
    if (!content_->sectionsMenu || content_->sectionsMenu->selection().isNone())
        throw std::logic_error("No section selected, push content.");
    stopSlide();
    // A class that is not mapped throws here, before the stack, the top screen and the lock are
    // touched.
    auto screen = createSectionScreen(controllerClass, onCreated);
    sectionTop_ = screen;
    sectionStack_.push_back(screen);
    content_->sectionContainer->addView(screen->view());
    // The callback is held by the screen's own view, so a strong pointer in it would keep the
    // screen alive in a cycle. The slide waits for the first render because startSlide() has
    // nothing to move before that.
    std::weak_ptr<NavViewController> weak = screen;
    firstRender_ = platform::ScopedConnection(screen->view()->displayRendered().connectOnce([this, weak](::ui::view::View*) {
        if (auto pushed = weak.lock()) startSlide(pushed, true);
    }));
    showBackButton(true);
    // The lock also covers the wait for the first render. In that time locked_ is true and slide_
    // is empty, the case stopSlide() handles in its second branch.
    locked_ = true;
    UIEngine::sharedEngine().lockForTransition(this);
}

bool MultiSectionController::pop() {
    if (sectionStack_.empty()) return false;
    stopSlide();
    auto screen = sectionStack_.back();
    sectionStack_.pop_back();
    // Only detached here; disposing waits for endSlide(), as the view is still needed to slide
    // out.
    removeController(screen);
    locked_ = true;
    UIEngine::sharedEngine().lockForTransition(this);
    if (sectionStack_.empty()) showBackButtonIfFlowCanGoBack();
    // Comes after the lock is taken, because startSlide() may end at once and release it; the
    // other way round the lock would stay on.
    startSlide(screen, false);
    return true;
}

// --- slides -------------------------------------------------------------------

void MultiSectionController::startSlide(const NavViewControllerPtr& screen, bool in) {
    firstRender_.disconnect();
    const double width = content_->sectionContainer->frame().width();
    // The offset is relative: in a container 600 wide a pushed screen starts 600 to the right and
    // moves into place, and a popped one moves 600 to the right.
    platform::TweenVars vars{{"x", "+=" + std::to_string(width)}};
    auto tracker = life_.tracker();
    vars.set("onComplete", platform::tweenCallback([this, tracker] {
                 if (!tracker.expired()) endSlide();
             }));
    if (!screen->hasView() || !screen->view()->renderedView()) return endSlide();
    slide_ = in ? ::ui::animation::UIAnimation::animateFrom(screen->view(), SLIDE_DURATION, vars, false)
                : ::ui::animation::UIAnimation::animateTo(screen->view(), SLIDE_DURATION, vars, false);
}

void MultiSectionController::endSlide() {
    slide_.reset();
    firstRender_.disconnect();
    if (locked_) UIEngine::sharedEngine().unlockTransition(this);
    locked_ = false;
    // After pushing C on A and B both values are C, so C is updated. After popping C the newest is
    // B while sectionTop_ is still C, so B becomes the top and C is disposed.
    NavViewControllerPtr newest = sectionStack_.empty() ? nullptr : sectionStack_.back();
    if (newest != sectionTop_) {
        auto leaving = std::exchange(sectionTop_, newest);
        if (leaving) leaving->dispose();
    } else if (sectionTop_) {
        updateController(sectionTop_);
    }
}

// A slide that is still running when the next section navigation (or the
// screen's end) comes is completed at once, end steps included.
void MultiSectionController::stopSlide() {
    if (slide_) {
        auto running = std::exchange(slide_, nullptr);
        running->kill();
        endSlide();
    } else if (locked_) {
        // A pushed screen is still waiting for its first render; endSlide() drops that wait, so
        // the screen appears without sliding.
        endSlide();
    }
}

void MultiSectionController::onDispose() {
    stopSlide();
    menuChanges_.disconnect();
    NavScreenController::onDispose();
}

// --- helpers ------------------------------------------------------------------

std::shared_ptr<NavViewController> MultiSectionController::createSectionScreen(
    const navigation::ControllerClass& controllerClass, const OnCreated& onCreated) {
    auto screen = injector().tryGet<NavViewController>(controllerClass);
    if (!screen) throw std::logic_error("Cannot create the screen " + controllerClass + ": nothing is mapped under it");
    screen->setClassName(controllerClass);
    adoptController(screen);
    // Runs before the callers here ask for the screen's view, so the flow can still set up what
    // must be known before it is built, such as init() on a nested screen of this kind.
    if (onCreated) onCreated(*screen);
    return screen;
}

void MultiSectionController::takeDown(const NavViewControllerPtr& screen) {
    removeController(screen);
    screen->dispose();
}

void MultiSectionController::showBackButtonIfFlowCanGoBack() {
    showBackButton(navManager && navManager->canNavigateBack());
}

void MultiSectionController::showBackButton(bool visible) {
    auto frame = navScreen();
    if (frame && frame->backButton) frame->backButton->setVisible(visible);
}

}  // namespace mobile::module::ui
