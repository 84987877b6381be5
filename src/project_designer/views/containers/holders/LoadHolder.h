#pragma once

#include <memory>
#include <string>

#include "project_designer/utils/loading/FileCollector.h"
#include "project_designer/views/containers/holders/FactoryInjectablePresenter.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace project_designer::views::containers::holders {

// The base of the holders that draw one file: load() hands the subclass's
// file (createCollectableFile) to a new collector (createFileCollector, the
// factory's image collector unless overridden) and shows the outcome through
// the hooks. One collection at most is in flight: a new load() disposes the
// one before, so only the newest reaches the holder.
//
//   complete: the first file's data when it is a bitmap (else none) goes to
//             drawHolder(graphic, true): the holder owns the pixels the
//             collector delivered and disposes of them when it lets them go;
//   failure:  "fileCollectionFailed(): " + message is logged at error level,
//             then dispatchDrawError("ERROR_LOADING_HOLDER"): the failure
//             graphic first, then "error" (DesignerErrorEvent).
//
// cleanUp() disposes a collection in flight and removes what is shown before
// the presenter's clean-up; the holder can be given an element and drawn again.
class LoadHolder : public FactoryInjectablePresenter,
                   public virtual IBaseHolder,
                   public utils::loading::FileCollectorDelegate {
public:
    static constexpr const char* TAG = "LoadHolder";

    using FactoryInjectablePresenter::FactoryInjectablePresenter;
    ~LoadHolder() override;

    platform::EventDispatcher& eventDispatcher() override { return *this; }
    model::IElementVOPtr vo() const override { return vo_; }
    std::shared_ptr<platform::Sprite> view() const override { return FactoryInjectablePresenter::view(); }
    std::string type() const override { return vo_ ? vo_->type() : std::string(); }
    void setElementVO(const model::IElementVOPtr& vo) override { vo_ = vo; }
    void cleanUp() override;

    void fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) override;
    void fileCollectionFailed(const std::string& errorMessage,
                              const utils::loading::CollectableFileListPtr& files) override;

    bool collecting() const { return static_cast<bool>(collector_); }

protected:
    void load();
    virtual utils::loading::FileCollectorPtr createFileCollector();
    virtual void dispatchDrawError(const std::string& errorType);

    virtual void cleanUpExistingImage() {}
    virtual utils::loading::CollectableFilePtr createCollectableFile() { return nullptr; }
    virtual void drawHolder(const platform::DisplayObjectPtr& /*graphic*/, bool /*ownsNewGraphic*/) {}
    virtual void drawErrorGraphic() {}

    // The graphic the first collected file gives: its bitmap, or none.
    static platform::DisplayObjectPtr firstBitmap(const utils::loading::CollectableFileListPtr& files);

private:
    void disposeCollector();

    model::IElementVOPtr vo_;
    utils::loading::FileCollectorPtr collector_;
};

}  // namespace project_designer::views::containers::holders
