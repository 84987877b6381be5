#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace project_designer::views::containers {
class CardDataVO;
class PageVO;
}  // namespace project_designer::views::containers

namespace mobile::module::product::view::cards {

// One tab of the card designer: the part of the card it shows (front,
// inside or back) and its label ("Front", ... under the key "cardFront", ...).
struct CardSection {
    static constexpr const char* TYPE_FRONT = "front";
    static constexpr const char* TYPE_INSIDE = "inside";
    static constexpr const char* TYPE_BACK = "back";

    std::shared_ptr<project_designer::views::containers::CardDataVO> card;
    std::string type;

    std::string getStringValue() const;
    std::string getLocale() const { return "card" + getStringValue(); }
};

// What the card designer does with a card of this kind.
struct CardKind {
    // The flat one-sided card is edited in place on the designer.
    bool nestedEditor = false;
    // The tab types in order (none: no tabs).
    std::vector<std::string> tabs;

    static CardKind of(bool singleSide, size_t foldCount);
};

// What a tab draws: the card's first page (page 0) or its second, and the
// section (-1: all sections of the page).
struct SectionDraw {
    bool firstPage = true;
    int section = -1;
    bool operator==(const SectionDraw&) const = default;
};
SectionDraw sectionDrawOf(bool singleSide, size_t foldCount, const std::string& type);

// The tab that shows a page (or section) of the card: `firstPage` whether it
// belongs to page 0, `section` its section index (-1: a whole page).
std::optional<std::string> tabOfPage(const std::vector<std::string>& tabs, bool firstPage, int section);

}  // namespace mobile::module::product::view::cards
