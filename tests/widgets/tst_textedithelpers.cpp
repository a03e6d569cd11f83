/*
 * Checks the free functions that search, mark and colour a QTextEdit. Each test fills its own edit
 * with a short known text, calls a helper and reads the result back from the edit: its extra
 * selections, text cursor, style sheet, palette or character formats. Marks are kept as extra
 * selections, apart from the user's own cursor, so the tests also check that marking leaves the
 * cursor alone. The last test passes null to each helper.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/TextEditHelpers.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using namespace Orvan::UIUtil;

class tst_TextEditHelpers : public QObject
{
    Q_OBJECT
private slots:
    void highlightAllCounts_data();
    void highlightAllCounts();
    void highlightAllMarksAndKeepsCursor();
    void noMatchClearsEarlierMarks();
    void findTextDirections();
    void colours();
    void textColour();
    void nothingWithoutAnEdit();
};

void tst_TextEditHelpers::highlightAllCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("count");
    // In "The cat sat. Concatenate the CAT.":
    QTest::newRow("inside words too") << "cat" << false << false << 3;
    QTest::newRow("whole words only") << "cat" << false << true << 2;
    QTest::newRow("case sensitive") << "cat" << true << false << 2;
    QTest::newRow("case sensitive whole words") << "cat" << true << true << 1;
    QTest::newRow("no match") << "dog" << false << false << 0;
    QTest::newRow("empty text") << "" << false << false << 0;
}

void tst_TextEditHelpers::highlightAllCounts()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(int, count);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("The cat sat. Concatenate the CAT."));
    QCOMPARE(highlightAllMatches(&edit, text, caseSensitive, wholeWords, Qt::white, Qt::red), count);
    // The returned count must equal the number of marks actually set on the edit.
    QCOMPARE(edit.extraSelections().size(), count);
}

void tst_TextEditHelpers::highlightAllMarksAndKeepsCursor()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two one\nthree one"));
    QTextCursor cursor = edit.textCursor();
    // Selects positions 5 to 7, inside "two" and away from any match, so a cursor moved by the
    // search would be noticed.
    cursor.setPosition(5);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);

    QCOMPARE(highlightAllMatches(&edit, QStringLiteral("one"), true, true, QColor(Qt::blue), QColor(Qt::yellow)), 3);
    const QList<QTextEdit::ExtraSelection> marks = edit.extraSelections();
    QCOMPARE(marks.at(0).cursor.selectionStart(), 0);
    QCOMPARE(marks.at(1).cursor.selectionStart(), 8);
    // The line break counts as one position: the second line starts at 12, and "three " takes six
    // more, which gives 18.
    QCOMPARE(marks.at(2).cursor.selectionStart(), 18);
    QCOMPARE(marks.at(2).cursor.selectedText(), QStringLiteral("one"));
    QCOMPARE(marks.at(0).format.background().color(), QColor(Qt::yellow));
    QCOMPARE(marks.at(0).format.foreground().color(), QColor(Qt::blue));
    // This property stretches a mark's background over the whole width of the line instead of just
    // the matched letters.
    QVERIFY(marks.at(0).format.property(QTextFormat::FullWidthSelection).toBool());
    // The user's selection is back where it was.
    QCOMPARE(edit.textCursor().selectionStart(), 5);
    QCOMPARE(edit.textCursor().selectionEnd(), 7);
}

void tst_TextEditHelpers::noMatchClearsEarlierMarks()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("alpha beta alpha"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(3);
    edit.setTextCursor(cursor);
    QCOMPARE(highlightAllMatches(&edit, QStringLiteral("alpha"), false, false, Qt::black, Qt::green), 2);
    // A search without a hit still replaces the earlier marks; otherwise the two for "alpha" would
    // stay on screen.
    QCOMPARE(highlightAllMatches(&edit, QStringLiteral("gamma"), false, false, Qt::black, Qt::green), 0);
    QVERIFY(edit.extraSelections().isEmpty());
    QCOMPARE(edit.textCursor().position(), 3);

    highlightAllMatches(&edit, QStringLiteral("beta"), false, false, Qt::black, Qt::green);
    clearExtraSelections(&edit);
    QVERIFY(edit.extraSelections().isEmpty());
}

void tst_TextEditHelpers::findTextDirections()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("cat one Cat two cat"));
    edit.moveCursor(QTextCursor::End);
    // The flags after the text are case sensitivity, whole words and forward. With the last one
    // false the search runs back from the end, so the "cat" at 16 comes first.
    QVERIFY(findInTextEdit(&edit, QStringLiteral("cat"), true, false, false));
    QCOMPARE(edit.textCursor().selectionStart(), 16);
    // Goes on backwards from the start of the previous hit. Ignoring case finds "Cat" at 8, which
    // a case-sensitive search would have passed over.
    QVERIFY(findInTextEdit(&edit, QStringLiteral("cat"), false, false, false));
    QCOMPARE(edit.textCursor().selectionStart(), 8);
    QVERIFY(findInTextEdit(&edit, QStringLiteral("cat"), true, false, false));
    QCOMPARE(edit.textCursor().selectionStart(), 0);
    // Nothing lies before position 0, and the search does not wrap round to the end, so it fails.
    QVERIFY(!findInTextEdit(&edit, QStringLiteral("cat"), true, false, false));

    edit.moveCursor(QTextCursor::Start);
    QVERIFY(findInTextEdit(&edit, QStringLiteral("one"), false, true, true));
    QCOMPARE(edit.textCursor().selectionStart(), 4);
    QVERIFY(!findInTextEdit(&edit, QStringLiteral("on"), false, true, true));
    // An empty search text counts as not found.
    QVERIFY(!findInTextEdit(&edit, QString(), false, false, true));
}

void tst_TextEditHelpers::colours()
{
    QTextEdit edit;
    setTextEditColors(&edit, QColor(0x10, 0x20, 0x30), QColor(Qt::transparent), QColor(255, 255, 0));
    // The comparison is exact, down to the spacing. Full transparency is written by name, since a
    // #rrggbb value has no alpha part.
    QCOMPARE(edit.styleSheet(), QStringLiteral("QTextEdit { background-color: #102030; "
                                               "selection-background-color: transparent; selection-color: #ffff00;}"));
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base), QColor(0x10, 0x20, 0x30));
    // Both colour groups are checked because the background must not change when the window loses
    // focus.
    QCOMPARE(edit.palette().color(QPalette::Inactive, QPalette::Base), QColor(0x10, 0x20, 0x30));

    QTextEdit other;
    const QColor base = other.palette().color(QPalette::Base);
    setTextEditSelectionColors(&other, QColor(0xab, 0xcd, 0xef), QColor(Qt::black));
    QCOMPARE(other.styleSheet(),
             QStringLiteral("QTextEdit { selection-background-color: #abcdef; selection-color: #000000;}"));
    // The variant for selections only must leave the background as it was, both in the style sheet
    // and in the palette.
    QCOMPARE(other.palette().color(QPalette::Base), base);
}

void tst_TextEditHelpers::textColour()
{
    QTextEdit edit;
    // The green span has a colour of its own in its character format, so a change of the default
    // text colour would not reach it.
    edit.setHtml(QStringLiteral("<p>plain <span style=\"color:#00ff00\">green</span></p><p>second</p>"));
    setTextEditTextColor(&edit, QColor(0x80, 0, 0));
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text with one character format; walking all of them in each block
        // covers the former green span and the second paragraph.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(0x80, 0, 0));
    }
}

void tst_TextEditHelpers::nothingWithoutAnEdit()
{
    // Without an edit the functions that return something answer 0 or false, and the others must
    // simply return.
    QCOMPARE(highlightAllMatches(nullptr, QStringLiteral("x"), false, false, Qt::black, Qt::white), 0);
    QVERIFY(!findInTextEdit(nullptr, QStringLiteral("x"), false, false, true));
    setTextEditTextColor(nullptr, Qt::red);
    clearExtraSelections(nullptr);
    setTextEditColors(nullptr, Qt::red, Qt::red, Qt::red);
    setTextEditSelectionColors(nullptr, Qt::red, Qt::red);
}

TW_TEST_MAIN(tst_TextEditHelpers)
#include "tst_textedithelpers.moc"
