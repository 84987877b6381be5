/*
 * Tests a file reference by its url alone: an empty one is logged and refused, whatever the id.
 */
#include "project_designer/views/containers/FileVO.h"

#include "project_designer/utils/Logger.h"

namespace project_designer::views::containers {

bool FileVO::validate() const {
    if (url_.empty()) {
        utils::Logger::error("url is invalid. url=" + url_, "FileVO");
        return false;
    }
    return true;
}

}  // namespace project_designer::views::containers
