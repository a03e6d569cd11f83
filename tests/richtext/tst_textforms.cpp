/*
 * Pins down how values are written as text and read back: numbers, colours, points, lists, maps,
 * identities, byte arrays, variants, images, fonts and gradients. Simple forms are compared with
 * literal texts, so a change in a separator or in the number of digits shows up at once. Stored
 * variants take a longer path, from number text to bytes to a QDataStream, and the helpers at the
 * top write such bytes by hand to reach inputs the writer would not produce. The palette colours
 * and fonts need a running QGuiApplication.
 */
#include "core/Vec2DList.h"
#include "richtext/TextFormPieces.h"
#include "richtext/TextForms.h"
#include "tests/support/TestRegistry.h"

#include <QDataStream>
#include <QDomDocument>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVector3D>

#include <cmath>
#include <cstring>
#include <functional>

using namespace Orvan::UIUtil;

namespace {

// Gives alpha, red, green and blue as two lower-case hex digits each, so a half-transparent red is
// 80ff0000. An invalid QColor also prints as ff000000, which means the rows expecting that text
// cannot tell it from opaque black.
QString hexOf(const QColor &c)
{
    return QString::asprintf("%02x%02x%02x%02x", c.alpha(), c.red(), c.green(), c.blue());
}

// A z64 text whose 4-byte header declares `declared` bytes in front of a valid zlib stream.
QString z64WithDeclaredSize(quint32 declared, const QByteArray &payload)
{
    // qCompress puts the uncompressed length in front as four big-endian bytes. They are
    // overwritten from the highest byte down, so 0xFFFFFFF0 becomes ff ff ff f0, while the zlib
    // stream behind them stays intact. A refusal can then be due to the declared size alone.
    QByteArray framed = qCompress(payload);
    framed[0] = char(declared >> 24);
    framed[1] = char(declared >> 16);
    framed[2] = char(declared >> 8);
    framed[3] = char(declared);
    return QString::fromLatin1(framed.toBase64());
}

// Bytes streamed by hand, as a document or profile could hold them, in number text.
QString streamedText(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    {
        // The inner scope ends the stream, and with it its hold on the array, before the bytes are
        // turned into text.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        write(out);
    }
    return byteArrayToNumberText(bytes);
}

// A list of one value nested `levels` deep around an integer.
void writeNestedLists(QDataStream &out, int levels)
{
    // Each round writes what QDataStream expects in front of a variant list: the type number, a
    // null flag of 0 and a count of 1. The single element is the next round's list, and the
    // integer closes the innermost one. Two levels thus give a list holding a list holding 1.
    for (int i = 0; i < levels; ++i)
        out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
    out << QVariant(1);
}

} // namespace

class tst_TextForms : public QObject
{
    Q_OBJECT

private slots:
    void colorFromText_data();
    void colorFromText();
    void colorToText();
    void colorCollections();
    void scalars_data();
    void scalars();
    void points_data();
    void points();
    void sizeF_data();
    void sizeF();
    void matrices();
    void listsReadPieceByPiece();
    void numbersReadAsTheGeneralConversion_data();
    void numbersReadAsTheGeneralConversion();
    void writtenNumbersReadBackExactly();
    void oneValueListsAreSharedUntilChanged();
    void stringMaps_data();
    void stringMaps();
    void stringLists();
    void uuidForms();
    void unescape_data();
    void unescape();
    void z64_data();
    void z64();
    void z64RefusesOversizedDeclarations();
    void numberText();
    void variantsRoundTrip_data();
    void variantsRoundTrip();
    void variantRefusesAbsurdCounts();
    void variantRefusesTypesNotStored_data();
    void variantRefusesTypesNotStored();
    void variantFuzzerFindingsGiveNothing_data();
    void variantFuzzerFindingsGiveNothing();
    void variantTypeNames_data();
    void variantTypeNames();
    void images();
    void gradients();
    void everyFormReadsBackWhatItWrites();
    void domText();
};

void tst_TextForms::colorFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("argb");

    QTest::newRow("alpha first") << "#80ff0000" << "80ff0000";
    QTest::newRow("no hash") << "ff0000" << "ffff0000";
    QTest::newRow("upper-case hex") << "#A0B0C0" << "ffa0b0c0";
    QTest::newRow("transparent, any case") << "Transparent" << "00000000";
    // Colour fields start as opaque black, and digits overwrite them pair by pair. With no digits
    // at all, the starting value is what remains.
    QTest::newRow("hash alone") << "#" << "ff000000";
    QTest::newRow("a name is not read here") << "red" << "ff000000";
    // The one pair present goes to red; green and blue stay 0 and alpha stays ff.
    QTest::newRow("short text keeps later fields") << "#12" << "ff120000";
    // Reading ends at the first z, so the 56 behind it never reaches blue.
    QTest::newRow("stops at first non-hex") << "#12zz56" << "ff120000";
    // The pairs are 12, 34 and a lone 5, which counts as 05 and not as 50.
    QTest::newRow("odd length") << "#12345" << "ff123405";
    QTest::newRow("alpha first, no hash") << "80ff0000" << "80ff0000";
    QTest::newRow("mixed-case hex") << "#aBcDeF" << "ffabcdef";
    // Alpha is read first just for eight places. Seven are taken as red, green and blue, and the
    // last digit is left over.
    QTest::newRow("seven digits") << "#1234567" << "ff123456";
    // The third pair is 5g, of which the 5 is still used, giving 05.
    QTest::newRow("six places, last not hex") << "#12345g" << "ff123405";
    // The count of places decides the layout even if one of them is no digit: eight places make 12
    // the alpha and 34 the red, and the x ends the reading with green and blue at 0.
    QTest::newRow("eight places, one not hex") << "#1234x678" << "12340000";
}

void tst_TextForms::colorFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, argb);
    QCOMPARE(hexOf(colorFromString(text)), argb);
}

void tst_TextForms::colorToText()
{
    // The alpha of 128 is lost in the text; a colour that is fully transparent gets a word of its
    // own instead.
    QCOMPARE(colorToString(QColor(255, 0, 0, 128)), QStringLiteral("#ff0000"));
    QCOMPARE(colorToString(QColor(Qt::transparent)), QStringLiteral("transparent"));
    QCOMPARE(colorToString(QColor(1, 2, 254)), QStringLiteral("#0102fe"));
    QCOMPARE(colorToHtmlString(QColor(1, 2, 254)), QStringLiteral("#0102fe"));
    // These two names are looked up in the application's palette when the text is read, so their
    // result follows the current palette. A leading hash and the letter case make no difference.
    QCOMPARE(colorFromString(QStringLiteral("foreground")), QGuiApplication::palette().color(QPalette::WindowText));
    QCOMPARE(colorFromString(QStringLiteral("#Background")), QGuiApplication::palette().color(QPalette::Window));
}

