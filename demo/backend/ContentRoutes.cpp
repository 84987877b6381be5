/*
 * Answers the retailer's privacy policy over REST in one of three forms and builds the HTML page
 * that the URL form points to. Both draw their wording from policyText, so the text and the page
 * say the same.
 */
#include "demo/backend/ContentRoutes.h"

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RemoteFault.h"

namespace demo::backend {

namespace {
std::string policyText(const RetailerConfig& config) {
    return "<p><b>" + config.retailerName +
           " and your photos</b></p><p>Your photos and details are used only to print and deliver your orders. "
           "Uploaded photos are deleted 30 days after the order is complete.</p>";
}
}  // namespace

void addContentRoutes(RestRouter& router, const RetailerConfig& config, PrivacyForm form, const std::string& origin) {
    // The configuration is copied into the handler, but `origin` is held by reference: the
    // caller's string must outlive the router.
    router.add("GET", "/{platformName}/{userGroupId}/privacy", [config, form, &origin](const RestCall& call) {
        if (!isKnownPlatform(call.values[0])) throw RemoteFault("UNKNOWN_PLATFORM", "Unknown platform", 400);
        if (form == PrivacyForm::Error) throw RemoteFault("PRIVACY_UNAVAILABLE", "The privacy policy is not available", 500);
        const bool text = form == PrivacyForm::Text;
        // All three fields are sent in either form, with the one that does not apply left empty.
        return nlohmann::json{{"privacyPolicyPreference", text ? "TEXT" : "URL"},
                              {"privacyPolicyHtml", text ? policyText(config) : ""},
                              {"privacyPolicyUrl", text ? "" : origin + PRIVACY_PAGE_PATH}};
    });
}

std::string privacyPage(const RetailerConfig& config) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Privacy policy</title></head><body>" +
           policyText(config) + "</body></html>";
}

}  // namespace demo::backend
