#pragma once

#include <QChar>
#include <QMap>
#include <QString>

// A small, forgiving scanner for HTML-like text. It works on a run of UTF-16
// characters with a length and a caller-owned position that each operation
// advances; it never fails: malformed input yields whatever the rules produce.
namespace Orvan {
namespace Util {

// The text content of an HTML fragment: tags and comments dropped, character
// references decoded, white space kept as it is (line feeds become U+2028).
QString htmlToPlainText(const QString &html);

// The text with every character an XML document cannot hold (most control characters, lone
// surrogates, U+FFFE and U+FFFF) replaced by U+FFFD, as references to them are decoded.
QString xmlSafeText(const QString &text);

// The next text character; U+0000 at the end and for a tag start (the "<" is consumed).
QChar readHtmlChar(const QChar *text, int length, int &pos);

// The character of the reference starting at pos (which holds "&"). A reference
// that does not decode gives "&" and leaves pos just behind it.
QChar decodeHtmlEntity(const QChar *text, int length, int &pos);

// A tag name, attribute name or attribute value.
QString readHtmlWord(const QChar *text, int length, int &pos, bool lowerCase);

// Parses one tag whose "<" is at pos and returns its lower-case name ("" for a
// comment or declaration, "/name" for an end tag read this way).
QString parseHtmlTag(const QChar *text, int length, int &pos, QMap<QString, QString> &attributes,
                     bool &selfClosing);

// Parses an end tag whose "</" is at pos and returns its lower-case name.
QString parseHtmlEndTag(const QChar *text, int length, int &pos);

// Skips white space (the no-break space included); true when pos moved.
bool skipHtmlSpaces(const QChar *text, int length, int &pos);

// True when the word (or character) stands at pos, ignoring case; an empty word always matches.
bool matchesAtIgnoreCase(const QChar *text, int length, int pos, const QString &word);
bool charMatchesAtIgnoreCase(const QChar *text, int length, int pos, QChar c);

// Lower-cases ASCII letters only, so that every position found in the copy is the
// same position in the original (full lower-casing can change the length).
QString asciiLower(const QString &text);

} // namespace Util
} // namespace Orvan
