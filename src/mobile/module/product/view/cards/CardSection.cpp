/*
 * Maps a card's sides and folds to the designer's tabs, and a tab to the page and section it
 * draws. sectionDrawOf goes from tab to page, tabOfPage from page to tab. The latter tells kinds
 * of card apart by the number of tabs alone, so it depends on the lists CardKind::of builds.
 */
#include "mobile/module/product/view/cards/CardSection.h"

namespace mobile::module::product::view::cards {

std::string CardSection::getStringValue() const {
    if (type == TYPE_FRONT) return "Front";
    if (type == TYPE_INSIDE) return "Inside";
    if (type == TYPE_BACK) return "Back";
    return {};
}

CardKind CardKind::of(bool singleSide, size_t foldCount) {
    CardKind kind;
    if (singleSide) {
        kind.nestedEditor = foldCount == 0;
        if (foldCount == 1) kind.tabs = {CardSection::TYPE_FRONT, CardSection::TYPE_BACK};
        return kind;
    }
    if (foldCount == 1) kind.tabs = {CardSection::TYPE_FRONT, CardSection::TYPE_INSIDE, CardSection::TYPE_BACK};
    else kind.tabs = {CardSection::TYPE_FRONT, CardSection::TYPE_BACK};
    return kind;
}

SectionDraw sectionDrawOf(bool singleSide, size_t foldCount, const std::string& type) {
    const bool front = type == CardSection::TYPE_FRONT;
    if (singleSide) {
        if (foldCount == 1) return {true, front ? 1 : 0};
        return {true, -1};
    }
    // With two sides and one fold, the first page is the whole inside and the second holds both
    // outer panels: section 1 the front, section 0 the back.
    if (foldCount == 1) {
        if (type == CardSection::TYPE_INSIDE) return {true, -1};
        return {false, front ? 1 : 0};
    }
    return {front, -1};
}

std::optional<std::string> tabOfPage(const std::vector<std::string>& tabs, bool firstPage, int section) {
    if (tabs.size() == 2) return std::string(firstPage ? CardSection::TYPE_FRONT : CardSection::TYPE_BACK);
    if (tabs.size() == 3) {
        if (firstPage) return std::string(CardSection::TYPE_INSIDE);
        // A whole second page (section -1) also lands on the front tab.
        return std::string(section == 0 ? CardSection::TYPE_BACK : CardSection::TYPE_FRONT);
    }
    return std::nullopt;
}

}  // namespace mobile::module::product::view::cards
