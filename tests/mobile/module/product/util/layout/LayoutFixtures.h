/*
 * Supplies the layout tests with scripted random draws, synthetic page layouts and numbered
 * photos. A Draws object installs itself as the random source when it is built, so a test creates
 * it before the call that draws and reads taken() afterwards. The layout helpers build on each
 * other: columns() writes one layout as SVG text, and group() puts such layouts into buckets by
 * holder count.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/util/RandomSource.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace layout_fixtures {

// A scripted sequence of random draws; a draw past its end fails the test.
class Draws {
public:
    explicit Draws(std::deque<double> values = {})
        : values_(std::move(values)), scope_([this] {
              if (values_.empty()) {
                  ADD_FAILURE() << "unexpected random draw";
                  // ADD_FAILURE does not leave the lambda, so a value must still be returned; this
                  // draw is not counted in taken().
                  return 0.0;
              }
              const double v = values_.front();
              values_.pop_front();
              ++taken_;
              return v;
          }) {}
    void add(std::initializer_list<double> more) { values_.insert(values_.end(), more); }
    size_t left() const { return values_.size(); }
    size_t taken() const { return taken_; }

private:
    // Declared before scope_, so the queue exists before the source that reads it is installed,
    // and outlives it on destruction.
    std::deque<double> values_;
    size_t taken_ = 0;
    ::layout::util::ScopedRandomSource scope_;
};

// A layout of `slots` side-by-side columns over a w x h design.
inline ::layout::pageLayout::IPageLayoutPtr columns(double w, double h, int slots) {
    // For w = 300 and 2 slots the rects start at x = 0 and 150, each 150 wide and h high.
    std::string xml = "<g>";
    for (int s = 0; s < slots; ++s)
        xml += "<rect x=\"" + std::to_string(s * w / slots) + "\" y=\"0\" width=\"" + std::to_string(w / slots) +
               "\" height=\"" + std::to_string(h) + "\"/>";
    xml += "</g>";
    return std::make_shared<::layout::pageLayout::BasePageLayout>(w, h, slots, xml);
}

// A linked group with one bucket per holder count (the one-holder bucket
// headed by the full-page layout), aspect w / h.
inline std::shared_ptr<mobile::model::domain::PageLayoutGroup> group(int id, const std::string& type,
                                                                     std::vector<int> holderCounts, double w = 100,
                                                                     double h = 100,
                                                                     std::vector<std::string> maincats = {}) {
    auto g = std::make_shared<mobile::model::domain::PageLayoutGroup>(id);
    g->setType(type);
    ::layout::pageLayout::OrganiserList buckets;
    for (int count : holderCounts) {
        std::vector<::layout::pageLayout::IPageLayoutPtr> layouts;
        // A count of 1 therefore gives two layouts, the full page first and a single column
        // second.
        if (count == 1) layouts.push_back(::layout::pageLayout::BasePageLayout::fullPage());
        layouts.push_back(columns(w, h, count));
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(count, layouts));
    }
    // The maincats argument has no effect for any type but MAINCAT.
    if (type == "MAINCAT") g->setLayoutOrganisers(buckets, maincats);
    else g->setLayoutOrganisers(buckets);
    return g;
}

inline std::shared_ptr<project_designer::views::containers::SelectionVO> photo(int id, int w = 4000, int h = 3000) {
    auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(id, "photo" + std::to_string(id), true);
    file->setGraphicWidth(w);
    file->setGraphicHeight(h);
    return std::make_shared<project_designer::views::containers::SelectionVO>(file);
}

// Ids run from 1 to n, so a test can read the order of dealing off them; 0 gives an empty list.
inline std::vector<std::shared_ptr<project_designer::views::containers::SelectionVO>> photos(int n) {
    std::vector<std::shared_ptr<project_designer::views::containers::SelectionVO>> list;
    for (int i = 1; i <= n; ++i) list.push_back(photo(i));
    return list;
}

}  // namespace layout_fixtures
