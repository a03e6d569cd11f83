#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace StyleTestXml {

// A parsed fixture; the test fails loudly on a fixture that is not XML.
inline QDomDocument parse(const QString &xml)
{
    QDomDocument document;
    QString error;
    if (!document.setContent(xml, false, &error))
        qFatal("fixture is not XML: %s", qPrintable(error));
    return document;
}

// The attribute names of the first element with the tag, in the order they were written
// (the DOM does not keep that order).
inline QStringList attributeOrder(const QString &xml, const QString &tag)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == tag) {
            QStringList names;
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                names << attribute.name().toString();
            return names;
        }
    }
    return {};
}

// The tags of the element's child elements, in order.
inline QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

} // namespace StyleTestXml
