#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// The runtime's small persistent key-value store ("local shared objects"):
// named stores of key to value, each kept as one JSON object in the file
// <storage folder>/shared_objects/<name>.json.
//
// A store is read when first opened and then held in memory, one object per
// name, until closeAll(). Changes stay in memory until flush(), which
// replaces the file atomically (temporary file and rename): the file holds
// either the old or the new content, never a part. A file that cannot be
// read or is not a JSON object is logged as an error and the store starts
// empty; nothing throws for bad files.
//
// Values go through JSON, so what comes back is what JSON holds: texts,
// numbers, booleans, null, arrays and objects. Dates come back as their ISO
// text, bytes as Base64 text, undefined members are dropped.
//
// Names are made of letters, digits, "_", "-" and "." (not first); any other
// name is a programming error (std::invalid_argument).
class SharedObject {
public:
    // The store of that name in the storage folder (Folders::storage()).
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);
    // The store of that name in `folder` itself (tools and tests).
    static std::shared_ptr<SharedObject> open(const std::string& name, const std::filesystem::path& folder);
    // Forgets every open store; the next open reads the file again.
    // Unflushed changes are dropped.
    static void closeAll();

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    // The stored object itself (changes to it are changes to the store).
    Value data() const { return data_; }
    Value get(std::string_view key) const { return data_.get(key); }
    bool has(std::string_view key) const { return data_.has(key); }
    void set(std::string key, Value value) { data_.set(std::move(key), std::move(value)); }
    bool remove(std::string_view key) { return data_.remove(key); }
    size_t size() const { return data_.size(); }

    // Writes the store out; false and a logged error when it cannot.
    bool flush();
    // Empties the store and deletes its file.
    void clear();

    SharedObject(std::string name, std::filesystem::path file);  // use getLocal()/open()

private:
    void load();

    std::string name_;
    std::filesystem::path file_;
    Value data_;
};

}  // namespace platform
