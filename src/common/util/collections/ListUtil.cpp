/*
 * Searches dynamic lists by a named property of their items, and removes items from them. The
 * linear lookups rest on indexIn and the sorted ones on binaryIndexIn; the find methods turn the
 * resulting index into an item, or undefined for -1. The lists are read in place, and only
 * removeFromArray changes its input.
 */
#include "common/util/collections/ListUtil.h"

namespace common::util::collections {

using platform::Value;

Value ListUtil::anythingToArray(const Value& value) {
    if (value.isNullish()) return Value::null();
    if (value.isArray()) return value;
    Value out = Value::array();
    out.push(value);
    return out;
}

Value ListUtil::vectorToArray(const std::vector<Value>& vector) { return Value(Value::Array(vector)); }

Value ListUtil::collectFrom(Items list, std::string_view propertyName, const Value& propertyValue) {
    Value out = Value::array();
    for (const auto& item : list.span())
        if (Value::looseEquals(item.get(propertyName), propertyValue)) out.push(item);
    return out;
}

Value ListUtil::collectUniqueValuesFrom(Items list, std::string_view propertyName) {
    Value out = Value::array();
    for (const auto& item : list.span()) {
        Value v = item.get(propertyName);
        bool seen = false;
        // Each value is compared with those collected so far, so the work grows with the number of
        // items times the number of distinct values.
        for (const auto& u : out.asArray())
            if (Value::strictEquals(u, v)) seen = true;
        if (!seen) out.push(v);
    }
    return out;
}

int64_t ListUtil::indexIn(Items list, std::string_view propertyName, const Value& propertyValue) {
    auto items = list.span();
    // An empty name changes the direction and the equality as well as what is compared: for the
    // value 5 in [5, 7, 5] the result is 0.
    if (propertyName.empty()) {
        for (size_t i = 0; i < items.size(); ++i)
            if (Value::strictEquals(items[i], propertyValue)) return static_cast<int64_t>(i);
        return -1;
    }
    // Testing before decrementing lets the unsigned index stop after 0 and skips an empty list.
    // With matches at 1 and 3 the result is 3.
    for (size_t i = items.size(); i-- > 0;)
        if (Value::looseEquals(items[i].get(propertyName), propertyValue)) return static_cast<int64_t>(i);
    return -1;
}

Value ListUtil::findIn(Items list, std::string_view propertyName, const Value& propertyValue) {
    int64_t i = indexIn(list, propertyName, propertyValue);
    return i < 0 ? Value() : list.span()[static_cast<size_t>(i)];
}

int64_t ListUtil::binaryIndexIn(Items list, std::string_view propertyName, int32_t propertyValue, int64_t startIndex,
                                int64_t endIndex) {
    auto items = list.span();
    // A negative end means the last item. For an empty list it stays -1, so the loop does not run.
    if (endIndex < 0) endIndex = static_cast<int64_t>(items.size()) - 1;
    while (startIndex <= endIndex) {
        // With keys 10, 20, 30, 40 and the value 30, the middle is first 1 (20, too small) and
        // then 2, the match.
        int64_t middle = startIndex + ((endIndex - startIndex) >> 1);
        // The caller's bounds may reach outside the list; a middle out there ends the search
        // instead of being read.
        if (middle < 0 || middle >= static_cast<int64_t>(items.size())) return -1;
        int32_t key = items[static_cast<size_t>(middle)].get(propertyName).toInt();
        // Among duplicate keys the one the halving meets first is returned, which need not be the
        // first or last of them.
        if (key == propertyValue) return middle;
        if (key > propertyValue) endIndex = middle - 1;
        else startIndex = middle + 1;
    }
    return -1;
}

Value ListUtil::binaryFindIn(Items list, std::string_view propertyName, int32_t propertyValue, int64_t startIndex,
                             int64_t endIndex) {
    int64_t i = binaryIndexIn(list, propertyName, propertyValue, startIndex, endIndex);
    return i < 0 ? Value() : list.span()[static_cast<size_t>(i)];
}

bool ListUtil::isEmpty(const Value& list) {
    if (list.isNullish()) return true;
    if (list.isArray() || list.isText() || list.isBytes()) return list.size() == 0;
    // An object with a length property is judged by it; what remains after this line, such as a
    // number, counts as empty.
    if (list.isObject() && list.has("length")) return list.get("length").toInt() == 0;
    return true;
}

Value ListUtil::removeFromArray(const Value& array, std::string_view propertyName, const Value& propertyValue) {
    if (!array.isArray()) return Value();
    int64_t i = indexIn(array, propertyName, propertyValue);
    if (i < 0) return Value();
    auto& items = array.asArray();
    // Copied out before the erase, which shifts the later items down and would leave a reference
    // pointing at the wrong one.
    Value item = items[static_cast<size_t>(i)];
    items.erase(items.begin() + i);
    return item;
}

}  // namespace common::util::collections
