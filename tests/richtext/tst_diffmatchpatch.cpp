/*
 * Checks a text diff and patch library, from its single passes up to whole patches made and
 * applied in both directions. Table rows give small inputs with exact results. Expected diffs are
 * written in a compact sign notation, which one helper parses and another prints, while a third
 * helper parses patch text and applies it. Where the exact diff may vary, as with long or random
 * texts, the tests check instead that both texts can be rebuilt or that the patches turn one into
 * the other. The random tests use fixed seeds, so a failing round comes back on the next run.
 */
#include "richtext/DiffMatchPatch.h"
#include "tests/support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// Diffs as "=kept|-removed|+added", so a failing comparison shows what differs.
QString describe(const QList<Diff> &diffs)
{
    QStringList parts;
    for (const Diff &d : diffs) {
        const QChar sign = d.operation == EQUAL ? QLatin1Char('=') : d.operation == DELETE ? QLatin1Char('-')
                                                                                            : QLatin1Char('+');
        parts << (sign + d.text);
    }
    return parts.join(QLatin1Char('|'));
}

// Reads "=ab|-c|+d" back into diffs.
QList<Diff> diffsFrom(const QString &text)
{
    QList<Diff> diffs;
    // Skipping empty parts keeps at(0) below valid, and lets an empty string stand for no diffs.
    // The bar is the separator, so a diff text cannot contain one.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QChar sign = part.at(0);
        // Any sign other than = and - is read as an insertion, so a part without a sign loses its
        // first character instead of failing.
        const Operation op = sign == QLatin1Char('=') ? EQUAL : sign == QLatin1Char('-') ? DELETE : INSERT;
        diffs.append(Diff(op, part.mid(1)));
    }
    return diffs;
}

// Applies a patch in its text form, so that parsing is exercised together with applying. On
// request, flags receives one entry per patch, true where the patch found its place; earlier
// contents are replaced.
QString applied(const QString &patchText, const QString &text, QVector<bool> *flags = nullptr)
{
    diff_match_patch dmp;
    const auto result = dmp.patch_apply(dmp.patch_fromText(patchText), text);
    if (flags)
        *flags = result.second;
    return result.first;
}

