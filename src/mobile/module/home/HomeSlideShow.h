#pragma once

#include <memory>
#include <vector>

#include "mobile/model/domain/RetailerAsset.h"

namespace mobile::ui {
class ImageMaster;
}

namespace mobile::module::home {

// What the home screen does with the slideshow of its layout: the calls of
// the slideshow component, which the home's layouts do not hold yet (the
// tablet's gains it with the component). A layout view in the `slideShow`
// slot that offers these is played; any other is only placed.
class HomeSlideShow {
public:
    virtual ~HomeSlideShow() = default;
    virtual void init(std::shared_ptr<mobile::ui::ImageMaster> master) = 0;
    // The retailer assets shown; an empty list shows nothing.
    virtual void setAssets(std::vector<std::shared_ptr<model::domain::RetailerAsset>> assets) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
};

}  // namespace mobile::module::home
