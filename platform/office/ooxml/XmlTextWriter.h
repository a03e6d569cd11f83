#pragma once

#include <QString>
#include <QVector>

namespace Orvan {
namespace Office {

// Writes the large XML parts of a package (a Word document's body) into a string, with the
// calls of QXmlStreamWriter that those parts use and its way of writing them (an element
// without content closed as "<a/>", namespaces declared on the first element), at a fraction of
// its cost per element. The caller keeps text free of characters XML cannot hold.
class XmlTextWriter
{
public:
    explicit XmlTextWriter(QString *text);

    // Declared on the next start element; every element and attribute then names its namespace
    // by the URI given here.
    void writeNamespace(const QString &namespaceUri, const QString &prefix);
    void writeStartElement(const QString &namespaceUri, const QString &name);
    void writeEmptyElement(const QString &namespaceUri, const QString &name);
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value);
    void writeAttribute(const QString &qualifiedName, const QString &value);
    void writeCharacters(const QString &text);
    void writeEndElement();
    // Closes every element still open and ends the text with a line feed.
    void writeEndDocument();

private:
    struct Namespace
    {
        QString uri;
        QString prefix;
        bool declared = false;
    };
    // Returns the element's namespace's place in the list.
    int openElement(const QString &namespaceUri, const QString &name);
    // Ends a start tag left open for attributes.
    void closeStartTag();
    // The namespace's place in the list, -1 for none; appends its prefix and ":" when found.
    int appendPrefix(const QString &namespaceUri);
    void appendQualified(const QString &namespaceUri, const QString &name);
    void appendEscaped(const QString &text, bool attribute);

    QString *m_text;
    QVector<Namespace> m_namespaces;
    struct OpenElement
    {
        int space;    // in m_namespaces, -1 for none
        QString name; // shared with the caller's, not built anew
    };
    QVector<OpenElement> m_open;
    bool m_inStartTag = false;
    bool m_inEmptyElement = false;
};

} // namespace Office
} // namespace Orvan
