#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Value.h"

namespace util::memory {

// A key of LruCache: objects by identity, texts and numbers by value.
class CacheKey {
public:
    CacheKey(const void* object) : key_(object) {}  // NOLINT: implicit on purpose
    template <class T>
    CacheKey(const std::shared_ptr<T>& object) : key_(static_cast<const void*>(object.get())) {}  // NOLINT
    CacheKey(std::string text) : key_(std::move(text)) {}                                        // NOLINT
    CacheKey(std::string_view text) : key_(std::string(text)) {}                                 // NOLINT
    CacheKey(const char* text) : key_(std::string(text)) {}                                      // NOLINT
    CacheKey(double number) : key_(number) {}                                                    // NOLINT
    CacheKey(int number) : key_(static_cast<double>(number)) {}                                  // NOLINT
    CacheKey(int64_t number) : key_(static_cast<double>(number)) {}                              // NOLINT
    // Texts by value, numbers by value, arrays and objects by identity.
    explicit CacheKey(const platform::Value& value);

    bool operator==(const CacheKey& other) const { return key_ == other.key_; }
    size_t hash() const { return std::hash<Variant>{}(key_); }

private:
    using Variant = std::variant<const void*, std::string, double>;
    Variant key_;
};

struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const { return k.hash(); }
};

}  // namespace util::memory
