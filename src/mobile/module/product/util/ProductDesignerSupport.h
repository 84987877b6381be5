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

}  // namespace mobile::module::product::util
