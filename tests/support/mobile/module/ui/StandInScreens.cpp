/*
 * Builds simple screens from a spec: a column of text lines and buttons whose clicks drive the
 * screen's navigation process. Factories mapped by name pick one of two controllers by the spec's
 * frameless flag, and both show the same kind of column. One of them can also rebuild its column
 * in place, which replaces the views and the click connections together.
 */
#include "support/mobile/module/ui/StandInScreens.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/Style.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::module::ui {

using ::ui::layout::Layout;

::ui::view::ViewPtr buildStandInContent(mobile::ui::view::ViewInflater& inflater, const std::string& title,
                                        const StandInSpec& spec, navigation::NavViewController& screen,
                                        std::vector<platform::ScopedConnection>& clicks) {
    auto layout = std::make_shared<::ui::layout::LinearLayout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT,
                                                               ::ui::layout::LinearLayout::ORIENTATION_VERTICAL, 12);
    layout->padding = ::ui::geom::makeBounds(24, 24, 24, 24);
    auto column = std::make_shared<::ui::view::LinearContainer>(layout, nullptr);
    // The review pictures' writer refuses a picture with this content in it
    // (test_support::STAND_IN_SCREEN): no customer sees a stand-in.
    column->name = "standInScreen";
    // The title is used only here, so a spec that is not frameless shows no heading.
    if (spec.frameless) {
        auto heading = std::dynamic_pointer_cast<::ui::view::TextView>(inflater.inflateResource("DividingLabel"));
        // Covers both a resource that gives no view and one whose view is not a TextView.
        if (!heading) heading = std::make_shared<::ui::view::TextView>(std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT), nullptr);
        heading->setText(title);
        column->addView(heading);
    }
    auto& injector = screen.controllerInjector();
    for (const auto& answer : spec.answers) {
        if (answer.textOnly) {
            auto line = std::make_shared<::ui::view::TextView>(
                std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT), nullptr);
            line->setText(answer.label);
            column->addView(line);
            continue;
        }
        auto button = std::dynamic_pointer_cast<mobile::ui::controls::Button>(inflater.inflateResource("TextButton"));
        // An answer whose button cannot be inflated is left out, and the remaining ones are still
        // built.
        if (!button) continue;
        button->setUnlocalizedLabel(answer.label);
        column->addView(button);
        if (!button->clicked()) continue;
        auto* target = &screen;
        // The answer is copied because the spec may be gone by the time of a click: refreshAnswers
        // passes a local one. The screen and its injector are not owned here, so the connections
        // in `clicks` must not outlive the screen.
        clicks.emplace_back(button->clicked()->connect([target, answer, &injector](::ui::controls::BaseControl*) {
            auto process = target->navProcess();
            // An action comes first and runs even without a process; an answer with both an action
            // and `back` set runs only the action.
            if (answer.action) return answer.action(injector);
            if (!process) return;
            if (answer.back) process->navigateBack();
            else process->continueWithData(answer.data(injector));
        }));
    }
    return column;
}

::ui::view::ViewPtr StandInScreenController::createContentView() {
    ::ui::style::StylePtr style;
    // Outside nested mode the style stays null and no background is set.
    if (isNestedModeEnabled()) {
        style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = 0xFFFFFF;
    }
    auto layout = std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    layout->scrollDirection = Layout::SCROLL_VERTICAL;
    holder_ = std::make_shared<::ui::view::ViewContainer>(layout, style);
    // The holder must be assigned before this call, which returns at once without one.
    refreshAnswers();
    return holder_;
}

void StandInScreenController::refreshAnswers() {
    if (!holder_ || !inflater) return;
    // Removing a child moves the next one to index 0, so the loop takes the first until none is
    // left.
    while (holder_->numChildren() > 0) {
        auto old = holder_->getViewAt(0);
        old->removeFromParent();
        old->dispose();
    }
    // buildStandInContent only appends, so the old buttons' connections have to be dropped here.
    clicks_.clear();
    // Works on a copy, leaving spec_ as it was given; the answers and the frameless flag are taken
    // afresh on every rebuild.
    StandInSpec spec = spec_;
    spec.answers = answers();
    spec.frameless = isNestedModeEnabled();
    holder_->addView(buildStandInContent(*inflater, className(), spec, *this, clicks_));
}

::ui::view::ViewPtr StandInFramelessController::loadView() {
    auto page = std::make_shared<::ui::view::ViewContainer>(
        std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), nullptr);
    auto style = std::make_shared<::ui::style::Style>();
    style->backgroundColor = 0xFFFFFF;
    page = std::make_shared<::ui::view::ViewContainer>(
        std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), style);
    page->addView(buildStandInContent(*inflater, className(), spec_, *this, clicks_));
    return page;
}

void mapStandInScreen(platform::Injector& injector, const std::string& name, StandInSpec spec) {
    // The lambda holds its own copy of the spec, so it can make screens long after this call has
    // returned.
    injector.mapFactory<navigation::NavViewController>(
        [spec](platform::Injector& in) -> std::shared_ptr<navigation::NavViewController> {
            if (spec.frameless) return std::make_shared<StandInFramelessController>(in, spec);
            return std::make_shared<StandInScreenController>(in, spec);
        },
        name);
}

}  // namespace mobile::module::ui
