/*
 * Answers lookups of child elements by name, for pugixml nodes from an index built once and for
 * XMLElement by walking siblings from a cursor. Both remember where the last answer was and resume
 * there, which pays off when fields are asked in document order. Because a lookup must give the
 * first child of a name, both also track when an earlier duplicate is possible. Lookups change
 * that remembered position even though they are const, so one instance must not be used by several
 * threads at once.
 */
#include "project_designer/utils/XMLChildren.h"

#include <cstring>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::utils {

namespace {

// What differs between the two kinds of node.
template <class Visit>
void forEachElement(const pugi::xml_node& xml, Visit visit) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        visit(child, name, std::strlen(name));
    }
}

double numberOf(const pugi::xml_node& child, double defaultValue) {
    std::string joined;
    return XMLUtil::parseXMLNumber(XMLUtil::textView(child, joined), defaultValue);
}

}  // namespace

// Packs the length above the first and last letters: "width" gives 0x57768. An empty name gets 0
// without its letters being read.
template <class Node>
uint32_t XMLChildren<Node>::keyOf(const char* name, size_t length) {
    if (length == 0) return 0;
    return static_cast<uint32_t>(length) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 8 |
           static_cast<unsigned char>(name[length - 1]);
}

template <class Node>
XMLChildren<Node>::XMLChildren(const Node& xml) {
    forEachElement(xml, [this](const Node& child, const char* name, size_t length) {
        const Entry entry{name, static_cast<uint32_t>(length), keyOf(name, length), child};
        if (count_ < INLINE) {
            inline_[count_] = entry;
        } else {
            // On the child after the last inline slot the inline entries are copied over, so that
            // all entries lie in one contiguous array.
            if (count_ == INLINE) more_.assign(inline_, inline_ + INLINE);
            more_.push_back(entry);
        }
        ++count_;
    });
    // Set only after the walk, since more_ may move its storage while growing; holdsOneOfEach
    // reads through entries_ and therefore has to come last.
    if (count_ > INLINE) entries_ = more_.data();
    unique_ = holdsOneOfEach();
}

template <class Node>
bool XMLChildren<Node>::holdsOneOfEach() const {
    // A bit per key hash: only names whose bit is taken already are
    // compared with the ones before them.
    uint64_t seen[4] = {};
    for (size_t i = 0; i < count_; ++i) {
        const uint32_t key = entries_[i].key;
        // Folds the key to 0..255; the top two bits of that pick the word and the low six the bit,
        // so 200 is bit 8 of word 3. Different names may share a bit, which is why a taken bit
        // leads to a comparison and not straight to false.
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

template <class Node>
Node XMLChildren<Node>::get(std::string_view name) const {
    if (name.size() > UINT16_MAX) return {};  // longer than any key holds; no record asks for one
    const uint32_t key = keyOf(name.data(), name.size());
    // With a name twice only a search from the start finds the first.
    const size_t start = unique_ ? next_ : 0;
    // Visits each entry at most once, wrapping at the end: with 10 children and a start at 8 the
    // order is 8, 9, 0 up to 7. A miss leaves next_ as it was.
    for (size_t n = 0, i = start; n < count_; ++n, i = i + 1 == count_ ? 0 : i + 1) {
        const Entry& entry = entries_[i];
        if (entry.key == key && std::memcmp(entry.name, name.data(), name.size()) == 0) {
            next_ = i + 1 == count_ ? 0 : i + 1;
            return entry.node;
        }
    }
    return {};
}

template <class Node>
double XMLChildren<Node>::number(std::string_view name, double defaultValue) const {
    const Node child = get(name);
    return child ? numberOf(child, defaultValue) : defaultValue;
}

template <class Node>
int32_t XMLChildren<Node>::integer(std::string_view name) const { return XMLUtil::toInt(number(name, 0)); }

template <class Node>
std::string XMLChildren<Node>::text(std::string_view name, const std::string& defaultValue) const {
    const Node child = get(name);
    return child ? XMLUtil::textOf(child) : defaultValue;
}

// The header declares this instantiation extern, and the member definitions are here, so other
// sources link against this one.
template class XMLChildren<pugi::xml_node>;

// Walks forward from the cursor, then, if maybeBefore is set, over the children before it. With
// children a, b, c, asking for b leaves the cursor at c; asking for a then finds nothing ahead,
// finds a from the start and sets the cursor to b.
XMLElement XMLChildren<XMLElement>::search(std::string_view name, bool maybeBefore) const {
    uint64_t passing[4] = {};
    XMLElement found;
    for (XMLElement child = next_; child; child = child.nextSibling()) {
        const std::string_view childName = child.name();
        const uint32_t h = hashOf(childName);
        // Collected apart from passed_, because a walk that finds nothing does not move the cursor
        // and so passes no child.
        passing[h >> 6] |= uint64_t{1} << (h & 63);
        if (sameName(childName, name)) {
            found = child;
            break;
        }
    }
    // Runs even when a match was found ahead, since an earlier child of the same name takes
    // precedence.
    if (maybeBefore) {
        // The first of the name may lie before the cursor; the cursor moves
        // back to it then (the hashes passed stay, which only costs a walk).
        for (XMLElement child = parent_.firstChild(); child != next_; child = child.nextSibling()) {
            if (sameName(child.name(), name)) {
                next_ = child.nextSibling();
                return child;
            }
        }
    }
    if (!found) return {};
    next_ = found.nextSibling();
    // Includes the found child's own hash, so asking for the same name again also looks before the
    // cursor and gives the same child.
    for (int i = 0; i < 4; ++i) passed_[i] |= passing[i];
    return found;
}

double XMLChildren<XMLElement>::number(std::string_view name, double defaultValue) const {
    const XMLElement child = get(name);
    return child ? XMLUtil::parseXMLNumber(child.text(), defaultValue) : defaultValue;
}

int32_t XMLChildren<XMLElement>::integer(std::string_view name) const { return XMLUtil::toInt(number(name, 0)); }

std::string XMLChildren<XMLElement>::text(std::string_view name, const std::string& defaultValue) const {
    const XMLElement child = get(name);
    return child ? std::string(child.text()) : defaultValue;
}

}  // namespace project_designer::utils