void tst_TextForms::colorCollections()
{
    const QPair<QColor, QColor> pair{QColor(Qt::blue), QColor(Qt::red)};
    QCOMPARE(colorPairToString(pair), QStringLiteral("#0000ff;#ff0000"));
    QCOMPARE(colorPairFromString(colorPairToString(pair)), pair);
    // A pair needs exactly two items. With none or with three, the colours come back invalid
    // instead of being filled from the items that are there.
    QVERIFY(!colorPairFromString(QString()).first.isValid());
    QVERIFY(!colorPairFromString(QStringLiteral("#000000;#ffffff;#ff0000")).second.isValid());

    // Items are read as names; unknown ones are dropped.
    const QVector<QColor> colours = colorVectorFromString(QStringLiteral("red;;nosuchcolour;#00ff00;Light Blue"));
    // Of five pieces the empty one and the unknown name fall away. "Light Blue" counts, since
    // QColor ignores blanks and letter case in names. Because pieces are dropped, a position in
    // the result need not match the position in the text: green moves from fourth place to second.
    QCOMPARE(colours.size(), 3);
    QCOMPARE(colours.at(0), QColor(255, 0, 0));
    QCOMPARE(colours.at(2), QColor(0xad, 0xd8, 0xe6));
    QCOMPARE(colorVectorToString(colours), QStringLiteral("#ff0000;#00ff00;#add8e6"));

    // Text without a separator is taken as one value and filed under "default".
    const QMap<QString, QColor> single = colorMapFromString(QStringLiteral("#102030"));
    QCOMPARE(single.keys(), QStringList{QStringLiteral("default")});
    QCOMPARE(single.value(QStringLiteral("default")), QColor(0x10, 0x20, 0x30));
    // An entry without a colon and one without a colour are both left out. String and identity
    // maps are less strict: they keep an entry whose value is empty or unreadable.
    const QMap<QString, QColor> map = colorMapFromString(QStringLiteral("a:red;b:#0000ff;broken;c:"));
    QCOMPARE(map.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(map.value(QStringLiteral("a")), QColor(Qt::red));
}

void tst_TextForms::scalars_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    // Six significant digits are written, as with the %g format. A million has seven digits and so
    // switches to an exponent, and a third is cut to 0.333333, which means that a value with more
    // digits does not read back exactly.
    QTest::newRow("million") << doubleToString(1e6) << "1e+06";
    QTest::newRow("half") << doubleToString(0.5) << "0.5";
    QTest::newRow("third") << doubleToNumberString(1.0 / 3) << "0.333333";
    QTest::newRow("small") << doubleToString(2.5e-5) << "2.5e-05";
    QTest::newRow("twelve") << doubleToString(12) << "12";
    QTest::newRow("negative int") << intToString(-42) << "-42";
    QTest::newRow("bools") << boolVectorToString({true, false}) << "true;false";
    QTest::newRow("ints") << intVectorToString({1, -2, 3}) << "1;-2;3";
    // The number 9 has no name and leaves an empty piece, but its separator stays, so the pieces
    // before and after it would keep their places.
    QTest::newRow("alignments") << imageAlignmentVectorToString({3, 0, 9}) << "tiled;notaligned;";
}

void tst_TextForms::scalars()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

void tst_TextForms::points_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("plain") << "3,-4" << QPoint(3, -4);
    // Exactly two parts are required, otherwise both coordinates are 0. With two parts each is
    // converted on its own, so an empty or unreadable one is 0 and the other still counts, as in
    // ",5".
    QTest::newRow("three parts") << "1,2,3" << QPoint(0, 0);
    QTest::newRow("one part") << "7" << QPoint(0, 0);
    QTest::newRow("empty first") << ",5" << QPoint(0, 5);
    QTest::newRow("not numbers") << "a,b" << QPoint(0, 0);
}

void tst_TextForms::points()
{
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QCOMPARE(pointFromString(text), point);
    // Sizes share the rules for points. Unreadable text therefore gives 0 x 0, which is not the
    // invalid size of -1 x -1 that a default QSize has.
    QCOMPARE(sizeFromString(text), QSize(point.x(), point.y()));
    QCOMPARE(pointFFromString(text), QPointF(point));
}

void tst_TextForms::sizeF_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // Here a lone number is accepted as the width, while the integer forms and pointFFromString
    // turn a single part into zeros.
    QTest::newRow("width only") << "1.5" << 1.5 << 0.0;
    // The parts pass through single precision, so 0.1 comes back as about 0.1000000015. QCOMPARE
    // tolerates a relative difference of about 1e-12 between doubles, which is far too little to
    // hide this one.
    QTest::newRow("single precision") << "0.1,2" << double(0.1f) << 2.0;
    QTest::newRow("exponent") << "1e+06,2.5e-05" << 1e6 << double(2.5e-5f);
    QTest::newRow("nothing") << "x" << 0.0 << 0.0;
    QTest::newRow("blank before") << " 3, 4" << 3.0 << 4.0;
}

void tst_TextForms::sizeF()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, height);
    const QSizeF size = sizeFFromString(text);
    QCOMPARE(size.width(), width);
    QCOMPARE(size.height(), height);
}

void tst_TextForms::matrices()
{
    // Three lengths are written: "id" for the identity, four numbers when there is no translation,
    // and six when there is.
    QCOMPARE(matrixToString(QMatrix()), QStringLiteral("id"));
    QCOMPARE(matrixToString(QMatrix(2, 0, 0, 2, 0, 0)), QStringLiteral("2 0 0 2"));
    QCOMPARE(matrixToString(QMatrix(1, 0.5, 0, 1, 10, -3)), QStringLiteral("1 0.5 0 1 10 -3"));
    // Translation is read from exactly six numbers. With five or seven the first four are used and
    // the rest dropped, and with fewer than four the result is the identity.
    QCOMPARE(matrixFromString(QStringLiteral("2 0 0 2 5")), QMatrix(2, 0, 0, 2, 0, 0));
    QCOMPARE(matrixFromString(QStringLiteral("1 0.5 0 1 10 -3")), QMatrix(1, 0.5, 0, 1, 10, -3));
    QVERIFY(matrixFromString(QString()).isIdentity());
    QVERIFY(matrixFromString(QStringLiteral("2 2 2")).isIdentity());
    QCOMPARE(matrixFromString(QStringLiteral("  2  0 0   2 ")), QMatrix(2, 0, 0, 2, 0, 0));
    QCOMPARE(matrixFromString(QStringLiteral("1 0 0 1 3 4 5")), QMatrix(1, 0, 0, 1, 0, 0));
}

