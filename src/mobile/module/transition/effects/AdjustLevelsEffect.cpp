/*
 * Redraws the whole area for each progress value from one of the two snapshots, with levelAt
 * giving the single strength that drives colour, alpha and blur.
 */
#include "mobile/module/transition/effects/AdjustLevelsEffect.h"

namespace mobile::module::transition::effects {

AdjustLevelsEffect::AdjustLevelsEffect(double delay, double duration, platform::Easing easing, double exposure,
                                       double contrast, double blur, double fade, bool transparent)
    : BitmapEffect(delay, duration, std::move(easing), transparent),
      exposure_(exposure),
      contrast_(contrast),
      blur_(blur),
      fade_(fade) {
    // The first half is drawn from the old picture, so it has to be kept; the easing is applied in
    // levelAt, to each half separately.
    setKeepsPreSnapshot(true);
    setAutoEase(false);
    if (blur_ != 0) blurFilter_ = std::make_shared<platform::BlurFilter>(0, 0, 2);
}

// Cancelled here, while interpolate and the fields it uses still exist.
AdjustLevelsEffect::~AdjustLevelsEffect() { cancel(); }

// With a linear easing, 0.25 gives 1 - 0.5 = 0.5, 0.5 gives 1, and 0.75 gives 0.5 again.
double AdjustLevelsEffect::levelAt(double progress) const {
    const double raw = progress < 0.5 ? 1 - progress / 0.5 : (progress - 0.5) / 0.5;
    return 1 - easing()(raw);
}

void AdjustLevelsEffect::interpolate(double progress, platform::BitmapData& drawArea,
                                     const platform::BitmapData* postSnapshot, platform::DisplayObjectContainer&) {
    // Cleared first, or the last frame would show through a faded picture; without a usable source
    // the area stays empty.
    drawArea.fillRect(drawArea.rect(), 0);
    const platform::BitmapData* source = progress < 0.5 ? preSnapshot().get() : postSnapshot;
    if (!source || source->disposed()) return;
    const double f = levelAt(progress);
    const double colour = 1 + f * contrast_;
    // At f = 0.5 with contrast 0.5, fade 0.4 and exposure 255, colours are multiplied by 1.25 and
    // raised by 127.5, and alpha by 0.6 + 0.2 = 0.8.
    const platform::ColorTransform ct(colour, colour, colour, 1 - fade_ + (1 - f) * fade_, f * exposure_,
                                      f * exposure_, f * exposure_, 0);
    drawArea.draw(*source, std::nullopt, ct, platform::BlendMode::Normal, std::nullopt, false);
    if (blurFilter_) {
        blurFilter_->blurX = blurFilter_->blurY = f * blur_;
        drawArea.applyFilter(drawArea, drawArea.rect(), platform::Point(0, 0), *blurFilter_);
    }
}

}  // namespace mobile::module::transition::effects
