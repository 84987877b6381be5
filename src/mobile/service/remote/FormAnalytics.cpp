/*
 * Supplies the do-nothing analytics object, one instance shared by reference, built on the first
 * request and kept until the program ends.
 */
#include "mobile/service/remote/FormAnalytics.h"

namespace mobile::service::remote {

namespace {
struct NoFormAnalytics : FormAnalytics {
    void formSubmitted(const std::string&) override {}
    void formResponse(const std::string&, const ResponseFaultPtr&) override {}
};
}  // namespace

FormAnalytics& FormAnalytics::none() {
    static NoFormAnalytics instance;
    return instance;
}

}  // namespace mobile::service::remote