// Empty pieces keep their places where the list keeps them, and each piece is converted as
// the single forms convert it.
void tst_TextForms::listsReadPieceByPiece()
{
    // A piece is true if it spells "true" in any letter case or converts to the integer 1, which
    // is why 01 passes. An empty piece is false and keeps its place.
    QCOMPARE(boolVectorFromString(QStringLiteral("true;;TRUE;1;0;yes;01;truth")),
             (QVector<bool>{true, false, true, true, false, false, true, false}));
    QCOMPARE(boolVectorFromString(QStringLiteral("True;truE;trux;tru")), (QVector<bool>{true, true, false, false}));
    // Empty text is one empty piece and so gives a single false. The integer list below treats the
    // same text as no entries.
    QCOMPARE(boolVectorFromString(QString()), QVector<bool>{false});
    // The integer conversion accepts a plus sign and surrounding blanks, so "+1" and " 1 " are
    // true, while 2, -1 and 1x are not.
    QCOMPARE(boolVectorFromString(QStringLiteral("false;FALSE;+1; 1 ;2;-1;1x")),
             (QVector<bool>{false, false, true, true, false, false, false}));
    // Empty pieces are skipped here, but an unreadable one stays as 0: six pieces give three
    // numbers.
    QCOMPARE(intVectorFromString(QStringLiteral(";3;;-4;x;")), (QVector<int>{3, -4, 0}));
    QVERIFY(intVectorFromString(QString()).isEmpty());
    // A piece without exactly three coordinates becomes a zero vector and holds its position, so
    // later vectors do not move up. The last coordinate, 2e1, reads as 20.
    QCOMPARE(vector3DVectorFromString(QStringLiteral("1,2,3;;4,5;6,7,8,9;0.5,-1,2e1")),
             (QVector<QVector3D>{QVector3D(1, 2, 3), QVector3D(), QVector3D(), QVector3D(), QVector3D(0.5f, -1, 20)}));
    QCOMPARE(vector3DVectorFromString(QString()), QVector<QVector3D>{QVector3D()});

    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    // Semicolons part the groups and commas the identities inside one. The gap between the two
    // commas is skipped, the empty group stays as an empty list, and junk becomes a null identity,
    // so the result has three groups.
    const QString text = a.toString() + QLatin1String(",,") + uuidToStringWithoutBraces(b) + QLatin1String(";;junk");
    QCOMPARE(uuidListVectorFromString(text), (QVector<QList<QUuid>>{{a, b}, {}, {QUuid()}}));
    // Every form a single identity may take reads as the identity's own constructor reads it.
    const QStringList forms{a.toString(), uuidToStringWithoutBraces(a), a.toString().toUpper(),
                            QStringLiteral("{") + uuidToStringWithoutBraces(a), QStringLiteral("junk")};
    for (const QString &form : forms)
        QCOMPARE(uuidListFromString(form), QList<QUuid>{QUuid(form)});
}

void tst_TextForms::stringMaps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keysAndValues");

    // An entry is split at its first colon, so the second colon belongs to the value: b has "2:3".
    QTest::newRow("two entries, colon in value") << "a:1;b:2:3" << QStringList{"a", "1", "b", "2:3"};
    // The presence of a semicolon decides whether the text is a map at all. Without one the whole
    // text, colon included, is the value of "default".
    QTest::newRow("no separator is the default entry") << "a:1" << QStringList{"default", "a:1"};
    QTest::newRow("trailing separator") << "a:1;" << QStringList{"a", "1"};
    QTest::newRow("part without colon ignored") << "x;b:" << QStringList{"b", ""};
}

void tst_TextForms::stringMaps()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keysAndValues);

    const QMap<QString, QString> map = stringMapFromString(text);
    QStringList flat;
    // QMap iterates in key order, so the flattened list is sorted by key whatever the order in the
    // text. The expected lists have to be written the same way.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        flat << it.key() << it.value();
    QCOMPARE(flat, keysAndValues);
    // Whatever was read writes back to a text that reads as the same map.
    QCOMPARE(stringMapFromString(stringMapToString(map)), map);
}

