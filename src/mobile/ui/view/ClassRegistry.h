#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/view/ViewClass.h"

namespace mobile::ui::view {

// The view classes the inflater can make and fill, by C++ type.
//
//   auto& c = ClassRegistry::shared().define<NavBar>("NavBar", &ClassRegistry::shared().of<LinearContainer>(),
//                                                   LayoutKind::Linear, factory);
//   c.property("cartButton", childProperty(&NavBar::cartButton));
//
// shared() starts with the UI engine's classes and the toolkit's own; the
// modules add theirs at their mapping. Defining a type again replaces its
// entry's factory and keeps nothing else. Entries live as long as the run,
// so ViewClass pointers stay valid.
class ClassRegistry {
public:
    static ClassRegistry& shared();

    template <class V>
    ViewClass& define(const std::string& shortName, const ViewClass* base, LayoutKind kind, ViewClass::Factory factory,
                      bool engineClass = false) {
        return defineType(std::type_index(typeid(V)), shortName, base, kind, std::move(factory), engineClass);
    }

    // The class of `V`; throws std::logic_error when `V` was never defined.
    template <class V>
    const ViewClass& of() const {
        return of(std::type_index(typeid(V)));
    }
    const ViewClass& of(std::type_index type) const;
    // The class of a view's dynamic type, or null for a type never defined.
    const ViewClass* classOf(const ::ui::view::View& view) const;
    ViewClass* find(std::type_index type) const;

private:
    ClassRegistry() = default;
    ViewClass& defineType(std::type_index type, const std::string& shortName, const ViewClass* base, LayoutKind kind,
                          ViewClass::Factory factory, bool engineClass);

    std::map<std::type_index, std::unique_ptr<ViewClass>> classes_;
};

// ---- setters for the common kinds of property --------------------------------

// Thrown by a setter given a value of a kind it cannot take; the inflater
// adds the property's name and the view's class.
class BadPropertyValue : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
[[noreturn]] void throwBadPropertyValue(const ::ui::view::View& view, const char* what);

template <class V>
V& viewAs(::ui::view::View& view) {
    auto* typed = dynamic_cast<V*>(&view);
    if (!typed) throw std::logic_error("A property setter was given a view of another class");
    return *typed;
}

// A bound child: the value must be a view of class C.
template <class V, class C>
ViewClass::Setter childProperty(std::shared_ptr<C> V::*member) {
    return [member](::ui::view::View& view, const PropertyValue& value) {
        const auto* child = std::get_if<::ui::view::ViewPtr>(&value);
        auto typed = child ? std::dynamic_pointer_cast<C>(*child) : nullptr;
        if (!typed) throwBadPropertyValue(view, "a child view of another class");
        viewAs<V>(view).*member = typed;
    };
}

template <class V, class Arg>
ViewClass::Setter textProperty(void (V::*setter)(Arg)) {
    return [setter](::ui::view::View& view, const PropertyValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) throwBadPropertyValue(view, "no text");
        (viewAs<V>(view).*setter)(*text);
    };
}

template <class V, class Number>
ViewClass::Setter numberProperty(void (V::*setter)(Number)) {
    return [setter](::ui::view::View& view, const PropertyValue& value) {
        double number = 0;
        if (const auto* d = std::get_if<double>(&value))
            number = *d;
        else if (const auto* text = std::get_if<std::string>(&value))
            number = parsing::Parser::readNumber(*text).value_or(0);
        else
            throwBadPropertyValue(view, "no number");
        (viewAs<V>(view).*setter)(static_cast<Number>(number));
    };
}

template <class V>
ViewClass::Setter boolProperty(void (V::*setter)(bool)) {
    return [setter](::ui::view::View& view, const PropertyValue& value) {
        const auto* flag = std::get_if<bool>(&value);
        if (!flag) throwBadPropertyValue(view, "no \"@boolean/\" value");
        (viewAs<V>(view).*setter)(*flag);
    };
}

template <class V>
ViewClass::Setter graphicProperty(void (V::*setter)(platform::DisplayObjectPtr)) {
    return [setter](::ui::view::View& view, const PropertyValue& value) {
        if (std::holds_alternative<std::monostate>(value)) return (viewAs<V>(view).*setter)(nullptr);
        const auto* graphic = std::get_if<platform::DisplayObjectPtr>(&value);
        if (!graphic) throwBadPropertyValue(view, "no graphic");
        (viewAs<V>(view).*setter)(*graphic);
    };
}

}  // namespace mobile::ui::view
