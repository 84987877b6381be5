/*
 * Implements copy-on-write for a parent style and its child styles. clone() copies the own style
 * at once but only points at the same children map. prepareForUpdate() later gives the copy a map
 * of its own and a clone of the one child about to change, and setChild() refuses ids that have
 * not passed through it.
 */
#include "mobile/ui/style/StyleGroup.h"

#include <stdexcept>

namespace mobile::ui::style {

using ::ui::style::StylePtr;

const StyleGroup::Children& StyleGroup::children() const {
    // Shared by every group without a map, so the returned reference stays valid for the whole
    // run.
    static const Children none;
    return children_ ? *children_ : none;
}

StylePtr StyleGroup::child(const std::string& id) const {
    if (!children_) return nullptr;
    auto found = children_->find(id);
    return found == children_->end() ? nullptr : found->second;
}

void StyleGroup::prepareForUpdate(const std::string& childId) {
    if (!children_) {
        children_ = std::make_shared<Children>();
        ownsChildren_ = true;
    } else if (!ownsChildren_) {
        // Copies the pointers, not the styles behind them.
        children_ = std::make_shared<Children>(*children_);
        ownsChildren_ = true;
    }
    // A copied group still holds the child styles of the group it was
    // copied from: each is copied once, before its first change here.
    if (isCopy_ && prepared_.count(childId) == 0) {
        auto found = children_->find(childId);
        if (found != children_->end() && found->second) found->second = found->second->clone();
    }
    // Recorded even when the id has no child yet, so that setChild() can add one. A repeated call
    // for the same id finds it here and clones nothing, so the style object changed since the
    // first call stays in place.
    prepared_.insert(childId);
}

void StyleGroup::setChild(const std::string& childId, StylePtr childStyle) {
    if (prepared_.count(childId) == 0 || !children_)
        throw std::logic_error("StyleGroup child '" + childId + "' changed without prepareForUpdate");
    (*children_)[childId] = std::move(childStyle);
}

StyleGroupPtr StyleGroup::clone() const {
    auto copy = std::make_shared<StyleGroup>(style ? style->clone() : nullptr);
    // The copy's prepared_ set starts empty, so ids prepared in this group must be prepared again
    // there.
    copy->children_ = children_;
    copy->ownsChildren_ = false;
    copy->isCopy_ = true;
    return copy;
}

StylePtr styleOf(const StyleEntry& entry) {
    if (const auto* plain = std::get_if<StylePtr>(&entry)) return *plain;
    const auto& group = std::get<StyleGroupPtr>(entry);
    return group ? group->style : nullptr;
}

}  // namespace mobile::ui::style