void tst_TextForms::stringLists()
{
    // A separator inside an item is removed, not escaped, because it would otherwise split the
    // item on reading. "a;b" thus comes back as "ab".
    QCOMPARE(stringListToString({QStringLiteral("a;b"), QStringLiteral("c")}, QStringLiteral(";")),
             QStringLiteral("ab;c"));
    // Empty items are kept when reading, so two separators in a row give an item of their own.
    QCOMPARE(stringListFromString(QStringLiteral("a;;b"), QStringLiteral(";")),
             (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    QCOMPARE(stringVectorToString({QStringLiteral("x||y"), QStringLiteral("z")}, QStringLiteral("||")),
             QStringLiteral("xy||z"));
    QCOMPARE(stringVectorFromString(QStringLiteral("x||z"), QStringLiteral("||")).size(), 2);

    // A single-entry map writes a trailing separator so that it does not read back as "default".
    QMap<QString, QString> one;
    one.insert(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(stringMapToString(one), QStringLiteral("a:1;"));
    QMap<QString, QString> two = one;
    two.insert(QStringLiteral("b"), QStringLiteral("2"));
    // With two entries there is already a separator between them, so none is added at the end.
    QCOMPARE(stringMapToString(two), QStringLiteral("a:1;b:2"));
}

void tst_TextForms::uuidForms()
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QString bare = uuidToStringWithoutBraces(a);
    QVERIFY(!bare.contains(QLatin1Char('{')) && !bare.contains(QLatin1Char('}')));
    QCOMPARE(uuidFromString(bare), a);
    QCOMPARE(uuidFromString(uuidToString(a)), a);
    QVERIFY(uuidFromString(QStringLiteral("not-a-uuid")).isNull());
    // Without its dashes an identity is 32 hex digits, a form that gets its own reading. The 32
    // letters z below have the right length but are no digits and give a null identity.
    QCOMPARE(uuidFromTextOrHex(QString(bare).remove(QLatin1Char('-'))), a);
    QCOMPARE(uuidFromTextOrHex(a.toString()), a);
    QVERIFY(uuidFromTextOrHex(QString(32, QLatin1Char('z'))).isNull());

    // Null identities are left out when a list is written, so a list that holds nothing else gives
    // empty text, and its length is not restored on reading.
    QCOMPARE(uuidListToString({QUuid()}), QString());
    QCOMPARE(uuidListToString({a, QUuid(), b}), bare + QLatin1Char(',') + uuidToStringWithoutBraces(b));
    QCOMPARE(uuidListFromString(uuidListToString({a, b})), (QList<QUuid>{a, b}));
    QVERIFY(uuidListFromString(QString()).isEmpty());

    // The empty group in the middle must survive the round trip; if it vanished, the groups behind
    // it would shift to other positions.
    const QVector<QList<QUuid>> lists{{a}, {}, {a, b}};
    QCOMPARE(uuidListVectorFromString(uuidListVectorToString(lists)), lists);
    QCOMPARE(uuidVectorFromString(uuidVectorToString({a, b})), (QVector<QUuid>{a, b}));
    // Vectors are written with braces, whereas lists use the bare form.
    QCOMPARE(uuidVectorToString({a}), a.toString());

    const QMap<QString, QUuid> map = uuidMapFromString(QStringLiteral("x:") + bare + QStringLiteral(";y:junk"));
    QCOMPARE(map.value(QStringLiteral("x")), a);
    // An unreadable value keeps its key, with a null identity as the value, so contains() alone
    // does not tell whether the identity was readable.
    QVERIFY(map.contains(QStringLiteral("y")) && map.value(QStringLiteral("y")).isNull());
    QCOMPARE(uuidMapFromString(a.toString()).value(QStringLiteral("default")), a);
}

void tst_TextForms::unescape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The ampersand is decoded before the numeric entities, so "&amp;#66;" first turns into
    // "&#66;" and then into B. The next row shows the same order for named entities.
    QTest::newRow("numeric after amp") << "&#65;&#65;&amp;#66;" << "AAB";
    QTest::newRow("amp first") << "&amp;lt;" << "<";
    QTest::newRow("named") << "&lt;a href=&quot;x&quot;&gt; &apos;" << "<a href=\"x\"> '";
    QTest::newRow("four digits are not an entity") << "&#1234;" << "&#1234;";
    // A line feed is a control character that XML allows, so it is decoded as it is. The two rows
    // after it hold characters XML forbids, and they become U+FFFD.
    QTest::newRow("line feed kept") << "a&#10;b" << "a\nb";
    // XML cannot hold these; a saved document would become unreadable.
    QTest::newRow("null character replaced") << "a&#0;b" << QString::fromUtf8("a\xEF\xBF\xBD" "b");
    QTest::newRow("control character replaced") << "&#7;" << QString::fromUtf8("\xEF\xBF\xBD");
}

void tst_TextForms::unescape()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(unescapeHtml(text), expected);
    // Escaping the result and decoding it again must change nothing. For the four-digit row the
    // escaped ampersand comes back as a plain one, and the digits still do not count as an entity.
    QCOMPARE(unescapeHtml(escapeHtml(expected)), expected);
}

void tst_TextForms::z64_data()
{
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("The idea map of a long afternoon.");
    QByteArray binary;
    // 7 and 256 have no common factor, so the values run through all 256 byte values before they
    // repeat, zero bytes and those above 127 included.
    for (int i = 0; i < 5000; ++i)
        binary.append(char(i * 7 % 256));
    QTest::newRow("binary") << binary;
}

void tst_TextForms::z64()
{
    QFETCH(QByteArray, payload);

    const QString text = byteArrayToCompressedBase64(payload);
    QVERIFY(!text.contains(QLatin1Char('\n')));
    QCOMPARE(base64ToUncompressedByteArray(text), payload);

    // Line breaks and blanks inside the text are ignored.
    QString broken = text;
    // Insertion runs from the end to the start, so text that has been shifted is not visited
    // again. The step of 5 makes i alternate between odd and even, which mixes single line feeds
    // with blanks around a carriage return and line feed.
    for (int i = broken.length() - 3; i > 0; i -= 5)
        broken.insert(i, i % 2 ? QStringLiteral("\n") : QStringLiteral(" \r\n "));
    QCOMPARE(base64ToUncompressedByteArray(broken), payload);

    // An empty payload still writes its four-byte length, with the value 0, so a stored empty
    // array does not look like an absent text.
    if (payload.isEmpty())
        QCOMPARE(text, QStringLiteral("AAAAAA=="));
}

void tst_TextForms::z64RefusesOversizedDeclarations()
{
    const QByteArray payload("small");
    // The correct size must pass first. This shows that the helper builds a readable text and that
    // the failure below comes from the changed count.
    QCOMPARE(base64ToUncompressedByteArray(z64WithDeclaredSize(quint32(payload.size()), payload)), payload);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(base64ToUncompressedByteArray(z64WithDeclaredSize(0xFFFFFFF0u, payload)).isEmpty());
    QVERIFY(base64ToUncompressedByteArray(QString()).isEmpty());
    QVERIFY(base64ToUncompressedByteArray(QStringLiteral("AAE=")).isEmpty()); // under four bytes
    // In this case the declared size gets through and it is qUncompress that rejects the data; the
    // warning comes from Qt and not from the size check.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("qUncompress")));
    QVERIFY(base64ToUncompressedByteArray(QStringLiteral("AAAAEGdhcmJhZ2UgZ2FyYmFnZQ==")).isEmpty());
}

void tst_TextForms::numberText()
{
    // Bytes are written in base 36 with commas between them: 255 is 7 * 36 + 3 and gives 73, 35 is
    // z, and 36 is 10. The explicit length of 4 is needed because the array starts with a zero
    // byte, which would otherwise end the literal.
    QCOMPARE(byteArrayToNumberText(QByteArray("\x00\xff\x23\x24", 4)), QStringLiteral("0,73,z,10"));

    const QString long82 = byteArrayToNumberText(QByteArray(82, '\x01'));
    QCOMPARE(long82.count(QLatin1Char('\n')), 2);
    QVERIFY(long82.contains(QStringLiteral("1\n,1")));
    // The break comes in front of a comma, not behind it, so the first line holds 41 values with
    // 40 commas.
    QCOMPARE(long82.split(QLatin1Char('\n')).first().count(QLatin1Char(',')), 40);
    QCOMPARE(byteArrayFromNumberText(long82), QByteArray(82, '\x01'));

    // A hash marks a piece as hexadecimal; without it the digits are base 36.
    QCOMPARE(byteArrayFromNumberText(QStringLiteral("#0a,#ff")), QByteArray("\x0a\xff", 2));
    // 1z is 36 + 35 = 71, or 0x47. A break after the comma is accepted too, although the writer
    // puts it in front.
    QCOMPARE(byteArrayFromNumberText(QStringLiteral("1z,\n2")), QByteArray("\x47\x02", 2));
    // Pieces that give no byte become 0 and keep their place. zz is 35 * 36 + 35 = 1295, too large
    // for a byte, and g is no hex digit.
    QCOMPARE(byteArrayFromNumberText(QStringLiteral("#0a,zz,#g")), QByteArray("\x0a\x00\x00", 3));
    QVERIFY(byteArrayFromNumberText(QString()).isEmpty());
}

