/*
 * Keeps class descriptions in two process-wide maps, one by qualified name and one by C++ type,
 * and answers lookups from them. A registration fills the name map and, when a type is given, the
 * type map with the same shared description. Lookups hand out plain pointers to descriptions the
 * registry owns, and null stands for an unknown class.
 */
#include "common/util/types/TypeInspector.h"

#include <algorithm>
#include <map>

namespace common::util::types {

namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<ClassDescription>, std::less<>> byName;
    std::map<std::type_index, std::shared_ptr<ClassDescription>> byType;
};

Registry& registry() {
    // Built on first use, so static initialisers in other source files can register whatever the
    // order they run in.
    static Registry r;
    return r;
}

}  // namespace

void TypeInspector::registerClass(ClassDescription description, std::optional<std::type_index> type) {
    auto d = std::make_shared<ClassDescription>(std::move(description));
    // Do not keep a pointer from an earlier lookup across a replacement: the old description is
    // released here unless byType still holds it.
    registry().byName[d->qualifiedName] = d;
    // type_index has no default constructor, which rules out operator[] here.
    if (type) registry().byType.insert_or_assign(*type, d);
}

const ClassDescription* TypeInspector::findClass(std::string_view qualifiedName) {
    auto& names = registry().byName;
    auto it = names.find(qualifiedName);
    return it == names.end() ? nullptr : it->second.get();
}

const ClassDescription* TypeInspector::findClass(std::type_index type) {
    auto& types = registry().byType;
    auto it = types.find(type);
    return it == types.end() ? nullptr : it->second.get();
}

const ClassDescription* TypeInspector::getClass(const platform::Value& value) {
    if (value.isObject()) return findClass(value.asObject().classAlias());
    if (value.isText()) return findClass(value.asText());
    return nullptr;
}

std::string TypeInspector::getUnqualifiedClassName(std::string_view qualifiedName) {
    size_t colon = qualifiedName.rfind(':');
    return std::string(colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1));
}

std::string TypeInspector::getUnqualifiedClassName(const platform::Value& value) {
    using K = platform::Value::Kind;
    switch (value.kind()) {
        case K::Undefined: return "void";
        case K::Null: return "null";
        case K::Boolean: return "Boolean";
        case K::Integer: return "int";
        case K::Number: {
            double d = value.asDouble();
            // toInt32 wraps, so the two sides agree only for whole numbers in the 32-bit range:
            // 3.0 is "int", while 2.5, 4294967296 and NaN are "Number".
            return d == static_cast<double>(platform::Value::toInt32(d)) ? "int" : "Number";
        }
        case K::Text: return "String";
        case K::Date: return "Date";
        case K::Bytes: return "ByteArray";
        case K::Array: return "Array";
        case K::Object: {
            const std::string& alias = value.asObject().classAlias();
            return alias.empty() ? "Object" : getUnqualifiedClassName(alias);
        }
    }
    return "Object";
}

bool TypeInspector::hasMethod(const ClassDescription* description, std::string_view methodName) {
    if (!description) return false;
    return std::find(description->methods.begin(), description->methods.end(), methodName) !=
           description->methods.end();
}

bool TypeInspector::doesObjectHaveMethod(const platform::Value& object, std::string_view methodName) {
    // getClass would also resolve a text that names a class, so the object test keeps texts out.
    return object.isObject() && !object.asObject().classAlias().empty() && hasMethod(getClass(object), methodName);
}

}  // namespace common::util::types
