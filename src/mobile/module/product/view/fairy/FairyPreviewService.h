#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/transient/FairyStyleValues.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/core/Value.h"

namespace platform {
class Injector;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::product {

class FairyPreviewDialogue;

// What a personalised product will look like, and the backend's word that
// it can be made, for one style form. A dynamic style ("DYNAMICPREVIEW"
// field) has its pages rendered by the backend from the form's values
// ("getPreviewParams" once per service for the page list, "getPreview" per
// page, kept in a cache folder of this service under a name of the values
// without the width) and shown in a paged dialogue; a static one shows its
// `previewUrl` page in a web-view dialogue. A dynamic product is valid once
// the backend has rendered its first page for the current values.
//
// All on the frame thread; one "getPreview" and one "getPreviewParams" at
// a time; replies that arrive after dispose() are ignored (the page list
// survives it, and a later preload works again).
class FairyPreviewService : public service::remote::AbstractServiceImpl {
public:
    static constexpr const char* GET_PREVIEW_PARAMS = "getPreviewParams";
    static constexpr const char* GET_PREVIEW = "getPreview";

    explicit FairyPreviewService(platform::Injector& injector);
    ~FairyPreviewService() override;

    void init(std::string sku, std::shared_ptr<model::domain::FairyStyle> style, std::shared_ptr<model::transient::FairyStyleValues> values,
              bool useDynamicPreview);
    // False for a dynamic style while a required input (photos included) is empty.
    bool canShowPreview() const;
    // Opens the preview dialogue; nothing while one is showing.
    void showPreview();
    // Dynamic styles: the current page's preview, or the page list first.
    void preloadPreview();
    // onSuccess once the product is valid (at once for a static style or a
    // rendered first page). Throws std::logic_error while a preview shows or
    // a validation runs.
    void loadValidationPreview(std::function<void()> onSuccess);
    const std::optional<std::filesystem::path>& generatedPreview() const { return generated_; }
    platform::Signal<>& generatedPreviewChanged() { return generatedChanged_; }
    void dispose();

    bool isShowing() const { return showing_; }
    bool isValidating() const { return validating_; }
    std::size_t currentPage() const { return page_; }
    std::size_t pageCount() const { return pages_ ? pages_->size() : 0; }
    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
    const std::shared_ptr<FairyPreviewDialogue>& dialogue() const { return dialogue_; }

    // The dialogue's part: its first activation (the image view's laid-out
    // size freezes the dialogue values), a page step, and its closing.
    void dialogueActivated(int imageWidth, int imageHeight);
    void changePage(int step);
    void closePreview();
    void dialogueRemoved();

private:
    std::optional<platform::Value> previewValues() const;
    std::optional<platform::Value> requestFor(std::size_t page) const;
    std::filesystem::path fileFor(const platform::Value& request) const;
    void requestPageList();
    void pageListArrived(const platform::Value& result);
    void pageListFailed();
    void loadCurrentPage(bool allowFetch = true);
    void fetch();
    void fetchFile(const std::filesystem::path& file, const platform::Value& request);
    void fetchArrived(const std::filesystem::path& file, const std::string& base64);
    void fetchWritten(const std::filesystem::path& file, bool written);
    void fetchFailed(const std::filesystem::path& file);
    void updatePreview(const std::optional<std::filesystem::path>& file, bool loading = false);
    void endValidation(bool succeeded);
    void errorPrompt();
    void retry();
    void cancelled();
    void openDialogue();

    std::shared_ptr<service::remote::Connection> connectionOwner_;
    std::shared_ptr<service::remote::BackendProperties> propertiesOwner_;
    std::shared_ptr<::mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<util::AssetResolver> resolver_;
    platform::Injector& injector_;
    std::string providerId_;

    std::string sku_;
    std::shared_ptr<model::domain::FairyStyle> style_;
    std::shared_ptr<model::transient::FairyStyleValues> values_;
    bool dynamic_ = false;
    std::filesystem::path cacheFolder_;

    std::optional<std::vector<platform::Value>> pages_;
    bool showing_ = false;
    bool validating_ = false;
    bool loadingPages_ = false;
    std::size_t page_ = 0;
    std::optional<std::filesystem::path> currentFile_;
    std::optional<std::filesystem::path> fetching_;
    std::optional<std::filesystem::path> generated_;
    std::optional<platform::Value> dialogueValues_;
    std::function<void()> onValid_;
    std::shared_ptr<FairyPreviewDialogue> dialogue_;
    platform::Signal<> generatedChanged_;
    // Replies made before the last dispose() find another generation.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace mobile::module::product
