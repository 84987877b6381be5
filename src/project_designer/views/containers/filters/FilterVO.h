#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "platform/display/BitmapFilter.h"

namespace project_designer::utils {
class ImageFilters;
}

namespace project_designer::views::containers::filters {

class FilterVO;
using FilterVOPtr = std::shared_ptr<FilterVO>;
using FilterList = std::vector<FilterVOPtr>;

// A correction or effect of the photo in an image holder, stored in the
// holder's XML as <filter type="..."><value name="...">n</value>...</filter>.
//
// Auto-fit, greyscale and sepia exist once each and are shared by every holder
// that uses them; every other value belongs to its holder.
class FilterVO : public std::enable_shared_from_this<FilterVO> {
public:
    static constexpr const char* NODE_FILTER = "filter";
    static constexpr const char* NODE_VALUE = "value";
    static constexpr const char* ATTR_TYPE = "type";
    static constexpr const char* ATTR_NAME = "name";

    virtual ~FilterVO() = default;
    FilterVO(const FilterVO&) = delete;
    FilterVO& operator=(const FilterVO&) = delete;

    const std::string& type() const { return type_; }
    bool isSingleValue() const { return singleValue_; }

    // The number the photo editor shows for this kind (0 for most kinds).
    virtual double value() const { return 0; }

    // Appends this value's "filter" element to parent.
    utils::XMLNode toXML(utils::XMLNode parent) const;
    // Reads the named "value" children into this value's own fields.
    void fromXML(const utils::XMLSource& xml);

    // A single value returns itself; any other value a copy of its fields.
    virtual FilterVOPtr clone() const;

    // The value stored in a "filter" element, or none for an unknown type.
    static FilterVOPtr xmlToFilter(const utils::XMLSource& xml);
    // Whether a list element (a holder's "filters") holds a "filter" of the
    // given type text; false for an absent list.
    static bool listHasFilterType(const pugi::xml_node& list, std::string_view type);

protected:
    FilterVO(std::string type, bool singleValue) : type_(std::move(type)), singleValue_(singleValue) {}

    // The written values, in order, as name and text.
    virtual std::vector<std::pair<std::string, std::string>> namedValues() const { return {}; }
    // Sets the field called `name`; false when the kind has no such field.
    virtual bool setNamedValue(const std::string& name, double value);
    // A new value of the same class with the fields copied (non-single kinds).
    virtual FilterVOPtr copy() const;

private:
    std::string type_;
    bool singleValue_;
};

// A filter that the designer turns into a platform bitmap filter.
class BitmapFilterVO : public FilterVO {
public:
    // The platform filter that shows the value on a picture; none here.
    virtual platform::BitmapFilterPtr getFilter() const { return nullptr; }

protected:
    using FilterVO::FilterVO;
};

// A filter expressed as a colour matrix.
class ColorMatrixFilterVO : public BitmapFilterVO {
public:
    // Concatenates this value's matrix onto `builder`; true when it added one.
    virtual bool applyFilter(utils::ImageFilters& builder) const;
    // The colour-matrix filter of this value alone (identity when it adds nothing).
    platform::BitmapFilterPtr getFilter() const override;

protected:
    using BitmapFilterVO::BitmapFilterVO;
};

// Finds the first filter of class T (or derived from it) in a list.
template <class T>
std::shared_ptr<T> findFilter(const FilterList& list) {
    for (const auto& f : list) {
        if (auto typed = std::dynamic_pointer_cast<T>(f)) return typed;
    }
    return nullptr;
}

}  // namespace project_designer::views::containers::filters
