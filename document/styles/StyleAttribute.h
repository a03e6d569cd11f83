#pragma once

#include "richtext/TextForms.h"

#include <QColor>
#include <QDomElement>
#include <QFont>
#include <QString>
#include <QXmlStreamWriter>

#include <functional>
#include <type_traits>
#include <vector>

namespace Orvan {
namespace Document {

// One scalar property of a style as its XML attribute: how it is written, read back and
// copied from another style of the class. Reading and copying go through the property's
// setter, so they announce exactly what changes. A style keeps its rows in a table in
// attribute order, so writing, reading and copying follow one list.
template <class Style>
struct StyleAttribute
{
    const char *name;
    std::function<QString(const Style &)> write;
    std::function<void(Style &, const QString &)> read;
    std::function<void(Style &, const Style &)> copy;
    // Attributes that later versions added are read only when present.
    bool onlyWhenPresent = false;
};

template <class Style>
using StyleAttributes = std::vector<StyleAttribute<Style>>;

// A row from a getter, a setter slot and the two directions of the text form.
template <class Style, class Value, class Arg, class ToText, class FromText>
StyleAttribute<Style> styleAttribute(const char *name, Value (Style::*get)() const, void (Style::*set)(Arg),
                                     ToText toText, FromText fromText, bool onlyWhenPresent = false)
{
    using Stored = std::decay_t<Arg>;
    return StyleAttribute<Style>{
        name,
        [get, toText](const Style &style) { return toText((style.*get)()); },
        [set, fromText](Style &style, const QString &text) { (style.*set)(static_cast<Stored>(fromText(text))); },
        [get, set](Style &to, const Style &from) { (to.*set)(static_cast<Stored>((from.*get)())); },
        onlyWhenPresent};
}

template <class Style, class Arg>
StyleAttribute<Style> boolAttribute(const char *name, bool (Style::*get)() const, void (Style::*set)(Arg),
                                    bool onlyWhenPresent = false)
{
    return styleAttribute(name, get, set, &UIUtil::boolToString, &UIUtil::boolFromString, onlyWhenPresent);
}

// Decimal text; what is no number reads as 0.
template <class Style, class Value, class Arg>
StyleAttribute<Style> intAttribute(const char *name, Value (Style::*get)() const, void (Style::*set)(Arg),
                                   bool onlyWhenPresent = false)
{
    return styleAttribute(
        name, get, set, [](int value) { return UIUtil::intToString(value); },
        [](const QString &text) { return text.toInt(); }, onlyWhenPresent);
}

template <class Style, class Arg>
StyleAttribute<Style> textAttribute(const char *name, QString (Style::*get)() const, void (Style::*set)(Arg),
                                    bool onlyWhenPresent = false)
{
    return styleAttribute(
        name, get, set, [](const QString &text) { return text; }, [](const QString &text) { return text; },
        onlyWhenPresent);
}

template <class Style, class Arg>
StyleAttribute<Style> colorAttribute(const char *name, QColor (Style::*get)() const, void (Style::*set)(Arg))
{
    return styleAttribute(name, get, set, &UIUtil::colorToString, &UIUtil::colorFromString);
}

template <class Style, class Arg>
StyleAttribute<Style> fontAttribute(const char *name, QFont (Style::*get)() const, void (Style::*set)(Arg))
{
    return styleAttribute(name, get, set, &UIUtil::fontToString, &UIUtil::fontFromString);
}

// An enumeration written as its key text.
template <class Style, class Value, class Arg>
StyleAttribute<Style> keyAttribute(const char *name, Value (Style::*get)() const, void (Style::*set)(Arg),
                                   QString (*toKey)(int), int (*fromKey)(const QString &),
                                   bool onlyWhenPresent = false)
{
    return styleAttribute(
        name, get, set, [toKey](int value) { return toKey(value); },
        [fromKey](const QString &text) { return fromKey(text); }, onlyWhenPresent);
}

template <class Style>
void writeStyleAttributes(const StyleAttributes<Style> &rows, const Style &style, QXmlStreamWriter &writer)
{
    for (const StyleAttribute<Style> &row : rows)
        writer.writeAttribute(QLatin1String(row.name), row.write(style));
}

// A missing attribute reads as the empty text, unless its row is read only when present.
template <class Style>
void readStyleAttributes(const StyleAttributes<Style> &rows, Style &style, const QDomElement &element)
{
    for (const StyleAttribute<Style> &row : rows) {
        const QLatin1String name(row.name);
        if (row.onlyWhenPresent && !element.hasAttribute(name))
            continue;
        row.read(style, element.attribute(name));
    }
}

template <class Style>
void copyStyleAttributes(const StyleAttributes<Style> &rows, Style &to, const Style &from)
{
    for (const StyleAttribute<Style> &row : rows)
        row.copy(to, from);
}

} // namespace Document
} // namespace Orvan

// A setter slot of a style: stores a differing value and announces it.
#define TW_STYLE_SETTER(Class, setter, Type, member, signal) \
    void Class::setter(Type value) \
    { \
        if (assign(member, value)) \
            emit signal(member); \
    }

// The same for an enumeration stored as int; the signal carries the int.
#define TW_STYLE_ENUM_SETTER(Class, setter, Type, member, signal) \
    void Class::setter(Type value) \
    { \
        if (assign(member, int(value))) \
            emit signal(member); \
    }
