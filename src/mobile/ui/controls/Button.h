#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/BaseControl.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::controls {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

// The push button: a BaseControl in button mode whose optional children
// labelView, descriptionView and imageView come from its layout. Captions
// are locale keys, so they follow language changes; without the child view
// a caption or image is dropped.
class Button : public ::ui::controls::BaseControl {
public:
    Button(::ui::layout::LayoutPtr layout = nullptr, ::ui::style::StylePtr style = nullptr)
        : BaseControl(std::move(layout), std::move(style), true) {}

    std::shared_ptr<::ui::view::TextView> labelView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::ImageView> imageView;

    // The label view's text; none without a label view.
    std::optional<std::string> label() const;
    void setLabel(const std::string& localeKey);
    void setUnlocalizedLabel(const std::string& text);
    std::optional<std::string> description() const;
    void setDescription(const std::string& localeKey);
    platform::DisplayObjectPtr image() const;
    void setImage(platform::DisplayObjectPtr image);
    std::optional<std::string> localUrl() const;
    void setLocalUrl(const std::string& url);
};

}  // namespace mobile::ui::controls
