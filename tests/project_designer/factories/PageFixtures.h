#pragma once

// Pages, photo elements and live pages for the designer's tests.

#include <memory>
#include <vector>

#include "project_designer/factories/DesignerTestSupport.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace designer_test {

using project_designer::views::containers::HolderVO;
using project_designer::views::containers::HolderVOPtr;
using project_designer::views::containers::PageVO;
using project_designer::views::containers::PageVOPtr;

// A frame of w x h at (x, y) showing photo `id` of imgW x imgH pixels laid
// out to cover it (id 0: an empty frame).
inline HolderVOPtr photoFrame(int id, double x = 0, double y = 0, double w = 100, double h = 100, double imgW = 3000,
                              double imgH = 2000, bool fullPage = false) {
    auto vo = std::make_shared<HolderVO>(fullPage);
    vo->setX(x);
    vo->setY(y);
    vo->setWidth(w);
    vo->setHeight(h);
    vo->setImageID(id);
    vo->setImageWidth(imgW);
    vo->setImageHeight(imgH);
    vo->layoutInternalHolder();
    return vo;
}

// A page of 400 x 300 (display area the same, print 200 x 150 mm) at `index`.
inline PageVOPtr page(int index, const project_designer::views::containers::ElementList& elements = {},
                      double w = 400, double h = 300) {
    auto p = std::make_shared<PageVO>(w, h);
    p->setDislpayDimensions(w, h);
    p->setPrintDimensions(w / 2, h / 2);
    p->setDisplayX(0);
    p->setDisplayY(0);
    p->setIndex(index);
    p->updateHolders(elements);
    return p;
}

// Photo frames with ids first, first + 1, ...
inline project_designer::views::containers::ElementList frames(int count, int first = 1) {
    project_designer::views::containers::ElementList list;
    for (int i = 0; i < count; ++i) list.push_back(photoFrame(first + i, 10.0 * i, 0));
    return list;
}

inline std::shared_ptr<project_designer::views::components::Page> livePage(const std::shared_ptr<TestFactory>& factory,
                                                                           const PageVOPtr& data) {
    auto display = project_designer::views::containers::display::PageSprite::create(data);
    auto live = std::make_shared<project_designer::views::components::Page>(factory, data, display);
    live->draw(project_designer::views::containers::ResolutionInfo(180, 100, 75));
    return live;
}

// The id of the photo a collector was asked for.
inline int askedId(const ScriptedCollector& c) { return c.files && !c.files->empty() ? c.files->front()->id() : -1; }

}  // namespace designer_test
