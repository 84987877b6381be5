/*
 * Keeps one ViewClass per C++ type, in a registry that the first call of shared() creates and
 * fills. Lookups end in find(), which gives null for an unknown type; of() turns that null into an
 * exception, while classOf() hands it on.
 */
#include "mobile/ui/view/ClassRegistry.h"

#include "mobile/ui/view/ToolkitClasses.h"

namespace mobile::ui::view {

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry* registry = [] {
        auto* r = new ClassRegistry();
        // The new registry is passed in, because shared() must not be entered again while its
        // static is being initialised.
        defineToolkitClasses(*r);
        return r;
    }();
    return *registry;
}

ViewClass& ClassRegistry::defineType(std::type_index type, const std::string& shortName, const ViewClass* base,
                                     LayoutKind kind, ViewClass::Factory factory, bool engineClass) {
    auto& entry = classes_[type];
    if (entry) {
        // Keep the entry (others point at it); only how it is made changes.
        *entry = ViewClass(shortName, base, kind, engineClass, std::move(factory));
        return *entry;
    }
    entry = std::make_unique<ViewClass>(shortName, base, kind, engineClass, std::move(factory));
    return *entry;
}

const ViewClass& ClassRegistry::of(std::type_index type) const {
    ViewClass* found = find(type);
    if (!found) throw std::logic_error(std::string("The view class ") + type.name() + " is not registered");
    return *found;
}

ViewClass* ClassRegistry::find(std::type_index type) const {
    auto found = classes_.find(type);
    return found == classes_.end() ? nullptr : found->second.get();
}

const ViewClass* ClassRegistry::classOf(const ::ui::view::View& view) const {
    // The match is on the exact dynamic type: a subclass that was not defined gives null, not its
    // base's entry.
    return find(std::type_index(typeid(view)));
}

void throwBadPropertyValue(const ::ui::view::View&, const char* what) { throw BadPropertyValue(what); }

}  // namespace mobile::ui::view
