#include "persistence/import/PartialXmlDocument.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace Orvan {
namespace Persistence {

namespace {

// Deeper nesting than any reference file has is taken as damage: the DOM frees and reads its
// trees recursively, so hostile nesting would exhaust the stack.
constexpr int kMaxXmlDepth = 1000;

} // namespace

PartialXmlDocument::PartialXmlDocument(const QString &text, bool namespaceProcessing, BlankText blanks)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(namespaceProcessing);
    // The elements started and not yet ended; the last is where content goes.
    QList<QDomElement> open;
    bool sawElement = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kMaxXmlDepth) {
                reader.raiseError(QStringLiteral("The elements are nested too deeply."));
                break;
            }
            const QString name = reader.qualifiedName().toString();
            QDomElement element = namespaceProcessing
                                      ? m_document.createElementNS(reader.namespaceUri().toString(), name)
                                      : m_document.createElement(name);
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (namespaceProcessing && !attribute.namespaceUri().isEmpty())
                    element.setAttributeNS(attribute.namespaceUri().toString(),
                                           attribute.qualifiedName().toString(), attribute.value().toString());
                else
                    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            // The document's own node exists only once something is created in it.
            if (open.isEmpty())
                m_document.appendChild(element);
            else
                open.last().appendChild(element);
            open.append(element);
            sawElement = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // White space around the root element is no content of the document.
            if (open.isEmpty())
                break;
            if (reader.isCDATA())
                open.last().appendChild(m_document.createCDATASection(reader.text().toString()));
            else if (blanks == KeepBlankText || !reader.isWhitespace())
                open.last().appendChild(m_document.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            if (!open.isEmpty())
                open.last().appendChild(m_document.createEntityReference(reader.name().toString()));
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return;
    // A text without any element (empty, or white space only) holds nothing, which is no damage.
    if (!sawElement && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return;
    m_damage.line = int(reader.lineNumber());
    m_damage.column = int(reader.columnNumber()) + 1;
    m_damage.reason = reader.errorString().trimmed();
    if (!m_damage.reason.endsWith(QLatin1Char('.')))
        m_damage.reason += QLatin1Char('.');
    m_unfinished = open;
}

bool PartialXmlDocument::isUnfinished(const QDomNode &node) const
{
    for (const QDomElement &element : m_unfinished) {
        if (element == node)
            return true;
    }
    return false;
}

void PartialXmlDocument::removeUnfinishedChildren(const QDomNode &parent) const
{
    QDomNode node = parent;
    for (const QDomElement &element : m_unfinished) {
        if (element.parentNode() == parent)
            node.removeChild(element);
    }
}

} // namespace Persistence
} // namespace Orvan
