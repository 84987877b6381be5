#pragma once

namespace demo::backend {

// The colours (0xRRGGBB) of the web shop's "Place order" and "Back to the
// app" buttons, so that a test finds them on the drawn page.
inline constexpr unsigned kPlaceOrderColour = 0x0B5CAD;
inline constexpr unsigned kBackToAppColour = 0x6A1B9A;

}  // namespace demo::backend
