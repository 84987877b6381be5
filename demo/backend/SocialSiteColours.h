#pragma once

namespace demo::backend {

// The colour (0xRRGGBB) of the emulated social sites' Allow button on their
// sign-in page, so that a test finds it on the drawn page as a person does.
inline constexpr unsigned kAllowColour = 0x2D6CDF;

}  // namespace demo::backend
