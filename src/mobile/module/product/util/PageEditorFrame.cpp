/*
 * Fits a page into the editor's content area, wires the screen's title, save and back buttons, and
 * asks before changes are discarded. The functions keep no state of their own: the caller holds
 * the running tween and the connections. Button and dialogue callbacks carry a weak token and
 * check it before acting, so one that fires after its owner is gone does nothing.
 */
#include "mobile/module/product/util/PageEditorFrame.h"

#include <algorithm>
#include <string>

#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/PageElement.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"

namespace mobile::module::product::util {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

// Scales the page evenly by the tighter of the two ratios and centres it. A 400 x 200 page in an
// 800 x 600 area gets min(2, 3) = 2, so x = 0 and y = (600 - 400) / 2 = 100.
void fitPageDisplay(const platform::DisplayObjectPtr& display, const project_designer::views::components::Page& page,
                    const PageEditor& editor, bool animate, double duration, std::shared_ptr<platform::Tween>& fit) {
    const double width = editor.content->frame().width();
    const double height = editor.content->frame().height();
    const double pageWidth = page.pageData()->width(), pageHeight = page.pageData()->height();
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes.
    // Returning here leaves the display and any running tween untouched.
    if (!(width > 0) || !(height > 0) || !(pageWidth > 0) || !(pageHeight > 0)) return;
    const double scale = std::min(width / pageWidth, height / pageHeight);
    const double x = (width - pageWidth * scale) / 2, y = (height - pageHeight * scale) / 2;
    // An earlier fit must stop first, even for an immediate placement, or it would go on moving
    // the display towards its old target.
    if (fit) fit->kill();
    fit.reset();
    if (!animate) {
        // Read before the scale is overwritten, as the redraw test below needs the old value:
        // going from 1.0 to 1.04 redraws nothing, to 1.2 it does.
        const double before = display->scaleX();
        display->setScaleX(scale);
        display->setScaleY(scale);
        display->setX(x);
        display->setY(y);
        // Texts drawn before the page was enlarged are drawn again at the pixels they now have.
        if (scale > before * 1.05)
            for (const auto& element : page.elements())
                if (auto text = std::dynamic_pointer_cast<project_designer::views::containers::holders::SVGTextHolder>(
                        element ? element->holder() : nullptr);
                    text && text->textVO() && (text->textGraphic() || text->renderingPending()))
                    text->draw();
        return;
    }
    platform::TweenVars vars;
    vars.set("scaleX", scale);
    vars.set("scaleY", scale);
    vars.set("x", x);
    vars.set("y", y);
    // Handed back through the caller's pointer so that the next call can kill it.
    fit = platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(display), duration, vars);
}

void connectEditingScreen(PageEditingScreen& screen, const ::ui::localization::LocaleParam& title,
                          const std::weak_ptr<void>& alive, std::function<void()> save, std::function<void()> back,
                          std::vector<platform::ScopedConnection>& connections) {
    if (screen.titleLabel) screen.titleLabel->setLocalizable(title);
    // The latch lives inside the handler, so only the first click saves for as long as this
    // connection lasts.
    if (screen.saveChangesButton && screen.saveChangesButton->clicked())
        connections.emplace_back(screen.saveChangesButton->clicked()->connect(
            [alive, save = std::move(save), saved = false](::ui::controls::BaseControl*) mutable {
                if (alive.expired() || saved) return;
                saved = true;
                save();
            }));
    if (screen.backButton && screen.backButton->clicked())
        connections.emplace_back(
            screen.backButton->clicked()->connect([alive, back = std::move(back)](::ui::controls::BaseControl*) {
                if (!alive.expired()) back();
            }));
}

void askDiscardChanges(mobile::ui::dialogues::CommunicationProxy& alerts, const std::weak_ptr<void>& alive,
                       std::function<void()> discard) {
    alerts.ask("cancelChangesAndReturnToImageSelect", std::string("discardChangesTitle"),
               [alive, discard = std::move(discard)](const PromptOptionPtr& answer) {
                   // The token is checked when the answer arrives, not when the question is asked;
                   // any answer but YES leaves everything as it is.
                   if (!alive.expired() && answer == PromptOption::YES) discard();
               },
               {PromptOption::NO, PromptOption::YES});
}

}  // namespace mobile::module::product::util
