/*
 * Checks the HTML scanning functions, and the string function and device that make text fit for
 * XML, against tables of input and expected output. The reading functions take a raw character
 * pointer, a length and a position that they move forward, so the tests compare the position as
 * well as the result: a wrong one would make a caller read characters twice or lose them. The
 * conversion of whole strings to plain text gets similar input, which ties the single steps to the
 * final text. The device is held to the same replacements as the string function.
 */
#include <QBuffer>
#include <QTest>

#include "core/HtmlScanner.h"
#include "core/XmlSafeDevice.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::Util;

using AttributeMap = QMap<QString, QString>;

// Qt Test runs the private slots as tests and takes a slot whose name ends in _data as the table
// of the slot it is named after. Columns are looked up by name at run time and their types must
// agree with QFETCH, so a renamed or retyped column has to change in both slots.
class tst_HtmlScanner : public QObject
{
    Q_OBJECT
private slots:
    void plainText_data();
    void plainText();
    void xmlSafeText_data();
    void xmlSafeText();
    void xmlSafeDeviceAgreesWithTheText_data();
    void xmlSafeDeviceAgreesWithTheText();
    void references_data();
    void references();
    void referencesNeverYieldNull_data();
    void referencesNeverYieldNull();
    void readCharStopsAtTagsAndEnd();
    void tags_data();
    void tags();
    void commentsAndDeclarations_data();
    void commentsAndDeclarations();
    void endTag();
    void words_data();
    void words();
    void caseInsensitiveMatch();
};

// Takes one UTF-16 unit as it is, so that U+0000 or half of a surrogate pair can be put into a
// string; a narrow literal would end at the null.
static QString u(char16_t c)
{
    return QString(QChar(c));
}

void tst_HtmlScanner::plainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");

    QTest::newRow("tags dropped") << "<b>Bold</b> &amp; <i>x</i>" << "Bold & x";
    QTest::newRow("comment holding >") << "a<!-- c > d -->b" << "ab";
    QTest::newRow("no-break space kept") << "x&nbsp;y" << QString(QStringLiteral("x") + QChar(0xA0) + QStringLiteral("y"));
    QTest::newRow("line feed") << "x\ny" << QString(QStringLiteral("x") + QChar(0x2028) + QStringLiteral("y"));
    QTest::newRow("blanks not collapsed") << "a  \t b" << "a  \t b";
    QTest::newRow("unknown reference as text") << "&unknown;" << "&unknown;";
    QTest::newRow("name too long") << "&abcdefghij;" << "&abcdefghij;";
    // The blank ends the reference and is used up with it, which is why none is left before the x.
    QTest::newRow("reference ended by blank") << "&amp x" << "&x";
    QTest::newRow("bare ampersand") << "fish & chips" << "fish & chips";
    QTest::newRow("ampersand at end") << "R&" << "R&";
    // The line feed leaves no U+2028 here, unlike the one between x and y above: a blank behind a
    // declaration is skipped together with it, as the doctype row of commentsAndDeclarations_data
    // shows.
    QTest::newRow("declaration") << "<!DOCTYPE html>\n<p>t</p>" << "t";
    // Without a > the tag reaches to the end of the text, so the b counts as its name and is not
    // kept.
    QTest::newRow("unterminated tag") << "a<b" << "a";
    QTest::newRow("attributes dropped") << "<a href=\"x>y\">link</a>" << "link";
    // 128512 is 0x1F600, above 0xFFFF, so one reference has to come out as two UTF-16 units, a
    // surrogate pair.
    QTest::newRow("astral reference") << "&#128512;" << QString::fromUcs4(U"\U0001F600");
}

void tst_HtmlScanner::plainText()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(htmlToPlainText(html), plain);
}

