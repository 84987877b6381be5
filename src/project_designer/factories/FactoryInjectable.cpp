/*
 * Keeps a view's factory and display node, refuses construction when either is missing, and
 * empties the node on request.
 */
#include "project_designer/factories/FactoryInjectable.h"

#include <stdexcept>

namespace project_designer::factories {

FactoryInjectable::FactoryInjectable(ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view)
    : factory_(std::move(cf)), view_(std::move(view)) {
    // Tests the members, since the parameters have been moved from by now.
    if (!factory_ || !view_) throw std::invalid_argument(ERROR_NULL_ARGUMENTS);
}

FactoryInjectable::~FactoryInjectable() { life_.expire(); }

void FactoryInjectable::cleanUp() {
    if (!view_) return;
    view_->removeChildren();
    view_->graphics().clear();
}

}  // namespace project_designer::factories
