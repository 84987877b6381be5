#include "project_designer/views/layouts/DesignViewViewData.h"

#include <pugixml.hpp>

namespace project_designer::views::layouts {

std::vector<utils::loading::CollectableFile> DesignViewViewData::getFiles() const {
    std::vector<utils::loading::CollectableFile> files;
    if (!hideBackground && background) files.emplace_back(background->url(), background->id());
    for (const auto& holder : designHolders) {
        if (holder && holder->graphicFile())
            files.emplace_back(holder->graphicFile()->url(), holder->graphicFile()->id());
    }
    return files;
}

bool DesignViewViewData::isViewValid() const {
    if (!background || !background->validate()) return false;
    if (designHolders.empty()) return false;
    if (!(backgroundOriginalWidth > 0) || !(backgroundOriginalHeight > 0)) return false;
    for (const auto& holder : designHolders) {
        if (!holder || !holder->isViewValid()) return false;
    }
    return true;
}

void DesignViewViewData::cleanUp() {
    if (background) background->setContent(nullptr);
    for (const auto& holder : designHolders) {
        if (holder && holder->graphicFile()) holder->graphicFile()->setContent(nullptr);
    }
}

utils::XMLNode DesignViewViewData::getDataXML(utils::XMLNode parent) const {
    utils::XMLNode view = parent.appendChild("view");
    utils::XMLNode pages = view.appendChild("pages");
    for (const auto& holder : designHolders) holder->toXML(pages);
    return view;
}

}  // namespace project_designer::views::layouts
