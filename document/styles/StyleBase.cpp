/*
 * Saves a style as one XML element and restores it from a DOM tree, leaving the class-specific
 * parts to virtual methods. Writing runs from writeXML through writeAttributes to
 * writeChildElements; reading walks the tree until the tag matches, then hands that node to
 * readAttributes. Values read or copied pass through the setters, so listeners hear of changes
 * while a load is still under way.
 */
#include "document/styles/StyleBase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

StyleBase::StyleBase(QObject *parent, const QString &name, const QString &description)
    : QObject(parent)
    , m_name(name)
    , m_description(description)
{
}

StyleBase::~StyleBase() = default;

void StyleBase::setName(const QString &name)
{
    // The member is stored before the signal goes out, so a slot that calls name() sees the new
    // text. An equal text stays silent, which also ends the loop when two objects forward changes
    // to each other.
    if (assign(m_name, name))
        emit nameChanged(m_name);
}

void StyleBase::setDescription(const QString &description)
{
    if (assign(m_description, description))
        emit descriptionChanged(m_description);
}

void StyleBase::copyNameAndDescription(const StyleBase *other)
{
    if (!other)
        return;
    setName(other->name());
    setDescription(other->description());
}

void StyleBase::readXML(const QDomNode &node)
{
    // A node that is no element converts to a null element with an empty tag name, so text and
    // comment nodes simply fail the comparison.
    if (node.toElement().tagName() == elementName()) {
        readAttributes(node);
        return;
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        readXML(child);
}

void StyleBase::writeXML(QXmlStreamWriter &writer) const
{
    writer.setAutoFormatting(true);
    writer.writeStartElement(elementName());
    // Attributes must come before the children, because the stream writer accepts them only
    // directly after the start of the element.
    writeAttributes(writer);
    writeChildElements(writer);
    writer.writeEndElement();
}

bool StyleBase::accepts(const QDomNode &node) const
{
    if (node.toElement().tagName() == elementName())
        return true;
    const Util::VersionId found = elementVersion(node, elementName());
    if (found == Util::VersionId(0, 0, 0))
        return false;
    return found.major() <= 0;
}

void StyleBase::writeAttributes(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("version"), version().toString());
    writer.writeAttribute(QStringLiteral("name"), m_name);
    writer.writeAttribute(QStringLiteral("description"), m_description);
}

void StyleBase::writeChildElements(QXmlStreamWriter &) const
{
}

bool StyleBase::readAttributes(const QDomNode &node)
{
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        // Other attributes are ignored, and an absent name or description keeps its current value.
        if (attribute.name() == QLatin1String("name"))
            setName(attribute.value());
        else if (attribute.name() == QLatin1String("description"))
            setDescription(attribute.value());
    }
    return true;
}

bool StyleBase::readChildAttributes(const QDomNode &node)
{
    bool result = true;
    // The first false ends the loop and becomes the answer; a node without children gives true.
    for (QDomNode child = node.firstChild(); result && !child.isNull(); child = child.nextSibling())
        result = readAttributes(child);
    return result;
}

QString xmlDocumentText(const std::function<void(QXmlStreamWriter &)> &write)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    write(writer);
    writer.writeEndDocument();
    return text;
}

QString StyleBase::toXmlString() const
{
    return xmlDocumentText([this](QXmlStreamWriter &writer) { writeXML(writer); });
}

void StyleBase::readXmlString(const QString &text)
{
    QDomDocument document;
    if (document.setContent(text, false))
        readAttributes(document);
}

Util::VersionId StyleBase::elementVersion(const QDomNode &node, const QString &tag)
{
    const QDomElement element = node.toElement();
    if (!element.isNull() && element.tagName() == tag)
        return Util::VersionId(element.attribute(QStringLiteral("version")));
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // 0.0.0 doubles as "not found", so the search moves on to the next sibling.
        const Util::VersionId found = elementVersion(child, tag);
        if (found != Util::VersionId(0, 0, 0))
            return found;
    }
    return Util::VersionId(0, 0, 0);
}

} // namespace Document
} // namespace Orvan
