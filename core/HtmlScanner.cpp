/*
 * Scans HTML-like text with a position that the reading functions move past what they took. Tags
 * are read as a name and then attribute pairs, and words and running text share one decoder for
 * character references. Inside, characters are handled as whole code points; only the functions
 * that return a single QChar narrow them. No errors are reported: a reference that does not decode
 * stays as text and the scan goes on.
 */
#include "core/HtmlScanner.h"

#include "core/HtmlEntities.h"

namespace Orvan {
namespace Util {

namespace {

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;
// "&" plus at most eight name characters.
constexpr int kMaxReferenceName = 8;

// Outside the text this gives a null character, so a caller can look ahead and compare without a
// bounds check of its own.
QChar charAt(const QChar *text, int length, int pos)
{
    return (pos >= 0 && pos < length) ? text[pos] : QChar();
}

// The value of an ASCII digit in the given base, or -1.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    // The letter "a" has the value 10, which passes in base 16 and is refused in base 10.
    return value < base ? value : -1;
}

// A code point that stored text may carry: the text ends up in XML documents,
// which cannot hold U+0000, most control characters, lone surrogates or the
// two non-characters at the end of the basic plane.
char32_t sanitizedCodePoint(char32_t code)
{
    // Tab, line feed and carriage return must pass first, since the next test replaces everything
    // below 0x20.
    if (code == 0x9 || code == 0xA || code == 0xD)
        return code;
    if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF
        || code > 0x10FFFF)
        return kReplacementChar;
    return code;
}

// "#65" or "#x41" (the leading "#" included); false when the rest is not a number.
bool numericReference(const QString &name, char32_t &code)
{
    int start = 1;
    int base = 10;
    // A bare "#x" is too short for the hexadecimal form, so it is read as decimal and fails at the
    // "x".
    if (name.size() > 2 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))) {
        start = 2;
        base = 16;
    }
    quint64 value = 0;
    for (int i = start; i < name.size(); ++i) {
        const int digit = digitValue(name.at(i), base);
        if (digit < 0)
            return false;
        // This cannot overflow, because decodeReference passes at most eight characters, the "#"
        // included.
        value = value * quint64(base) + quint64(digit);
    }
    // An old code page put the dash at 151; pages still write it that way.
    if (value == 151)
        value = 45;
    // A number that XML cannot hold still counts as decoded: "&#0;" gives U+FFFD and does not stay
    // as text.
    code = value > 0x10FFFF ? kReplacementChar : sanitizedCodePoint(char32_t(value));
    return true;
}

// The reference at pos ("&" there) as a code point; "&" itself when it does not decode.
char32_t decodeReference(const QChar *text, int length, int &pos)
{
    const int start = pos;
    int p = start + 1;
    while (p < length && p < start + 1 + kMaxReferenceName && text[p] != QLatin1Char(';')
           && !text[p].isSpace())
        ++p;
    const QChar terminator = charAt(text, length, p);
    // The name must end in ";" or white space within the limit, and that character is consumed
    // with it. A name cut off by the end of the text does not decode.
    if (p < length && (terminator == QLatin1Char(';') || terminator.isSpace())) {
        const QString name(text + start + 1, p - start - 1);
        if (name.size() >= 2 && name.at(0) == QLatin1Char('#')) {
            char32_t code = 0;
            if (numericReference(name, code)) {
                pos = p + 1;
                return code;
            }
        } else {
            const QChar c = lookupHtmlEntity(name.toUtf8());
            if (!c.isNull()) {
                pos = p + 1;
                return c.unicode();
            }
        }
    }
    // Only the "&" is consumed, so the characters behind it are read again as ordinary text and an
    // unknown reference survives unchanged.
    pos = start + 1;
    return U'&';
}

// readHtmlChar without the limit to one UTF-16 unit; 0 at the end and for a tag start.
char32_t readCodePoint(const QChar *text, int length, int &pos)
{
    if (pos >= length)
        return 0;
    const QChar c = text[pos++];
    if (c == QLatin1Char('<'))
        return 0;
    if (c.isSpace() && c.unicode() != 0xA0)
        return c == QLatin1Char('\n') ? kLineSeparator : c.unicode();
    if (c == QLatin1Char('&')) {
        // decodeReference expects the position on the "&" itself, so the step past it is taken
        // back.
        --pos;
        return decodeReference(text, length, pos);
    }
    return c.unicode();
}

