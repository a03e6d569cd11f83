/*
 * Builds XML text by appending straight to a QByteArray that the caller supplies. Opening an
 * element leaves its start tag unfinished so that attributes can follow; the next element, text,
 * markup or end call finishes it through closeStartTag. m_open remembers where the name of each
 * open element stands in the output, and the end tag is copied from there, so bytes already
 * written must stay in place while elements are open. Namespaces are registered first and then
 * found by URI whenever a prefixed name is written.
 */
#include "platform/office/ooxml/XmlTextWriter.h"

#include <cstring>

namespace Orvan {
namespace Office {

XmlTextWriter::XmlTextWriter(QByteArray *bytes)
    : m_bytes(bytes)
{
}

// Call this before the root element: a namespace is written once, and in XML its scope ends with
// the element that carries it.
void XmlTextWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    QByteArray qualified = prefix.toUtf8();
    // The colon is stored with the prefix so that appendPrefix needs one append; openElement drops
    // it with size() - 1 when it writes the declaration.
    qualified.append(':');
    m_namespaces.append(Namespace{namespaceUri, qualified, false});
    m_undeclared = true;
}

int XmlTextWriter::appendPrefix(const QString &namespaceUri)
{
    // The first match wins, so a URI registered twice uses its earlier prefix. For an unknown URI
    // nothing is appended and the name goes out without a prefix.
    for (int i = 0; i < m_namespaces.size(); ++i) {
        const Namespace &space = m_namespaces.at(i);
        // The callers pass the very string they declared: found without comparing its text.
        if (space.uri.isSharedWith(namespaceUri) || space.uri == namespaceUri) {
            m_bytes->append(space.prefix);
            return i;
        }
    }
    return -1;
}

void XmlTextWriter::appendName(const QString &name)
{
    // Names are ASCII nearly always: copied a byte a character.
    const int size = name.size();
    const QChar *text = name.constData();
    for (int i = 0; i < size; ++i) {
        if (text[i].unicode() >= 0x80) {
            m_bytes->append(name.toUtf8());
            return;
        }
    }
    const int at = m_bytes->size();
    m_bytes->resize(at + size);
    char *out = m_bytes->data() + at;
    for (int i = 0; i < size; ++i)
        out[i] = char(text[i].unicode());
}

void XmlTextWriter::closeStartTag()
{
    // openElement sets m_inStartTag for empty elements too, so this test has to come first;
    // otherwise an empty element would end in ">" and stay unclosed.
    if (m_inEmptyElement) {
        m_bytes->append("/>", 2);
        m_inEmptyElement = false;
    } else if (m_inStartTag) {
        m_bytes->append('>');
    }
    m_inStartTag = false;
}

int XmlTextWriter::openElement(const QString &namespaceUri, const QString &name)
{
    closeStartTag();
    m_bytes->append('<');
    // An offset rather than a pointer, because later appends may move the array.
    const int nameAt = m_bytes->size();
    appendPrefix(namespaceUri);
    appendName(name);
    const int nameSize = m_bytes->size() - nameAt;
    if (m_undeclared) {
        for (Namespace &declared : m_namespaces) {
            if (declared.declared)
                continue;
            m_bytes->append(" xmlns:", 7);
            m_bytes->append(declared.prefix.constData(), declared.prefix.size() - 1);
            m_bytes->append("=\"", 2);
            appendEscaped(declared.uri, true);
            m_bytes->append('"');
            declared.declared = true;
        }
        m_undeclared = false;
    }
    m_inStartTag = true;
    m_open.append(OpenElement{nameAt, nameSize});
    return nameAt;
}

void XmlTextWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name);
}

void XmlTextWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name);
    // An empty element gets no end call, so it leaves the stack at once. Its tag still takes
    // attributes until closeStartTag writes "/>".
    m_open.removeLast();
    m_inEmptyElement = true;
}

void XmlTextWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    // Attributes must come before any content, since they go at the end of the array, which has to
    // be inside the start tag.
    m_bytes->append(' ');
    appendPrefix(namespaceUri);
    appendName(name);
    m_bytes->append("=\"", 2);
    appendEscaped(value, true);
    m_bytes->append('"');
}

void XmlTextWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    m_bytes->append(' ');
    appendName(qualifiedName);
    m_bytes->append("=\"", 2);
    appendEscaped(value, true);
    m_bytes->append('"');
}

void XmlTextWriter::writeCharacters(QStringView text)
{
    // Even an empty text ends the start tag, so the element then closes as "<a></a>" and not as
    // "<a/>".
    closeStartTag();
    appendEscaped(text, false);
}

void XmlTextWriter::writeMarkup(const char *markup, int size)
{
    closeStartTag();
    // Elements in this markup are not put on m_open, so the fragment has to close whatever it
    // opens.
    m_bytes->append(markup, size);
}

void XmlTextWriter::writeEndElement()
{
    if (m_open.isEmpty())
        return;
    // A pending empty child is finished first. That also clears m_inStartTag, so the parent gets a
    // full end tag instead of "/>".
    if (m_inEmptyElement)
        closeStartTag();
    const OpenElement element = m_open.takeLast();
    if (m_inStartTag) {
        // No content: closed in its start tag.
        m_bytes->append("/>", 2);
        m_inStartTag = false;
        return;
    }
    // The name is copied from the start tag; room is made first, since that moves the bytes.
    const int at = m_bytes->size();
    // The 3 extra bytes are "<", "/" and ">": the name "w:p" has size 3 and "</w:p>" takes 6.
    m_bytes->resize(at + element.nameSize + 3);
    char *out = m_bytes->data();
    out[at] = '<';
    out[at + 1] = '/';
    std::memcpy(out + at + 2, out + element.nameAt, size_t(element.nameSize));
    out[at + 2 + element.nameSize] = '>';
}

void XmlTextWriter::writeEndDocument()
{
    while (!m_open.isEmpty())
        writeEndElement();
    // Needed when the last thing written was an empty element with no open parent, which the loop
    // does not finish.
    closeStartTag();
    m_bytes->append('\n');
}

void XmlTextWriter::appendEscaped(QStringView text, bool attribute)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *const end = c + text.size();
    // Room for the worst case (an entity of six bytes a character); what is left over goes.
    const int at = m_bytes->size();
    m_bytes->resize(at + 6 * int(text.size()));
    // This pointer holds for the whole loop because nothing resizes the array until the end.
    char *const start = m_bytes->data() + at;
    char *out = start;
    const auto put = [&out](const char *entity, int size) {
        std::memcpy(out, entity, size_t(size));
        out += size;
    };
    while (c != end) {
        const char16_t u = *c++;
        if (u < 0x80) {
            switch (u) {
            case '<':
                put("&lt;", 4);
                break;
            case '>':
                put("&gt;", 4);
                break;
            case '&':
                put("&amp;", 5);
                break;
            case '"':
                put("&quot;", 6);
                break;
            case '\r':
                // An XML parser turns raw line breaks and tabs in attribute values into spaces, so
                // there they are written as character references.
                if (attribute)
                    put("&#13;", 5);
                else
                    *out++ = '\r';
                break;
            case '\n':
                if (attribute)
                    put("&#10;", 5);
                else
                    *out++ = '\n';
                break;
            case '\t':
                if (attribute)
                    put("&#9;", 4);
                else
                    *out++ = '\t';
                break;
            default:
                if (!isUnsafe(u))
                    *out++ = char(u);
                break;
            }
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A pair makes one character of four bytes; a surrogate alone becomes "?", as
            // QString::toUtf8 writes it.
            if (u <= 0xDBFF && c != end && *c >= 0xDC00 && *c <= 0xDFFF) {
                // For D83D DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98
                // 80.
                const char32_t code = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*c++) - 0xDC00);
                *out++ = char(0xF0 | (code >> 18));
                *out++ = char(0x80 | ((code >> 12) & 0x3F));
                *out++ = char(0x80 | ((code >> 6) & 0x3F));
                *out++ = char(0x80 | (code & 0x3F));
            } else {
                *out++ = '?';
            }
        } else if (!isUnsafe(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    // "a<b" reserves 18 bytes and uses 6, so 12 are cut off here.
    m_bytes->resize(at + int(out - start));
}

} // namespace Office
} // namespace Orvan