// A pseudo-HTML text of some paragraphs with words drawn from a small vocabulary.
QString htmlLike(QRandomGenerator &random, int paragraphs)
{
    // Words outside ASCII make the patch text carry multi-byte escapes. They all lie in the Basic
    // Multilingual Plane: a word with a surrogate pair could be cut in half by the random edits,
    // and half a pair has no UTF-8 form to escape.
    static const char *const words[] = {"idea", "map", "node", "link", "text", "<b>bold</b>", "&amp;",
                                        "colour", "für", "naïve", "日本", "a", "the"};
    QString html = QStringLiteral("<html><body>\n");
    for (int p = 0; p < paragraphs; ++p) {
        html += QStringLiteral("<p style=\"margin:0px;\">");
        // The upper bound is exclusive: 3 to 14 words.
        const int count = random.bounded(3, 15);
        for (int w = 0; w < count; ++w)
            html += QString::fromUtf8(words[random.bounded(int(sizeof(words) / sizeof(words[0])))]) + QLatin1Char(' ');
        html += QStringLiteral("</p>\n");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

// Qt Test runs each slot once per row of the _data slot that bears its name, or once if there is
// none.
class tst_DiffMatchPatch : public QObject
{
    Q_OBJECT

private slots:
    void patchPair_data();
    void patchPair();
    void patchTextEscaping_data();
    void patchTextEscaping();
    void patchHeaderRanges_data();
    void patchHeaderRanges();
    void malformedPatchTexts_data();
    void malformedPatchTexts();
    void diffMain_data();
    void diffMain();
    void nullInputsAreRejected();
    void cleanups_data();
    void cleanups();
    void xIndexAndLevenshtein();
    void matchMain_data();
    void matchMain();
    void matchRejectsOverlongPattern();
    void applyEmptyList();
    void applyFailsWhereContextIsGone();
    void applyFindsShiftedText();
    void longDeletionMatchedByItsEnds();
    void roundTripOfEdits_data();
    void roundTripOfEdits();
    void roundTripOfLongHtml();
    void roundTripOfSmallAlphabet();
    void manyDistinctLinesStayCorrect();
};

void tst_DiffMatchPatch::patchPair_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("backward");

    QTest::newRow("equal") << "same" << "same" << QString() << QString();
    QTest::newRow("both empty") << "" << "" << QString() << QString();
    // The header gives start and length for the old and the new text, with starts counted from 1.
    // Both texts are 3 units long and begin at the first, hence 1,3 on both sides.
    QTest::newRow("one character replaced")
        << "abc" << "abd" << "@@ -1,3 +1,3 @@\n ab\n-c\n+d\n" << "@@ -1,3 +1,3 @@\n ab\n-d\n+c\n";
    // A side of length 0 is written with start 0, not 1, as nothing on that side can be counted
    // from 1.
    QTest::newRow("from empty") << "" << "abc" << "@@ -0,0 +1,3 @@\n+abc\n" << "@@ -1,3 +0,0 @@\n-abc\n";
    // The backward patch is not the forward one with its signs swapped. Forward keeps 8 units
    // after the edit (4 + 8 = 12 old, 12 + 6 = 18 new), backward only 4 (4 + 6 + 4 = 14 old, 8
    // new).
    QTest::newRow("insertion in the middle")
        << "The cat sat." << "The black cat sat."
        << "@@ -1,12 +1,18 @@\n The \n+black \n cat sat.\n" << "@@ -1,14 +1,8 @@\n The \n-black \n cat \n";
}

void tst_DiffMatchPatch::patchPair()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, forward);
    QFETCH(QString, backward);

    const QPair<QString, QString> pair = makeHtmlPatchPair(oldText, newText);
    QCOMPARE(pair.first, forward);
    QCOMPARE(pair.second, backward);
    // Equal texts give an empty patch, which is let through here without being applied; the
    // comparisons above already settle which rows may have one.
    QVERIFY(pair.first.isEmpty() || applied(pair.first, oldText) == newText);
    QVERIFY(pair.second.isEmpty() || applied(pair.second, newText) == oldText);
}

void tst_DiffMatchPatch::patchTextEscaping_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("expectedLine");

    // The shared a and b stay as context, so the inserted characters stand alone on a line behind
    // their plus sign.
    QTest::newRow("line feed") << "ab" << "a\nb" << "+%0A";
    QTest::newRow("percent") << "ab" << "a%b" << "+%25";
    // The first plus is the sign of the insertion, the second the inserted character itself.
    QTest::newRow("plus stays literal") << "ab" << "a+b" << "++";
    // One UTF-16 unit becomes two escapes, since the escaping works on the UTF-8 bytes C3 A4.
    QTest::newRow("utf-8 bytes") << "ab" << QString::fromUtf8("aäb") << "+%C3%A4";
    QTest::newRow("kept punctuation") << "ab" << "a !~*'();/?:@&=+$,#b" << "+ !~*'();/?:@&=+$,#";
    QTest::newRow("escaped punctuation") << "ab" << "a<\"\\>b" << "+%3C%22%5C%3E";
}

void tst_DiffMatchPatch::patchTextEscaping()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, expectedLine);

    const QString forward = makeHtmlPatchPair(oldText, newText).first;
    // Splitting first demands a match with a whole line, so an extra or a missing escape fails;
    // header and context lines are left open.
    QVERIFY2(forward.split(QLatin1Char('\n')).contains(expectedLine), qPrintable(forward));

    diff_match_patch dmp;
    const QList<Patch> patches = dmp.patch_fromText(forward);
    // Parsing must undo the escaping and writing must restore it exactly.
    QCOMPARE(dmp.patch_toText(patches), forward);
    QCOMPARE(applied(forward, oldText), newText);
}