void appendCodePoint(QString &out, char32_t code)
{
    // Above U+FFFF a character needs two UTF-16 units: U+1F600 is appended as D83D and DE00.
    if (code > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(code)));
        out.append(QChar(QChar::lowSurrogate(code)));
    } else {
        out.append(QChar(ushort(code)));
    }
}

QChar toSingleChar(char32_t code)
{
    // One QChar cannot hold a surrogate pair, so such a character is replaced instead of being cut
    // to its low 16 bits.
    return code > 0xFFFF ? QChar(ushort(kReplacementChar)) : QChar(ushort(code));
}

// Reads up to (not including) the quote character; references decoded on request.
QString readQuoted(const QChar *text, int length, int &pos, QChar quote, bool decode)
{
    QString word;
    ++pos;
    // The end is searched in the raw text, so a quote written as "&#34;" goes into the value
    // without closing it. If the closing quote is missing, the value runs to the end of the text.
    while (pos < length && text[pos] != quote) {
        if (decode && text[pos] == QLatin1Char('&'))
            appendCodePoint(word, decodeReference(text, length, pos));
        else
            word.append(text[pos++]);
    }
    if (pos < length)
        ++pos;
    return word;
}

void skipPast(const QChar *text, int length, int &pos, QChar c)
{
    while (pos < length && text[pos] != c)
        ++pos;
    if (pos < length)
        ++pos;
}

bool matchesAt(const QChar *text, int length, int pos, const char *literal)
{
    for (int i = 0; literal[i]; ++i) {
        if (pos + i >= length || text[pos + i] != QLatin1Char(literal[i]))
            return false;
    }
    return true;
}

} // namespace

QChar decodeHtmlEntity(const QChar *text, int length, int &pos)
{
    return toSingleChar(decodeReference(text, length, pos));
}

QChar readHtmlChar(const QChar *text, int length, int &pos)
{
    return toSingleChar(readCodePoint(text, length, pos));
}

QString readHtmlWord(const QChar *text, int length, int &pos, bool lowerCase)
{
    // Double quotes and bare words decode references, single quotes keep them as written. The
    // lowerCase flag affects bare words only.
    const QChar first = charAt(text, length, pos);
    if (pos < length && first == QLatin1Char('"'))
        return readQuoted(text, length, pos, first, true);
    if (pos < length && first == QLatin1Char('\''))
        return readQuoted(text, length, pos, first, false);

    QString word;
    while (pos < length) {
        // A slash ends the word only in front of ">", so a bare value "a/b" stays whole while
        // "br/>" gives "br". If the first character already ends the word, the result is empty and
        // pos has not moved, which a looping caller must handle.
        const QChar c = text[pos];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()
            || matchesAt(text, length, pos, "/>"))
            break;
        if (c == QLatin1Char('&'))
            appendCodePoint(word, decodeReference(text, length, pos));
        else
            word.append(text[pos++]);
    }
    return lowerCase ? word.toLower() : word;
}

bool skipHtmlSpaces(const QChar *text, int length, int &pos)
{
    const int start = pos;
    while (pos < length && text[pos].isSpace())
        ++pos;
    return pos != start;
}

