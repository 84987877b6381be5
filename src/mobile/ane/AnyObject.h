#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace mobile::ane {

// An application object handed through the native layer untouched: the object
// a caller passes with a request, the record attached to a photo. It is
// compared by identity, never by content, and read back with its own type.
class AnyObject {
public:
    AnyObject() : type_(typeid(void)) {}
    AnyObject(std::nullptr_t) : AnyObject() {}  // NOLINT: implicit on purpose

    template <class T>
    AnyObject(std::shared_ptr<T> object)  // NOLINT: implicit on purpose
        : ptr_(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object))),
          type_(object ? std::type_index(typeid(T)) : std::type_index(typeid(void))) {}

    // A text (for instance an album id that the native side put on a photo).
    static AnyObject text(std::string s) { return AnyObject(std::make_shared<std::string>(std::move(s))); }

    bool hasValue() const { return static_cast<bool>(ptr_); }
    explicit operator bool() const { return hasValue(); }

    // The object as a T, or nullptr when it holds another type (or nothing).
    template <class T>
    std::shared_ptr<T> as() const {
        if (!ptr_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(ptr_);
    }
    template <class T>
    bool is() const {
        return ptr_ && type_ == std::type_index(typeid(T));
    }
    const void* identity() const { return ptr_.get(); }
    std::type_index type() const { return type_; }

    // Identity: the very same object.
    friend bool operator==(const AnyObject& a, const AnyObject& b) { return a.ptr_ == b.ptr_; }

    void reset() {
        ptr_.reset();
        type_ = typeid(void);
    }

private:
    std::shared_ptr<void> ptr_;
    std::type_index type_;
};

}  // namespace mobile::ane
