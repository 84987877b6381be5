#pragma once

namespace mobile::ui::view {

class ClassRegistry;

// Defines the UI engine's view classes and the toolkit's own (controls and
// the screen frame) with their properties; ClassRegistry::shared() calls it
// once.
void defineToolkitClasses(ClassRegistry& registry);

}  // namespace mobile::ui::view