void tst_TextForms::variantsRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("string") << QVariant(QStringLiteral("Grüße; a:b"));
    QTest::newRow("int") << QVariant(-7);
    QTest::newRow("double") << QVariant(3.25);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("point") << QVariant(QPointF(1.5, -2));
    QTest::newRow("colour") << QVariant(QColor(10, 20, 30, 40));
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("k"), 1}});
    // 300 bytes run over several lines of number text, so this row also covers the breaks inside a
    // stored value.
    QTest::newRow("long bytes") << QVariant(QByteArray(300, 'x'));
    QTest::newRow("invalid") << QVariant();
    QTest::newRow("unsigned") << QVariant(4000000000u);
    // Minus 2 to the power 40 does not fit an int, and the next row's 2 to the power 63 fits no
    // signed 64-bit type, so a detour through a narrower type would show.
    QTest::newRow("long long") << QVariant(-(qlonglong(1) << 40));
    QTest::newRow("unsigned long long") << QVariant(qulonglong(1) << 63);
    QTest::newRow("float") << QVariant(0.5f);
    QTest::newRow("character") << QVariant(QChar(0x00e9));
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
    QTest::newRow("time") << QVariant(QTime(13, 5, 7, 250));
    // Local time, UTC and a fixed offset are the date forms expected to read back. A named time
    // zone is refused, as variantRefusesTypesNotStored checks.
    QTest::newRow("date and time, local") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::LocalTime));
    QTest::newRow("date and time, UTC") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::UTC));
    QTest::newRow("date and time, offset")
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::OffsetFromUTC, 3600));
    QTest::newRow("web address") << QVariant(QUrl(QStringLiteral("https://example.org/a?b=c")));
    QTest::newRow("uuid") << QVariant(QUuid(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")));
    QTest::newRow("size") << QVariant(QSize(800, 600));
    QTest::newRow("real size") << QVariant(QSizeF(1.5, 2));
    QTest::newRow("point") << QVariant(QPoint(-3, 4));
    QTest::newRow("rectangle") << QVariant(QRect(1, 2, 3, 4));
    QTest::newRow("real rectangle") << QVariant(QRectF(0.5, 1, 2, 3));
    QTest::newRow("nested list and map")
        << QVariant(QVariantList{1, QStringLiteral("a"),
                                 QVariantMap{{QStringLiteral("k"), QSizeF(1, 2)}, {QStringLiteral("j"), QVariantList{}}},
                                 QStringList{QStringLiteral("x"), QStringLiteral("y")}});
}

void tst_TextForms::variantsRoundTrip()
{
    QFETCH(QVariant, value);
    const QString text = variantToString(value);
    // Even an invalid variant writes its type number and null flag, so its text is not empty.
    // Empty text, on the other hand, is refused as holding too little.
    QVERIFY(!text.isEmpty());
    QCOMPARE(variantFromString(text), value);
}

void tst_TextForms::variantRefusesAbsurdCounts()
{
    // A string list that claims two thousand million entries but holds none: reading it must
    // give an invalid value, not an attempt to reserve the claimed room.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(QMetaType::QStringList) << quint8(0) << quint32(0x7fffffff);
    }
    // A plain string must match the whole message, unlike the regular expressions used elsewhere,
    // so rewording the warning breaks this test.
    QTest::ignoreMessage(QtWarningMsg, "Stored value declares more data than it holds; ignored");
    QVERIFY(!variantFromString(byteArrayToNumberText(bytes)).isValid());
}

// Stored bytes can name any type Qt knows; only the plain types values are stored as are
// built, so a file can neither ask for a display-bound object nor one that reads unbounded.
void tst_TextForms::variantRefusesTypesNotStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const QString refused = QStringLiteral("Stored value of type %1 refused: only plain values are read");
    // The bytes of a cursor variant are written by hand: type number, null flag, then the shape.
    // No QCursor is built in the test, and the lambda can be reused to place the same bytes inside
    // a list and a map.
    const auto cursor = [](QDataStream &out) {
        out << quint32(QMetaType::QCursor) << qint8(0) << qint16(Qt::ArrowCursor);
    };
    QTest::newRow("cursor") << streamedText(cursor) << refused.arg(QStringLiteral("QCursor"));
    QTest::newRow("pixmap") << streamedText([](QDataStream &out) {
        out << quint32(QMetaType::QPixmap) << qint8(0) << quint32(1) << quint32(1);
    }) << refused.arg(QStringLiteral("QPixmap"));
    QTest::newRow("font") << streamedText([](QDataStream &out) { out << QVariant(QFont()); })
                          << refused.arg(QStringLiteral("QFont"));
    // A user type is stored with its name behind the null flag. Naming a cursor this way must meet
    // the same refusal as its number, otherwise the name would be a way round the check.
    QTest::newRow("type by name") << streamedText([](QDataStream &out) {
        out << quint32(QMetaType::User) << qint8(0) << QByteArray("QCursor");
    }) << refused.arg(QStringLiteral("QCursor"));
    // 0x7fff0000 is 2147418112 in decimal. No type name belongs to it, so the error quotes the
    // number.
    QTest::newRow("type number nobody has") << streamedText([](QDataStream &out) {
        out << quint32(0x7fff0000) << qint8(0);
    }) << refused.arg(QStringLiteral("number 2147418112"));
    // The first element is a readable integer. One refused element is enough to make the entire
    // list invalid; the part already read is not handed out.
    QTest::newRow("cursor in a list") << streamedText([&](QDataStream &out) {
        out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(2) << QVariant(1);
        cursor(out);
    }) << refused.arg(QStringLiteral("QCursor"));
    QTest::newRow("cursor in a map") << streamedText([&](QDataStream &out) {
        out << quint32(QMetaType::QVariantMap) << qint8(0) << quint32(1) << QStringLiteral("k");
        cursor(out);
    }) << refused.arg(QStringLiteral("QCursor"));
    // Forty levels go over the depth that is accepted, while the shallow nesting in
    // variantsRoundTrip stays below it. The bound keeps recursion from growing with the input.
    QTest::newRow("lists nested too deeply") << streamedText([](QDataStream &out) { writeNestedLists(out, 40); })
                                             << QStringLiteral("Stored value is nested too deeply");
    QTest::newRow("date and time in a named zone") << streamedText([](QDataStream &out) {
        out << QVariant(QDateTime(QDate(2024, 1, 1), QTime(12, 0), QTimeZone("Europe/Oslo")));
    }) << QStringLiteral("Stored date and time in a named time zone refused");
    // QDataStream stores a string's length in bytes, so 100 promises fifty characters, and one
    // two-byte character follows.
    QTest::newRow("text cut short") << streamedText([](QDataStream &out) {
        out << quint32(QMetaType::QString) << qint8(0) << quint32(100) << quint16('a');
    }) << QStringLiteral("Stored value declares more data than it holds");
    // The count claims over four thousand million entries, but the data ends after the first key.
    QTest::newRow("map without its values") << streamedText([](QDataStream &out) {
        out << quint32(QMetaType::QVariantMap) << qint8(0) << quint32(0xffffffff) << QStringLiteral("k");
    }) << QStringLiteral("Stored value declares more data than it holds");
    QTest::newRow("empty") << QString() << QStringLiteral("Stored value declares more data than it holds");
}

