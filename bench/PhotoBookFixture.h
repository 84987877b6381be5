/*
 * Supplies fixed input for filling a book: page and cover measures, layouts to choose from, photos
 * of mixed shape and a repeatable number sequence. Nothing is read from disk or drawn at random,
 * so runs can be compared. The parts are independent of each other; the caller brings them
 * together.
 */
#pragma once

// A photo book product, a layout group of one to six slots and a list of
// photos, for the benchmarks that fill books.

#include <memory>
#include <string>
#include <vector>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/BasePageLayoutGroup.h"
#include "project_designer/model/IDimensionInfo.h"
#include "project_designer/utils/PageLayoutUtil.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace bench_book {

using namespace project_designer::views::containers;
using project_designer::utils::SelectionList;
using ::layout::pageLayout::BasePageLayout;
using ::layout::pageLayout::BasePageLayoutGroup;
using ::layout::pageLayout::IPageLayoutPtr;
using ::layout::pageLayout::PageLayoutOrganiser;

// The print size is the page plus bleed and trim on both sides, 210 + 2 * 3 + 2 * 2 = 220 and 297
// + 2 * 3 + 2 * 2 = 307, so these figures change together.
struct Book : project_designer::model::IBook {
    double width() const override { return 210; }
    double height() const override { return 297; }
    double bleedX() const override { return 3; }
    double bleedY() const override { return 3; }
    double trimX() const override { return 2; }
    double trimY() const override { return 2; }
    double getPrintWidth() const override { return 220; }
    double getPrintHeight() const override { return 307; }
    bool layFlat() const override { return false; }
    bool singleSide() const override { return false; }
};

// hasHole is false, so the hole's position, size and type stay zero or empty.
struct Cover : project_designer::model::ICover {
    double width() const override { return 215; }
    double height() const override { return 303; }
    double bleedX() const override { return 15; }
    double bleedY() const override { return 15; }
    double trimX() const override { return 0; }
    double trimY() const override { return 0; }
    double getPrintWidth() const override { return 236; }
    double getPrintHeight() const override { return 333; }
    std::string colourCode() const override { return ""; }
    double spineWidth() const override { return 12; }
    bool hardCover() const override { return true; }
    bool hasHole() const override { return false; }
    double holeX() const override { return 0; }
    double holeY() const override { return 0; }
    double holeWidth() const override { return 0; }
    double holeHeight() const override { return 0; }
    std::string holeType() const override { return ""; }
    bool personalised() const override { return true; }
    std::string insideCoverColorCode() const override { return "0xFFFFFF"; }
};

// Organisers of 1 to 6 slots with four layouts each, columns of varying shape.
inline std::shared_ptr<BasePageLayoutGroup> makeGroup() {
    ::layout::pageLayout::OrganiserList organisers;
    for (int slots = 1; slots <= 6; ++slots) {
        std::vector<IPageLayoutPtr> layouts;
        // The single slot gets the full page in front of its four variants, five layouts in all.
        if (slots == 1) layouts.push_back(BasePageLayout::fullPage());
        for (int variant = 0; variant < 4; ++variant) {
            std::string xml = "<svg>";
            const double width = 200.0 / slots;
            for (int s = 0; s < slots; ++s) {
                // Three slots give columns 66.67 apart and 62.67 wide; the matrix moves each by 2,
                // which splits the gap of 4 evenly. Variants start 10 lower and grow 40 taller
                // each time, the last ending at 30 + 240 + 2 = 272, within the 300 given to the
                // layout.
                xml += "<rect x=\"" + std::to_string(s * width) + "\" y=\"" + std::to_string(variant * 10) +
                       "\" width=\"" + std::to_string(width - 4) + "\" height=\"" + std::to_string(120 + 40 * variant) +
                       "\" transform=\"matrix(1 0 0 1 2 2)\"/>";
            }
            xml += "</svg>";
            layouts.push_back(std::make_shared<BasePageLayout>(200, 300, slots, xml));
        }
        organisers.push_back(std::make_shared<PageLayoutOrganiser>(slots, layouts));
    }
    auto group = std::make_shared<BasePageLayoutGroup>(1, "DEFAULT");
    group->setLayoutOrganisers(organisers);
    return group;
}

inline SelectionList makePhotos(int count) {
    SelectionList photos;
    for (int i = 0; i < count; ++i) {
        // Ids start at 1, and all files share one literal path, so the sizes are set by hand:
        // every third photo is upright, every seventh turned by 90, and both meet at i = 0, 21,
        // 42.
        auto file = std::make_shared<GraphicFileVO>(i + 1, "path", true);
        file->setGraphicWidth(i % 3 == 0 ? 3024 : 4032);
        file->setGraphicHeight(i % 3 == 0 ? 4032 : 3024);
        auto photo = std::make_shared<SelectionVO>(file);
        photo->setRotation(i % 7 == 0 ? 90 : 0);
        photos.push_back(photo);
    }
    return photos;
}

// A steady stand-in for the random source: the golden-ratio walk.
inline double goldenWalk(double& seed) {
    // The caller's seed keeps growing and only its fraction is returned: from 0 come 0.381966,
    // 0.763932, then 0.145898 out of 1.145898. Equal starting seeds give equal sequences.
    seed = seed + 0.381966;
    return seed - static_cast<int>(seed);
}

}  // namespace bench_book
