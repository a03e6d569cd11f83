/*
 * Rebuilds a bibliography reference from its XML element: the type key is read first, then each
 * RefField child in document order gives one field, its value converted to the type that the child
 * names.
 */
#include "tables/model/CellFormatTexts.h"

#include "references/model/BibRefStruct.h"
#include "richtext/TextForms.h"

#include <QDomElement>

namespace Orvan {
namespace TableLib {

BibRefLib::BibRefStruct bibRefFromXml(const QDomElement &element)
{
    using BibRefLib::BibUtils;
    BibRefLib::BibRefStruct ref;
    ref.setRefType(BibUtils::refTypeFromKey(element.attribute(QStringLiteral("reftype"))));
    for (QDomElement field = element.firstChildElement(QStringLiteral("RefField")); !field.isNull();
         field = field.nextSiblingElement(QStringLiteral("RefField"))) {
        const BibUtils::FieldType id = BibUtils::fieldTypeFromKey(field.attribute(QStringLiteral("name")));
        if (id == 0)
            continue;
        const QString type = field.attribute(QStringLiteral("type"));
        QVariant value;
        // A complex value is written as the element's text; the other types keep theirs in the
        // "value" attribute.
        if (type.compare(QLatin1String("ComplexVariant"), Qt::CaseInsensitive) == 0) {
            value = UIUtil::variantFromString(field.text());
        } else {
            value = QVariant(field.attribute(QStringLiteral("value")));
            // The value starts as a string, so a type name without an id (0) leaves it a string.
            const int typeId = UIUtil::variantTypeFromName(type);
            if (typeId != 0 && typeId != QMetaType::QString)
                value.convert(typeId);
        }
        ref.setField(id, value, true);
    }
    return ref;
}

} // namespace TableLib
} // namespace Orvan