void tst_DiffMatchPatch::patchHeaderRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start1");
    QTest::addColumn<int>("length1");
    QTest::addColumn<int>("start2");
    QTest::addColumn<int>("length2");

    // A length left out means 1, and the start drops by one to count from 0: "-1" reads as start
    // 0, length 1.
    QTest::newRow("single units") << "@@ -1 +1 @@\n-a\n+b\n" << 0 << 1 << 0 << 1;
    // With length 0 the start is taken as written: 0 stays 0 and does not become -1.
    QTest::newRow("pure deletion") << "@@ -1,3 +0,0 @@\n-abc\n" << 0 << 3 << 0 << 0;
    QTest::newRow("pure insertion") << "@@ -0,0 +1,3 @@\n+abc\n" << 0 << 0 << 0 << 3;
    // The lengths count decoded units, so %0A is one. Old side: 4 + 1 + 6 + 3 + 4 = 18; new side:
    // 4 + 2 + 6 + 1 + 4 = 17.
    QTest::newRow("offsets") << "@@ -21,18 +22,17 @@\n jump\n-s\n+ed\n  over \n-the\n+a\n %0Alaz\n"
                             << 20 << 18 << 21 << 17;
}

void tst_DiffMatchPatch::patchHeaderRanges()
{
    QFETCH(QString, text);
    QFETCH(int, start1);
    QFETCH(int, length1);
    QFETCH(int, start2);
    QFETCH(int, length2);

    diff_match_patch dmp;
    const QList<Patch> patches = dmp.patch_fromText(text);
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().start1, start1);
    QCOMPARE(patches.first().length1, length1);
    QCOMPARE(patches.first().start2, start2);
    QCOMPARE(patches.first().length2, length2);
    QCOMPARE(dmp.patch_toText(patches), text);
}

void tst_DiffMatchPatch::malformedPatchTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a header") << "Bad\nPatch\n" << "Invalid patch string: Bad";
    QTest::newRow("header missing its end") << "@@ -1,3 +1,3\n ab\n" << "Invalid patch string: @@ -1,3 +1,3";
    // The message shows c% and not c%25: the line is decoded before its sign is examined.
    QTest::newRow("unknown mode") << "@@ -1,3 +1,3 @@\n ab\n*c%25\n" << "Invalid patch mode '*' in: c%";
}

void tst_DiffMatchPatch::malformedPatchTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    diff_match_patch dmp;
    // Stays null if nothing is thrown, which then fails the comparison with the expected message.
    QString thrown;
    try {
        dmp.patch_fromText(text);
    } catch (const QString &error) {
        // Parse errors arrive as a QString, while the null and pattern length errors tested
        // further down are C strings. A handler for one type does not catch the other.
        thrown = error;
    }
    QCOMPARE(thrown, message);
}

void tst_DiffMatchPatch::diffMain_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("diffs");

    QTest::newRow("both empty") << "" << "" << "";
    QTest::newRow("equal") << "abc" << "abc" << "=abc";
    QTest::newRow("simple insertion") << "abc" << "ab123c" << "=ab|+123|=c";
    QTest::newRow("simple deletion") << "a123bc" << "abc" << "=a|-123|=bc";
    QTest::newRow("two insertions") << "abc" << "a123b456c" << "=a|+123|=b|+456|=c";
    QTest::newRow("single replacement") << "a" << "b" << "-a|+b";
    // The shorter text is found whole inside the longer at index 1, leaving one x to delete on
    // each side.
    QTest::newRow("shorter inside longer") << "xaxcx" << "axc" << "-x|=axc|-x";
    // The emoji takes two UTF-16 units. It has to be deleted as a whole, as a diff that ended
    // between them would hold an invalid half.
    QTest::newRow("surrogate pair stays whole")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QString::fromUtf8("xzy") << QString::fromUtf8("=x|-\xF0\x9F\x98\x80|+z|=y");
}

