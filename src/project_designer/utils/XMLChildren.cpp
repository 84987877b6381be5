#include "project_designer/utils/XMLChildren.h"

#include <cstring>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::utils {

XMLChildren::XMLChildren(const pugi::xml_node& xml) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        const Entry entry{name, std::strlen(name), child};
        if (count_ < INLINE) {
            inline_[count_++] = entry;
        } else {
            more_.push_back(entry);
        }
    }
}

pugi::xml_node XMLChildren::get(std::string_view name) const {
    const auto matches = [&](const Entry& entry) {
        return entry.length == name.size() && std::memcmp(entry.name, name.data(), name.size()) == 0;
    };
    for (size_t i = 0; i < count_; ++i) {
        if (matches(inline_[i])) return inline_[i].node;
    }
    for (const Entry& entry : more_) {
        if (matches(entry)) return entry.node;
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
