/*
 * Makes a uniquely named folder with mkdtemp, reads and writes files below it, and deletes the
 * whole tree on destruction.
 */
#include "support/ScopedTempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace test_support {

ScopedTempFolder::ScopedTempFolder(std::string_view prefix) {
    std::string templ = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp puts the final name over the X's in place, so it needs a writable buffer that ends
    // in a zero.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = buf.data();
}

ScopedTempFolder::~ScopedTempFolder() {
    std::error_code ec;
    // Without the owner's rights on the folder, its entries could not be listed or deleted;
    // failures go to ec, so they do not throw from the destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path ScopedTempFolder::write(const fs::path& rel, std::string_view content) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return p;
}

std::string ScopedTempFolder::read(const fs::path& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace test_support
