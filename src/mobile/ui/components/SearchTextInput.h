#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/IUIControl.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "ui/controls/TextInput.h"
#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::components {

// A search field: the clear button shows while there is text (the search
// icon otherwise); inputChanged fires once, one second after the last of a
// run of edits, and at once when the field is cleared. Text is taken only
// while interactionEnabled is on and the field is visible.
class SearchTextInput : public ::ui::view::ViewContainer, public controls::IUIControl {
public:
    static constexpr double SEARCH_DELAY_MS = 1000;

    using ViewContainer::ViewContainer;

    std::shared_ptr<::ui::controls::TextInput> textInput;
    std::shared_ptr<::ui::view::ImageView> searchIcon;
    controls::ButtonPtr clearButton;

    platform::Signal<SearchTextInput*>& inputChanged() { return inputChanged_.get(); }
    void setLabel(const std::string& localeKey);
    bool interactionEnabled() const { return interactionEnabled_; }
    void setInteractionEnabled(bool enabled);
    void init() override;

protected:
    void onVisibleChanged() override;
    void onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) override;
    void onDispose() override;

private:
    void onEdit();
    void onClear();
    void updateClearButton();
    void applyInteraction();

    bool interactionEnabled_ = false;
    std::unique_ptr<platform::Timer> timer_;
    platform::LazySignal<SearchTextInput*> inputChanged_;
    platform::ScopedConnection edits_;
    platform::ScopedConnection clears_;
    platform::ScopedConnection ticks_;
};

}  // namespace mobile::ui::components