void tst_HtmlScanner::xmlSafeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");

    const QString bad = u(0xFFFD);
    QTest::newRow("markup is text") << "<b>&amp;</b>" << "<b>&amp;</b>";
    QTest::newRow("tab, line feed, return kept") << "a\tb\nc\rd" << "a\tb\nc\rd";
    // Replacement is one for one: five units go in and five come out, so nothing is dropped or
    // merged.
    QTest::newRow("control characters") << QString(u(0x0) + "a" + u(0xB) + "b" + u(0x1F)) << QString(bad + "a" + bad + "b" + bad);
    QTest::newRow("astral pair kept") << QString::fromUcs4(U"x\U0001F600") << QString::fromUcs4(U"x\U0001F600");
    // A low half at the very start and a high half at the very end: the search for the partner
    // must stop at both ends of the string.
    QTest::newRow("lone surrogates") << QString(u(0xDC00) + "x" + u(0xD800)) << QString(bad + "x" + bad);
    QTest::newRow("non-characters") << QString(u(0xFFFE) + u(0xFFFF)) << QString(bad + bad);
}

void tst_HtmlScanner::xmlSafeText()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    // The qualified name is needed because inside the class the plain name finds the test slot,
    // which hides the function under test.
    QCOMPARE(Orvan::Util::xmlSafeText(text), safe);
}

// Lone surrogates never reach the device: encoding to UTF-8 has replaced them already.
void tst_HtmlScanner::xmlSafeDeviceAgreesWithTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");

    const QString bad = u(0xFFFD);
    QTest::newRow("markup is text") << "<b>&amp;</b>" << "<b>&amp;</b>";
    QTest::newRow("tab, line feed, return kept") << "a\tb\nc\rd" << "a\tb\nc\rd";
    QTest::newRow("control characters") << QString(u(0x0) + "a" + u(0xB) + "b" + u(0x1F)) << QString(bad + "a" + bad + "b" + bad);
    QTest::newRow("astral pair kept") << QString::fromUcs4(U"x\U0001F600") << QString::fromUcs4(U"x\U0001F600");
    QTest::newRow("non-characters") << QString(u(0xFFFE) + "e" + u(0xFFFF)) << QString(bad + "e" + bad);
    // Long runs, as a saved file hands over: the unsafe character at each place of a word.
    const QString run = QStringLiteral("abcdefghijklmnopq");
    // The run has 17 letters. Counted in groups of eight bytes, 0 and 8 start a group, 7 is the
    // last place of one and 16 lies just before the final letter. U+FFFF takes three bytes in
    // UTF-8, so at 5 it just fits into the first group, while at 6 and 7 it straddles two.
    for (int at : {0, 5, 6, 7, 8, 16}) {
        QTest::newRow(qPrintable(QStringLiteral("control character at %1 of a long run").arg(at)))
            << QString(run.left(at) + u(0x1) + run.mid(at)) << QString(run.left(at) + bad + run.mid(at));
        QTest::newRow(qPrintable(QStringLiteral("non-character at %1 of a long run").arg(at)))
            << QString(run.left(at) + u(0xFFFF) + run.mid(at)) << QString(run.left(at) + bad + run.mid(at));
    }
    // U+FFEE and U+FFFD are EF BF AE and EF BF BD in UTF-8 and share their first two bytes with
    // the non-characters EF BF BE and EF BF BF. A check that looked no further than those two
    // bytes would replace them wrongly.
    const QString accented = QStringLiteral("caf") + u(0xE9) + QStringLiteral(" na") + u(0xEF) + QStringLiteral("ve ")
        + u(0xFFEE) + u(0xFFFD) + QStringLiteral(" and more");
    QTest::newRow("letters and marks of the same lead bytes kept in a long run") << accented << accented;
}

// The device sees the text as UTF-8, one character a write, as a stream writer hands over whole
// characters.
void tst_HtmlScanner::xmlSafeDeviceAgreesWithTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QByteArray written;
    QBuffer target(&written);
    target.open(QIODevice::WriteOnly);
    Orvan::Util::XmlSafeDevice device(&target);
    const QByteArray utf8 = text.toUtf8();
    // Split by code point, not by UTF-16 unit, so that a surrogate pair goes into one write as
    // four bytes. The long runs are therefore handed over in one piece only in the sanitized()
    // call below.
    const QVector<uint> characters = text.toUcs4();
    for (const uint character : characters) {
        const QByteArray piece = QString::fromUcs4(&character, 1).toUtf8();
        // The count is that of the bytes taken in, not of those passed on: U+0001 is one byte here
        // but becomes the three bytes of U+FFFD.
        QCOMPARE(device.write(piece), qint64(piece.size()));
    }
    // The flush has to come before the comparison, as the device may still hold output back until
    // then.
    QVERIFY(device.flushToTarget());
    QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(safe.toUtf8()));
    QCOMPARE(QString::fromUtf8(Orvan::Util::XmlSafeDevice::sanitized(utf8)), QString::fromUtf8(safe.toUtf8()));
}

