/*
 * Keeps keys as keyring items found by two attributes, the application and the key's name. LookUp
 * sorts the service's answer into a failure, no item, a usable key or a damaged item. FindKey
 * reports damage as an error, while GetOrCreateKey logs it and stores a fresh random key in its
 * place.
 */
#include "platform/keystore/SecretServiceKeyStore.h"

#include <libsecret/secret.h>
#include <openssl/crypto.h>

#include "engine/Log.h"
#include "platform/keystore/Base64.h"

namespace platform {
namespace {

// The attribute names must match those passed to the lookup, store and clear calls below. With
// SECRET_SCHEMA_NONE the schema name is matched too, so changing it would hide keys already
// stored.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.fieldsales.KeyStore.Key",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Takes ownership of `error`.
engine::Error ServiceError(const char* what, GError* error) {
    // The message is copied into the text before the GError is freed.
    std::string text = std::string("Secret Service: ") + what + ": " + (error ? error->message : "no answer");
    if (error) g_error_free(error);
    return engine::Error{std::move(text)};
}

}  // namespace

SecretServiceKeyStore::SecretServiceKeyStore(std::string application)
    : application_(std::move(application)) {}

engine::Result<std::optional<SecretKey>> SecretServiceKeyStore::FindKey(std::string_view name) {
    auto found = LookUp(std::string(name));
    if (!found) return engine::Error{found.error()};
    if (!found.value().damage.empty()) return engine::Error{found.value().damage};
    return found.value().key;
}

engine::Result<SecretKey> SecretServiceKeyStore::GetOrCreateKey(std::string_view name) {
    std::string keyName(name);
    auto found = LookUp(keyName);
    // A failed lookup ends here, so a service error does not lead to a new key being stored over
    // one that may exist.
    if (!found) return engine::Error{found.error()};
    if (found.value().key) return *found.value().key;
    // A damaged item protects nothing that can still be opened; storing replaces it.
    if (!found.value().damage.empty()) engine::Log::Warning(found.value().damage + "; storing a new key");
    auto key = SecretKey::Random();
    if (!key) return key;
    // The key is handed out only once it is stored; otherwise data could be encrypted with a key
    // that is gone at the next start.
    if (auto stored = Store(keyName, key.value()); !stored) return engine::Error{stored.error()};
    return key;
}

engine::Result<SecretServiceKeyStore::Lookup> SecretServiceKeyStore::LookUp(const std::string& name) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "application",
                                                application_.c_str(), "name", name.c_str(), nullptr);
    // The error is checked first because a null secret without one means that no item matched.
    if (error) return ServiceError("cannot look up a key", error);
    // A locked keyring answers like an empty one; creating the key then fails, which is what callers act on.
    if (!secret) return Lookup{};
    auto bytes = DecodeBase64(secret);
    secret_password_free(secret);
    Lookup found;
    if (!bytes) {
        found.damage = "Secret Service: the key \"" + name + "\" is damaged";
        return found;
    }
    auto key = SecretKey::FromBytes(bytes.value());
    // OPENSSL_cleanse is used because a compiler may drop a memset on a buffer that is not read
    // again. It runs before the result is checked, so the bytes of a rejected key are wiped too.
    OPENSSL_cleanse(bytes.value().data(), bytes.value().size());
    if (key)
        found.key = key.value();
    else
        found.damage = "Secret Service: the key \"" + name + "\" is damaged: " + key.error();
    return found;
}

engine::Result<void> SecretServiceKeyStore::Store(const std::string& name, const SecretKey& key) {
    std::string text = EncodeBase64(key.view());
    std::string label = application_ + " key " + name;
    GError* error = nullptr;
    // The label is only for display; the attributes identify the item, so storing under the same
    // pair replaces the earlier key.
    gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 text.c_str(), nullptr, &error, "application",
                                                 application_.c_str(), "name", name.c_str(), nullptr);
    // Wiped before the result is checked, so the failure path does not skip it.
    OPENSSL_cleanse(text.data(), text.size());
    if (!stored) return ServiceError("cannot store a key", error);
    return {};
}

engine::Result<void> SecretServiceKeyStore::RemoveKey(std::string_view name) {
    std::string keyName(name);
    GError* error = nullptr;
    // The return value only says whether something was removed; a name with no item leaves the
    // error null and counts as success.
    secret_password_clear_sync(Schema(), nullptr, &error, "application", application_.c_str(), "name",
                               keyName.c_str(), nullptr);
    if (error) return ServiceError("cannot remove a key", error);
    return {};
}

}  // namespace platform
