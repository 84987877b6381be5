#pragma once

namespace demo::backend {

// The colours (0xRRGGBB) of the web shop's "Place order" and "Back to the
// app" buttons, of the banner of its call back to the application, and of
// the delivery step's courier choice (its own when chosen) and address
// fields (one colour while a field has the focus), so that a test finds
// them on the drawn page.
inline constexpr unsigned kPlaceOrderColour = 0x0B5CAD;
inline constexpr unsigned kBackToAppColour = 0x6A1B9A;
inline constexpr unsigned kCalledBackColour = 0xF9A825;
inline constexpr unsigned kCourierColour = 0x8D6E63;
inline constexpr unsigned kCourierChosenColour = 0x4E342E;
inline constexpr unsigned kAddressFieldColours[] = {0xE1F5FE, 0xE8F5E9, 0xFFF3E0, 0xF3E5F5};  // name, street, city, postcode
inline constexpr unsigned kFocusedAddressFieldColour = 0xFFFDE7;

}  // namespace demo::backend