void tst_DiffMatchPatch::diffMain()
{
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, diffs);

    diff_match_patch dmp;
    dmp.Diff_Timeout = 0; // minimal diffs, no half-match short cut
    // The last argument switches off the line-level first step, so the expected diffs come from
    // the character comparison alone.
    const QList<Diff> result = dmp.diff_main(text1, text2, false);
    QCOMPARE(describe(result), diffs);
    // Equalities with deletions must spell the old text, and equalities with insertions the new
    // one.
    QCOMPARE(dmp.diff_text1(result), text1);
    QCOMPARE(dmp.diff_text2(result), text2);
}

void tst_DiffMatchPatch::nullInputsAreRejected()
{
    diff_match_patch dmp;
    // Returns a null string when the call throws nothing, so a missing rejection shows up as a
    // mismatch.
    auto thrownText = [](auto call) {
        try {
            call();
        } catch (const char *error) {
            return QString::fromLatin1(error);
        }
        return QString();
    };
    // A default-constructed QString is null, and that is what gets rejected; a literal, even an
    // empty one, is not null.
    QCOMPARE(thrownText([&] { dmp.diff_main(QString(), QStringLiteral("a")); }),
             QStringLiteral("Null inputs. (diff_main)"));
    QCOMPARE(thrownText([&] { dmp.match_main(QStringLiteral("a"), QString(), 0); }),
             QStringLiteral("Null inputs. (match_main)"));
    QCOMPARE(thrownText([&] { dmp.patch_make(QString(), QStringLiteral("a")); }),
             QStringLiteral("Null inputs. (patch_make)"));
    // An empty text is a valid input.
    QCOMPARE(describe(dmp.diff_main(QStringLiteral(""), QStringLiteral("a"))), QStringLiteral("+a"));
}

void tst_DiffMatchPatch::cleanups_data()
{
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("merge: joins runs") << "merge" << "=a|-b|=c|+d" << "=a|-b|=c|+d";
    QTest::newRow("merge: equalities join") << "merge" << "=a|=b|=c" << "=abc";
    // Neighbouring edits gather into one deletion followed by one insertion, whatever their order
    // was.
    QTest::newRow("merge: edits join") << "merge" << "-a|+b|-c|+d|=e|=f" << "-ac|+bd|=ef";
    // The deletions join to adc against the inserted abc. The shared a moves into the equality
    // before and the shared c into the one after, which leaves d against b.
    QTest::newRow("merge: common prefix and suffix")
        << "merge" << "=x|-a|+abc|-dc|=y" << "=xa|-d|+b|=cy";
    // The inserted ba ends with the equality before it, so the edit can slide left over that a and
    // the two equalities meet. The new text is abac either way.
    QTest::newRow("merge: slide left") << "merge" << "=a|+ba|=c" << "+ab|=ac";
    // The mirror case: the inserted ab starts with the equality that follows, so the edit slides
    // right.
    QTest::newRow("merge: slide right") << "merge" << "=c|+ab|=a" << "=ca|+ba";
    QTest::newRow("merge: empty steps vanish") << "merge" << "=a|-|=b" << "=ab";
    // An absorbed equality is both deleted and inserted again, so b turns up on each side and both
    // texts stay the same.
    QTest::newRow("semantic: small equality absorbed") << "semantic" << "-a|=b|-c" << "-abc|+b";
    // The equality has 4 units, more than the 3 of the edits on its left, and so it stays.
    QTest::newRow("semantic: large equality kept") << "semantic" << "-abc|+ABC|=1234|-wxyz" << "-abc|+ABC|=1234|-wxyz";
    // At first cd stays, as only the single e is edited on its right. Absorbing f makes that edit
    // two units long, so the pass has to go back and absorb cd as well.
    QTest::newRow("semantic: backpass") << "semantic" << "-ab|=cd|-e|=f|+g" << "-abcdef|+cdfg";
    // The deletion ends with the xxx that the insertion starts with, so this shared part becomes
    // an equality between them.
    QTest::newRow("semantic: overlap kept") << "semantic" << "-abcxxx|+xxxdef" << "-abc|=xxx|+def";
    // Here the deletion starts with what the insertion ends with, so the insertion has to come
    // first for both texts to read correctly.
    QTest::newRow("semantic: reverse overlap") << "semantic" << "-xxxabc|+defxxx" << "+def|=xxx|-abc";
    // Shifting the edit one unit to the left turns "ow and the c" into "cow and the ", with a word
    // boundary at each end.
    QTest::newRow("lossless: edit moved to word boundary")
        << "lossless" << "=The c|+ow and the c|=at." << "=The |+cow and the |=cat.";
    QTest::newRow("lossless: blank line wins") << "lossless" << "=AAA\r\n\r\nBBB|+ DDD\r\n\r\nBBB|=\r\nEEE"
                                               << "=AAA\r\n\r\n|+BBB DDD\r\n\r\n|=BBB\r\nEEE";
    // With a deletion and an insertion on both sides, an equality of 3 units is absorbed; the next
    // row shows that 4 units are enough to keep it.
    QTest::newRow("efficiency: four edits") << "efficiency" << "-ab|+12|=xyz|-cd|+34"
                                            << "-abxyzcd|+12xyz34";
    QTest::newRow("efficiency: long equality kept") << "efficiency" << "-ab|+12|=wxyz|-cd|+34"
                                                    << "-ab|+12|=wxyz|-cd|+34";
    // Only three edits surround the x, yet a single unit is short enough to be absorbed.
    QTest::newRow("efficiency: three edits") << "efficiency" << "+12|=x|-cd|+34" << "-xcd|+12x34";
    // At first xy has three edits around it and stays. Absorbing z adds a deletion on its right,
    // which makes four, so the pass must return to xy.
    QTest::newRow("efficiency: backpass") << "efficiency" << "-ab|+12|=xy|+34|=z|-cd|+56"
                                          << "-abxyzcd|+12xy34z56";
}

