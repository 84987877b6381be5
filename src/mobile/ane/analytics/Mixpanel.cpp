/*
 * Converts event, identity and profile calls into named native calls for one shared instance. The
 * configuration supplies support and the token; arguments are checked and flattened to text here,
 * then report or send of the inherited gate decides whether they are held, sent or dropped. Empty
 * names and null properties end the call here, except in track and timeEvent.
 */
#include "mobile/ane/analytics/Mixpanel.h"

#include "mobile/ane/CorvaneExtension.h"

namespace mobile::ane::analytics {

namespace {
std::unique_ptr<Mixpanel>& instance() {
    static std::unique_ptr<Mixpanel> m;
    return m;
}
bool mixpanelSupported() {
    auto* c = CorvaneExtension::configuration(mobile_native);
    return c && c->mixpanelSupported;
}
// Nullish values are written as the text "null", so track without properties still sends two
// arguments.
std::string jsonText(const NativeValue& v) { return v.isNullish() ? "null" : v.toJsonText(); }
}  // namespace

Mixpanel* Mixpanel::API() { return instance().get(); }

bool Mixpanel::isSupported() { return mixpanelSupported(); }

// Does nothing while an instance exists, so held calls survive a repeated call.
void Mixpanel::createInstance(MobileNativeScope scope) {
    if (!instance()) instance() = std::make_unique<Mixpanel>(scope);
}

void Mixpanel::dropInstance(MobileNativeScope) { instance().reset(); }

Mixpanel::Mixpanel(MobileNativeScope) : ConsentGatedFacade(CONTEXT_TYPE, true, mixpanelSupported()) {}

void Mixpanel::init(bool optOutTrackingDefault) {
    auto* c = CorvaneExtension::configuration(mobile_native);
    // Without a configuration or token, native null takes the token's place, which keeps the flag
    // second in the list.
    NativeValue token = c && c->mixpanelToken ? NativeValue(*c->mixpanelToken) : NativeValue::null();
    if (!initialiseOnce(optOutTrackingDefault, {token, optOutTrackingDefault}))
        updateOptOutTracking(optOutTrackingDefault);
}

void Mixpanel::track(const std::string& eventName, const NativeValue& properties) {
    report("track", {eventName, jsonText(properties)});
}

void Mixpanel::timeEvent(const std::string& eventName) { send("timeEvent", {eventName}); }

void Mixpanel::registerProperties(const NativeValue& properties) {
    // With nothing to register, no call is made or held.
    if (!properties.isNullish()) report("registerProperties", {jsonText(properties)});
}

void Mixpanel::registerPropertiesOnce(const NativeValue& properties) {
    if (!properties.isNullish()) report("registerPropertiesOnce", {jsonText(properties)});
}

void Mixpanel::unregisterProperty(const std::string& propertyName) {
    if (!propertyName.empty()) report("unregisterProperty", {propertyName});
}

void Mixpanel::identify(const std::string& identifier) {
    if (!identifier.empty()) report("identify", {identifier});
}

void Mixpanel::createAlias(const std::string& alias) {
    if (!alias.empty()) report("createAlias", {alias});
}

void Mixpanel::updateProfile(const NativeValue& properties) {
    if (!properties.isNullish()) report("updateProfile", {jsonText(properties)});
}

void Mixpanel::resetIdentity() { report("resetIdentity", {}); }

}  // namespace mobile::ane::analytics
