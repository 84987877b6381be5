#pragma once

#include <memory>

// The view classes, declared for headers that only hold or pass views.
namespace ui::view {

class View;
class ViewContainer;
class RootContainer;
class AdapterView;
class Adapter;
using ViewPtr = std::shared_ptr<View>;
using ViewContainerPtr = std::shared_ptr<ViewContainer>;

}  // namespace ui::view