void tst_DiffMatchPatch::cleanups()
{
    QFETCH(QString, pass);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    diff_match_patch dmp;
    QList<Diff> diffs = diffsFrom(input);
    // The passes rewrite the list in place. Any name not tested here runs the efficiency pass, so
    // a misspelt name in a row would pick that one.
    if (pass == QLatin1String("merge"))
        dmp.diff_cleanupMerge(diffs);
    else if (pass == QLatin1String("semantic"))
        dmp.diff_cleanupSemantic(diffs);
    else if (pass == QLatin1String("lossless"))
        dmp.diff_cleanupSemanticLossless(diffs);
    else
        dmp.diff_cleanupEfficiency(diffs);
    QCOMPARE(describe(diffs), expected);
    // No pass may change either text.
    QCOMPARE(dmp.diff_text1(diffs), dmp.diff_text1(diffsFrom(input)));
    QCOMPARE(dmp.diff_text2(diffs), dmp.diff_text2(diffsFrom(input)));
}

void tst_DiffMatchPatch::xIndexAndLevenshtein()
{
    diff_match_patch dmp;
    // Maps an index in the old text to the new one: 2 is the y of axyz, which stands at 5 in
    // 1234xyz.
    QCOMPARE(dmp.diff_xIndex(diffsFrom(QStringLiteral("-a|+1234|=xyz")), 2), 5);
    // A location inside a deletion maps to where the deletion was.
    QCOMPARE(dmp.diff_xIndex(diffsFrom(QStringLiteral("=a|-1234|=xyz")), 3), 1);
    // Past every diff: the remainder is carried over.
    QCOMPARE(dmp.diff_xIndex(diffsFrom(QStringLiteral("=ab|+c")), 5), 6);

    // A deletion next to an insertion counts as a substitution and costs the longer of the two,
    // max(3, 4) = 4.
    QCOMPARE(dmp.diff_levenshtein(diffsFrom(QStringLiteral("-abc|+1234|=xyz"))), 4);
    QCOMPARE(dmp.diff_levenshtein(diffsFrom(QStringLiteral("=xyz|-abc|+1234"))), 4);
    // The equality between them separates the edits, so their lengths add up: 3 + 4 = 7.
    QCOMPARE(dmp.diff_levenshtein(diffsFrom(QStringLiteral("-abc|=xyz|+1234"))), 7);
}

