#include "project_designer/utils/XMLChildren.h"

#include <cstring>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::utils {

uint32_t XMLChildren::keyOf(const char* name, size_t length) {
    if (length == 0) return 0;
    return static_cast<uint32_t>(length) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 8 |
           static_cast<unsigned char>(name[length - 1]);
}

XMLChildren::XMLChildren(const pugi::xml_node& xml) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        const size_t length = std::strlen(name);
        const Entry entry{name, static_cast<uint32_t>(length), keyOf(name, length), child};
        if (count_ < INLINE) {
            inline_[count_] = entry;
        } else {
            if (count_ == INLINE) more_.assign(inline_, inline_ + INLINE);
            more_.push_back(entry);
        }
        ++count_;
    }
    if (count_ > INLINE) entries_ = more_.data();
    unique_ = holdsOneOfEach();
}

bool XMLChildren::holdsOneOfEach() const {
    // A bit per key hash: only names whose bit is taken already are
    // compared with the ones before them.
    uint64_t seen[4] = {};
    for (size_t i = 0; i < count_; ++i) {
        const uint32_t key = entries_[i].key;
        const uint32_t bit = (key ^ key >> 8 ^ key >> 16) & 255;
        uint64_t& word = seen[bit >> 6];
        const uint64_t mask = uint64_t{1} << (bit & 63);
        if (word & mask) {
            for (size_t j = 0; j < i; ++j) {
                if (entries_[j].key == key && std::memcmp(entries_[i].name, entries_[j].name, entries_[i].length) == 0)
                    return false;
            }
        }
        word |= mask;
    }
    return true;
}

pugi::xml_node XMLChildren::get(std::string_view name) const {
    if (name.size() > UINT16_MAX) return {};  // longer than any key holds; no record asks for one
    const uint32_t key = keyOf(name.data(), name.size());
    // With a name twice only a search from the start finds the first.
    const size_t start = unique_ ? next_ : 0;
    for (size_t n = 0, i = start; n < count_; ++n, i = i + 1 == count_ ? 0 : i + 1) {
        const Entry& entry = entries_[i];
        if (entry.key == key && std::memcmp(entry.name, name.data(), name.size()) == 0) {
            next_ = i + 1 == count_ ? 0 : i + 1;
            return entry.node;
        }
    }
    return {};
}

double XMLChildren::number(std::string_view name, double defaultValue) const {
    const pugi::xml_node child = get(name);
    if (!child) return defaultValue;
    std::string joined;
    return XMLUtil::parseXMLNumber(XMLUtil::textView(child, joined), defaultValue);
}

int32_t XMLChildren::integer(std::string_view name) const { return XMLUtil::toInt(number(name, 0)); }

std::string XMLChildren::text(std::string_view name, const std::string& defaultValue) const {
    const pugi::xml_node child = get(name);
    return child ? XMLUtil::textOf(child) : defaultValue;
}

}  // namespace project_designer::utils
