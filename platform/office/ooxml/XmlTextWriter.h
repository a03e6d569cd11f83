#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

namespace Orvan {
namespace Office {

// Writes the large XML parts of a package (a Word document's body) as UTF-8 straight into one
// byte array, with the calls of QXmlStreamWriter that those parts use and its way of writing
// them (an element without content closed as "<a/>", namespaces declared on the first element),
// at a fraction of its cost per element. Characters XML 1.0 cannot hold (control characters
// from pasted text) are left out of text and attribute values as they are escaped, since they
// would make the whole part unreadable.
class XmlTextWriter
{
public:
    explicit XmlTextWriter(QByteArray *bytes);

    // Declared on the next start element; every element and attribute then names its namespace
    // by the URI given here.
    void writeNamespace(const QString &namespaceUri, const QString &prefix);
    void writeStartElement(const QString &namespaceUri, const QString &name);
    void writeEmptyElement(const QString &namespaceUri, const QString &name);
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value);
    void writeAttribute(const QString &qualifiedName, const QString &value);
    void writeCharacters(QStringView text);
    void writeEndElement();
    // Closes every element still open and ends the text with a line feed.
    void writeEndDocument();

    // Markup the caller has written out already (names and values that need no escaping), put
    // after any start tag still open. For the few fragments a part repeats thousands of times.
    void writeMarkup(const char *markup, int size);
    template<int N>
    void writeMarkup(const char (&markup)[N])
    {
        writeMarkup(markup, N - 1);
    }

    // Whether a character is one that XML 1.0 cannot hold.
    static bool isUnsafe(char16_t u)
    {
        return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
    }

private:
    struct Namespace
    {
        QString uri;
        QByteArray prefix; // with its ":"
        bool declared = false;
    };
    // Returns the element's namespace's place in the list.
    int openElement(const QString &namespaceUri, const QString &name);
    // Ends a start tag left open for attributes.
    void closeStartTag();
    // The namespace's place in the list, -1 for none; appends its prefix and ":" when found.
    int appendPrefix(const QString &namespaceUri);
    void appendName(const QString &name);
    void appendEscaped(QStringView text, bool attribute);

    QByteArray *m_bytes;
    QVector<Namespace> m_namespaces;
    bool m_undeclared = false; // a namespace waits for the next start element
    struct OpenElement
    {
        int nameAt;   // where the qualified name stands in the start tag
        int nameSize; // copied from there into the end tag
    };
    QVector<OpenElement> m_open;
    bool m_inStartTag = false;
    bool m_inEmptyElement = false;
};

} // namespace Office
} // namespace Orvan
