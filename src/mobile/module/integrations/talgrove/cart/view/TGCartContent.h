#pragma once

#include "mobile/module/cart/view/CartViews.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::integrations::talgrove {

// The edition's cart layout ("TGCartContent", phone and tablet): the
// standard cart's views, with the check-out button in the emphasised
// alternative style ("EmphasisAltButton" labelled "addToCart" on phones,
// "EmphasisAltButtonRight" labelled "continue" on tablets, where the tabs
// share the width evenly). Both the cart screen and the pre-checkout step
// show it.
class TGCartContent : public cart::CartContent {
public:
    using CartContent::CartContent;
};

// Defines TGCartContent once the cart module has defined CartContent.
void defineTGCartViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::integrations::talgrove
