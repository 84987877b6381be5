#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Value.h"

namespace common::util::types {

// What the application knows of a class: its qualified name ("package::Class",
// for example "mobile.model.domain::Product"), its variables and constants
// with their type names ("int", "String", "Number", "Boolean" or a qualified
// class name) and the names of its operations.
struct ClassDescription {
    struct Member {
        std::string name;
        std::string type;
    };
    std::string qualifiedName;
    std::vector<Member> variables;
    std::vector<Member> constants;
    std::vector<std::string> methods;
};

// Instances of C++ classes, as opposed to names and dynamic values.
template <class T>
concept Instance = !std::is_convertible_v<const T&, std::string_view> &&
                   !std::is_same_v<std::remove_cvref_t<T>, platform::Value> && !std::is_pointer_v<T>;

// The class registry: classes describe themselves once (usually from a static
// initialiser or a module's mapping) and are then found by C++ type, by
// qualified name, or, for typed dynamic objects, by their class alias.
class TypeInspector {
public:
    TypeInspector() = delete;

    // Registers (or replaces) a description; `type` ties it to a C++ class.
    static void registerClass(ClassDescription description, std::optional<std::type_index> type = std::nullopt);
    template <class T>
    static void registerType(ClassDescription description) {
        registerClass(std::move(description), std::type_index(typeid(T)));
    }

    static const ClassDescription* findClass(std::string_view qualifiedName);
    static const ClassDescription* findClass(std::type_index type);
    // The class of an instance (its dynamic type).
    template <Instance T>
    static const ClassDescription* getClass(const T& instance) {
        return findClass(std::type_index(typeid(instance)));
    }
    // A typed object by its class alias; a text naming a registered class.
    static const ClassDescription* getClass(const platform::Value& value);

    // The name without its package: everything up to the last ":" removed.
    static std::string getUnqualifiedClassName(std::string_view qualifiedName);
    static std::string getUnqualifiedClassName(const std::string& qualifiedName) {
        return getUnqualifiedClassName(std::string_view(qualifiedName));
    }
    static std::string getUnqualifiedClassName(const char* qualifiedName) {
        return getUnqualifiedClassName(std::string_view(qualifiedName));
    }
    // Of a dynamic value: a typed object's alias, else its kind ("Object",
    // "Array", "String", "Number", "int", "Boolean", "Date", "ByteArray",
    // "null", "void").
    static std::string getUnqualifiedClassName(const platform::Value& value);
    template <Instance T>
    static std::string getUnqualifiedClassName(const T& instance) {
        const ClassDescription* d = getClass(instance);
        return d ? getUnqualifiedClassName(d->qualifiedName) : std::string();
    }

    // Whether the registered class of the instance names that operation.
    template <Instance T>
    static bool doesObjectHaveMethod(const T& instance, std::string_view methodName) {
        return hasMethod(getClass(instance), methodName);
    }
    // Dynamic values hold no operations, so this is true only for a typed
    // object whose registered class names it.
    static bool doesObjectHaveMethod(const platform::Value& object, std::string_view methodName);

private:
    static bool hasMethod(const ClassDescription* description, std::string_view methodName);
};

}  // namespace common::util::types
