#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "mobile/ui/view/PropertyValue.h"
#include "ui/layout/Layout.h"
#include "ui/style/Style.h"
#include "ui/view/View.h"

namespace mobile::ui::view {

// The layout kind a view class takes.
enum class LayoutKind { Plain, Linear, Grid, Image, Arrow };

// What the inflater knows of a view class, standing in for reflection: its
// short name, its base class, how to make one from a layout and a style,
// and its named properties (bound children and view parameters).
//
// Properties are looked up along the base chain. A setter gets the value as
// the inflater made it (see PropertyValue) and throws std::invalid_argument
// for a value of a kind it cannot take.
class ViewClass {
public:
    using Factory = std::function<::ui::view::ViewPtr(::ui::layout::LayoutPtr, ::ui::style::StylePtr)>;
    using Setter = std::function<void(::ui::view::View&, const PropertyValue&)>;

    ViewClass(std::string shortName, const ViewClass* base, LayoutKind kind, bool engineClass, Factory factory)
        : shortName_(std::move(shortName)), base_(base), kind_(kind), engineClass_(engineClass),
          factory_(std::move(factory)) {}

    const std::string& shortName() const { return shortName_; }
    // The layout key the class is inflated from: its short name, unless it
    // takes the layout another key names (a row class of one area laid out
    // as a row of the same look elsewhere).
    const std::string& layoutName() const { return layoutName_.empty() ? shortName_ : layoutName_; }
    ViewClass& takesLayoutOf(std::string key) {
        layoutName_ = std::move(key);
        return *this;
    }
    const ViewClass* base() const { return base_; }
    LayoutKind layoutKind() const { return kind_; }
    // Classes of the UI engine have no layouts of their own; the layout walk
    // stops before the first of them.
    bool isEngineClass() const { return engineClass_; }
    // "[class Button]".
    std::string printed() const { return "[class " + shortName_ + "]"; }

    // Throws std::logic_error for a class without a factory.
    ::ui::view::ViewPtr create(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) const;
    // A new layout of the class's kind.
    ::ui::layout::LayoutPtr newLayout() const;

    ViewClass& property(const std::string& name, Setter setter);
    // The setter of the property, from this class or a base; null when none.
    const Setter* findProperty(const std::string& name) const;
    bool hasProperty(const std::string& name) const { return findProperty(name) != nullptr; }
    bool derivesFrom(const ViewClass& other) const;

private:
    std::string shortName_;
    std::string layoutName_;
    const ViewClass* base_;
    LayoutKind kind_;
    bool engineClass_;
    Factory factory_;
    std::map<std::string, Setter> properties_;
};

}  // namespace mobile::ui::view
