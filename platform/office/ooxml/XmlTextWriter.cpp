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

void XmlTextWriter::appendQualified(const QString &namespaceUri, const QString &name)
{
    for (const Namespace &space : qAsConst(m_namespaces)) {
        if (space.uri == namespaceUri) {
            m_text->append(space.prefix);
            m_text->append(QLatin1Char(':'));
            break;
        }
    }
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

void XmlTextWriter::openElement(const QString &namespaceUri, const QString &name)
{
    closeStartTag();
    m_text->append(QLatin1Char('<'));
    appendQualified(namespaceUri, name);
    for (Namespace &space : m_namespaces) {
        if (space.declared)
            continue;
        m_text->append(QLatin1String(" xmlns:"));
        m_text->append(space.prefix);
        m_text->append(QLatin1String("=\""));
        appendEscaped(space.uri, true);
        m_text->append(QLatin1Char('"'));
        space.declared = true;
    }
    m_inStartTag = true;
}

void XmlTextWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name);
    QString qualified;
    for (const Namespace &space : qAsConst(m_namespaces)) {
        if (space.uri == namespaceUri) {
            qualified = space.prefix + QLatin1Char(':');
            break;
        }
    }
    m_open.append(qualified + name);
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
        m_text->append(QLatin1String("</"));
        m_text->append(m_open.last());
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
