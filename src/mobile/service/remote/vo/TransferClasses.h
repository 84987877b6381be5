#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {
class ClassAliasRegistry;
}

namespace mobile::service::remote::vo {

// One row of the table of transfer classes (TransferClassTable.cpp).
struct TransferClassSpec {
    const char* name;
    const char* alias;  // remote class name; "" for records that travel untyped
    const char* base;   // "" when none
    const char* fields;
};
const std::vector<TransferClassSpec>& transferClassSpecs();
const std::vector<std::string>& remoteAliasOrder();

enum class FieldType { Text, Integer, Real, List, Record };

struct TransferField {
    std::string name;
    FieldType type = FieldType::Text;
    platform::Value unset;  // the value of a field that did not come
    bool hasDefault = false;  // declared with a default: always sent
};

// A transfer class: its remote class name and its fields, the base's first.
struct TransferClass {
    std::string name;
    std::string alias;
    std::vector<TransferField> fields;
    // The field names, shared by every object coerced to the class.
    std::shared_ptr<const platform::Value::ObjectKeys> keys;
    // The alias, shared by every object coerced to the class (none when empty).
    std::shared_ptr<const std::string> sharedAlias;
};

// The class of that name or of that remote class name; nullptr when none.
const TransferClass* transferClass(std::string_view name);
const TransferClass* transferClassForAlias(std::string_view alias);

// Registers the 23 remote class names, in their order. Harmless when repeated.
void registerRemoteVOAliases(platform::ClassAliasRegistry& registry);

// A received row as an instance of `cls`: a typed object under the class's
// remote class name holding exactly its declared fields, in order, each
// converted to its declared type (a text to an integer or a real, a number
// to a text; integers from "", "null" or anything unreadable are 0, reals
// NaN); fields that did not come hold their unset value (texts null unless
// declared with a default, integers 0, reals NaN, lists and records empty). Lists and records of
// other transfer classes inside are converted in turn.
platform::Value coerceReceived(const platform::Value& row, const TransferClass& cls);
// The row converted by its own class alias; undefined when the row is not
// typed with a known remote class name (such rows are skipped).
platform::Value coerceReceived(const platform::Value& row);
// The same made of the row itself: its values move into the class's fields
// and the row's object becomes the class's (every holder of the object sees
// it so), so that a received answer is held once, not twice. Applied twice,
// it changes nothing more; false, and the row left alone, when the row is not
// typed with a known remote class name.
bool coerceInPlace(const platform::Value& row);

// An outgoing record of an untyped class (RegistrationVO, OrderVO, JobVO,
// JobDetailVO, PromotionVO): a plain object with the declared fields that
// `fields` sets (not undefined) or that have a declared default, in
// declared order and converted, plus for
// JobVO and JobDetailVO `direct_to_instant_printer` when non-empty; an
// OrderVO always carries `object_name` "order" and `billing_address_book_id`
// 0. std::logic_error for an unknown class name.
platform::Value outgoing(std::string_view className, const platform::Value& fields);

}  // namespace mobile::service::remote::vo
