#include "mobile/ane/analytics/Mixpanel.h"

#include "mobile/ane/CorvaneExtension.h"

namespace mobile::ane::analytics {

namespace {
std::unique_ptr<Mixpanel>& instance() {
    static std::unique_ptr<Mixpanel> m;
    return m;
}
bool supported() {
    auto* c = CorvaneExtension::configuration(mobile_native);
    return c && c->mixpanelSupported;
}
std::string jsonText(const NativeValue& v) { return v.isNullish() ? "null" : v.toJsonText(); }
}  // namespace

Mixpanel* Mixpanel::API() { return instance().get(); }

bool Mixpanel::isSupported() { return supported(); }

void Mixpanel::createInstance(MobileNativeScope scope) {
    if (!instance()) instance() = std::make_unique<Mixpanel>(scope);
}

void Mixpanel::dropInstance(MobileNativeScope) { instance().reset(); }

Mixpanel::Mixpanel(MobileNativeScope) : ExtensionContextInterface(CONTEXT_TYPE, true, supported()) {}

void Mixpanel::init(bool optOutTrackingDefault) {
    if (inited_) {
        updateOptOutTracking(optOutTrackingDefault);
        return;
    }
    inited_ = true;
    optOut_ = optOutTrackingDefault;
    auto* c = CorvaneExtension::configuration(mobile_native);
    NativeValue token = c && c->mixpanelToken ? NativeValue(*c->mixpanelToken) : NativeValue::null();
    call("init", token, optOut_);
}

void Mixpanel::updateOptOutTracking(bool optOut) {
    if (optOut == optOut_) return;
    optOut_ = optOut;
    call("updateOptOutTracking", optOut);
}

void Mixpanel::track(const std::string& eventName, const NativeValue& properties) {
    if (optOut_) return;
    call("track", eventName, jsonText(properties));
}

void Mixpanel::timeEvent(const std::string& eventName) { call("timeEvent", eventName); }

void Mixpanel::registerProperties(const NativeValue& properties) {
    if (properties.isNullish() || optOut_) return;
    call("registerProperties", jsonText(properties));
}

void Mixpanel::registerPropertiesOnce(const NativeValue& properties) {
    if (properties.isNullish() || optOut_) return;
    call("registerPropertiesOnce", jsonText(properties));
}

void Mixpanel::unregisterProperty(const std::string& propertyName) {
    if (propertyName.empty() || optOut_) return;
    call("unregisterProperty", propertyName);
}

void Mixpanel::identify(const std::string& identifier) {
    if (identifier.empty() || optOut_) return;
    call("identify", identifier);
}

void Mixpanel::createAlias(const std::string& alias) {
    if (alias.empty() || optOut_) return;
    call("createAlias", alias);
}

void Mixpanel::updateProfile(const NativeValue& properties) {
    if (properties.isNullish() || optOut_) return;
    call("updateProfile", jsonText(properties));
}

void Mixpanel::resetIdentity() {
    if (optOut_) return;
    call("resetIdentity");
}

}  // namespace mobile::ane::analytics
