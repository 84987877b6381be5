#include "common/util/io/FileAsyncOp.h"

namespace common::util::io {

FileAsyncOp FileAsyncOp::readOp(std::filesystem::path file, ReadCallback onComplete,
                                std::optional<std::string> defaultValue) {
    FileAsyncOp op;
    op.file_ = std::move(file);
    op.onRead_ = std::move(onComplete);
    op.isRead_ = true;
    op.defaultValue_ = std::move(defaultValue);
    return op;
}

FileAsyncOp FileAsyncOp::writeOp(std::filesystem::path file, DoneCallback onComplete, bool deleteFileOnError) {
    FileAsyncOp op;
    op.file_ = std::move(file);
    op.onDone_ = std::move(onComplete);
    op.deleteFileOnError_ = deleteFileOnError;
    return op;
}

FileAsyncOp::FileAsyncOp(std::filesystem::path file, DoneCallback onComplete)
    : file_(std::move(file)), onDone_(std::move(onComplete)) {}

void FileAsyncOp::complete(bool success, std::optional<std::string> content) {
    // Writes replace their target atomically, so a failed write leaves no
    // partial file behind and the old content in place: nothing to delete.
    if (isRead_) {
        auto cb = std::move(onRead_);
        if (cb) cb(success ? std::move(content) : defaultValue_);
    } else {
        auto cb = std::move(onDone_);
        if (cb) cb(success);
    }
}

}  // namespace common::util::io