void tst_TextForms::variantRefusesTypesNotStored()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(error + QStringLiteral("; ignored")));
    // The reason starts with a text of its own, so the comparison below shows that the failed read
    // really filled it in. The log adds "; ignored" to the same text, while the caller gets the
    // text without it.
    QString reason = QStringLiteral("not set");
    QVERIFY(!variantFromString(text, &reason).isValid());
    QCOMPARE(reason, error);
}

// Inputs the fuzzers found, read as the fuzz target reads them.
void tst_TextForms::variantFuzzerFindingsGiveNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    // "#\376,##32,\021,#4A\021,#3": a cursor, whose reading aborted a process without a display.
    QTest::newRow("cursor") << QStringLiteral("cursor-variant")
                            << QStringLiteral("Stored value of type QCursor refused: only plain values are read");
    // A list of byte arrays that claims some 800 million of them.
    QTest::newRow("absurd count") << QStringLiteral("absurd-count-variant")
                                  << QStringLiteral("Stored value of type QByteArrayList refused: only plain values are read");
}

void tst_TextForms::variantFuzzerFindingsGiveNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    // The path is resolved from the test's source directory, so the test does not depend on where
    // it is started. The file holds number text, not raw bytes, and goes to the reader unchanged.
    QFile file(QFINDTESTDATA(QStringLiteral("../../fuzz/corpus/z64_payload/") + name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    const QByteArray bytes = file.readAll();
    QString reason;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(error + QStringLiteral("; ignored")));
    QVERIFY(!variantFromString(QString::fromUtf8(bytes), &reason).isValid());
    QCOMPARE(reason, error);
}

void tst_TextForms::variantTypeNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alsoRead");

    // The written name drops Qt's leading q or Q and starts with a capital: QString gives String,
    // and qlonglong gives Longlong. The last column is the spelling with the Q, which reads as the
    // same type.
    QTest::newRow("string") << int(QMetaType::QString) << "String" << "QString";
    QTest::newRow("bool") << int(QMetaType::Bool) << "Bool" << "Bool";
    QTest::newRow("longlong") << int(QMetaType::LongLong) << "Longlong" << "Qlonglong";
    QTest::newRow("pointF") << int(QMetaType::QPointF) << "PointF" << "QPointF";
    QTest::newRow("colour") << int(QMetaType::QColor) << "Color" << "QColor";
    QTest::newRow("size") << int(QMetaType::QSize) << "Size" << "QSize";
}

void tst_TextForms::variantTypeNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, alsoRead);
    QCOMPARE(variantTypeToName(id), name);
    QCOMPARE(variantTypeFromName(name), id);
    QCOMPARE(variantTypeFromName(alsoRead), id);
    // 0 is QMetaType's number for an unknown type, so callers can tell a failed lookup from a real
    // one.
    QCOMPARE(variantTypeFromName(QStringLiteral("NoSuchType")), 0);
}

void tst_TextForms::images()
{
    // The sides differ so that swapped dimensions would show, and the one blue pixel in the middle
    // shows that pixels keep their places. PNG loses nothing, so colours can be compared exactly.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50, 255));
    image.setPixelColor(3, 2, QColor(Qt::blue));

    const QString z64 = imageToBase64Compressed(image, "PNG");
    const QImage fromZ64 = imageFromCompressedBase64(z64, "PNG");
    QCOMPARE(fromZ64.size(), image.size());
    QCOMPARE(fromZ64.pixelColor(3, 2), QColor(Qt::blue));

    QCOMPARE(imageFromBase64(imageToPlainBase64(image, "PNG"), "PNG").pixelColor(0, 0), QColor(200, 100, 50));
    const QByteArray png = imageToByteArray(image, "PNG");
    QCOMPARE(imageFromNumberText(byteArrayToNumberText(png), "PNG").pixelColor(3, 2), QColor(Qt::blue));

    // A null image and an unknown format both give an empty result instead of a header without an
    // image.
    QVERIFY(imageToBase64Compressed(QImage(), "PNG").isEmpty());
    QVERIFY(imageToByteArray(image, "no-such-format").isEmpty());
    // The text is refused in the z64 step, on its declared size, before PNG decoding begins.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(imageFromCompressedBase64(QStringLiteral("garbage!"), "PNG").isNull());
}

