#pragma once

#include <vector>

namespace mobile::ui::view {

class ClassRegistry;
class ViewClass;

// Defines the UI engine's view classes and the toolkit's own (controls and
// the screen frame) with their properties; ClassRegistry::shared() calls it
// once.
void defineToolkitClasses(ClassRegistry& registry);

// The toolkit's own layout components (views whose layouts are named after
// their class, so that other layouts name them as elements): the navigation
// bar, the value controls, the menus and search input and the form fields.
std::vector<const ViewClass*> toolkitComponents();

}  // namespace mobile::ui::view