void tst_DiffMatchPatch::matchMain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("loc");
    QTest::addColumn<int>("expected");

    // Identical texts match at 0 however far off the expected location is.
    QTest::newRow("equal texts") << "abcdef" << "abcdef" << 1000 << 0;
    QTest::newRow("empty text") << "" << "abcdef" << 1 << -1;
    QTest::newRow("exact at loc") << "abcdef" << "de" << 3 << 3;
    QTest::newRow("exact elsewhere") << "abcdef" << "de" << 0 << 3;
    // The location 99 is pulled back to the end of the text, and the match is found from there.
    QTest::newRow("loc clamped") << "abcdef" << "ef" << 99 << 4;
    // The pattern differs from the efghi at index 4 in one of its five units.
    QTest::newRow("fuzzy") << "abcdefghijk" << "efxhi" << 0 << 4;
    QTest::newRow("fuzzy at end") << "abcdefghijk" << "fgh" << 5 << 5;
    // Both copies of abcde are one error away from the pattern. The one at 0 is 3 units from the
    // expected location, the one at 8 is 5 away, so 0 wins.
    QTest::newRow("nearest of two") << "abcdexyzabcde" << "abccde" << 3 << 0;
    // Only the b fits; two wrong units out of three are too many for a match.
    QTest::newRow("nothing close") << "abcdefghijk" << "bxy" << 1 << -1;
}

void tst_DiffMatchPatch::matchMain()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, loc);
    QFETCH(int, expected);

    diff_match_patch dmp;
    QCOMPARE(dmp.match_main(text, pattern, loc), expected);
}

void tst_DiffMatchPatch::matchRejectsOverlongPattern()
{
    diff_match_patch dmp;
    // One unit more than the 32 the matcher accepts.
    const QString pattern(33, QLatin1Char('x'));
    QString thrown;
    try {
        // The text holds only 32 x in a row, so no exact hit can answer the call before the length
        // of the pattern matters.
        dmp.match_main(QStringLiteral("abc") + pattern.left(32) + QStringLiteral("y"), pattern, 0);
    } catch (const char *error) {
        thrown = QString::fromLatin1(error);
    }
    QCOMPARE(thrown, QStringLiteral("Pattern too long for this application."));
}

void tst_DiffMatchPatch::applyEmptyList()
{
    diff_match_patch dmp;
    const auto result = dmp.patch_apply(QList<Patch>(), QStringLiteral("Hello world."));
    QCOMPARE(result.first, QStringLiteral("Hello world."));
    QVERIFY(result.second.isEmpty());
    // A null patch text parses to an empty list, not to an error.
    QCOMPARE(applied(QString(), QStringLiteral("x")), QStringLiteral("x"));
}

void tst_DiffMatchPatch::applyFailsWhereContextIsGone()
{
    const QString before = QStringLiteral("The quick brown fox jumps over the lazy dog.");
    const QString after = QStringLiteral("That quick brown fox jumped over a lazy dog.");
    diff_match_patch dmp;
    const QString patch = dmp.patch_toText(dmp.patch_make(before, after));

    QVector<bool> flags;
    const QString other = QStringLiteral("I am the very model of a modern major general.");
    QCOMPARE(applied(patch, other, &flags), other);
    // One flag per patch: this edit makes two, and neither finds its context.
    QCOMPARE(flags, QVector<bool>({false, false}));

    // Only the second patch's context survives: the first stays as it was.
    const QString partly = QStringLiteral("A whole other start. fox jumps over the lazy dog.");
    QCOMPARE(applied(patch, partly, &flags), QStringLiteral("A whole other start. fox jumped over a lazy dog."));
    QCOMPARE(flags, QVector<bool>({false, true}));
}

