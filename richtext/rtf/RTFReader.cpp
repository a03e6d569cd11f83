// Reading RTF text into the reader's tree of groups, control words and text runs.
#include "richtext/rtf/RTFReader.h"

#include <QFile>
#include <QTextStream>

namespace Orvan {
namespace UIUtil {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined read as U+FFFD, since a
// null character would make the saved document unreadable.
const ushort kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

bool isRtfWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('*') || c == QLatin1Char('~');
}

bool isRtfWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('*') || c == QLatin1Char('-') || c == QLatin1Char('~');
}

// Characters that arrive as text never become markup.
QString escapedRtfChar(QChar c)
{
    if (c == QLatin1Char('<'))
        return QStringLiteral("&lt;");
    if (c == QLatin1Char('>'))
        return QStringLiteral("&gt;");
    return QString(c);
}

} // namespace

RTFReader::RTFReader()
    : m_tree(QStringLiteral("RTFTree"))
{
    // Outside 0x80 to 0x9F a byte is its own code point. Inside, the table index is shifted: 0x93
    // reads entry 0x13, U+201C, while 0x41 stays "A".
    for (int i = 0; i < 256; ++i)
        m_codePage[i] = (i >= 0x80 && i < 0xA0) ? QChar(kCp1252High[i - 0x80]) : QChar(ushort(i));
}

RTFReader::~RTFReader() = default;

void RTFReader::progress(int)
{
}

bool RTFReader::isRtfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&file);
    return stream.readLine().left(6) == QLatin1String("{\\rtf1");
}

bool RTFReader::parse(QTextStream *stream)
{
    m_stream = stream;
    QDomElement root = m_tree.createElement(QStringLiteral("root"));
    m_tree.appendChild(root);
    m_currentElement = root;
    m_groupDepth = 0;
    m_flattenedGroups = 0;
    if (!m_stream)
        return true;
    // Primes the one-character lookahead. Whatever handles m_currentChar must leave the next
    // unhandled character there, or the loop would dispatch the same one again. The group
    // functions do not read, so their branches do.
    readChar();
    // The character read when the stream reaches its end is not dispatched.
    while (!m_stream->atEnd()) {
        const QChar c = m_currentChar;
        if (c == QLatin1Char('\\')) {
            readControl();
        } else if (c == QLatin1Char('{')) {
            openGroup();
            readChar();
        } else if (c == QLatin1Char('}')) {
            closeGroup();
            readChar();
        } else {
            readText();
        }
        progress(m_characterCount);
    }
    m_stream = nullptr;
    return true;
}

void RTFReader::readChar()
{
    // At the end of the stream m_currentChar keeps its old value, so loops that read must test
    // atEnd() themselves to finish.
    if (m_stream->atEnd())
        return;
    *m_stream >> m_currentChar;
    ++m_characterCount;
    if (m_characterCount % 100 == 0)
        progress(m_characterCount);
}

void RTFReader::openGroup()
{
    // Deeper groups are read into the enclosing one, so the tree and the writer's recursion
    // stay bounded.
    if (m_groupDepth >= MaxGroupDepth) {
        // Counted so that the matching "}" does not close a real group: at depth 200 a further "{"
        // makes this 1, its "}" brings it back to 0, and the next "}" closes group 200.
        ++m_flattenedGroups;
        return;
    }
    QDomElement group = m_tree.createElement(QStringLiteral("group"));
    m_currentElement.appendChild(group);
    m_currentElement = group;
    ++m_groupDepth;
}

void RTFReader::closeGroup()
{
    if (m_flattenedGroups > 0) {
        --m_flattenedGroups;
        return;
    }
    // A "}" without an open group is ignored, so that the rest of the text is not lost.
    if (m_groupDepth == 0)
        return;
    // The depth check ensures that the parent is a group or the root, so this does not become a
    // null element.
    m_currentElement = m_currentElement.parentNode().toElement();
    --m_groupDepth;
}

void RTFReader::appendTextElement(const QString &text)
{
    QDomElement element = m_tree.createElement(QStringLiteral("text"));
    element.setAttribute(QStringLiteral("text"), text);
    m_currentElement.appendChild(element);
}

void RTFReader::readControl()
{
    readChar();
    QChar c = m_currentChar;
    if (isRtfWordStart(c)) {
        QString word;
        while (true) {
            word += c;
            if (m_stream->atEnd())
                break;
            readChar();
            c = m_currentChar;
            if (!isRtfWordChar(c))
                break;
        }
        // One blank after a control word is its delimiter and is dropped; a second one stays as
        // text.
        if (c == QLatin1Char(' ') && !m_stream->atEnd())
            readChar();
        QString name;
        QString parameter;
        // "\fs24" gives the name "fs" and the parameter "24". A "~" goes to the parameter, so "\~"
        // has an empty name, which processKeyword() allows for.
        for (const QChar ch : qAsConst(word)) {
            if (ch.isLetter() || ch == QLatin1Char('*'))
                name += ch;
            else
                parameter += ch;
        }
        QDomElement element = m_tree.createElement(QStringLiteral("keyword"));
        element.setAttribute(QStringLiteral("keyword"), name);
        element.setAttribute(QStringLiteral("parameter"), parameter);
        m_currentElement.appendChild(element);
        m_literalSymbol = false;
        return;
    }
    if (c == QLatin1Char('\'')) {
        readChar();
        QString hex(m_currentChar);
        readChar();
        hex += m_currentChar;
        bool ok = false;
        // "\'93" gives the value 147 and so U+201C; two characters that form no hex number give
        // U+FFFD.
        const int value = hex.toInt(&ok, 16);
        if (ok && value < 0)
            appendTextElement(hex);
        else
            appendTextElement(escapedRtfChar(ok ? m_codePage[value] : QChar(0xFFFD)));
    } else {
        // Escaped "\\", "\{" and "\}" land here and become text, without opening or closing a
        // group.
        appendTextElement(escapedRtfChar(c));
    }
    m_literalSymbol = true;
    readChar();
}

void RTFReader::readText()
{
    QString run;
    while (!m_stream->atEnd()) {
        const QChar c = m_currentChar;
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            break;
        // Line breaks in RTF source are not content. Dropping them also joins picture data wrapped
        // over many lines into one text element, which processPicture() decodes as a whole.
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t') && c != QChar(0))
            run += escapedRtfChar(c);
        readChar();
    }
    // An element for an empty run would mislead groupDestination(), which looks at a group's first
    // child.
    if (!run.isEmpty())
        appendTextElement(run);
}

} // namespace UIUtil
} // namespace Orvan
