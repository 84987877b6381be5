#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "project_designer/utils/XMLDoc.h"

namespace project_designer::utils {

// The child elements of one design XML element, walked once.
//
// Reading a record asks for a dozen fields by name; asking the node each time
// walks its siblings again through pugixml's calls. This walks them once and
// answers every lookup from a small array. Records ask for their fields
// in about the order they wrote them, so a lookup starts after the previous
// one's answer, and names are told apart by their length and end letters
// before their text. A lookup gives the first child of that name, as
// XMLUtil::getChild does, and values read exactly as XMLUtil reads them.
//
// Node is a pugixml node or an XMLElement of a parsed document. A pugixml
// node must not change while the index is in use: it keeps node handles.
template <class Node>
class XMLChildren {
public:
    explicit XMLChildren(const Node& xml);
    XMLChildren(const XMLChildren&) = delete;
    XMLChildren& operator=(const XMLChildren&) = delete;

    // The first child element named name, or an empty node.
    Node get(std::string_view name) const;
    bool has(std::string_view name) const { return static_cast<bool>(get(name)); }
    // XMLUtil::readNumber / readInt / readTextNode of the child name.
    double number(std::string_view name, double defaultValue = 0) const;
    int32_t integer(std::string_view name) const;
    std::string text(std::string_view name, const std::string& defaultValue = "") const;

private:
    struct Entry {
        const char* name;
        uint32_t length;
        uint32_t key;  // length and end letters (see keyOf)
        Node node;
    };
    static uint32_t keyOf(const char* name, size_t length);
    bool holdsOneOfEach() const;
    // Records have fewer children than this; larger elements spill over.
    static constexpr size_t INLINE = 24;
    Entry inline_[INLINE];
    std::vector<Entry> more_;
    const Entry* entries_ = inline_;
    size_t count_ = 0;
    bool unique_ = true;       // no name twice: a lookup may start anywhere
    mutable size_t next_ = 0;  // where the next lookup starts
};

extern template class XMLChildren<pugi::xml_node>;

// The same lookups on a parsed document, whose children are already an
// array: no index is built. A cursor starts each lookup after the previous
// answer, and a bit per name hash of every child the cursor has passed tells
// whether an earlier child could have the name too; only then, or for a
// name not found after the cursor that may lie before it, does a lookup
// walk from the first child.
template <>
class XMLChildren<XMLElement> {
public:
    explicit XMLChildren(const XMLElement& xml) : parent_(xml), next_(xml.firstChild()) {}
    XMLChildren(const XMLChildren&) = delete;
    XMLChildren& operator=(const XMLChildren&) = delete;

    // Inline for the common case: the field asked is the one at the cursor.
    XMLElement get(std::string_view name) const {
        const uint32_t hash = hashOf(name);
        const uint64_t bit = uint64_t{1} << (hash & 63);
        uint64_t& word = passed_[hash >> 6];
        if (!(word & bit) && next_ && sameName(next_.name(), name)) {
            word |= bit;
            const XMLElement found = next_;
            next_ = found.nextSibling();
            return found;
        }
        return search(name, (word & bit) != 0);
    }
    bool has(std::string_view name) const { return static_cast<bool>(get(name)); }
    double number(std::string_view name, double defaultValue = 0) const;
    int32_t integer(std::string_view name) const;
    std::string text(std::string_view name, const std::string& defaultValue = "") const;

private:
    static uint32_t hashOf(std::string_view name) {
        if (name.empty()) return 0;
        return static_cast<uint32_t>(name.size() * 7 + static_cast<unsigned char>(name.front()) * 3 +
                                     static_cast<unsigned char>(name.back())) &
               255;
    }
    XMLElement search(std::string_view name, bool maybeBefore) const;

    XMLElement parent_;
    mutable XMLElement next_;          // empty once past the last child
    mutable uint64_t passed_[4] = {};  // name hashes of the children before next_
};

}  // namespace project_designer::utils