void tst_HtmlScanner::references_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<int>("endPos");

    QTest::newRow("named") << "&copy;" << u(0xA9) << 6;
    // A rejected reference yields the ampersand itself and moves on by one, which leaves "COPY;"
    // to be read as ordinary text.
    QTest::newRow("case matters") << "&COPY;" << "&" << 1;
    QTest::newRow("upper-case extra name") << "&AMP;" << "&" << 5;
    QTest::newRow("apos") << "&apos;" << "'" << 6;
    QTest::newRow("percnt") << "&percnt;" << "%" << 8;
    // Eight letters, and with the ampersand and the semicolon the position ends at 10.
    QTest::newRow("longest name") << "&thetasym;" << u(977) << 10;
    QTest::newRow("decimal") << "&#65;" << "A" << 5;
    // This number gives a plain hyphen instead of U+0097, the control character that has the value
    // 151.
    QTest::newRow("151 is the dash") << "&#151;" << "-" << 6;
    QTest::newRow("hexadecimal") << "&#x41;" << "A" << 6;
    QTest::newRow("upper-case X") << "&#X263A;" << u(0x263A) << 8;
    QTest::newRow("ended by blank") << "&amp x" << "&" << 5;
    QTest::newRow("unknown") << "&unknown;" << "&" << 1;
    // The decoded character is the same as for a valid "&amp;", so the position alone tells the
    // cases apart: 1 means rejected, 5 would mean used up.
    QTest::newRow("no terminator") << "&amp" << "&" << 1;
    QTest::newRow("nine characters") << "&abcdefghi;" << "&" << 1;
    QTest::newRow("lone hash") << "&#;" << "&" << 1;
    // One bad digit rejects the reference as a whole; the leading 1 is not taken as a number by
    // itself.
    QTest::newRow("not a number") << "&#1a;" << "&" << 1;
    QTest::newRow("empty hex") << "&#x;" << "&" << 1;
}

void tst_HtmlScanner::references()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QFETCH(int, endPos);

    int pos = 0;
    QCOMPARE(QString(decodeHtmlEntity(text.constData(), text.size(), pos)), decoded);
    QCOMPARE(pos, endPos);
}

// These are well formed but name a character XML cannot hold. Unlike the malformed ones above,
// which leave the position at 1, they are used up whole and give U+FFFD.
void tst_HtmlScanner::referencesNeverYieldNull_data()
{
    QTest::addColumn<QString>("text");

    // Stored text ends up in XML, which cannot hold these.
    QTest::newRow("zero") << "&#0;";
    QTest::newRow("hex zero") << "&#x0;";
    QTest::newRow("control") << "&#1;";
    QTest::newRow("surrogate") << "&#xD800;";
    QTest::newRow("non-character") << "&#xFFFF;";
    // 0x110000 is one past the last code point, 0x10FFFF.
    QTest::newRow("beyond Unicode") << "&#x110000;";
}

void tst_HtmlScanner::referencesNeverYieldNull()
{
    QFETCH(QString, text);

    int pos = 0;
    QCOMPARE(decodeHtmlEntity(text.constData(), text.size(), pos), QChar(0xFFFD));
    QCOMPARE(pos, text.size());
    QCOMPARE(htmlToPlainText(text), QString(QChar(0xFFFD)));
}

