#pragma once

// The application's designer factory with generated pictures in place of the
// downloads, for the designer's review pictures and the binding's tests.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/framework/Injector.h"
#include "project_designer/utils/loading/FileCollector.h"
#include "project_designer/views/containers/HolderVO.h"

namespace design_review {

using mobile::module::design::factory::MobileProjectDesignerComponentFactory;
using project_designer::utils::loading::CollectableFileListPtr;
using project_designer::utils::loading::FileCollectorDelegate;

// Photo ids of the scenes; a photo of no picture fails, one of LOADING never
// arrives.
inline constexpr int LANDSCAPE = 1;
inline constexpr int PORTRAIT = 2;
inline constexpr int MISSING = 98;
inline constexpr int LOADING = 99;

// Hands out the generated pictures a turn after being asked, as a real
// collection ends: photos by id, clip-art and backgrounds by file name.
class PictureCollector : public project_designer::utils::loading::FileCollector {
public:
    explicit PictureCollector(const std::map<std::string, std::shared_ptr<platform::BitmapData>>& pictures)
        : pictures_(pictures) {}
    void collectFiles(const CollectableFileListPtr& files, std::weak_ptr<FileCollectorDelegate> delegate) override {
        std::vector<std::shared_ptr<platform::BitmapData>> found;
        for (const auto& file : *files) {
            const std::string key =
                file->url().empty() ? std::to_string(file->id()) : std::filesystem::path(file->url()).filename().string();
            if (key == std::to_string(LOADING)) return;
            auto picture = pictures_.find(key);
            found.push_back(picture == pictures_.end() ? nullptr : picture->second->clone());
        }
        platform::FrameLoop::main().post(life_, [files, delegate, found] {
            auto told = delegate.lock();
            if (!told) return;
            for (size_t i = 0; i < found.size(); ++i) {
                if (!found[i]) {
                    told->fileCollectionFailed("[FileCollectorMobile] loadFiles()", files);
                    return;
                }
                (*files)[i]->collectedData = std::make_shared<platform::Bitmap>(found[i]);
            }
            told->fileCollectionComplete(files);
        });
    }
    void dispose() override { life_.reset(); }

private:
    const std::map<std::string, std::shared_ptr<platform::BitmapData>>& pictures_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The application's factory with the generated pictures in place of the
// downloads.
class ReviewFactory : public MobileProjectDesignerComponentFactory {
public:
    ReviewFactory(platform::Injector& injector, const std::map<std::string, std::shared_ptr<platform::BitmapData>>& pictures)
        : MobileProjectDesignerComponentFactory(injector), pictures_(pictures) {}
    project_designer::utils::loading::FileCollectorPtr createImageFileCollector() override {
        return std::make_shared<PictureCollector>(pictures_);
    }
    project_designer::utils::loading::FileCollectorPtr createClipartFileCollector() override {
        return std::make_shared<PictureCollector>(pictures_);
    }
    project_designer::utils::loading::FileCollectorPtr createProductFileCollector() override {
        return std::make_shared<PictureCollector>(pictures_);
    }

private:
    const std::map<std::string, std::shared_ptr<platform::BitmapData>>& pictures_;
};

// A frame of w x h at (x, y) showing `photo` of imgW x imgH pixels laid out
// to cover it.
inline project_designer::views::containers::HolderVOPtr frame(int photo, double x, double y, double w, double h,
                                                              double imgW = 1200, double imgH = 800) {
    auto vo = std::make_shared<project_designer::views::containers::HolderVO>(false);
    vo->setX(x);
    vo->setY(y);
    vo->setWidth(w);
    vo->setHeight(h);
    vo->setImageID(photo);
    vo->setImageWidth(imgW);
    vo->setImageHeight(imgH);
    vo->layoutInternalHolder();
    return vo;
}

}  // namespace design_review