void tst_TextForms::gradients()
{
    // The numbers are those of the QGradient enumerations: type 3 is no gradient, spread 1 is
    // reflect, coordinate modes 2 and 3 are object bounding and object. A spread outside the
    // enumeration is written as "unknown".
    QCOMPARE(gradientTypeFromString(QStringLiteral("none")), 3);
    QCOMPARE(gradientTypeToString(2), QStringLiteral("conical"));
    QCOMPARE(gradientSpreadToString(5), QStringLiteral("unknown"));
    QCOMPARE(gradientSpreadFromString(QStringLiteral("reflect")), 1);
    QCOMPARE(gradientCoordinateModeFromString(QStringLiteral("objectbounding")), 2);
    QCOMPARE(gradientCoordinateModeToString(3), QStringLiteral("object"));

    const QLinearGradient linear(QPointF(0, 0), QPointF(1, 1));
    // The final stop is written before the start, so the line from 0,0 to 1,1 gives "1,1;0,0".
    // Swapping the two on one side alone would turn gradients round.
    QCOMPARE(linearGradientToString(linear), QStringLiteral("1,1;0,0"));
    const QLinearGradient back = linearGradientFromString(QStringLiteral("1,1;0,0"));
    QCOMPARE(back.start(), QPointF(0, 0));
    QCOMPARE(back.finalStop(), QPointF(1, 1));
    QCOMPARE(linearGradientFromString(QStringLiteral("1,1;;0,0")).finalStop(), QLinearGradient().finalStop());

    QGradientStops stops{{0.0, QColor(Qt::red)}, {0.25, QColor(0, 0, 255, 100)}, {1.0, QColor(Qt::white)}};
    const QString stopsText = gradientStopsToString(stops);
    // Commas part the stops here and semicolons part position and colour, the reverse of the point
    // lists. The alpha of 100 in the middle stop does not appear.
    QCOMPARE(stopsText, QStringLiteral("0;#ff0000,0.25;#0000ff,1;#ffffff"));
    stops[1].second.setAlpha(255); // colour texts carry no alpha
    QCOMPARE(gradientStopsFromString(stopsText), stops);
    // The first stop has three pieces and is dropped; the second has the two it needs, so one is
    // left.
    QCOMPARE(gradientStopsFromString(QStringLiteral("0.5;;red,1;#000000")).size(), 1);

    // All values differ from one another, so two fields exchanged in writing or reading would be
    // noticed.
    QRadialGradient radial(QPointF(5, 5), 10, QPointF(4, 3), 2);
    const QRadialGradient radialBack = radialGradientFromString(radialGradientToString(radial));
    QCOMPARE(radialBack.center(), radial.center());
    QCOMPARE(radialBack.focalPoint(), radial.focalPoint());
    QCOMPARE(radialBack.focalRadius(), radial.focalRadius());
    QCOMPARE(radialBack.radius(), radial.radius());

    const QConicalGradient conical(QPointF(2, 3), 45);
    const QConicalGradient conicalBack = conicalGradientFromString(conicalGradientToString(conical));
    QCOMPARE(conicalBack.center(), conical.center());
    QCOMPARE(conicalBack.angle(), 45.0);
}

void tst_TextForms::everyFormReadsBackWhatItWrites()
{
    QCOMPARE(boolFromString(boolToString(true)), true);
    QCOMPARE(boolFromString(QStringLiteral("TRUE")), true);
    QCOMPARE(boolFromString(QStringLiteral("1")), true);
    QCOMPARE(boolFromString(QStringLiteral("yes")), false);
    QCOMPARE(boolVectorFromString(QStringLiteral("true;;1")), (QVector<bool>{true, false, true}));
    QCOMPARE(intFromString(intToString(-12345)), -12345);
    QCOMPARE(intFromString(QStringLiteral("x")), 0);
    QCOMPARE(intVectorFromString(intVectorToString({4, -5})), (QVector<int>{4, -5}));
    QCOMPARE(doubleFromString(doubleToString(0.125)), 0.125);
    // An unknown name reads as -1 and keeps its place, while writing an unknown number gives an
    // empty piece.
    QCOMPARE(imageAlignmentVectorFromString(QStringLiteral("tiled;notaligned;bogus")), (QVector<int>{3, 0, -1}));

    // The time is in UTC and has no milliseconds, because the ISO form used here is compared at
    // whole seconds.
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    QCOMPARE(QDateTime::fromString(dateTimeToString(when), Qt::ISODate), when);

    QCOMPARE(colorFromString(colorToString(QColor(1, 2, 3))), QColor(1, 2, 3));
    QCOMPARE(colorFromString(colorToString(QColor(Qt::transparent))), QColor(Qt::transparent));

    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setBold(true);
    QCOMPARE(fontFromString(fontToString(font)), font);
    QVERIFY(!fontToEscapedString(font).contains(QLatin1Char('<')));
    const QList<QFont> fonts{font, QFont(QStringLiteral("Liberation Serif"), 9)};
    const QString fontsText = fontListToString(fonts);
    // The list ends with a semicolon, and reading it must not add a further font for the empty
    // piece behind it.
    QVERIFY(fontsText.endsWith(QLatin1Char(';')));
    QCOMPARE(fontListFromString(fontsText), fonts);
    // The semicolon at the end marks the text as a map. Without it, as in the next check, the text
    // would be taken as a single font under "default".
    QCOMPARE(fontMapFromString(QStringLiteral("title:") + fontToString(font) + QLatin1Char(';'))
                 .value(QStringLiteral("title")), font);
    QCOMPARE(fontMapFromString(fontToString(font)).value(QStringLiteral("default")), font);

    QCOMPARE(pointFromString(pointToString(QPoint(-3, 8))), QPoint(-3, 8));
    QCOMPARE(pointFFromString(pointFToString(QPointF(0.5, -1e6))), QPointF(0.5, -1e6));
    QCOMPARE(sizeFromString(sizeToString(QSize(640, 480))), QSize(640, 480));
    QCOMPARE(sizeFFromString(sizeFToString(QSizeF(2.5, 0.75))), QSizeF(2.5, 0.75));
    QCOMPARE(rectFListToString({QRectF(1, 2, 3.5, 4), QRectF(0, 0, 1, 1)}), QStringLiteral("1,2,3.5,4;0,0,1,1"));
    QCOMPARE(vector3DFromString(vector3DToString(QVector3D(1.5f, -2, 3))), QVector3D(1.5f, -2, 3));
    QCOMPARE(vector3DFromString(QStringLiteral("1,2")), QVector3D());
    QCOMPARE(vector3DVectorFromString(QStringLiteral("1,2,3;;4,5,6")),
             (QVector<QVector3D>{QVector3D(1, 2, 3), QVector3D(), QVector3D(4, 5, 6)}));
    QCOMPARE(vector3DVectorToString({QVector3D(1, 2, 3), QVector3D(0.5f, 0, 0)}), QStringLiteral("1,2,3;0.5,0,0"));
    QCOMPARE(matrixFromString(matrixToString(QMatrix(0, 1, -1, 0, 3, 4))), QMatrix(0, 1, -1, 0, 3, 4));

    const Vec2DList points(QStringLiteral("1,2 3.5,-4"));
    // Each point is followed by a blank, the last one included. The polygon reader has to ignore
    // that last blank, or it would find a third point.
    QCOMPARE(vec2DListToString(points), QStringLiteral("1,2 3.5,-4 "));
    QCOMPARE(polygonFFromString(vec2DListToString(points)), QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3.5, -4)}));

    // The length is given because the array begins with a zero byte: four escaped bytes, a blank
    // and five letters make 10.
    const QByteArray bytes("\x00\x01\xfe\xff plain", 10);
    QCOMPARE(QByteArray::fromBase64(byteArrayToBase64(bytes).toLatin1()), bytes);
    QCOMPARE(qUncompress(compressByteArray(bytes, 9)), bytes);
    // The ampersand has to be escaped before the others; done later, it would change the entities
    // already written, such as "&lt;" into "&amp;lt;".
    QCOMPARE(escapeXmlText(QStringLiteral("<a & \"b\">")), QStringLiteral("&lt;a &amp; &quot;b&quot;&gt;"));
}

