/*
 * Carries one photo at a time from its remote address to the photo library: save() starts the
 * loader, loaded() checks and turns the bitmap and hands it to the CameraRollService, and saved()
 * or failed() ends the run. image_ is set for the whole run and so marks the saver as busy. The
 * loader's callbacks test a lifetime tracker first, so they do not touch a destroyed saver.
 */
#include "mobile/service/cameraRoll/AlbumImageSaver.h"

#include <cmath>
#include <stdexcept>

#include "mobile/service/cameraRoll/CameraRollService.h"
#include "mobile/util/ActiveLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/framework/Injector.h"
#include "platform/web/UrlOpener.h"

namespace mobile::service::cameraRoll {

AlbumImageSaver::AlbumImageSaver(std::shared_ptr<CameraRollService> cameraRoll, BrowserOpener openBrowser)
    : cameraRoll_(std::move(cameraRoll)), openBrowser_(std::move(openBrowser)) {}

AlbumImageSaver::AlbumImageSaver(platform::Injector& injector)
    : AlbumImageSaver(injector.get<CameraRollService>(), [](const std::string& url) { return platform::navigateToURL(url); }) {}

AlbumImageSaver::~AlbumImageSaver() { dispose(); }

void AlbumImageSaver::save(const model::domain::AlbumImagePtr& image) {
    // image_ stays set until saved(), failed() or dispose() clears it. The check comes before any
    // change, so a refused call leaves the running save as it was.
    if (image_) throw std::logic_error("Already saving image");
    image_ = image;
    originalUrl_ = image->getRemoteUrl(model::domain::AlbumImage::SIZE_NAME_ORIGINAL).value_or("");
    auto alive = life_.tracker();
    loader_ = util::ActiveLoader::create(
        [this, alive](std::shared_ptr<platform::DisplayObject> content) {
            if (!alive.expired()) loaded(content);
        },
        [this, alive](double fraction) {
            if (!alive.expired()) progressReceived_.emit(fraction);
        });
    loader_->load(originalUrl_);
}

platform::BitmapDataPtr AlbumImageSaver::upright(const platform::BitmapData& original, int rotation) {
    if (original.width() <= 0 || original.height() <= 0) return nullptr;
    // Brings other whole turns and negative values into 0..359: 450 gives 90, and -90 gives 270,
    // which then becomes -90 again.
    int angle = ((rotation % 360) + 360) % 360;
    if (angle == 270) angle = -90;
    const bool sideways = angle == 90 || angle == -90;
    // A 400 by 300 picture turned by 90 needs a 300 by 400 target. Its turned x runs from -300 to
    // 0, so the shift by the old height below brings it to 0..300.
    const int w = sideways ? original.height() : original.width();
    const int h = sideways ? original.width() : original.height();
    auto turned = std::make_shared<platform::BitmapData>(w, h, original.transparent(), 0);
    platform::Matrix matrix;
    matrix.rotate(angle * M_PI / 180.0);
    // Turned about its top-left corner, the picture is moved back into view.
    if (angle == 90) matrix.translate(original.height(), 0);
    else if (angle == 180) matrix.translate(original.width(), original.height());
    else if (angle == -90) matrix.translate(0, original.width());
    turned->draw(original, matrix, std::nullopt, platform::BlendMode::Normal, std::nullopt, false);
    return turned;
}

void AlbumImageSaver::loaded(const std::shared_ptr<platform::DisplayObject>& content) {
    loader_.reset();
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(content);
    platform::BitmapDataPtr picture;
    if (bitmap && bitmap->bitmapData() && bitmap->bitmapData()->width() > 0) {
        try {
            (void)bitmap->bitmapData()->getPixel32(0, 0);
            picture = image_->getRotation() == 0 ? bitmap->bitmapData()
                                                 : upright(*bitmap->bitmapData(), image_->getRotation());
        } catch (const std::exception&) {
            picture.reset();
        }
    }
    if (!picture) return failed();
    // Connected before saveBitmap(), which can report before it returns, for instance when desktop
    // encoding yields no bytes.
    saving_ = cameraRoll_->saveComplete().connect(life_.tracker(), [this](int result, platform::BitmapDataPtr) {
        saving_.disconnect();
        saved(result);
    });
    cameraRoll_->saveBitmap(picture);
}

void AlbumImageSaver::saved(int result) {
    if (!image_) return;
    image_.reset();
    if (result != CameraRollService::RESULT_SAVED) {
        saveComplete_.emit(false);
        if (openBrowser_) openBrowser_(originalUrl_);
        return;
    }
    saveComplete_.emit(true);
}

void AlbumImageSaver::failed() {
    // originalUrl_ is kept apart from the image, so the address is still there for the browser.
    image_.reset();
    saveComplete_.emit(false);
    if (openBrowser_) openBrowser_(originalUrl_);
}

void AlbumImageSaver::dispose() {
    saveComplete_.dispose();
    progressReceived_.dispose();
    if (loader_) loader_->dispose();
    loader_.reset();
    // This only stops listening; a picture already handed to the CameraRollService is not
    // withdrawn.
    saving_.disconnect();
    image_.reset();
}

}  // namespace mobile::service::cameraRoll
