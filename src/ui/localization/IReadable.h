#pragma once

#include <optional>
#include <string>

namespace ui::localization {

// A value that gives its own display text.
class IReadable {
public:
    virtual ~IReadable() = default;
    // The text of the object (none when it has none).
    virtual std::optional<std::string> getStringValue() const = 0;
};

}  // namespace ui::localization
