#pragma once

#include <memory>
#include <string>

#include "project_designer/utils/loading/CollectableFile.h"

namespace project_designer::utils::loading {

// Who is told how a collection ended: once, with the very list it gave (its
// files in their order, collectedData filled on success).
class FileCollectorDelegate {
public:
    virtual ~FileCollectorDelegate() = default;
    virtual void fileCollectionComplete(const CollectableFileListPtr& files) = 0;
    virtual void fileCollectionFailed(const std::string& errorMessage, const CollectableFileListPtr& files) = 0;
};

// Turns every file of a list into a displayable object and reports success
// for the whole list, or failure at the first file that cannot be had. One
// collection at a time: users make a new collector per collection and
// dispose of it when told the outcome or when they are cleaned up. The
// delegate is held weakly; a disposed collector reports nothing.
class FileCollector {
public:
    virtual ~FileCollector() = default;
    virtual void dispose() = 0;
    virtual void collectFiles(const CollectableFileListPtr& files, std::weak_ptr<FileCollectorDelegate> delegate) = 0;
};

using FileCollectorPtr = std::shared_ptr<FileCollector>;

}  // namespace project_designer::utils::loading
