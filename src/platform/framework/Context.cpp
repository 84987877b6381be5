#include "platform/framework/Context.h"

namespace platform {

namespace {
template <class T>
std::shared_ptr<T> unowned(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}
}  // namespace

Context::Context(ViewPtr contextView, std::shared_ptr<ViewLifecycle> lifecycle)
    : contextView_(std::move(contextView)),
      lifecycle_(std::move(lifecycle)),
      bus_(std::make_shared<EventDispatcher>()),
      injector_(std::make_unique<Injector>()) {
    commandMap_ = std::make_unique<CommandMap>(*bus_, *injector_);
    mediatorMap_ = std::make_unique<MediatorMap>(*bus_, *injector_, contextView_, lifecycle_);
    injector_->mapValue<EventDispatcher>(bus_);
    injector_->mapValue(unowned(*commandMap_));
    injector_->mapValue(unowned(*mediatorMap_));
    injector_->mapValue(unowned(*this));
}

Context::~Context() { dispose(); }

void Context::start() {
    if (started_ || waiting_ || disposed_) return;
    if (!contextView_ || !lifecycle_ || lifecycle_->contains(*contextView_)) {
        runStartup();
        return;
    }
    waiting_ = true;
    lifecycle_->addObserver(this);
}

void Context::viewAdded(const ViewPtr& view) {
    if (!waiting_ || view != contextView_) return;
    waiting_ = false;
    lifecycle_->removeObserver(this);
    runStartup();
}

void Context::runStartup() {
    started_ = true;
    startup();
}

void Context::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (waiting_ && lifecycle_) lifecycle_->removeObserver(this);
    waiting_ = false;
    mediatorMap_->removeAll();
    commandMap_->unmapEvents();
    commandMap_->releaseAll();
    injector_->clear();
    bus_->removeAllListeners();
}

}  // namespace platform
