#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A properties file: key and value lines in UTF-8.
//
// Reading: each line is trimmed; empty lines and lines beginning with "#" or
// "!" are skipped. The key runs up to the first "=", ":" or tab (a single
// quote takes the character after it into the key, so "a':b=c" has the key
// "a:b") and loses trailing blanks; the value is the rest of the line after
// the separator without leading blanks. A value ending in a backslash goes on
// with the next (trimmed) line; the two characters backslash and "n" in a
// value stand for a line break; other backslashes are kept as they are. An
// empty value counts as present; a key met again replaces the earlier value.
// A line without a separator, or with an empty key, is malformed: it is
// logged (by line number, never by content) and skipped.
//
// Writing gives one "key=value" line per entry, in the order the keys were
// first set, each ended by a line feed, with no comments. Line breaks in a
// value are written as backslash and "n", and separators (and a leading
// byte-order mark) in a key behind a single quote, so that keys and values
// read back the same. The format has no escape for blanks around a value, a
// trailing backslash, a literal backslash followed by "n", a lone carriage
// return or an empty key: save() refuses a set holding one (naming the
// entry by position, never by content) rather than lose it silently.
//
// Reading and lookups take time linear in the number of keys.
class Properties {
public:
    using Entry = std::pair<std::string, std::string>;

    Properties() = default;

    // `source` names the text in logged messages (a file name).
    static Properties parse(std::string_view text, std::string_view source = "properties text");
    // A missing file gives an empty set quietly; one that cannot be read
    // gives an empty set and a logged error.
    static Properties load(const std::filesystem::path& file);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    std::optional<std::string> get(std::string_view key) const;
    std::string get(std::string_view key, std::string_view fallback) const;
    void set(std::string_view key, std::string_view value);
    bool remove(std::string_view key);
    void clear() {
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // The keys looked up (has, get) in the sets loaded from `file` since the
    // process began or the last forgetKeysRead(): what the program reads of
    // a settings file, whichever part of it reads it.
    static std::set<std::string> keysRead(const std::filesystem::path& file);
    static void forgetKeysRead();

    // The text of every entry, whether or not it reads back the same.
    std::string toText() const;
    // Nothing when every entry reads back as it is; otherwise why not.
    std::optional<std::string> unwritable() const;
    // Replaces the file atomically; false and a logged error on failure or
    // when an entry would not read back the same.
    bool save(const std::filesystem::path& file) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static Properties parseText(std::string_view text, std::string_view source, bool report);
    const std::string* find(std::string_view key) const;
    std::vector<Entry> entries_;
    // The file the set was loaded from (empty: parsed or built in memory).
    std::string loadedFrom_;
    // Position of each key in entries_.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

}  // namespace platform