void tst_DiffMatchPatch::applyFindsShiftedText()
{
    const QString before = QStringLiteral("The quick brown fox jumps over the lazy dog.");
    const QString after = QStringLiteral("That quick brown fox jumped over a lazy dog.");
    diff_match_patch dmp;
    const QString patch = dmp.patch_toText(dmp.patch_make(before, after));

    QVector<bool> flags;
    // Context is matched loosely and not written back: "red rabbit" and "tired tiger" survive, and
    // only the edits themselves are carried over.
    QCOMPARE(applied(patch, QStringLiteral("The quick red rabbit jumps over the tired tiger.")
                            , &flags),
             QStringLiteral("That quick red rabbit jumped over a tired tiger."));
    QCOMPARE(flags, QVector<bool>({true, true}));
    // The prefix moves every position by 8 units, so the patches must search around their recorded
    // starts.
    QCOMPARE(applied(patch, QStringLiteral("Prefix. ") + before), QStringLiteral("Prefix. ") + after);
}

void tst_DiffMatchPatch::longDeletionMatchedByItsEnds()
{
    // 70 digits are more than the matcher takes as one pattern, so the place is found by the two
    // ends of the deleted text.
    const QString digits = QStringLiteral("1234567890").repeated(7);
    diff_match_patch dmp;
    const QString patch = dmp.patch_toText(dmp.patch_make(QLatin1Char('x') + digits + QLatin1Char('y'),
                                                          QStringLiteral("xabcy")));

    QVector<bool> flags;
    // Both ends intact, a little of the middle changed: still applies.
    const QString touched = QLatin1Char('x') + digits.left(30) + QString(10, QLatin1Char('-')) + digits.right(30)
                            + QLatin1Char('y');
    QCOMPARE(applied(patch, touched, &flags), QStringLiteral("xabcy"));
    // The number of patches is left open, so the check is that none failed.
    QVERIFY(!flags.contains(false));

    // Most of the middle changed: the deletion is refused and that text stays.
    const QString ruined = QLatin1Char('x') + digits.left(10) + QString(50, QLatin1Char('-')) + digits.right(10)
                           + QLatin1Char('y');
    // Here 50 of the 70 units differ, against 10 of 70 above, although both ends are still found.
    const QString result = applied(patch, ruined, &flags);
    QVERIFY2(result.contains(QString(50, QLatin1Char('-'))), qPrintable(result));
    QVERIFY(flags.contains(false));
}

void tst_DiffMatchPatch::roundTripOfEdits_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");

    QTest::newRow("insert at start") << "world" << "hello world";
    QTest::newRow("delete all") << "everything goes" << "";
    // The context repeats every two units, so a patch could fit in many places and must still land
    // in the right one.
    QTest::newRow("repeated context") << "abababababababababab" << "ababababab-bababababab";
    // The library pads a text with the characters from 1 up while applying, to give edits at the
    // edges some context. Texts that contain such characters themselves must not be confused with
    // the padding.
    QTest::newRow("text ending in padding range") << QString::fromUtf8("a\x01\x02") << QString::fromUtf8("\x03x");
    // An insertion far longer than one matcher pattern has to be applied in pieces.
    QTest::newRow("long insertion") << "start end" << QStringLiteral("start ") + QString(200, QLatin1Char('z')) + QStringLiteral(" end");
    QTest::newRow("long deletion") << QStringLiteral("keep ") + QString(150, QLatin1Char('q')) + QStringLiteral(" keep") << "keep  keep";
    // Both texts exceed the 100 units from which the diff compares whole lines first and refines
    // the changed ones afterwards.
    QTest::newRow("line mode")
        << "<p>one</p>\n<p>two two two two two two two two two two two two two two two</p>\n<p>three three three three three three three three three</p>\n<p>four</p>\n"
        << "<p>one</p>\n<p>two two two two changed two two two two two two two two</p>\n<p>four</p>\n<p>five five five five five five five five five five</p>\n";
}

