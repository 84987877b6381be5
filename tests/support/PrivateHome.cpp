/*
 * Makes a uniquely named temporary folder, points the process's home variables into it and deletes
 * it on destruction. Code that read these variables earlier keeps the old paths, so the object has
 * to exist first.
 */
#include "support/PrivateHome.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

PrivateHome::PrivateHome() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = (base / "brisola-home-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    // mkdtemp() writes the chosen name over the X's, hence the writable, null-terminated copy.
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a private home under " + base.string());
    path_ = buf.data();
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_DATA_HOME", (path_ / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (path_ / ".cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (path_ / ".local/state").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (path_ / "Documents").c_str(), 1);
}

PrivateHome::~PrivateHome() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

}  // namespace test_support
