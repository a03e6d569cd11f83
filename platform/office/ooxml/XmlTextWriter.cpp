#include "platform/office/ooxml/XmlTextWriter.h"

namespace Orvan {
namespace Office {

XmlTextWriter::XmlTextWriter(QString *text)
    : m_text(text)
{
}

void XmlTextWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    m_namespaces.append(Namespace{namespaceUri, prefix, false});
}

int XmlTextWriter::appendPrefix(const QString &namespaceUri)
{
    for (int i = 0; i < m_namespaces.size(); ++i) {
        const Namespace &space = m_namespaces.at(i);
        // The callers pass the very string they declared: found without comparing its text.
        if (space.uri.isSharedWith(namespaceUri) || space.uri == namespaceUri) {
            m_text->append(space.prefix);
            m_text->append(QLatin1Char(':'));
            return i;
        }
    }
    return -1;
}

void XmlTextWriter::appendQualified(const QString &namespaceUri, const QString &name)
{
    appendPrefix(namespaceUri);
    m_text->append(name);
}

void XmlTextWriter::closeStartTag()
{
    if (m_inEmptyElement) {
        m_text->append(QLatin1String("/>"));
        m_inEmptyElement = false;
    } else if (m_inStartTag) {
        m_text->append(QLatin1Char('>'));
    }
    m_inStartTag = false;
}

int XmlTextWriter::openElement(const QString &namespaceUri, const QString &name)
{
    closeStartTag();
    m_text->append(QLatin1Char('<'));
    const int space = appendPrefix(namespaceUri);
    m_text->append(name);
    for (Namespace &declared : m_namespaces) {
        if (declared.declared)
            continue;
        m_text->append(QLatin1String(" xmlns:"));
        m_text->append(declared.prefix);
        m_text->append(QLatin1String("=\""));
        appendEscaped(declared.uri, true);
        m_text->append(QLatin1Char('"'));
        declared.declared = true;
    }
    m_inStartTag = true;
    return space;
}

void XmlTextWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    m_open.append(OpenElement{openElement(namespaceUri, name), name});
}

void XmlTextWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name);
    m_inEmptyElement = true;
}

void XmlTextWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    m_text->append(QLatin1Char(' '));
    appendQualified(namespaceUri, name);
    m_text->append(QLatin1String("=\""));
    appendEscaped(value, true);
    m_text->append(QLatin1Char('"'));
}

void XmlTextWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    m_text->append(QLatin1Char(' '));
    m_text->append(qualifiedName);
    m_text->append(QLatin1String("=\""));
    appendEscaped(value, true);
    m_text->append(QLatin1Char('"'));
}

void XmlTextWriter::writeCharacters(const QString &text)
{
    closeStartTag();
    appendEscaped(text, false);
}

void XmlTextWriter::writeEndElement()
{
    if (m_open.isEmpty())
        return;
    if (m_inEmptyElement) {
        closeStartTag();
    }
    if (m_inStartTag) {
        // No content: closed in its start tag.
        m_text->append(QLatin1String("/>"));
        m_inStartTag = false;
    } else {
        const OpenElement &element = m_open.last();
        m_text->append(QLatin1String("</"));
        if (element.space >= 0) {
            m_text->append(m_namespaces.at(element.space).prefix);
            m_text->append(QLatin1Char(':'));
        }
        m_text->append(element.name);
        m_text->append(QLatin1Char('>'));
    }
    m_open.removeLast();
}

void XmlTextWriter::writeEndDocument()
{
    while (!m_open.isEmpty())
        writeEndElement();
    closeStartTag();
    m_text->append(QLatin1Char('\n'));
}

void XmlTextWriter::appendEscaped(const QString &text, bool attribute)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *from = begin;
    for (const QChar *c = begin; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u > '>')
            continue;
        const char *entity = nullptr;
        switch (u) {
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '&':
            entity = "&amp;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\r':
            entity = attribute ? "&#13;" : nullptr;
            break;
        case '\n':
            entity = attribute ? "&#10;" : nullptr;
            break;
        case '\t':
            entity = attribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (!entity)
            continue;
        m_text->append(from, int(c - from));
        m_text->append(QLatin1String(entity));
        from = c + 1;
    }
    m_text->append(from, int(end - from));
}

} // namespace Office
} // namespace Orvan
