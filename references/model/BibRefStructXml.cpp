// The "BibRef" element: the one XML form of a reference in documents and tables.
#include "references/model/BibRefStruct.h"

#include "richtext/TextForms.h"

#include <QXmlStreamWriter>

namespace Orvan {
namespace BibRefLib {

void BibRefStruct::writeXml(QXmlStreamWriter *writer) const
{
    if (!writer)
        return;
    writer->writeStartElement(QStringLiteral("BibRef"));
    writer->writeAttribute(QStringLiteral("reftype"), BibUtils::refTypeKey(m_refType));
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QVariant &value = it.value();
        // An invalid date and the like say nothing: left out rather than written empty.
        if (value.isNull())
            continue;
        QVariant text = value;
        if (text.convert(QMetaType::QString)) {
            writer->writeEmptyElement(QStringLiteral("RefField"));
            writer->writeAttribute(QStringLiteral("name"), BibUtils::fieldKey(it.key()));
            writer->writeAttribute(QStringLiteral("type"), UIUtil::variantTypeToName(value.userType()));
            writer->writeAttribute(QStringLiteral("value"), text.toString());
        } else {
            writer->writeStartElement(QStringLiteral("RefField"));
            writer->writeAttribute(QStringLiteral("name"), BibUtils::fieldKey(it.key()));
            writer->writeAttribute(QStringLiteral("type"), QStringLiteral("ComplexVariant"));
            writer->writeCDATA(UIUtil::variantToString(value));
            writer->writeEndElement();
        }
    }
    writer->writeEndElement();
}

} // namespace BibRefLib
} // namespace Orvan
