#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/Value.h"
#include "ui/display/IBackgroundProvider.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Corners.h"

namespace ui::style {

class Style;
using StylePtr = std::shared_ptr<Style>;

// One value of a style state, already in field form: colours, positions, line
// styles and alignments as integers, opacities as reals, texts, a border as a
// Bounds and corners as Corners. A platform::Value carries anything else a
// subclass field takes (nested plain objects are copied deeply by clone()).
using StyleValue = std::variant<bool, int, double, std::string, geom::BoundsPtr, geom::CornersPtr, platform::Value>;
// The values of one named state, by field name.
using StyleStateValues = std::map<std::string, StyleValue>;

// The visual description of a view: content colour and opacity, background
// (colour, opacity, bitmap asset), border (per side, colour, opacity,
// position, line style), rounded corners and content alignment, with named
// states derived from it on first use.
//
// Styles are held by StylePtr. A subclass (TextStyle, ...) overrides
// createInstance() so clones keep their class, copyProperties() to copy its
// own fields (then returning the base's result), and assignField() to take
// its own fields by name (then deferring to the base).
class Style : public std::enable_shared_from_this<Style> {
public:
    // Length of one dash and one gap of a dashed border (pixels); settable.
    static int DASH_SIZE;

    static constexpr int POSITION_INNER = 1;
    static constexpr int POSITION_CENTER = 2;
    static constexpr int POSITION_OUTER = 3;

    static constexpr int CONTENT_ALIGN_LAYOUT = 0;
    static constexpr int CONTENT_ALIGN_NONE = 1;
    static constexpr int CONTENT_ALIGN_TOP_CENTER = 2;
    static constexpr int CONTENT_ALIGN_TOP_RIGHT = 3;
    static constexpr int CONTENT_ALIGN_CENTER_LEFT = 4;
    static constexpr int CONTENT_ALIGN_CENTER = 5;
    static constexpr int CONTENT_ALIGN_CENTER_RIGHT = 6;
    static constexpr int CONTENT_ALIGN_BOTTOM_LEFT = 7;
    static constexpr int CONTENT_ALIGN_BOTTOM_CENTER = 8;
    static constexpr int CONTENT_ALIGN_BOTTOM_RIGHT = 9;

    static constexpr int COLOR_TRANSPARENT = -1;

    static constexpr int BORDER_STYLE_SOLID = 0;
    static constexpr int BORDER_STYLE_DASHED = 1;
    static constexpr int BORDER_STYLE_DOTTED = 2;

    static const geom::BoundsPtr NO_BORDER;
    static const geom::CornersPtr NO_ROUND_CORNERS;

    explicit Style(display::IBackgroundProviderPtr backgroundProvider = nullptr);
    virtual ~Style() = default;
    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;

    int color = COLOR_TRANSPARENT;
    double alpha = 1;
    int backgroundColor = COLOR_TRANSPARENT;
    double backgroundAlpha = 1;
    int borderColor = COLOR_TRANSPARENT;
    double borderAlpha = 1;
    int borderPosition = POSITION_INNER;
    int borderStyle = BORDER_STYLE_SOLID;
    int contentAlign = CONTENT_ALIGN_LAYOUT;
    // Empty: none.
    std::string backgroundAsset;
    geom::BoundsPtr border = NO_BORDER;
    geom::CornersPtr cornerRadius = NO_ROUND_CORNERS;

    bool isCloned() const { return isCloned_; }
    const display::IBackgroundProviderPtr& backgroundProvider() const { return backgroundProvider_; }

    // The provider's bitmap for backgroundAsset, or null without a provider.
    platform::BitmapDataPtr getBitmapBackground() const;

    // Stores the values of a state (replacing values stored under the name);
    // a state style derived earlier for the name stays as it is.
    void addState(const std::string& stateName, StyleStateValues values);
    // The stored values, or null (also once the state style was derived).
    const StyleStateValues* getState(const std::string& stateName) const;
    // Mutable access for the style-sheet parser, which adds values to a state
    // defined earlier; null when none are stored.
    StyleStateValues* getStateForUpdate(const std::string& stateName);
    // The style to draw in the state: this style for an empty name or a name
    // without values; else the state style, derived on first use and kept.
    StylePtr getStyleForState(const std::string& stateName);
    bool hasState(const std::string& stateName) const;

    // A new style of the same class with the same provider and fields (border
    // and corners shared); states copied deeply with `cloneStates`, else the
    // state map is shared. Derived state styles are never copied.
    StylePtr clone(bool cloneStates = true) const;

    // Assigns one field by its name; false for a name this style has not.
    // Numbers convert between integer and real; a field of another kind is
    // left alone (false).
    virtual bool assignField(const std::string& name, const StyleValue& value);

protected:
    virtual StylePtr createInstance() const { return std::make_shared<Style>(backgroundProvider_); }
    virtual StylePtr copyProperties(StylePtr clonedStyle, bool cloneStates) const;

    // Helpers for assignField overrides.
    static bool toInt(const StyleValue& value, int& out);
    static bool toDouble(const StyleValue& value, double& out);
    static bool toBool(const StyleValue& value, bool& out);
    static bool toText(const StyleValue& value, std::string& out);

private:
    using StateMap = std::map<std::string, StyleStateValues>;

    display::IBackgroundProviderPtr backgroundProvider_;
    bool isCloned_ = false;
    std::shared_ptr<StateMap> states_;
    std::shared_ptr<std::map<std::string, StylePtr>> stateStyles_;
};

}  // namespace ui::style
