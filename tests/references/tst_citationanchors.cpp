#include "references/model/CitationAnchorGroups.h"
#include "tests/support/TestRegistry.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTest>

using Orvan::BibRefLib::CitationAnchorGroup;
using Orvan::BibRefLib::groupCitationAnchors;

namespace {

// "@r1:Smith 2001@" stands for a citation anchor linking "#r1" with that label,
// so that the rows below read like the text a writer sees.
QString expandAnchors(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("@(\\w+):([^@]*)@"));
    QString html = text;
    html.replace(marker, QStringLiteral("<a href=\"#\\1\">\\2</a>"));
    return html;
}

// Groups as "r1 r2 +|r3 -": the anchors' link targets, then + in brackets, - not.
QString describe(const QList<CitationAnchorGroup> &groups)
{
    static const QRegularExpression href(QStringLiteral("href=\"#(\\w+)\""));
    QStringList parts;
    for (const CitationAnchorGroup &group : groups) {
        QStringList members;
        for (const QString &anchor : group.first)
            members.append(href.match(anchor).captured(1));
        parts.append(members.join(QLatin1Char(' ')) + (group.second ? QLatin1String(" +")
                                                                     : QLatin1String(" -")));
    }
    return parts.join(QLatin1Char('|'));
}

const QList<QChar> kSeparators{QLatin1Char(','), QLatin1Char(';'), QLatin1Char(' ')};
const QList<QPair<QChar, QChar>> kBrackets{{QLatin1Char('('), QLatin1Char(')')},
                                           {QLatin1Char('{'), QLatin1Char('}')},
                                           {QLatin1Char('['), QLatin1Char(']')}};

} // namespace

class tst_CitationAnchors : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void anchorTextsAreComplete();
    void labelsOutOfOrderFallBack();
};

void tst_CitationAnchors::groups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no anchors") << "<p>Just text (2001).</p>" << "";
    QTest::newRow("unclosed anchor spoils everything") << "@a:Smith@ and <a href=\"#b\">Doe" << "";
    QTest::newRow("anchor spanning a heading is left out")
        << "See @a:Smith@ and <a href=\"#h\"><h1>Head</h1></a>" << "a -";

    QTest::newRow("written together") << "See @a:Smith@@b:Doe@." << "a b -";
    QTest::newRow("comma and blank") << "See @a:Smith@, @b:Doe@." << "a b -";
    QTest::newRow("semicolon") << "See @a:Smith@;@b:Doe@." << "a b -";
    QTest::newRow("a word between") << "See @a:Smith@ and @b:Doe@." << "a -|b -";
    QTest::newRow("three, then one")
        << "(@a:Smith@; @b:Doe@, @c:Li@) then (@d:Wu@)" << "a b c +|d +";

    QTest::newRow("parentheses around") << "Trees ( @a:Smith@ ) grow." << "a +";
    QTest::newRow("open to the end of the text") << "Trees (@a:Smith@  " << "a +";
    QTest::newRow("brackets need not match") << "Trees (@a:Smith@]." << "a +";
    QTest::newRow("other text follows") << "Trees (see @a:Smith@" << "a -";
    QTest::newRow("text after the group") << "Trees (@a:Smith@ p. 4)" << "a -";
    QTest::newRow("preceded by a comma") << "Trees, @a:Smith@)" << "a -";
    QTest::newRow("at the very start") << "@a:Smith@ wrote it." << "a -";
    QTest::newRow("label repeated later in the text") << "(@a:Smith@) Smith said" << "a +";

    QTest::newRow("empty label stands alone") << "(@a:Smith@, @e:@, @b:Doe@)" << "a -|e +|b -";
}

void tst_CitationAnchors::groups()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString html = expandAnchors(text);
    const QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
    QCOMPARE(describe(groupCitationAnchors(html, plain, kSeparators, kBrackets)), expected);
}

void tst_CitationAnchors::anchorTextsAreComplete()
{
    const QString first = QStringLiteral("<a href=\"#a\"><span style=\"color:red\">Smith</span></a>");
    const QString second = QStringLiteral("<a title=\"x\" href=\"#b\">Doe</a>");
    const QString html = QStringLiteral("<p>(%1, %2)</p>").arg(first, second);
    const QList<CitationAnchorGroup> groups =
        groupCitationAnchors(html, QStringLiteral("(Smith, Doe)"), kSeparators, kBrackets);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().first, (QStringList{first, second}));
    QVERIFY(groups.first().second);
}

void tst_CitationAnchors::labelsOutOfOrderFallBack()
{
    // A label the plain text shows differently cannot be placed: every anchor
    // becomes a group of its own, taken as in brackets.
    const QString html = expandAnchors(QStringLiteral("See @a:Smith@, @b:Doe@ and @c:Li@."));
    const QList<CitationAnchorGroup> groups = groupCitationAnchors(
        html, QStringLiteral("See Smith, D\u00f6e and Li."), kSeparators, kBrackets);
    QCOMPARE(describe(groups), QStringLiteral("a +|b +|c +"));
}

TW_TEST_MAIN(tst_CitationAnchors)
#include "tst_citationanchors.moc"
