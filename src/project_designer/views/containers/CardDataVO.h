#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/model/IDimensionInfo.h"
#include "project_designer/views/containers/CardPageVO.h"

namespace project_designer::views::containers {

// A greeting-card document: the inside side and, on a double-sided card, the
// outside side, each divided into panels by the folds.
class CardDataVO {
public:
    static constexpr const char* ORIENTATION_NONE = "NONE";
    static constexpr const char* ORIENTATION_VERTICAL = "VERTICAL";
    static constexpr const char* ORIENTATION_HORIZONTAL = "HORIZONTAL";

    CardDataVO() = default;
    CardDataVO(const CardDataVO&) = delete;
    CardDataVO& operator=(const CardDataVO&) = delete;

    double width() const { return width_; }
    double height() const { return height_; }
    const std::string& orientation() const { return orientation_; }
    bool isHorizontal() const { return orientation_ == ORIENTATION_HORIZONTAL; }
    // Fold positions along the fold axis; none for a flat card.
    const std::optional<std::vector<double>>& folds() const { return folds_; }
    bool singleSide() const { return singleSide_; }
    // Position 0 the inside side, position 1 the outside side.
    const std::vector<CardPageVOPtr>& pages() const { return pages_; }
    // Puts a page in the place of the page at `index` (the design module
    // writes a saved edit back); nothing for an index out of range.
    void replacePage(size_t index, CardPageVOPtr page) {
        if (index < pages_.size()) pages_[index] = std::move(page);
    }
    double originalScale() const { return originalScale_; }

    void initBlank(bool singleSided, const model::IDimensionInfo& dimensions,
                   const std::string& orientation = ORIENTATION_NONE,
                   const std::optional<std::vector<double>>& folds = std::nullopt);
    void setHasFullDesign(bool value) { hasFullDesign_ = value; }
    bool hasFullDesign() const { return hasFullDesign_; }

    // A section of a side, or the side itself for index 0; none otherwise.
    PageVOPtr getSectionPage(bool isInsideSection, int index = 0) const;
    bool isInsidePage(const PageVO* page) const;
    // The pages a designer step edits; throws std::out_of_range
    // "This card only has N sections" or "This is a single sided card".
    std::vector<PageVOPtr> getPagesForSection(bool inside, int index = -1) const;

    // Throws std::logic_error before the card was built or restored.
    void rescale(double scale);
    // Appends the card module XML; throws std::logic_error before the card was
    // built or restored.
    utils::XMLNode getDataXML(utils::XMLNode parent) const;
    // Throws std::runtime_error "XML format is invalid, no pages list found".
    void restoreFromXML(const utils::XMLSource& xml);

private:
    double width_ = 0;
    double height_ = 0;
    std::string orientation_ = ORIENTATION_NONE;
    std::optional<std::vector<double>> folds_;
    bool singleSide_ = false;
    std::vector<CardPageVOPtr> pages_;
    bool hasFullDesign_ = false;
    double originalScale_ = 1;
};

}  // namespace project_designer::views::containers
