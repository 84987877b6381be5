#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace platform {
class Injector;
}

namespace mobile::module::design::containers::holders {

// The application's image holder: it loads the cart item's album photos
// (an AlbumImageFile for the thumbnail, or a square of the frame's larger
// side) and, for prints (retryOnFail), asks the customer before it gives up
// on a photo that failed to load.
//
// One question serves every failing holder: while it is open, later failures
// join its list without a second prompt and stay empty until the answer.
// Cancel shows each waiting holder's failure graphic and reports "error"
// ("ERROR_LOADING_HOLDER"), in the order they failed; any other answer draws
// each again. A holder leaves the list when it is cleaned up or drawn again,
// so the answer reaches only the holders still waiting, each once. A failure
// that finds the question gone without an answer (another alert replaced
// it) asks again, for the whole list.
class BorderHolderMobile : public project_designer::views::containers::holders::BorderHolder {
public:
    static constexpr const char* RETRY_QUESTION = "thereWasAProblemLoadingYourPhoto";
    using CommunicationProxy = ::mobile::ui::dialogues::CommunicationProxy;

    using BorderHolder::BorderHolder;
    ~BorderHolderMobile() override;

    // The injector's fill-in: the alert service.
    void inject(platform::Injector& injector);

    std::shared_ptr<CommunicationProxy> proxy;
    bool retryOnFail = false;

    void draw() override;
    void cleanUp() override;

    // The holders waiting for the answer (none while no question is open).
    static std::optional<std::vector<BorderHolderMobile*>> waitingHolders();
    static void resetForTesting();

protected:
    project_designer::utils::loading::CollectableFilePtr createCollectableFile() override;
    void dispatchDrawError(const std::string& errorType) override;

private:
    struct Waiting {
        std::weak_ptr<project_designer::factories::FactoryInjectable> holder;
        BorderHolderMobile* raw;
    };
    void leaveWaiting();
    static void ask(const std::shared_ptr<CommunicationProxy>& proxy);
    static void answered(const mobile::ui::dialogues::PromptOptionPtr& answer);
    static bool questionShown();

    static inline std::optional<std::vector<Waiting>> waiting_;
    // The list an answer is being handed to; a holder that leaves while it is
    // (a listener of an earlier holder's "error" cleans it up) is skipped.
    static inline std::vector<Waiting>* answering_ = nullptr;
    static inline std::weak_ptr<mobile::ui::dialogues::AlertDialogue> question_;
    static inline uint64_t questionSerial_ = 0;
};

// The photo editor's holder: shown unturned, raised by the highlight
// shadow while its photo is fitted inside the frame.
class BorderHolderEditMobile : public BorderHolderMobile {
public:
    using BorderHolderMobile::BorderHolderMobile;

    void draw() override;
    void redrawInternalGraphic(bool positionOnly = false) override;
};

}  // namespace mobile::module::design::containers::holders
