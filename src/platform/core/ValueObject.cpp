/*
 * Keeps an object's members in insertion order as a list of values beside their keys, which are
 * either its own or a list shared between objects. With shared keys, the first values belong to
 * those keys by position and keys_ holds only the names set after them. Such an object starts with
 * useKeys on an empty object and is filled by append in key order; changes that no longer fit make
 * ownKeys copy the names. Longer key lists get an index from name to position, which must be
 * rebuilt whenever positions shift.
 */
#include "platform/core/Value.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Up to eight keys are searched one by one; the ninth brings an index.
constexpr std::size_t kIndexThreshold = 8;

}  // namespace

// --- ObjectKeys -----------------------------------------------------------------

Value::ObjectKeys::ObjectKeys(std::vector<std::string> names) : names_(std::move(names)) {
    // With a repeated name, find could reach only one of its positions.
    if (!distinct(names_)) throw std::logic_error("shared object keys must differ from each other");
    if (names_.size() > kIndexThreshold)
        for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
}

// Returns size() for an unknown key, not npos; Object::find relies on this.
std::size_t Value::ObjectKeys::find(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? names_.size() : it->second;
    }
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == key) return i;
    return names_.size();
}

bool Value::ObjectKeys::distinct(const std::vector<std::string>& names) {
    // Sorts views, so the strings are neither copied nor moved from their order.
    std::vector<std::string_view> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// --- Object -------------------------------------------------------------------

Value::Object::Object(std::initializer_list<Entry> entries) {
    // Goes through set, so a repeated key keeps its first position and takes the last value.
    for (const auto& e : entries) set(e.first, e.second);
}

Value::Object::Object(const Object& other)
    : alias_(other.alias_),
      values_(other.values_),
      shared_(other.shared_),
      keys_(other.keys_),
      index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

Value::Object& Value::Object::operator=(const Object& other) {
    // Copies first and then moves, so a copy that throws leaves this object unchanged.
    if (this != &other) *this = Object(other);
    return *this;
}

const std::string& Value::Object::classAlias() const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return alias_ ? *alias_ : none;
}

void Value::Object::setClassAlias(std::string alias) {
    alias_ = alias.empty() ? nullptr : std::make_shared<const std::string>(std::move(alias));
}

void Value::Object::useKeys(std::shared_ptr<const ObjectKeys> keys) {
    // Existing values would be matched by position to names they were not stored under.
    if (!values_.empty()) throw std::logic_error("shared keys are for an empty object");
    shared_ = std::move(keys);
    keys_.clear();
    index_.reset();
    if (shared_) values_.reserve(shared_->size());
}

void Value::Object::append(Value v) {
    // The value's position alone decides its key, so values must come in the order of the shared
    // names.
    if (!shared_ || values_.size() >= shared_->size()) throw std::logic_error("no shared key left to append to");
    values_.push_back(std::move(v));
}

std::size_t Value::Object::find(std::string_view key) const {
    if (shared_) {
        const std::size_t i = shared_->find(key);
        // A shared key that has no value yet counts as absent: with keys a, b, c and two values, c
        // gives npos.
        if (i < shared_->size()) return i < values_.size() ? i : npos;
        // Members set after the shared ones: a few at most.
        for (std::size_t j = 0; j < keys_.size(); ++j)
            if (keys_[j] == key) return shared_->size() + j;
        return npos;
    }
    if (index_) {
        auto it = index_->find(key);
        return it == index_->end() ? npos : it->second;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return i;
    return npos;
}

void Value::Object::ownKeys() {
    if (!shared_) return;
    std::vector<std::string> all;
    all.reserve(values_.size());
    // Names must be read through keyAt before keys_ and shared_ change. Order is kept, so
    // positions found earlier stay valid.
    for (std::size_t i = 0; i < values_.size(); ++i) all.push_back(keyAt(i));
    keys_ = std::move(all);
    // Must come before reindex, which builds nothing while shared keys are in use.
    shared_.reset();
    reindex();
}

void Value::Object::reindex() {
    index_.reset();
    if (shared_ || keys_.size() <= kIndexThreshold) return;
    index_ = std::make_unique<Index>();
    for (std::size_t i = 0; i < keys_.size(); ++i) index_->emplace(keys_[i], i);
}

Value Value::Object::get(std::string_view key) const {
    std::size_t i = find(key);
    return i == npos ? Value() : values_[i];
}

// The pointer leads into values_, so adding or removing members can invalidate it.
Value* Value::Object::findValue(std::string_view key) {
    std::size_t i = find(key);
    return i == npos ? nullptr : &values_[i];
}

void Value::Object::set(std::string key, Value v) {
    // A shared key still waiting for its value is not found either, so setting it takes the path
    // to own keys below.
    std::size_t i = find(key);
    if (i != npos) {
        values_[i] = std::move(v);
        return;
    }
    // A member outside the shared keys before all of them have a value: the
    // object keeps keys of its own from now on.
    if (shared_ && values_.size() < shared_->size()) ownKeys();
    keys_.push_back(std::move(key));
    values_.push_back(std::move(v));
    if (shared_) {
        // Many members after the shared ones: an index of its own finds them.
        if (keys_.size() > kIndexThreshold) ownKeys();
        return;
    }
    // Adding at the end shifts no position, so one new entry keeps the index right.
    if (index_)
        index_->emplace(keys_.back(), keys_.size() - 1);
    else if (keys_.size() > kIndexThreshold)
        reindex();
}

bool Value::Object::remove(std::string_view key) {
    std::size_t i = find(key);
    if (i == npos) return false;
    // The members no longer begin with the shared keys.
    ownKeys();
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing moved the later members down by one, so the stored positions are rebuilt.
    reindex();
    return true;
}

// Drops the shared keys too, but leaves the class alias in place.
void Value::Object::clear() {
    values_.clear();
    keys_.clear();
    shared_.reset();
    index_.reset();
}

}  // namespace platform
