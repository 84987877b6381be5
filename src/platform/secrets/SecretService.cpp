/*
 * Reads and writes named secrets through libsecret's blocking calls. Both directions check for a
 * session bus first, search under one shared schema, and hand failures to one reporter, which logs
 * them and frees the error.
 */
#include "platform/secrets/SecretService.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "platform/core/Diagnostics.h"

namespace platform {

namespace {

const SecretSchema* schema() {
    // Static, because callers get a pointer to it.
    static const SecretSchema s = {
        "au.corvane.brisola.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}}, 0,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// One line without the secret; the error is freed.
void report(GError* error, const char* what) {
    if (!error) return;
    warn("SecretService", std::string(what) + ": " + error->message);
    g_error_free(error);
}

}  // namespace

bool SecretService::offered() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

std::optional<std::string> SecretService::lookup(const std::string& name) {
    if (!offered()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    report(error, "the Secret Service gave no answer");
    // Null stands for a failed call and for a name with no secret; just the failure sets the error
    // and so leaves a warning.
    if (!found) return std::nullopt;
    std::string secret(found);
    // Memory from libsecret goes back through its own free function, after the copy is made.
    secret_password_free(found);
    return secret;
}

bool SecretService::store(const std::string& name, const std::string& label, const std::string& secret) {
    if (!offered()) return false;
    GError* error = nullptr;
    const gboolean kept = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                     secret.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
    report(error, "the Secret Service kept nothing");
    return kept;
}

}  // namespace platform
