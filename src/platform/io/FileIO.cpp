#include "platform/io/FileIO.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        setError(error, file.string() + " is a folder");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + file.string() + ": " + errnoText());
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return data;
}

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (file.filename().empty()) {
        setError(error, "no file name in " + file.string());
        return false;
    }
    if (fs::is_directory(file, ec)) {
        setError(error, file.string() + " is a folder");
        return false;
    }
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    fs::create_directories(folder, ec);
    if (ec) {
        setError(error, "cannot create " + folder.string() + ": " + ec.message());
        return false;
    }
    std::string templ = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        setError(error, "cannot create a temporary file in " + folder.string() + ": " + errnoText());
        return false;
    }
    // mkstemp makes the file private; keep the mode of the file it replaces,
    // or give a new file the usual 0644.
    struct stat st;
    fchmod(fd, stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    auto fail = [&](const std::string& text) {
        close(fd);
        unlink(name.data());
        setError(error, text);
        return false;
    };
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write " + file.string() + ": " + errnoText());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return fail("cannot flush " + file.string() + ": " + errnoText());
    if (close(fd) != 0) {
        unlink(name.data());
        setError(error, "cannot close " + file.string() + ": " + errnoText());
        return false;
    }
    if (rename(name.data(), file.c_str()) != 0) {
        std::string text = "cannot replace " + file.string() + ": " + errnoText();
        unlink(name.data());
        setError(error, text);
        return false;
    }
    // Make the rename itself durable.
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

}  // namespace platform
