#pragma once

#include "platform/text/FontRegistry.h"
#include "platform/text/TextLayout.h"

namespace platform {

// Lays text out with pango, in the registry's embedded fonts (or the device's
// fonts for native text entry). Sizes are pixels; metrics are unhinted, so a
// layout measures the same at every scale.
class PangoTextEngine : public TextLayoutEngine {
public:
    explicit PangoTextEngine(FontRegistry& registry = FontRegistry::instance(), bool deviceFonts = false);
    std::shared_ptr<TextLayout> layout(const TextLayoutRequest& request) override;
    uint64_t generation() const override { return registry_.generation(); }

private:
    FontRegistry& registry_;
    bool device_;
};

}  // namespace platform
