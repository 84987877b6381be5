#pragma once

namespace demo::backend {

// The colours (0xRRGGBB) of the gateway page's Pay and Cancel buttons and of
// its name field (another while it has the focus), so that a test finds them
// on the drawn page as a person finds them by looking.
inline constexpr unsigned kPayColour = 0x1B7A3A;
inline constexpr unsigned kCancelColour = 0xB3261E;
inline constexpr unsigned kFieldColour = 0xFFF4C2;
inline constexpr unsigned kFocusedFieldColour = 0xE3F0FF;

}  // namespace demo::backend