void tst_TextForms::domText()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<r><a><![CDATA[x < y]]></a><b>plain</b><c/></r>")));
    const QDomElement root = doc.documentElement();
    QCOMPARE(domNodeText(root.firstChildElement(QStringLiteral("a"))), QStringLiteral("x < y"));
    // Just the CDATA section counts as text. An element with ordinary character data gives the
    // same empty string as one without children.
    QCOMPARE(domNodeText(root.firstChildElement(QStringLiteral("b"))), QString());
    QCOMPARE(domNodeText(root.firstChildElement(QStringLiteral("c"))), QString());
}

void tst_TextForms::numbersReadAsTheGeneralConversion_data()
{
    // The rows stand on both sides of the limits a direct conversion has to watch: int's largest
    // value and the one above it, 2 to the power 53 plus 1, which no double can hold, numbers of
    // 15 and 16 digits and longer, and forms with exponents, signs, blanks or a digit outside
    // ASCII.
    QTest::addColumn<QString>("text");
    for (const char *text : {"0", "-0", "7", "120", "-6000", "123.457", "0.1", "-0.000001", "007", "2.50",
                             "123456789012345", "1234567890123456", "0.123456789012345", "9007199254740993",
                             "99999999999999.9", "1e5", "1E-3", "1.", ".5", "-.5", "+1", " 1", "1 ", "1.2.3", "-",
                             "", "nan", "inf", "0x10", "12a", "123456789", "1234567890", "2147483647",
                             "2147483648", "-2147483648", "\u0661", "9223372036854775808",
                             "-123456789012345678901234567890", "0.00000000000000000000000000001",
                             "12345678901234567890.5", "99999999999999999999999999999999999999999999e2"}) {
        QTest::newRow(text) << QString::fromUtf8(text);
    }
}

// The direct conversions of the writer's plain forms give what the general ones give, bit for
// bit (a negative zero included), and leave every other form to them.
void tst_TextForms::numbersReadAsTheGeneralConversion()
{
    QFETCH(QString, text);
    // The reference points into text without copying it, so text has to stay alive and unchanged
    // while piece is used.
    const QStringRef piece(&text);
    const double direct = textFormDouble(piece);
    const double general = piece.toDouble();
    // The bytes are compared because QCOMPARE accepts nearly equal doubles, and because 0 and -0
    // are equal by value.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&direct), sizeof direct),
             QByteArray(reinterpret_cast<const char *>(&general), sizeof general));
    // For text outside the int range, such as 2147483648, the general conversion gives 0, and the
    // direct one must do the same instead of wrapping round.
    QCOMPARE(textFormInt(piece), piece.toInt());
    QCOMPARE(doubleFromString(text), general);
    QCOMPARE(intFromString(text), piece.toInt());
}

// Numbers as the writer gives them, and with more digits, read back as the general
// conversion reads them.
void tst_TextForms::writtenNumbersReadBackExactly()
{
    // The fixed seed gives the same numbers in each run, so a failing text can be reproduced.
    QRandomGenerator random(34);
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is exclusive, so the factor runs from 1e-8 to 1e11 and the values stay
        // below 5e10 in size, on both sides of zero.
        const double value = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-8, 12));
        // Each value is tried in three texts: six significant digits as the writer gives them, a
        // fixed form with 0 to 9 decimals, and 15 significant digits.
        for (const QString &text : {QString::number(value, 'g', 6), QString::number(value, 'f', random.bounded(0, 10)),
                                    QString::number(value, 'g', 15)}) {
            const double direct = textFormDouble(QStringRef(&text));
            const double general = text.toDouble();
            QVERIFY2(std::memcmp(&direct, &general, sizeof direct) == 0, qPrintable(text));
        }
    }
}

// A one-layer list read is shared with every other read of the same value, and a holder that
// changes its list changes only its own.
void tst_TextForms::oneValueListsAreSharedUntilChanged()
{
    QVector<bool> flags = boolVectorFromString(QStringLiteral("true"));
    QCOMPARE(flags, QVector<bool>{true});
    // The spellings differ but the value is the same, so the sharing goes by what was read and not
    // by the text.
    QVERIFY(flags.isSharedWith(boolVectorFromString(QStringLiteral("TRUE"))));
    // Writing through the index detaches the vector first, because its data has another holder.
    // The next read must still give true; a change that reached the shared data would alter the
    // result of later reads.
    flags[0] = false;
    QCOMPARE(boolVectorFromString(QStringLiteral("true")), QVector<bool>{true});
    QCOMPARE(boolVectorFromString(QStringLiteral("0")), QVector<bool>{false});

    QVector<int> levels = intVectorFromString(QStringLiteral("3"));
    QVERIFY(levels.isSharedWith(intVectorFromString(QStringLiteral("3"))));
    // Appending detaches in the same way, so the shared one-element list does not grow.
    levels.append(4);
    QCOMPARE(intVectorFromString(QStringLiteral("3")), QVector<int>{3});
    // From here on just the values are checked, not the sharing. They include negative, large and
    // unreadable input, which must be right whether or not a list is shared for it.
    QCOMPARE(intVectorFromString(QStringLiteral("-1")), QVector<int>{-1});
    QCOMPARE(intVectorFromString(QStringLiteral("-2")), QVector<int>{-2});
    QCOMPARE(intVectorFromString(QStringLiteral("123456")), QVector<int>{123456});
    QCOMPARE(intVectorFromString(QStringLiteral("x")), QVector<int>{0});
    QVERIFY(intVectorFromString(QString()).isEmpty());
}

TW_TEST_MAIN(tst_TextForms)
#include "tst_textforms.moc"
