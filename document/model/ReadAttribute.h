#pragma once

#include <QDomElement>
#include <QString>

namespace Orvan {
namespace Document {

// One attribute of an element read by name: false, value untouched, when the element has
// none of that name. A lookup by name costs the same for every attribute, where walking the
// element's attribute map by index costs more the further an attribute lies.
inline bool readAttribute(const QDomElement &element, const QString &name, QString &value)
{
    // The element hands back this default, shared, only when it has no such attribute, so an
    // absent attribute is told from an empty one without making attribute handles.
    static const QString absent = QStringLiteral("absent");
    QString read = element.attribute(name, absent);
    if (read.isSharedWith(absent))
        return false;
    value = std::move(read);
    return true;
}

} // namespace Document
} // namespace Orvan
