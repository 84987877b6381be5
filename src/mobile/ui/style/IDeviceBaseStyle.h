#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/EmbeddedLoader.h"

namespace mobile::ui::style {

// What a device class adds to the shipped styles: its dialect file, its
// sheet (appended to the common one; may be absent) and its per-view sheets.
class IDeviceBaseStyle {
public:
    virtual ~IDeviceBaseStyle() = default;
    virtual ::util::EmbeddedResource css() const = 0;
    virtual std::optional<::util::EmbeddedResource> xml() const = 0;
    // The per-view sheets of this device, by the name of the view they serve.
    virtual std::optional<::util::EmbeddedResource> viewSheet(const std::string& name) const = 0;
    virtual std::vector<std::string> viewSheetNames() const = 0;
};

}  // namespace mobile::ui::style
