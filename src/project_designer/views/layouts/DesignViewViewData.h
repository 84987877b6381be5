#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/loading/CollectableFile.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"

namespace project_designer::views::layouts {

// The data of a single-panel design (canvas, poster, gift): a scene picture
// with one or more design areas placed on it.
class DesignViewViewData {
public:
    // The scene picture is not shown.
    bool hideBackground = false;
    // The scene picture.
    containers::GraphicFileVOPtr background;
    // The scene picture's size in pixels.
    double backgroundOriginalWidth = 0;
    double backgroundOriginalHeight = 0;
    std::vector<DesignHolderViewDataPtr> designHolders;

    // The pictures the panel needs: the scene picture first unless hidden, then
    // the picture of every design area.
    std::vector<utils::loading::CollectableFile> getFiles() const;
    // A valid scene picture reference of a size above 0 (hidden or not), at
    // least one design area, and every design area valid.
    bool isViewValid() const;
    // Releases the loaded pixels of every picture; the references stay.
    void cleanUp();
    // Appends the view XML: view > pages > page*.
    utils::XMLNode getDataXML(utils::XMLNode parent) const;
};

}  // namespace project_designer::views::layouts
