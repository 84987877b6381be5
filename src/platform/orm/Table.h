#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/orm/Column.h"
#include "platform/orm/StatementBinder.h"

namespace platform::orm {

// The description of one record class's table: its name (the class name
// without package), its columns in declaration order, and how to make an
// empty record of the class (the mapper makes one object per row it reads).
class TableInfo {
public:
    const std::string& name() const { return name_; }
    const std::vector<Column>& columns() const { return columns_; }
    const Column* find(std::string_view name) const;  // nullptr when not a column
    // The INTEGER PRIMARY KEY column; throws std::logic_error when none was declared.
    const Column& primaryKey() const {
        if (key_ < columns_.size()) return columns_[key_];
        noPrimaryKey();
    }
    std::shared_ptr<Record> create() const { return factory_(); }

protected:
    using Factory = std::shared_ptr<Record> (*)();
    TableInfo(std::string name, Factory factory) : name_(std::move(name)), factory_(factory) {}
    void add(Column column);
    [[noreturn]] void noPrimaryKey() const;

private:
    std::string name_;
    Factory factory_;
    std::vector<Column> columns_;
    std::size_t key_ = SIZE_MAX;  // the primary key's index in columns_
};

// Declares a record class's table once, for create, insert, update and
// select. Members of base classes are declared through the derived class
// (a base's member pointer converts to the derived class's):
//
//   Table<Product>("Product").key("id", &Product::id)
//       .property("remoteId", &Product::remoteId, &Product::setRemoteId)
//       .column("name", &Product::name);
//
// A column name declared twice throws std::logic_error.
//
// A record class keeps its table for the whole process and never destroys
// it (`static const auto& t = *new auto(Table<R>(...)...)`): a database
// closed while the program exits still finishes its pending inserts, which
// read the table, after ordinary statics are gone.
template <class R>
class Table : public TableInfo {
public:
    explicit Table(std::string name) : TableInfo(std::move(name), &Table::make) {}

    // The INTEGER PRIMARY KEY column (`id`).
    template <class T, class B>
        requires std::is_base_of_v<B, R>
    Table& key(const char* name, T B::*member) {
        static_assert(std::is_integral_v<T>, "the key is an integer");
        Column c = makeColumn(name, member, true);
        c.readKey = [member](const Record& r) -> std::int64_t {
            return static_cast<const B&>(static_cast<const R&>(r)).*member;
        };
        c.writeKey = [member](Record& r, std::int64_t key) {
            static_cast<B&>(static_cast<R&>(r)).*member = std::in_range<T>(key) ? static_cast<T>(key) : T(0);
        };
        add(std::move(c));
        return *this;
    }

    // A public variable.
    template <class T, class B>
        requires std::is_base_of_v<B, R>
    Table& column(const char* name, T B::*member) {
        add(makeColumn(name, member, false));
        return *this;
    }

    // A read-write property: a getter and a setter of the same value type
    // (the setter may take the value by const reference).
    template <class T, class S, class B, class C>
        requires std::is_base_of_v<B, R> && std::is_base_of_v<C, R>
    Table& property(const char* name, T (B::*getter)() const, void (C::*setter)(S)) {
        using V = std::remove_cvref_t<T>;
        using Traits = ColumnTraits<V>;
        Column c;
        c.name = name;
        c.type = Traits::type;
        c.read = [getter](const Record& r) {
            return Traits::toValue((static_cast<const B&>(static_cast<const R&>(r)).*getter)());
        };
        c.write = [setter](Record& r, const Value& v) {
            (static_cast<C&>(static_cast<R&>(r)).*setter)(Traits::fromValue(v));
        };
        // A text the getter makes would be gone before the row is written.
        constexpr bool madeText = !std::is_reference_v<T> && (std::is_same_v<V, std::string> ||
                                                               std::is_same_v<V, std::optional<std::string>>);
        if constexpr (!madeText && requires(const V& v, StatementBinder& s) { Traits::put(v, s); })
            c.put = [getter](const Record& r, StatementBinder& s) {
                Traits::put((static_cast<const B&>(static_cast<const R&>(r)).*getter)(), s);
            };
        add(std::move(c));
        return *this;
    }

    // Anything else: a column of a given kind with its own accessors.
    template <class Get, class Set>
    Table& custom(const char* name, ColumnType type, Get get, Set set) {
        Column c;
        c.name = name;
        c.type = type;
        c.read = [get](const Record& r) { return Value(get(static_cast<const R&>(r))); };
        c.write = [set](Record& r, const Value& v) { set(static_cast<R&>(r), v); };
        add(std::move(c));
        return *this;
    }

private:
    static std::shared_ptr<Record> make() { return std::make_shared<R>(); }

    template <class T, class B>
    static Column makeColumn(const char* name, T B::*member, bool primaryKey) {
        using Traits = ColumnTraits<T>;
        Column c;
        c.name = name;
        c.type = Traits::type;
        c.primaryKey = primaryKey;
        c.read = [member](const Record& r) {
            return Traits::toValue(static_cast<const B&>(static_cast<const R&>(r)).*member);
        };
        c.write = [member](Record& r, const Value& v) {
            static_cast<B&>(static_cast<R&>(r)).*member = Traits::fromValue(v);
        };
        if constexpr (requires(const T& v, StatementBinder& s) { Traits::put(v, s); })
            c.put = [member](const Record& r, StatementBinder& s) {
                Traits::put(static_cast<const B&>(static_cast<const R&>(r)).*member, s);
            };
        return c;
    }
};

}  // namespace platform::orm
