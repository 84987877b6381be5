#pragma once

#include <memory>

#include "mobile/module/transition/effects/BitmapEffect.h"
#include "platform/display/BitmapFilter.h"

namespace mobile::module::transition::effects {

// Burns the outgoing picture out and brings the incoming one back: in the
// first half the old picture, in the second the new one, drawn with the
// level f = 1 - easing(r), r running 1..0 and then 0..1, so f is 0 at both
// ends and 1 in the middle. At level f the colour channels are multiplied
// by 1 + f * contrast and raised by f * exposure, alpha is multiplied by
// 1 - fade + (1 - f) * fade, and a blur of f * blur is applied in place.
// With exposure 255 and the rest 0 the run goes through pure white.
class AdjustLevelsEffect : public BitmapEffect {
public:
    explicit AdjustLevelsEffect(double delay, double duration, platform::Easing easing, double exposure = 255,
                                double contrast = 0, double blur = 0, double fade = 0, bool transparent = true);
    ~AdjustLevelsEffect() override;

    double exposure() const { return exposure_; }
    double contrast() const { return contrast_; }
    double blurAmount() const { return blur_; }
    double fadeAmount() const { return fade_; }

    // The level at progress p (0 at both ends, 1 in the middle).
    double levelAt(double progress) const;

protected:
    void interpolate(double progress, platform::BitmapData& drawArea, const platform::BitmapData* postSnapshot,
                     platform::DisplayObjectContainer& container) override;

private:
    double exposure_;
    double contrast_;
    double blur_;
    double fade_;
    std::shared_ptr<platform::BlurFilter> blurFilter_;
};

}  // namespace mobile::module::transition::effects