QString parseHtmlTag(const QChar *text, int length, int &pos, QMap<QString, QString> &attributes,
                     bool &selfClosing)
{
    selfClosing = false;
    ++pos;

    if (charAt(text, length, pos) == QLatin1Char('!')) {
        if (matchesAt(text, length, pos, "!--")) {
            pos += 3;
            // A comment ends at "-->", not at the first ">" inside it.
            for (int p = pos; p < length; ++p) {
                // If no "-->" follows, pos stays just behind the opening and the rest is read as
                // ordinary content.
                if (matchesAt(text, length, p, "-->")) {
                    pos = p + 3;
                    skipHtmlSpaces(text, length, pos);
                    break;
                }
            }
            // A comment and a declaration both return an empty name; this flag tells them apart.
            selfClosing = true;
            return QString();
        }
        skipPast(text, length, pos, QLatin1Char('>'));
        skipHtmlSpaces(text, length, pos);
        return QString();
    }

    const QString name = readHtmlWord(text, length, pos, true);
    skipHtmlSpaces(text, length, pos);
    while (pos < length && text[pos] != QLatin1Char('>')) {
        // Has to come before the attribute name is read: the word reader stops at "/>" with an
        // empty name, and the recovery below would then skip to ">" without setting selfClosing.
        if (matchesAt(text, length, pos, "/>")) {
            selfClosing = true;
            break;
        }
        const QString attributeName = readHtmlWord(text, length, pos, true);
        skipHtmlSpaces(text, length, pos);
        // A stray "=" or "<" gives an empty name without moving pos. Giving up on the rest of the
        // tag keeps the loop from running forever.
        if (attributeName.isEmpty()) {
            while (pos < length && text[pos] != QLatin1Char('>'))
                ++pos;
            break;
        }
        // An attribute without "=" gets "true", as in "<input checked>". If a name occurs twice,
        // the later value replaces the earlier one. The map is not cleared first, so a caller that
        // reuses it keeps old entries.
        QString value;
        if (pos >= length || text[pos] != QLatin1Char('=')) {
            value = QStringLiteral("true");
        } else {
            ++pos;
            skipHtmlSpaces(text, length, pos);
            value = readHtmlWord(text, length, pos, false);
        }
        // A quoted name is read as written; the map key is always lower case.
        attributes.insert(attributeName.toLower(), value);
        skipHtmlSpaces(text, length, pos);
    }
    // The loop stopped on the slash of "/>", so it is stepped over before the ">" is consumed.
    if (selfClosing && charAt(text, length, pos) == QLatin1Char('/'))
        ++pos;
    if (pos < length && text[pos] == QLatin1Char('>'))
        ++pos;
    return name;
}

QString parseHtmlEndTag(const QChar *text, int length, int &pos)
{
    // Steps over "</" without checking it, so the caller must have found it at pos.
    pos += 2;
    const QString name = readHtmlWord(text, length, pos, true);
    skipHtmlSpaces(text, length, pos);
    if (pos < length && text[pos] == QLatin1Char('>'))
        ++pos;
    return name;
}

bool matchesAtIgnoreCase(const QChar *text, int length, int pos, const QString &word)
{
    // Where the word would not fit, only an empty word matches.
    if (pos < 0 || pos + word.size() > length)
        return word.isEmpty();
    for (int i = 0; i < word.size(); ++i) {
        if (text[pos + i].toLower() != word.at(i).toLower())
            return false;
    }
    return true;
}

bool charMatchesAtIgnoreCase(const QChar *text, int length, int pos, QChar c)
{
    if (pos < 0 || pos >= length)
        return false;
    return text[pos].toLower() == c.toLower();
}

QString htmlToPlainText(const QString &html)
{
    const QChar *text = html.constData();
    const int length = html.size();
    QString plain;
    plain.reserve(length);
    int pos = 0;
    while (pos < length) {
        // Tags must be caught before readCodePoint, which would consume just the "<" and let the
        // tag's name and attributes through as text. Only the tags themselves go; what stands
        // between an opening and a closing tag stays.
        if (text[pos] == QLatin1Char('<')) {
            QMap<QString, QString> attributes;
            bool selfClosing = false;
            parseHtmlTag(text, length, pos, attributes, selfClosing);
        } else {
            const int before = pos;
            const char32_t code = readCodePoint(text, length, pos);
            // Ends the loop should a read ever leave the position where it was.
            if (pos == before)
                break;
            appendCodePoint(plain, code);
        }
    }
    return plain;
}

QString xmlSafeText(const QString &text)
{
    QString safe = text;
    const int length = safe.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = safe.at(i);
        // A valid pair is passed over as a whole, because each half tested alone would count as a
        // lone surrogate and be replaced.
        if (c.isHighSurrogate() && i + 1 < length && safe.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (sanitizedCodePoint(c.unicode()) != c.unicode())
            safe[i] = QChar(ushort(kReplacementChar));
    }
    return safe;
}

QString asciiLower(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower) {
        // Other letters stay as they are, so "É" is not changed while "E" becomes "e".
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(ushort(c.unicode() + ('a' - 'A')));
    }
    return lower;
}

} // namespace Util
} // namespace Orvan
