#pragma once

// What the composition root's bindings share: the build's backend settings
// and two ways of binding a service made over collaborators it refers to.

#include <functional>
#include <memory>

#include "mobile/service/remote/BackendSettings.h"
#include "platform/framework/Injector.h"

namespace platform {
class HttpClient;
}

namespace mobile::controller::startup {

// The build's backend settings from config/brisola_mobile.properties of the
// application folder (REST credential, guest password, certificate authority).
service::remote::BackendSettings backendSettings();

// Makes `http` trust the certificate authority that
// config/brisola_mobile.properties of the application folder names
// (TLS stays verified either way).
void applyBackendTrust(platform::HttpClient& http);

namespace detail {
// The instance of a lazy singleton; `end` runs on it when the mapping goes.
template <class I>
struct LazySlot {
    std::shared_ptr<I> instance;
    std::function<void(I&)> end;
    LazySlot() = default;
    LazySlot(const LazySlot&) = delete;
    LazySlot& operator=(const LazySlot&) = delete;
    ~LazySlot() {
        if (instance && end) end(*instance);
    }
};
}  // namespace detail

// One instance of what `make` returns, made on the first request for I.
// `end`, when given, runs on that instance when the injector lets go of the
// mapping (the context is disposed), even while others still hold it.
template <class I>
void mapLazySingleton(platform::Injector& injector, std::function<std::shared_ptr<I>(platform::Injector&)> make,
                      std::function<void(I&)> end = nullptr) {
    auto slot = std::make_shared<detail::LazySlot<I>>();
    slot->end = std::move(end);
    injector.mapFactory<I>([slot, make = std::move(make)](platform::Injector& in) {
        if (!slot->instance) slot->instance = make(in);
        return slot->instance;
    });
}

// `service` as a handle that keeps `owners` (what the service refers to)
// alive as long as the service, and destroys the service before them. Both
// go when the last handle goes, not with the last weak pointer.
template <class S, class... O>
std::shared_ptr<S> withOwners(std::shared_ptr<S> service, std::shared_ptr<O>... owners) {
    S* raw = service.get();
    return std::shared_ptr<S>(raw, [service, owners...](S*) mutable {
        service.reset();
        (owners.reset(), ...);
    });
}

}  // namespace mobile::controller::startup
