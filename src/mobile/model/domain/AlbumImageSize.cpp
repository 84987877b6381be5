/*
 * Chooses the size variant that best suits a box. selectSize walks the list once, holding the best
 * candidate so far, and asks replacesBest whether each later one should take its place. The tactic
 * first ranks candidates by whether they cover the box or fit inside it, and winsBestFit settles
 * most remaining contests by overlap, waste and shape.
 */
#include "mobile/model/domain/AlbumImageSize.h"

#include <algorithm>
#include <cmath>

namespace mobile::model::domain {

namespace {

// Box side divided by variant side: at most 1 means the variant covers the box on that side, at
// least 1 that it fits within it. A 400 wide variant in a 200 wide box gives 0.5.
struct Ratios {
    double w;
    double h;
};

Ratios ratios(const AlbumImageSize& s, double width, double height) { return {width / s.width, height / s.height}; }

// Whether the candidate s2 fits a w x h box better than the current best s1.
bool winsBestFit(const AlbumImageSize& s1, const AlbumImageSize& s2, double w, double h) {
    const double a1 = double(s1.width) * s1.height;
    const double a2 = double(s2.width) * s2.height;
    // c is the area shared by variant and box, and f the part of the variant that lies inside the
    // box; f is 1 when it fits entirely.
    const double c1 = std::min<double>(s1.width, w) * std::min<double>(s1.height, h);
    const double c2 = std::min<double>(s2.width, w) * std::min<double>(s2.height, h);
    double f1 = c1 / a1;
    double f2 = c2 / a2;
    const double shape = w / h;
    const double d1 = std::fabs(1 - shape / (double(s1.width) / s1.height));
    const double d2 = std::fabs(1 - shape / (double(s2.width) / s2.height));
    if (f1 == f2) {
        // Equal share and equal overlap leave only the shape to decide, and a tie keeps the
        // current best.
        if (c1 == c2) {
            const bool sameShape = double(s1.width) / s1.height == double(s2.width) / s2.height;
            return !(sameShape || d1 <= d2);
        }
        return c2 > c1;
    }
    if (c1 == c2) return f2 > f1;
    if (c1 > c2 && f1 > f2) return false;
    if (c1 < c2 && f2 > f1) return true;
    // Overlap and waste disagree here, so a variant lying wholly inside is rated by how much of
    // the box it fills. For a 200x200 box, 100x100 scores 0.25: a 300x300 candidate scores 0.44
    // and wins, while 500x500 scores 0.16 and loses.
    if (f1 == 1) f1 = a1 / (w * h);
    if (f2 == 1) f2 = a2 / (w * h);
    return !(f1 > f2);
}

bool bothAtMost1(Ratios r) { return r.w <= 1 && r.h <= 1; }
bool eitherAtMost1(Ratios r) { return r.w <= 1 || r.h <= 1; }
bool bothAtLeast1(Ratios r) { return r.w >= 1 && r.h >= 1; }
bool eitherAtLeast1(Ratios r) { return r.w >= 1 || r.h >= 1; }

bool replacesBest(const AlbumImageSize& best, const AlbumImageSize& candidate, double w, double h,
                  std::string_view tactic) {
    const Ratios b = ratios(best, w, h);
    const Ratios r = ratios(candidate, w, h);
    const bool fit = winsBestFit(best, candidate, w, h);
    if (tactic == AlbumImageSize::TACTIC_CLOSEST) return fit;
    if (tactic == AlbumImageSize::TACTIC_BIGGER) {
        // Once the best covers the box, only a smaller variant that also covers it may replace it:
        // 300x300 replaces 800x800 for a box of 200. Below that, covering both sides beats
        // covering one, which beats covering neither.
        if (bothAtMost1(b))
            return bothAtMost1(r) && double(candidate.width) * candidate.height < double(best.width) * best.height;
        if (eitherAtMost1(b)) return bothAtMost1(r) || (eitherAtMost1(r) && fit);
        return eitherAtMost1(r) || fit;
    }
    // The mirror image for fitting inside, reached by any other tactic; among variants that fit,
    // the better fit wins rather than the smaller area.
    if (bothAtLeast1(b)) return bothAtLeast1(r) && fit;
    if (eitherAtLeast1(b)) return bothAtLeast1(r) || (eitherAtLeast1(r) && fit);
    return eitherAtLeast1(r) || fit;
}

}  // namespace

AlbumImageSizePtr AlbumImageSize::selectSize(const std::vector<AlbumImageSizePtr>& sizes, int32_t width,
                                             int32_t height, std::string_view tactic, bool needRemote) {
    AlbumImageSizePtr best;
    for (const auto& candidate : sizes) {
        if (!candidate || candidate->id == "original") continue;
        if (needRemote && !candidate->isRemoteAvailable()) continue;
        const Ratios r = ratios(*candidate, width, height);
        // An exact match ends the search even if an earlier candidate was already held.
        if (r.w == 1 && r.h == 1) return candidate;
        if (!best || replacesBest(*best, *candidate, width, height, tactic)) best = candidate;
    }
    return best;
}

}  // namespace mobile::model::domain
