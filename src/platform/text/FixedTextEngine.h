#pragma once

#include "platform/text/TextLayout.h"

namespace platform {

// A layout engine with made-up, exact metrics and no fonts, for tests of
// layout code: every character is `advance` x size wide (0.6 by default), a
// line is size high (ascent 0.8, descent 0.2 of it), lines wrap at blanks (and
// inside words longer than a line), a blank that ends a wrapped line does not
// count for its width. Characters are drawn as boxes in their colour.
class FixedTextEngine : public TextLayoutEngine {
public:
    explicit FixedTextEngine(double advance = 0.6) : advance_(advance) {}
    std::shared_ptr<TextLayout> layout(const TextLayoutRequest& request) override;

private:
    double advance_;
};

}  // namespace platform
