/*
 * Steps through XML elements for a reader, either by pulling tokens from a text or by moving over
 * a tree that is already parsed. Both walks give the same answers, so a caller need not know which
 * one it has. Attribute lookups in the base class go through the visitAttributes of the concrete
 * source. A walk only goes forward: name and attributes have to be read before the next element is
 * entered or the current one skipped, and a second pass needs a new source.
 */
#include "tables/model/TableXmlSource.h"

#include <QDomAttr>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

TableXmlSource::~TableXmlSource() = default;

// The first match wins. When there is none, *value is left untouched, so the caller can tell a
// missing attribute from an empty one.
bool TableXmlSource::attribute(QLatin1String name, QString *value) const
{
    bool found = false;
    forEachAttribute([&](QStringView attributeName, QStringView attributeValue) {
        if (!found && attributeName == name) {
            found = true;
            *value = attributeValue.toString();
        }
    });
    return found;
}

QString TableXmlSource::attribute(QLatin1String name) const
{
    QString value;
    attribute(name, &value);
    return value;
}

// ---- text

TableXmlTextSource::TableXmlTextSource(const QString &text)
    : m_reader(text)
{
    // Names are taken as written, prefixes included, as a document parsed without
    // namespace processing gives them; an undeclared prefix is no error there either.
    m_reader.setNamespaceProcessing(false);
}

bool TableXmlTextSource::readNextStartElement()
{
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Refers to text held by the reader, so it is to be used before the walk moves on.
            m_name = m_reader.qualifiedName();
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        // A parse error looks like the end of an element here; readToEnd is what tells the two
        // apart.
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

void TableXmlTextSource::skipCurrentElement()
{
    m_reader.skipCurrentElement();
}

QStringView TableXmlTextSource::name() const
{
    return m_name;
}

void TableXmlTextSource::visitAttributes(AttributeVisitor &visitor) const
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    for (const QXmlStreamAttribute &a : attributes)
        visitor.attribute(a.qualifiedName(), a.value());
}

QDomElement TableXmlTextSource::takeElement()
{
    // Rare (a cell's reference): the element is written out and parsed on its own.
    QString text;
    QXmlStreamWriter writer(&text);
    int depth = 0;
    // Must start on the element's start token. For an element a holding b, depth goes 1, 2, 1, 0,
    // and the loop ends on the end token of a without reading past it.
    do {
        writer.writeCurrentToken(m_reader);
        if (m_reader.isStartElement())
            ++depth;
        else if (m_reader.isEndElement() && --depth == 0)
            break;
    } while (!m_reader.atEnd() && m_reader.readNext() != QXmlStreamReader::Invalid);
    m_fragment.setContent(text);
    return m_fragment.documentElement();
}

bool TableXmlTextSource::readToEnd()
{
    // atEnd is also true after an error, so broken text ends the loop too.
    while (!m_reader.atEnd())
        m_reader.readNext();
    return !m_reader.hasError();
}

// ---- node

namespace {

QDomNode firstElementFrom(QDomNode node)
{
    while (!node.isNull() && !node.isElement())
        node = node.nextSibling();
    return node;
}

} // namespace

// An element as root is itself the first one entered. Any other node, such as a document, is never
// reported; the walk begins with its children.
TableXmlNodeSource::TableXmlNodeSource(const QDomNode &root)
    : m_root(root), m_node(root), m_position(root.isElement() ? Before : Inside)
{
}

void TableXmlNodeSource::enter(const QDomNode &node)
{
    m_node = node;
    m_position = Inside;
    m_name = node.nodeName();
}

bool TableXmlNodeSource::readNextStartElement()
{
    if (m_node.isNull())
        return false;
    switch (m_position) {
    case Before:
        enter(m_root);
        return true;
    case Inside: {
        const QDomNode child = firstElementFrom(m_node.firstChild());
        if (child.isNull()) {
            // An element without child elements is ended by this call, so the next one looks for
            // its sibling.
            m_position = After;
            return false;
        }
        enter(child);
        return true;
    }
    case After: {
        // Keeps the walk from leaving the root for its siblings.
        if (m_node == m_root)
            return false;
        const QDomNode next = firstElementFrom(m_node.nextSibling());
        if (!next.isNull()) {
            enter(next);
            return true;
        }
        // The position stays After, now for the parent, so the next call goes on with the parent's
        // siblings.
        m_node = m_node.parentNode();
        return false;
    }
    }
    return false;
}

void TableXmlNodeSource::skipCurrentElement()
{
    m_position = After;
}

QStringView TableXmlNodeSource::name() const
{
    return m_name;
}

void TableXmlNodeSource::visitAttributes(AttributeVisitor &visitor) const
{
    const QDomNamedNodeMap attributes = m_node.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        // Named variables, because the visitor gets views that need the strings to exist during
        // the call.
        const QString name = a.name();
        const QString value = a.value();
        visitor.attribute(name, value);
    }
}

QDomElement TableXmlNodeSource::takeElement()
{
    m_position = After;
    return m_node.toElement();
}

} // namespace TableLib
} // namespace Orvan
