#include "references/model/CitationMacro.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::BibRefLib::replaceMacro;
using Orvan::BibRefLib::tidyMacroText;

namespace {
const char kBook[] = "%author% (%year%). <i>%title%</i>. %address%: %publisher%";
}

class tst_CitationMacro : public QObject
{
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void tidy_data();
    void tidy();
    void bookEntry();
};

void tst_CitationMacro::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("filled everywhere, nothing tidied")
        << "%title%  ( %title% ) ." << "title" << "War" << "War  ( War ) .";
    QTest::newRow("a blank is a value") << "a %x% , b" << "x" << " " << "a   , b";
    QTest::newRow("absent name, empty value stays untidied")
        << "x  ()  %y%" << "title" << "" << "x  ()  %y%";
    QTest::newRow("other letter case is absent") << "%Title%. ()" << "title" << ""
                                                 << "%Title%. ()";
    QTest::newRow("empty author takes its full stop")
        << "%author%. Title" << "author" << "" << "Title";
    QTest::newRow("each of the eight marks goes with it")
        << "a%x%:b%x%.c%x%;d%x%,e%x%!f%x%/g%x%\\h%x%$i" << "x" << "" << "abcdefghi";
    QTest::newRow("only one mark goes") << "a %x%,, b" << "x" << "" << "a, b";
    QTest::newRow("empty pages inside parentheses") << "Title (pp. %pages%)." << "pages" << ""
                                                    << "Title (pp.).";
    QTest::newRow("parentheses around the bare placeholder") << "Title (%pages%)." << "pages"
                                                             << "" << "Title .";
    QTest::newRow("nested brackets vanish") << "A ( [ %x% ] ) B" << "x" << "" << "A B";
    QTest::newRow("empty markup and quotes") << "A <b>%x%</b> \"%x%\" B" << "x" << "" << "A B";
}

void tst_CitationMacro::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(replaceMacro(text, name, value), expected);
}

void tst_CitationMacro::tidy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks before comma and semicolon") << "a , b ; c" << "a, b; c";
    QTest::newRow("blanks before closing brackets") << "(a ) [b ] {c }" << "(a) [b] {c}";
    QTest::newRow("full stop, blank, full stop") << "a. . b" << "a b";
    QTest::newRow("doubled full stops with two more characters") << "a..bc" << "abc";
    QTest::newRow("doubled full stops before one character") << "a..b" << "a..b";
    QTest::newRow("doubled full stops at the end") << "end.." << "end..";
    QTest::newRow("ellipsis stays") << "wait... and see" << "wait... and see";
    QTest::newRow("empty pairs") << "x<i></i><b></b><p></p>''\"\"y" << "xy";
    QTest::newRow("whitespace-only brackets") << "a (\t) b [ ] c {}" << "a b c";
    QTest::newRow("repeats until stable") << "a ({ [ ] }) b" << "a b";
    QTest::newRow("simplified") << "  a \n  b  " << "a b";
    QTest::newRow("an initial loses its full stop") << "Smith, J. . 2001" << "Smith, J 2001";
}

void tst_CitationMacro::tidy()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(tidyMacroText(text), expected);
}

void tst_CitationMacro::bookEntry()
{
    const QString book = QString::fromLatin1(kBook);
    QString entry = replaceMacro(book, QStringLiteral("author"), QStringLiteral("Smith, J."));
    entry = replaceMacro(entry, QStringLiteral("year"), QStringLiteral("2001"));
    entry = replaceMacro(entry, QStringLiteral("title"), QStringLiteral("Trees"));
    entry = replaceMacro(entry, QStringLiteral("publisher"), QStringLiteral("Acme"));
    QCOMPARE(replaceMacro(entry, QStringLiteral("address"), QString()),
             QStringLiteral("Smith, J. (2001). <i>Trees</i>. Acme"));

    // The year goes alone (a closing parenthesis is not taken with it), the
    // emptied parentheses go in the clean-up, and the blank before them stays.
    entry = replaceMacro(book, QStringLiteral("author"), QStringLiteral("Smith"));
    QCOMPARE(replaceMacro(entry, QStringLiteral("year"), QString()),
             QStringLiteral("Smith . <i>%title%</i>. %address%: %publisher%"));
}

TW_TEST_GUILESS_MAIN(tst_CitationMacro)
#include "tst_citationmacro.moc"
