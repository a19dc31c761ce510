#include "platform/keystore/FallbackKeyStore.h"

#include "engine/Log.h"

namespace platform {

FallbackKeyStore::FallbackKeyStore(std::unique_ptr<KeyStore> preferred, std::unique_ptr<KeyStore> fallback)
    : preferred_(std::move(preferred)), fallback_(std::move(fallback)) {}

engine::Result<std::optional<SecretKey>> FallbackKeyStore::FindKey(std::string_view name) {
    auto inFallback = fallback_->FindKey(name);
    if (inFallback && inFallback.value()) return inFallback;
    auto inPreferred = preferred_->FindKey(name);
    if (inPreferred && inPreferred.value()) return inPreferred;
    // The preferred store being away is the normal case on a headless machine; a damaged fallback is not.
    if (!inFallback) return inFallback;
    // Also reached when the preferred store gave an error, so an empty result can mean that it did
    // not answer.
    return std::optional<SecretKey>();
}

engine::Result<SecretKey> FallbackKeyStore::GetOrCreateKey(std::string_view name) {
    auto inFallback = fallback_->FindKey(name);
    if (inFallback && inFallback.value()) return *inFallback.value();
    auto created = preferred_->GetOrCreateKey(name);
    if (created) return created;
    engine::Log::Debug(std::string(preferred_->Kind()) + " cannot keep the key \"" + std::string(name) +
                       "\" (" + created.error() + "); using the " + std::string(fallback_->Kind()));
    // If this fails too, the caller gets the fallback's error; the preferred store's is only in
    // the debug log.
    return fallback_->GetOrCreateKey(name);
}

engine::Result<void> FallbackKeyStore::RemoveKey(std::string_view name) {
    // The key may live in either store: both forget it. The preferred store being away is normal (see above).
    auto fromPreferred = preferred_->RemoveKey(name);
    if (!fromPreferred) engine::Log::Debug(std::string(preferred_->Kind()) + ": " + fromPreferred.error());
    return fallback_->RemoveKey(name);
}

}  // namespace platform