void tst_HtmlScanner::readCharStopsAtTagsAndEnd()
{
    const QString text = QStringLiteral("a<b>");
    int pos = 0;
    QCOMPARE(readHtmlChar(text.constData(), text.size(), pos), QLatin1Char('a'));
    // A tag start gives a null character and is stepped over: the < stands at 1 and the position
    // ends at 2, ready for the tag name.
    QCOMPARE(readHtmlChar(text.constData(), text.size(), pos), QChar());
    QCOMPARE(pos, 2);

    pos = text.size();
    // The end gives the same null character but leaves the position alone, so a caller has to look
    // at the position to tell it from a tag.
    QCOMPARE(readHtmlChar(text.constData(), text.size(), pos), QChar());
    QCOMPARE(pos, text.size());

    // A length shorter than the string is a hard end.
    pos = 0;
    QCOMPARE(readHtmlChar(text.constData(), 0, pos), QChar());
    QCOMPARE(pos, 0);
}

void tst_HtmlScanner::tags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // The alias is needed for QFETCH: the comma in the map's template arguments would split the
    // macro's arguments.
    QTest::addColumn<AttributeMap>("attributes");
    QTest::addColumn<bool>("selfClosing");
    QTest::addColumn<int>("endPos");

    const QString img = QStringLiteral("<IMG SRC='a.png' Alt='x&amp;y' border/>");
    // Names are lowered, a value in single quotes keeps its references undecoded, and an attribute
    // without a value gets "true".
    QTest::newRow("single quotes, bare, self-closing")
        << img << "img"
        << AttributeMap{{"src", "a.png"}, {"alt", "x&amp;y"}, {"border", "true"}} << true << img.size();
    QTest::newRow("double quotes decode")
        << "<img alt=\"x&amp;y&quot;z\">" << "img" << AttributeMap{{"alt", "x&y\"z"}} << false << 26;
    QTest::newRow("blanks around =") << "<a href = x>" << "a" << AttributeMap{{"href", "x"}} << false << 12;
    // A quoted word keeps its case in readHtmlWord, so the lower-case key has to come from the tag
    // parser.
    QTest::newRow("quoted name keyed lower case") << "<p 'Class'=1>" << "p" << AttributeMap{{"class", "1"}} << false << 13;
    QTest::newRow("later attribute wins") << "<p a=1 A=2>" << "p" << AttributeMap{{"a", "2"}} << false << 11;
    QTest::newRow("end tag read as a tag") << "</B>" << "/b" << AttributeMap{} << false << 4;
    QTest::newRow("unquoted value stops at />") << "<br class=x/>" << "br" << AttributeMap{{"class", "x"}} << true << 13;
    // An attribute cannot start with =, and the parser gives up on the rest of the tag: y=1 is
    // dropped too, and the position ends behind the > at 10.
    QTest::newRow("stray = skips to >") << "<p =x y=1>rest" << "p" << AttributeMap{} << false << 10;
    QTest::newRow("unterminated quote") << "<a title=\"open" << "a" << AttributeMap{{"title", "open"}} << false << 14;
    QTest::newRow("no >") << "<a b" << "a" << AttributeMap{{"b", "true"}} << false << 4;
    QTest::newRow("text behind stays") << "<b>x</b>" << "b" << AttributeMap{} << false << 3;
}

void tst_HtmlScanner::tags()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(AttributeMap, attributes);
    QFETCH(bool, selfClosing);
    QFETCH(int, endPos);

    int pos = 0;
    AttributeMap parsed;
    // Starts out as the opposite of the expected value, so the test fails if the parser leaves the
    // flag unset.
    bool closing = !selfClosing;
    QCOMPARE(parseHtmlTag(text.constData(), text.size(), pos, parsed, closing), name);
    QCOMPARE(parsed, attributes);
    QCOMPARE(closing, selfClosing);
    QCOMPARE(pos, endPos);
}

void tst_HtmlScanner::commentsAndDeclarations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selfClosing");
    QTest::addColumn<int>("endPos");

    // The comment ends at 14 and the two blanks behind it are skipped as well, which gives 16. The
    // > inside does not end it.
    QTest::newRow("comment") << "<!-- a > b -->  x" << true << 16;
    // With no --> the parser steps over "<!--" only and stays at 4, so what follows is still there
    // to be read.
    QTest::newRow("unclosed comment") << "<!-- a > b" << true << 4;
    QTest::newRow("doctype") << "<!DOCTYPE html> x" << false << 16;
    QTest::newRow("doctype without >") << "<!DOCTYPE" << false << 9;
}

