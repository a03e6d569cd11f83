/*
 * Checks how HTMLImporter turns headings into a flat list of ImportedIdea records and how its
 * probe tells HTML from other text. The outline tests pass strings to sectionsOfHtml() and compare
 * titles and levels as parallel lists, the level standing for the depth in the tree. The probe
 * tests write bytes to a temporary file, since the probe takes a path. Neither part needs a
 * document.
 */
#include "document/ideas/ImportedIdea.h"
#include "persistence/import/HTMLImporter.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Document::ImportedIdea;
using Orvan::Persistence::HTMLImporter;

namespace {

// Trims the titles, so blanks the importer leaves around a heading's text do not matter in the
// outline test.
QStringList htmlTitles(const QList<ImportedIdea> &records)
{
    QStringList titles;
    for (const ImportedIdea &record : records)
        titles << record.title.trimmed();
    return titles;
}

QList<int> htmlLevels(const QList<ImportedIdea> &records)
{
    QList<int> levels;
    for (const ImportedIdea &record : records)
        levels << record.level;
    return levels;
}

} // namespace

class tst_HtmlImport : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run; the probe rows write the same file name again and again.
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeTempFile(m_dir, name, bytes);
    }

private slots:
    void headingsMakeTheOutline_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("one h1, two h2")
            << "<html><body>\n<h1>Main</h1><p>intro</p><h2>First</h2><p>a</p><h2>Second</h2><p>b</p></body></html>"
            << QStringList({"Main", "First", "Second"}) << QList<int>({1, 2, 2});
        // A single h1 is the root itself. Two of them need a common parent, so a record with an
        // empty title is put first at level 1 and both headings move down to 2.
        QTest::newRow("two h1 get a root")
            << "<html><body>\n<h1>One</h1><p>x</p><h1>Two</h1><p>y</p></body></html>"
            << QStringList({"", "One", "Two"}) << QList<int>({1, 2, 2});
        // No line break between the body tag and the first heading, unlike the rows above.
        QTest::newRow("heading right behind the body tag")
            << "<html><body><h1>Main</h1><p>intro</p><h2>First</h2><p>a</p></body></html>"
            << QStringList({"Main", "First"}) << QList<int>({1, 2});
        QTest::newRow("headings with attributes")
            << "<html><body>\n<h1 id=\"main\">Main</h1><h2 class=\"c\">Shown</h2><p>z</p></body></html>"
            << QStringList({"Main", "Shown"}) << QList<int>({1, 2});
        // There is no html or body tag here. After the h3 at level 3 the next h2 goes back to 2,
        // and the list under "Route" adds no record.
        QTest::newRow("fragment of a converter")
            << "<h1 id=\"trip\">Trip</h1>\n<p>Ten days.</p>\n<h2 id=\"route\">Route</h2>\n<ul>\n<li>North</li>\n</ul>\n"
               "<h3 id=\"day-one\">Day one</h3>\n<h2 id=\"stay\">Stay</h2>\n"
            << QStringList({"Trip", "Route", "Day one", "Stay"}) << QList<int>({1, 2, 3, 2});
        // Without an h1 there is no root, and the h2 is not raised to take its place: the result
        // is empty.
        QTest::newRow("no h1 gives nothing")
            << "<html><body><h2>Only</h2><p>z</p></body></html>" << QStringList() << QList<int>();
    }
    void headingsMakeTheOutline()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, levels);
        const QList<ImportedIdea> records = HTMLImporter::sectionsOfHtml(html);
        QCOMPARE(htmlTitles(records), titles);
        QCOMPARE(htmlLevels(records), levels);
        // The untitled root that is added for two h1 headings must carry the same type code as the
        // real headings.
        for (const ImportedIdea &record : records)
            QCOMPARE(record.typeCode, 0x1309);
    }

    void bodiesAndColours()
    {
        const QList<ImportedIdea> records = HTMLImporter::sectionsOfHtml(QStringLiteral(
            "<html><body>\n<h1><span style=\"color:#ff0000\">Red</span></h1><p>body <b>text</b></p>"
            "<h2 class=\"c\">Classed</h2><h2>Plain</h2><p>second</p></body></html>"));
        QCOMPARE(records.size(), 3);
        // A record's text is the markup between its heading and the next one, kept with its tags.
        QCOMPARE(records.at(0).text, QStringLiteral("<p>body <b>text</b></p>"));
        // Compared without trimming, so here the title must be exact. The class attribute must not
        // leak into it.
        QCOMPARE(records.at(1).title, QStringLiteral("Classed"));
        QCOMPARE(records.at(2).text, QStringLiteral("<p>second</p>"));
        // The heading's colour is the title's, not the fill's.
        QCOMPARE(records.at(0).textColor, QColor(Qt::red));
        QCOMPARE(records.at(0).fillColor, QColor(Qt::white));
        // A heading without a colour of its own falls back to black; the red of the first heading
        // does not carry over to later records.
        QCOMPARE(records.at(2).textColor, QColor(Qt::black));
    }

    // Rows for the probe fall into two groups. An html tag or an html document type is enough, the
    // tag even behind other text. Without them the content has to begin with a known element,
    // after an optional byte-order mark, blanks and complete comments.
    void probeKnowsHtmlByItsMarkup_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("html");

        QTest::newRow("html tag") << QByteArray("<!DOCTYPE html>\n<HTML><h1>x</h1></HTML>") << true;
        QTest::newRow("html tag further in") << QByteArray("Saved page\n<html><h1>x</h1></html>") << true;
        QTest::newRow("html tag with attributes") << QByteArray("<html lang=\"en\"><h1>x</h1></html>") << true;
        QTest::newRow("XHTML") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC "
                                             "\"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x\">\n<html xmlns=\"http://www.w3.org"
                                             "/1999/xhtml\">\n<body><h1>x</h1></body></html>")
                               << true;
        QTest::newRow("HTML5 without optional tags")
            << QByteArray("<!doctype html>\n<meta charset=utf-8>\n<title>Notes</title>\n<h1>x</h1>") << true;
        QTest::newRow("document type alone") << QByteArray("<!DOCTYPE HTML>") << true;
        QTest::newRow("heading fragment") << QByteArray("<h1 id=\"notes\">Notes</h1>\n<p>text</p>\n") << true;
        QTest::newRow("paragraph fragment") << QByteArray("<p>Intro</p>\n<h2>x</h2>\n") << true;
        QTest::newRow("list fragment") << QByteArray("<ul>\n<li>one</li>\n</ul>\n") << true;
        // The blank after \xbf also ends the hex escape; a hex digit placed directly behind it
        // would be read as part of the number.
        QTest::newRow("byte-order mark, blanks and a comment first")
            << QByteArray("\xef\xbb\xbf \n<!-- written by a converter -->\n<h2>x</h2>") << true;
        QTest::newRow("plain text") << QByteArray("Plan\n\tStep one\n\tStep two\n") << false;
        // Real element names, but not at the start, so they do not count, whereas an html tag
        // further in does.
        QTest::newRow("text that mentions tags") << QByteArray("Use <p> and <h1> in pages.\n") << false;
        QTest::newRow("outline line in angle brackets") << QByteArray("<Project>\n\t<Step one>\n") << false;
        // The whole name must match: "pre-release" begins with the element name "pre" but is
        // another word.
        QTest::newRow("word that starts like an element") << QByteArray("<pre-release notes>\n") << false;
        QTest::newRow("comparison") << QByteArray("a < b and c > d\n") << false;
        // The h1 lies inside a comment that never ends, so nothing is left to recognise.
        QTest::newRow("comment never closed") << QByteArray("<!-- <h1>x</h1>") << false;
        // An XML declaration does not make a file HTML, nor does a title element deeper in. The
        // XHTML row passes with the same declaration because of its document type and root
        // element.
        QTest::newRow("EndNote XML") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><records><record>"
                                                   "<titles><title>T</title></titles></record></records></xml>")
                                     << false;
        // A document type counts only when it names html.
        QTest::newRow("PubMed XML") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE PubmedArticleSet PUBLIC \"x\" \"y\">\n"
                                                  "<PubmedArticleSet><PubmedArticle/></PubmedArticleSet>")
                                    << false;
        QTest::newRow("Word sources") << QByteArray("<?xml version=\"1.0\"?><b:Sources xmlns:b=\"x\"><b:Source>"
                                                    "<b:Title>T</b:Title></b:Source></b:Sources>")
                                      << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void probeKnowsHtmlByItsMarkup()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, html);
        // The name ends in .txt for all rows, so the answer has to come from the bytes and not
        // from the suffix.
        QCOMPARE(HTMLImporter::isHTMLFile(writeFile(QStringLiteral("probe.txt"), bytes)), html);
    }

    void probeOfAMissingFileIsNo()
    {
        // A file that can't be opened is answered with no, not with an exception.
        QVERIFY(!HTMLImporter::isHTMLFile(m_dir.filePath(QStringLiteral("missing.html"))));
    }

    void texts()
    {
        HTMLImporter importer;
        QCOMPARE(importer.objectName(), QStringLiteral("HTMLImporter"));
        QCOMPARE(importer.combinedNameFilter(), QStringLiteral("*.html *.htm"));
        QCOMPARE(importer.description(), QStringLiteral("Hypertext Markup Language (HTML) Document"));
    }
};

TW_TEST_GUILESS_MAIN(tst_HtmlImport)
#include "tst_htmlimport.moc"
