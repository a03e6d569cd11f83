#pragma once

#include <QDomAttr>
#include <QDomElement>
#include <QString>

namespace Orvan {
namespace Document {

// One attribute of an element read by name: false, value untouched, when the element has
// none of that name. A lookup by name costs the same for every attribute, where walking the
// element's attribute map by index costs more the further an attribute lies.
inline bool readAttribute(const QDomElement &element, const QString &name, QString &value)
{
    // attributeNode() is not const; the handle copy shares the same element.
    QDomElement handle = element;
    const QDomAttr attribute = handle.attributeNode(name);
    if (attribute.isNull())
        return false;
    value = attribute.value();
    return true;
}

} // namespace Document
} // namespace Orvan