void tst_HtmlScanner::commentsAndDeclarations()
{
    QFETCH(QString, text);
    QFETCH(bool, selfClosing);
    QFETCH(int, endPos);

    int pos = 0;
    AttributeMap attributes;
    bool closing = !selfClosing;
    QVERIFY(parseHtmlTag(text.constData(), text.size(), pos, attributes, closing).isEmpty());
    QVERIFY(attributes.isEmpty());
    QCOMPARE(closing, selfClosing);
    QCOMPARE(pos, endPos);
}

void tst_HtmlScanner::endTag()
{
    // Unlike parseHtmlTag, which returns "/b" for an end tag, this function leaves the slash out
    // of the name. The blank before the > is skipped, and the x at 6 stays unread.
    const QString text = QStringLiteral("</TD >x");
    int pos = 0;
    QCOMPARE(parseHtmlEndTag(text.constData(), text.size(), pos), QStringLiteral("td"));
    QCOMPARE(pos, 6);
}

void tst_HtmlScanner::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("endPos");

    // The kind of quote decides: double quotes decode references, single quotes do not, and both
    // keep the case even when lowering is asked for. The position ends behind the closing quote.
    QTest::newRow("double-quoted, not lowered") << "\"A&lt;B\" x" << true << "A<B" << 8;
    QTest::newRow("single-quoted, not decoded") << "'A&lt;B' x" << true << "A&lt;B" << 8;
    QTest::newRow("bare, lowered") << "ABC=1" << true << "abc" << 3;
    QTest::newRow("bare, kept") << "ABC>" << false << "ABC" << 3;
    QTest::newRow("stops at no-break space") << QString(QStringLiteral("ab") + QChar(0xA0) + QStringLiteral("c")) << false << "ab" << 2;
    QTest::newRow("stops at <") << "ab<c" << false << "ab" << 2;
    // A slash ends a bare word only where a > follows, so paths in unquoted values survive while
    // "/>" still closes the tag.
    QTest::newRow("slash inside kept") << "a/b/>" << false << "a/b" << 3;
    QTest::newRow("bare decodes") << "a&amp;b" << false << "a&b" << 7;
}

void tst_HtmlScanner::words()
{
    QFETCH(QString, text);
    QFETCH(bool, lowerCase);
    QFETCH(QString, word);
    QFETCH(int, endPos);

    int pos = 0;
    QCOMPARE(readHtmlWord(text.constData(), text.size(), pos, lowerCase), word);
    QCOMPARE(pos, endPos);
}

void tst_HtmlScanner::caseInsensitiveMatch()
{
    const QString text = QStringLiteral("x<IMG");
    QVERIFY(matchesAtIgnoreCase(text.constData(), text.size(), 1, QStringLiteral("<img")));
    // Four characters from 2 would need index 5, but the text ends at 5; the match must fail
    // instead of reading on.
    QVERIFY(!matchesAtIgnoreCase(text.constData(), text.size(), 2, QStringLiteral("img ")));
    QVERIFY(matchesAtIgnoreCase(text.constData(), text.size(), 5, QString()));
    QVERIFY(charMatchesAtIgnoreCase(text.constData(), text.size(), 2, QLatin1Char('i')));
    // The length has to be checked before the character: QString keeps a terminating null at index
    // 5, which would equal QChar().
    QVERIFY(!charMatchesAtIgnoreCase(text.constData(), text.size(), 5, QChar()));

    int pos = 0;
    QVERIFY(!skipHtmlSpaces(text.constData(), text.size(), pos));
    // The no-break space counts as a blank here, though the plain text conversion keeps it as a
    // character.
    const QString spaces = QString(QStringLiteral(" \t") + QChar(0xA0) + QStringLiteral("x"));
    QVERIFY(skipHtmlSpaces(spaces.constData(), spaces.size(), pos));
    QCOMPARE(pos, 3);
}

TW_TEST_GUILESS_MAIN(tst_HtmlScanner)
#include "tst_htmlscanner.moc"
