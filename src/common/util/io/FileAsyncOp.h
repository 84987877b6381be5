#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace common::util::io {

// One pending asynchronous file operation of FileUtil: a read, a write or a
// deletion, with its completion callback.
class FileAsyncOp final {
public:
    using ReadCallback = std::function<void(std::optional<std::string>)>;
    using DoneCallback = std::function<void(bool)>;

    static FileAsyncOp readOp(std::filesystem::path file, ReadCallback onComplete,
                              std::optional<std::string> defaultValue = std::nullopt);
    static FileAsyncOp writeOp(std::filesystem::path file, DoneCallback onComplete, bool deleteFileOnError = false);
    // A deletion.
    FileAsyncOp(std::filesystem::path file, DoneCallback onComplete);

    const std::filesystem::path& file() const { return file_; }
    bool isRead() const { return isRead_; }

    // Ends the operation: a read calls back with the content, or the default
    // text on failure; a write or deletion with the success flag.
    void complete(bool success, std::optional<std::string> content = std::nullopt);

private:
    FileAsyncOp() = default;

    std::filesystem::path file_;
    ReadCallback onRead_;
    DoneCallback onDone_;
    bool isRead_ = false;
    std::optional<std::string> defaultValue_;
    bool deleteFileOnError_ = false;
};

}  // namespace common::util::io
