#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/ViewFormField.h"
#include "mobile/ui/ImageMaster.h"
#include "ui/view/ImageView.h"

namespace mobile::ui::input {

// A field holding one photo, its value the photo's local id. The background
// is "filled" while there is a photo and "invalid" after a failed
// validation until the next setImage. A photo set before the image view has
// a width loads at the field's next new rendering, at the view's size.
//
//   field->init("albumCover", master, validator);
//   field->setImage(photo);   // the screen opens its own photo choice
class ImageField : public ViewFormField {
public:
    using ViewFormField::ViewFormField;

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::View> backgroundView;
    controls::ButtonPtr selectButton;
    std::shared_ptr<::ui::view::TextView> labelView;
    // Whatever the screen attaches.
    ::ui::view::AdapterItem data;

    void init(std::string name, ui::ImageMasterPtr master, std::shared_ptr<const Validator> validator);
    void setImage(std::shared_ptr<const model::domain::AlbumImage> image);
    const std::shared_ptr<const model::domain::AlbumImage>& image() const { return image_; }
    bool isLoadPending() const { return loadPending_; }
    std::optional<std::string> value() const override;

protected:
    void markError() override;
    void clearError() override;
    void onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) override;

private:
    void loadImage();

    ui::ImageMasterPtr master_;
    std::shared_ptr<const model::domain::AlbumImage> image_;
    bool loadPending_ = false;
};

}  // namespace mobile::ui::input
