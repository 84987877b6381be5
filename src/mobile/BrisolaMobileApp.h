#pragma once

#include <memory>

#include "mobile/BrisolaMobileContext.h"
#include "mobile/controller/startup/ApplicationModule.h"
#include "mobile/view/BrisolaContextView.h"
#include "platform/display/Sprite.h"

namespace mobile {

// The application's entry object, a display container on the stage. Made
// with create() once it is on the stage: it configures the native extension
// hub (once per process), makes the root view, starts the UI engine on it
// and creates the context, which starts at once. resetApplication() (the
// root view's reset callback) builds a new root view and context in the
// same process; the old context is disposed at the frame loop's next turn,
// after the code that asked for the reset has returned. `modules` is the
// module list at the top of the system, handed to every context it makes.
class BrisolaMobileApp : public platform::Sprite {
public:
    using Modules = std::shared_ptr<const controller::startup::ApplicationModule>;
    static std::shared_ptr<BrisolaMobileApp> create(platform::DisplayObjectContainer& stage, Modules modules = nullptr);

    const std::shared_ptr<view::BrisolaContextView>& rootView() const { return rootView_; }
    const std::shared_ptr<BrisolaMobileContext>& context() const { return context_; }

    void resetApplication();

private:
    void start();
    std::shared_ptr<view::BrisolaContextView> makeRootView();

    std::shared_ptr<view::BrisolaContextView> rootView_;
    std::shared_ptr<BrisolaMobileContext> context_;
    Modules modules_;
};

}  // namespace mobile
