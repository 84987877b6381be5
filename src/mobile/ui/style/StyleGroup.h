#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "ui/style/Style.h"

namespace mobile::ui::style {

class StyleGroup;
using StyleGroupPtr = std::shared_ptr<StyleGroup>;

// The style of a parent view with the styles of its children by id. The
// inflater gives the parent `style` and hands each child style to the
// descendant whose id names it.
//
// Copies share the children map until a child is about to change: call
// prepareForUpdate(child) before changing a child style (or adding one);
// after that childForUpdate() and setChild() act on this group's own map,
// so the group copied from never sees the change.
class StyleGroup {
public:
    using Children = std::map<std::string, ::ui::style::StylePtr>;

    StyleGroup() = default;
    explicit StyleGroup(::ui::style::StylePtr ownStyle) : style(std::move(ownStyle)) {}

    // The parent's own style; null when the group styles only children.
    ::ui::style::StylePtr style;

    // The child styles (an empty map before any child was added).
    const Children& children() const;
    // The child style, or null.
    ::ui::style::StylePtr child(const std::string& id) const;

    void prepareForUpdate(const std::string& childId);
    // Throws std::logic_error unless prepareForUpdate(childId) came first.
    void setChild(const std::string& childId, ::ui::style::StylePtr childStyle);

    // A new group with a copy of the own style, sharing this group's children.
    StyleGroupPtr clone() const;

private:
    std::shared_ptr<Children> children_;
    bool ownsChildren_ = true;
    bool isCopy_ = false;
    std::set<std::string> prepared_;
};

// One entry of the style table: a plain style or a group.
using StyleEntry = std::variant<::ui::style::StylePtr, StyleGroupPtr>;
// The styles of one load of the inflater, by name.
using StyleTable = std::map<std::string, StyleEntry>;

// The style of an entry: the plain style, or the group's own style (null
// for a group without one).
::ui::style::StylePtr styleOf(const StyleEntry& entry);

}  // namespace mobile::ui::style
