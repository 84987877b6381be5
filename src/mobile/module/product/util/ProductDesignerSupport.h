#pragma once

#include <memory>
#include <optional>
#include <string>

namespace mobile::model::transient {
class CartItem;
}
namespace mobile::module::navigation {
class NavViewController;
}
namespace mobile::module::design::util {
class DesignSession;
}
namespace platform {
class Injector;
}
namespace project_designer::views::containers::holders {
class ISVGTextRenderingSession;
}

namespace mobile::module::product::util {

// What the product designers (calendar, card, canvas, book) share as screens.

// The title locale (brisola id title) and the title of the item's first
// product, when it has them: the designers' screen title.
std::optional<std::string> firstProductTitleLocale(const model::transient::CartItem* item);
std::optional<std::string> firstProductTitle(const model::transient::CartItem* item);

// Tells the customer the product cannot be designed ("productNotSupported")
// and goes back in the designer's flow once the message is closed; at once
// where no alerts can be shown. Nothing happens once `alive` expired.
void leaveUnsupportedProduct(navigation::NavViewController& designer, const std::weak_ptr<void>& alive);

// The template texts of a design are rendered while its screen shows it: the
// program's shared template-text renderer is switched on for the design's
// session and off again before the session ends. Without a renderer that
// can be switched, or while another screen has it on, texts are not rendered.
class TemplateTextRendering {
public:
    TemplateTextRendering() = default;
    TemplateTextRendering(const TemplateTextRendering&) = delete;
    TemplateTextRendering& operator=(const TemplateTextRendering&) = delete;
    ~TemplateTextRendering() { finish(); }

    void start(platform::Injector& injector, const std::shared_ptr<design::util::DesignSession>& session);
    // Switches off only what start() switched on.
    void finish();
    bool active() const { return renderer_ != nullptr; }

private:
    std::shared_ptr<project_designer::views::containers::holders::ISVGTextRenderingSession> renderer_;
};

}  // namespace mobile::module::product::util