void tst_DiffMatchPatch::roundTripOfEdits()
{
    QFETCH(QString, text1);
    QFETCH(QString, text2);

    const QPair<QString, QString> pair = makeHtmlPatchPair(text1, text2);
    QVector<bool> flags;
    QCOMPARE(applied(pair.first, text1, &flags), text2);
    QVERIFY(!flags.contains(false));
    QCOMPARE(applied(pair.second, text2, &flags), text1);
    QVERIFY(!flags.contains(false));
}

void tst_DiffMatchPatch::roundTripOfLongHtml()
{
    // Long texts may hit the time budget, so only the effect of the patches is checked.
    QRandomGenerator random(4711);
    for (int round = 0; round < 20; ++round) {
        const QString text1 = htmlLike(random, 40);
        QString text2 = text1;
        const int edits = random.bounded(1, 6);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(text2.length());
            // Between 0 and 80 units are removed, never past the end; the +1 is needed because the
            // bound is exclusive.
            const int removed = random.bounded(qMin(80, text2.length() - at) + 1);
            // Dropping 12 units skips the opening html and body tags, so the inserted piece starts
            // at their line feed. It has at most 89 units and may end inside a tag, as the texts
            // need not stay well formed.
            text2.replace(at, removed, htmlLike(random, random.bounded(0, 3)).mid(12, random.bounded(0, 90)));
        }
        const QPair<QString, QString> pair = makeHtmlPatchPair(text1, text2);
        QCOMPARE(applied(pair.first, text1), text2);
        QCOMPARE(applied(pair.second, text2), text1);
    }
}

void tst_DiffMatchPatch::roundTripOfSmallAlphabet()
{
    // Few distinct characters give many equal runs, overlaps and ties: the clean-up passes'
    // bookkeeping is stressed hardest here.
    QRandomGenerator random(99);
    const QString alphabet = QStringLiteral("ab \n.");
    auto randomText = [&](int length) {
        QString text = QStringLiteral(""); // empty, not null: null means a missing argument
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.length()));
        return text;
    };
    diff_match_patch dmp;
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 59, so empty texts take part too.
        const QString text1 = randomText(random.bounded(0, 60));
        const QString text2 = randomText(random.bounded(0, 60));
        QList<Diff> diffs = dmp.diff_main(text1, text2);
        QCOMPARE(dmp.diff_text1(diffs), text1);
        QCOMPARE(dmp.diff_text2(diffs), text2);
        dmp.diff_cleanupSemantic(diffs);
        QCOMPARE(dmp.diff_text2(diffs), text2);
        // Works on the list the semantic pass has just rewritten, so the two passes are also
        // tested one after the other.
        dmp.diff_cleanupEfficiency(diffs);
        QCOMPARE(dmp.diff_text1(diffs), text1);
        QCOMPARE(dmp.diff_text2(diffs), text2);

        const QPair<QString, QString> pair = makeHtmlPatchPair(text1, text2);
        QCOMPARE(applied(pair.first, text1), text2);
        QCOMPARE(applied(pair.second, text2), text1);
    }
}

void tst_DiffMatchPatch::manyDistinctLinesStayCorrect()
{
    // More distinct lines than one code unit can number: the line-level diff must not mix them up.
    QString text1;
    QString text2;
    // 70000 lines exceed the 65536 values of one UTF-16 unit.
    for (int i = 0; i < 70000; ++i) {
        const QString line = QString::number(i) + QLatin1Char('\n');
        text1 += line;
        // The changes sit next to the first and the last line. Trimming the common start and end
        // therefore removes just one line each, and the line comparison has to face nearly all of
        // them.
        text2 += (i == 1 || i == 69998 ? QStringLiteral("changed\n") : line);
    }
    diff_match_patch dmp;
    // Zero lifts the time limit, so the diff cannot stop early with a coarse result.
    dmp.Diff_Timeout = 0;
    const QList<Diff> diffs = dmp.diff_main(text1, text2, true);
    QCOMPARE(dmp.diff_text1(diffs), text1);
    QCOMPARE(dmp.diff_text2(diffs), text2);
}

TW_TEST_GUILESS_MAIN(tst_DiffMatchPatch)
#include "tst_diffmatchpatch.moc"
