/*
 * Sets up screens for a personalised cart item and stands in for the server they talk to.
 * composeWithStyle() maps the recording connection into the injector and makes the item current in
 * the cart. Calls made through callAMFMethod() then wait in a list until the test answers or fails
 * them by index. Because nothing is answered by itself, a test can look at the screen while a
 * request is still open. The small builders supply style fields and server results in the shape
 * the tests need.
 */
#pragma once
// The style form's world: a personalised cart item of product "N1001" with a
// style of the test's fields, a backend connection whose "getPreviewParams"
// and "getPreview" calls the test answers, and the provider setting.
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/BackendSettings.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/crypto/Encoding.h"

namespace mobile::module::product::test {

// AMF calls kept for the test to answer.
class PreviewBackend : public service::remote::Connection {
public:
    struct Token : service::remote::RequestToken {
        // Cancelling does nothing, so a cancelled call stays in the list and can still be
        // answered. That allows a test to send a late reply.
        void cancel() override {}
    };
    struct Call {
        std::string method;
        platform::Value params;
        service::remote::ResponseHandler onResult, onFault;
    };
    service::remote::RequestTokenPtr callAMFMethod(const std::string&, const std::string& method, platform::Value params,
                                                   service::remote::ResponseHandler onResult,
                                                   service::remote::ResponseHandler onFault, int, const void*, bool,
                                                   service::remote::ResultPreparationPtr) override {
        // Only records the call and returns; neither handler runs before answer() or fail() is
        // called.
        calls.push_back({method, std::move(params), std::move(onResult), std::move(onFault)});
        return std::make_shared<Token>();
    }
    // Calls made this way are not recorded and their handlers are dropped, so they never get a
    // reply. The same goes for callAMFMethodNow().
    service::remote::RequestTokenPtr callRESTfulService(const std::string&, service::remote::ResponseHandler,
                                                        service::remote::ResponseHandler, platform::Value, const std::string&,
                                                        const void*, service::remote::ResultPreparationPtr) override {
        return std::make_shared<Token>();
    }
    service::remote::RequestTokenPtr callAMFMethodNow(const std::string&, const std::string&, platform::Value,
                                                      service::remote::ResponseHandler, service::remote::ResponseHandler,
                                                      int) override {
        return std::make_shared<Token>();
    }
    void close() override {}

    std::vector<std::string> methods() const {
        std::vector<std::string> list;
        for (const auto& c : calls) list.push_back(c.method);
        return list;
    }
    // The index counts from the first recorded call, starting at 0, and answered calls stay in the
    // list. An index that has not been reached throws out_of_range, which fails the test.
    void answer(std::size_t i, platform::Value result) {
        auto& c = calls.at(i);
        c.onResult(service::remote::Response(c.method, nullptr, c.params, std::move(result), nullptr));
    }
    // Runs the fault handler with an empty result and an unknown error whose message is "refused".
    void fail(std::size_t i) {
        auto& c = calls.at(i);
        c.onFault(service::remote::Response(c.method, nullptr, c.params, platform::Value(),
                                            std::make_shared<service::remote::ResponseFault>(
                                                service::remote::ResponseError::UNKNOWN_ERROR(), "refused")));
    }
    // `count` pages: member "1" and, from two pages on, "2".
    static platform::Value pages(int count) {
        // Page 1 stands alone under "1", and all later pages share one array under "2". For a
        // count of 3 the result is {"1": {page: 1}, "2": [{page: 2}, {page: 3}]}. For a count of 1
        // there is no "2" at all, so a reader has to cope with the missing member.
        auto result = platform::Value::object({{"1", platform::Value::object({{"page", 1}})}});
        if (count > 1) {
            auto more = platform::Value::array();
            for (int p = 2; p <= count; ++p) more.push(platform::Value::object({{"page", p}}));
            result.set("2", more);
        }
        return result;
    }
    // A JPEG's worth of bytes in Base64 (the dialogue shows whatever the file holds).
    static platform::Value picture() { return platform::Value(platform::base64Encode(std::string("\xFF\xD8\xFF\xD9", 4))); }

    std::vector<Call> calls;
};

struct PreviewProperties : service::remote::BackendProperties {
    std::string serverDomain() const override { return "127.0.0.1"; }
    std::string userGroupId() const override { return "4711"; }
    std::string platformForServer() const override { return "MobileAndroid"; }
    std::string applicationVersion() const override { return "2.3.0"; }
    bool isDebugRuntime() const override { return false; }
};

inline model::domain::FairyStyleFieldPtr styleField(int32_t id, const std::string& type, const std::string& label,
                                                    const std::string& variable = "", bool required = false,
                                                    std::vector<std::pair<std::string, std::string>> options = {}) {
    auto f = std::make_shared<model::domain::FairyStyleField>(id);
    f->type = type;
    f->label = label;
    f->variableName = variable;
    f->isRequired = required;
    std::vector<model::domain::FairyStyleFieldContentPtr> contents;
    // Contents are numbered from the field's id: field 3 gives its options the ids 31, 32 and so
    // on. More than ten options would run into the numbers of field 4, which start at 41.
    int32_t n = id * 10;
    for (const auto& [value, description] : options) {
        auto c = std::make_shared<model::domain::FairyStyleFieldContent>(++n);
        c->value = value;
        c->description = description;
        contents.push_back(c);
    }
    // Has to be set before the next line, which moves the list away and leaves nothing to test
    // for.
    f->hasContent = !contents.empty();
    f->setContents(std::move(contents));
    return f;
}

class FairyScreens : public CatalogueScreens {
protected:
    void composeWithStyle(const ui::test::Device& device, std::vector<model::domain::FairyStyleFieldPtr> fields) {
        // Comes first because it prepares the injector and the cart used below. A test calls this
        // method once, before it reads item, which is null until then.
        composeFor(device);
        injector->mapValue<service::remote::Connection>(backend);
        injector->mapValue<service::remote::BackendProperties>(std::make_shared<PreviewProperties>());
        auto settings = std::make_shared<service::remote::BackendSettings>();
        settings->personalisedProviderId = "FAIRYTALE-DEMO";
        injector->mapValue<service::remote::BackendSettings>(settings);
        style->title = "Little explorer";
        style->description = "A story book with your child as its hero.";
        style->setFields(std::move(fields));
        item = std::make_shared<model::transient::CartItemFairy>(std::make_shared<cart_test::FakeTranslator>(), "f", "5.7.0", 1000.0);
        auto entry = cart_test::product(71, {{1, 24.95}}, "L");
        entry->getProduct()->prodNum = "N1001";
        entry->getProduct()->title = "Story book";
        item->addProduct(entry);
        item->additionalObj = style;
        // The item becomes current only when its product and style are in place, so whatever
        // reacts to the cart sees it complete.
        cart->setCurrentCartItem(item);
    }
    // Reads the value stored in the cart item, not the text shown in the form, so it shows whether
    // an entry has really been taken over.
    std::string value(const model::domain::FairyStyleFieldPtr& f) const { return item->styleValues().getValueForField(*f); }

    // The connection and the style exist before anything is composed, so a test can hold on to
    // them or change them beforehand.
    std::shared_ptr<PreviewBackend> backend = std::make_shared<PreviewBackend>();
    std::shared_ptr<model::domain::FairyStyle> style = std::make_shared<model::domain::FairyStyle>(7);
    std::shared_ptr<model::transient::CartItemFairy> item;
};

}  // namespace mobile::module::product::test
