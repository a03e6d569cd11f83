#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QString>
#include <QStringList>

// Small native documents of one older format version, written by hand in the tests.
namespace MigrationFixtures {

inline QDomDocument parse(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document;
}

inline QDomElement element(const QDomDocument &document, const QString &tag, int index = 0)
{
    return document.elementsByTagName(tag).item(index).toElement();
}

inline int count(const QDomDocument &document, const QString &tag)
{
    return document.elementsByTagName(tag).count();
}

// The names of the element's attributes, sorted.
inline QStringList attributeNames(const QDomElement &element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names.append(attributes.item(i).nodeName());
    names.sort();
    return names;
}

// The tag names of the element's child elements, in order.
inline QStringList childTags(const QDomNode &parent)
{
    QStringList tags;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags.append(child.tagName());
    return tags;
}

} // namespace MigrationFixtures
