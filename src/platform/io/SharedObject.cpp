/*
 * Keeps one in-memory JSON object per store file in a registry shared by the whole process.
 * getLocal() and open() check the name, then look up the normalized file path under the registry's
 * lock, and a first opening builds the object, whose constructor loads the file. Reads and changes
 * then touch memory alone until flush() writes the text out or clear() deletes the file.
 */
#include "platform/io/SharedObject.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/core/Diagnostics.h"
#include "platform/io/FileIO.h"
#include "platform/io/Folders.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kSharedObjectTag = "SharedObject";

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<SharedObject>> open;
};

Registry& registry() {
    static Registry r;
    return r;
}

// No path separator can occur and the first character is not a dot, so a name such as .. cannot
// lead out of the folder; a..b is accepted.
void checkName(const std::string& name) {
    bool ok = !name.empty() && name.size() <= 200 && name.front() != '.';
    for (char c : name)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.');
    if (!ok) throw std::invalid_argument("Invalid shared object name: \"" + name + "\"");
}

}  // namespace

SharedObject::SharedObject(std::string name, fs::path file)
    : name_(std::move(name)), file_(std::move(file)), data_(Value::object()) {
    load();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    checkName(name);
    return open(name, Folders::storage() / "shared_objects");
}

std::shared_ptr<SharedObject> SharedObject::open(const std::string& name, const fs::path& folder) {
    checkName(name);
    fs::path file = (folder / (name + ".json")).lexically_normal();
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto& slot = r.open[file.string()];
    if (!slot) slot = std::make_shared<SharedObject>(name, file);
    return slot;
}

// A caller still holding a store keeps it alive, but a later open() builds a separate object for
// the same file.
void SharedObject::closeAll() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.open.clear();
}

// data_ already holds an empty object, so each early return leaves a usable store.
void SharedObject::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string why;
    auto text = readWholeFile(file_, &why);
    if (!text) {
        error(kSharedObjectTag, "Store \"" + name_ + "\" cannot be read (" + why + "); starting empty");
        return;
    }
    std::string parseError;
    auto parsed = Value::parseJson(*text, &parseError);
    if (!parsed) {
        error(kSharedObjectTag, "Store \"" + name_ + "\" is not valid JSON (" + parseError + "); starting empty");
        return;
    }
    if (!parsed->isObject()) {
        error(kSharedObjectTag, "Store \"" + name_ + "\" does not hold a JSON object; starting empty");
        return;
    }
    data_ = *parsed;
}

bool SharedObject::flush() {
    std::string text;
    try {
        text = data_.toJsonText();
    } catch (const std::exception& e) {
        error(kSharedObjectTag, "Store \"" + name_ + "\" cannot be written: " + e.what());
        return false;
    }
    std::string why;
    if (writeFileAtomically(file_, text, &why)) return true;
    error(kSharedObjectTag, "Store \"" + name_ + "\" cannot be written: " + why);
    return false;
}

void SharedObject::clear() {
    data_.asObject().clear();
    std::error_code ec;
    // Deleting a file that was never written is no error, so nothing is logged for it.
    fs::remove(file_, ec);
    if (ec) error(kSharedObjectTag, "Store \"" + name_ + "\" cannot be deleted: " + ec.message());
}

}  // namespace platform
