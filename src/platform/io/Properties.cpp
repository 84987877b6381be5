/*
 * Turns key=value text into an ordered list of entries with a hash index beside it, and back into
 * text. load() reads a file through parse() and stamps the set with the file's path; from then on
 * find(), which has() and both get() forms go through, notes the keys asked for in a process-wide
 * record kept per file. save() first has unwritable() encode and re-parse the entries one by one,
 * and writes only when they all come back equal. entries_ and index_ must change together, since
 * the index holds positions in the list.
 */
#include "platform/io/Properties.h"

#include <map>
#include <mutex>
#include <system_error>

#include "platform/core/Diagnostics.h"
#include "platform/io/FileIO.h"

namespace platform {

namespace {

constexpr const char* kPropertiesTag = "Properties";

// The keys looked up per loaded file (any thread may read settings).
struct KeysRead {
    std::mutex lock;
    std::map<std::string, std::set<std::string>, std::less<>> byFile;
};
KeysRead& keysReadRecord() {
    static KeysRead record;
    return record;
}
// Resolving links and dots gives two spellings of one path the same record; when that fails, the
// path as given is used, only tidied.
std::string fileKey(const std::filesystem::path& file) {
    std::error_code ec;
    auto full = std::filesystem::weakly_canonical(file, ec);
    return (ec ? file : full).lexically_normal().string();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// LF, CR and CRLF each end a line. The result holds views into the text, so the text must outlive
// it. A last line without an ending counts, while an ending at the very end adds no empty line:
// "a\nb\n" gives two lines.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string decodeLineBreaks(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Quotes what parseText() would otherwise read as a separator, a quote or a comment mark: a:b
// becomes a':b and #x becomes '#x. A comment mark matters only as the first character, so x#y
// stays as it is.
std::string encodeKey(const std::string& key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        // A byte-order mark is only taken off the start of the text, but a
        // quoted first byte keeps it in the key wherever the line stands.
        bool bom = i == 0 && key.compare(0, 3, "\xEF\xBB\xBF") == 0;
        bool quote = c == '=' || c == ':' || c == '\t' || c == '\'' || bom ||
                     (i == 0 && (c == '#' || c == '!' || isBlank(c))) || (i + 1 == key.size() && isBlank(c));
        if (quote) out += '\'';
        out += c;
    }
    return out;
}

// A CRLF pair, a lone CR and an LF are written alike and read back as LF, so unwritable() rejects
// a value with a CR in it.
std::string encodeValue(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r') {
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Properties Properties::parse(std::string_view text, std::string_view source) {
    return parseText(text, source, true);
}

Properties Properties::parseText(std::string_view text, std::string_view source, bool report) {
    Properties props;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t lineNumber = i + 1;
        std::string_view line = trim(lines[i]);
        if (line.empty() || line.front() == '#' || line.front() == '!') continue;

        std::string key;
        size_t pos = 0;
        bool separated = false;
        while (pos < line.size()) {
            char c = line[pos];
            if (c == '\'' && pos + 1 < line.size()) {
                key += line[pos + 1];
                pos += 2;
                continue;
            }
            // Only the first unquoted separator counts: a=b=c gives key a and value b=c.
            if (c == '=' || c == ':' || c == '\t') {
                separated = true;
                break;
            }
            key += c;
            ++pos;
        }
        while (!key.empty() && isBlank(key.back())) key.pop_back();
        if (!separated || key.empty()) {
            if (report)
                error(kPropertiesTag, std::string(source) + ", line " + std::to_string(lineNumber) + ": " +
                            (separated ? "empty key" : "no separator") + "; line skipped");
            continue;
        }
        std::string_view rest = line.substr(pos + 1);
        while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
        std::string value(rest);
        // Each continuation line moves i on, so the outer loop does not read it again as an entry,
        // and a line starting with # is joined like any other. On the last line of the text the
        // backslash is just dropped.
        while (!value.empty() && value.back() == '\\') {
            value.pop_back();
            if (i + 1 >= lines.size()) break;
            value += trim(lines[++i]);
        }
        props.set(key, decodeLineBreaks(value));
    }
    return props;
}

Properties Properties::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::string why;
    auto text = readWholeFile(file, &why);
    if (!text) {
        error(kPropertiesTag, "Cannot read " + file.string() + ": " + why);
        return {};
    }
    Properties props = parse(*text, file.filename().string());
    // Set only after a successful read, so lookups in a set from a missing or unreadable file are
    // not recorded.
    props.loadedFrom_ = fileKey(file);
    return props;
}

std::set<std::string> Properties::keysRead(const std::filesystem::path& file) {
    auto& record = keysReadRecord();
    std::lock_guard guard(record.lock);
    auto found = record.byFile.find(fileKey(file));
    return found == record.byFile.end() ? std::set<std::string>{} : found->second;
}

void Properties::forgetKeysRead() {
    auto& record = keysReadRecord();
    std::lock_guard guard(record.lock);
    record.byFile.clear();
}

// Records the key even when it is absent. The pointer leads into entries_ and holds only until the
// set is next changed; both get() forms hand out copies.
const std::string* Properties::find(std::string_view key) const {
    if (!loadedFrom_.empty()) {
        auto& record = keysReadRecord();
        std::lock_guard guard(record.lock);
        record.byFile[loadedFrom_].emplace(key);
    }
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

std::optional<std::string> Properties::get(std::string_view key) const {
    if (auto* v = find(key)) return *v;
    return std::nullopt;
}

std::string Properties::get(std::string_view key, std::string_view fallback) const {
    if (auto* v = find(key)) return *v;
    return std::string(fallback);
}

// A known key keeps its place in the list and only its value changes; a new one goes to the end,
// its position being the list's size before the insertion.
void Properties::set(std::string_view key, std::string_view value) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second = value;
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::string(value));
}

bool Properties::remove(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the erased one have moved up by one, so their positions must follow: after
    // removing position 1 of three, the entry that was at 2 is found at 1.
    for (auto& [k, position] : index_)
        if (position > at) --position;
    return true;
}

std::string Properties::toText() const {
    std::string out;
    for (auto& [k, v] : entries_) out += encodeKey(k) + "=" + encodeValue(v) + "\n";
    return out;
}

std::optional<std::string> Properties::unwritable() const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& [k, v] = entries_[i];
        // Each line read alone, as it would be read after the ones before it.
        Properties back = parseText(encodeKey(k) + "=" + encodeValue(v) + "\n", "", false);
        // A value ending in a backslash, say, comes back without it and is caught here; in a whole
        // file it would also swallow the next entry's line.
        if (back.size() != 1 || back.entries_[0].first != k || back.entries_[0].second != v)
            return "entry " + std::to_string(i + 1) + " would not read back the same";
    }
    return std::nullopt;
}

bool Properties::save(const std::filesystem::path& file) const {
    std::string why;
    if (auto reason = unwritable()) {
        error(kPropertiesTag, "Cannot write " + file.string() + ": " + *reason);
        return false;
    }
    if (writeFileAtomically(file, toText(), &why)) return true;
    error(kPropertiesTag, "Cannot write " + file.string() + ": " + why);
    return false;
}

}  // namespace platform
