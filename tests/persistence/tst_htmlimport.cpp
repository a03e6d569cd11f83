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
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeTempFile(m_dir, name, bytes);
    }

private slots:
    void headingsMakeTheOutline_data()
    {
        // Pages start their body on a new line; the splitter looks for headings behind the
        // body's first character.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("one h1, two h2")
            << "<html><body>\n<h1>Main</h1><p>intro</p><h2>First</h2><p>a</p><h2>Second</h2><p>b</p></body></html>"
            << QStringList({"Main", "First", "Second"}) << QList<int>({1, 2, 2});
        QTest::newRow("two h1 get a root")
            << "<html><body>\n<h1>One</h1><p>x</p><h1>Two</h1><p>y</p></body></html>"
            << QStringList({"", "One", "Two"}) << QList<int>({1, 2, 2});
        QTest::newRow("heading with attributes is no section")
            << "<html><body>\n<h1>Main</h1><h2 class=\"c\">Hidden</h2><p>z</p></body></html>"
            << QStringList({"Main"}) << QList<int>({1});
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
        for (const ImportedIdea &record : records)
            QCOMPARE(record.typeCode, 0x1309);
    }

    void bodiesAndColours()
    {
        const QList<ImportedIdea> records = HTMLImporter::sectionsOfHtml(QStringLiteral(
            "<html><body>\n<h1><span style=\"color:#ff0000\">Red</span></h1><p>body <b>text</b></p>"
            "<h2 class=\"c\">kept</h2><h2>Plain</h2><p>second</p></body></html>"));
        QCOMPARE(records.size(), 2);
        QVERIFY(records.at(0).text.contains(QLatin1String("<p>body <b>text</b></p>")));
        QVERIFY(records.at(0).text.contains(QLatin1String("kept")));
        // The heading's colour is the title's, not the fill's.
        QCOMPARE(records.at(0).textColor, QColor(Qt::red));
        QCOMPARE(records.at(0).fillColor, QColor(Qt::white));
        QCOMPARE(records.at(1).textColor, QColor(Qt::black));
    }

    void probeWantsAPlainHtmlTag()
    {
        QVERIFY(HTMLImporter::isHTMLFile(writeFile(QStringLiteral("a.html"), "<!DOCTYPE html>\n<HTML><h1>x</h1></HTML>")));
        QVERIFY(!HTMLImporter::isHTMLFile(writeFile(QStringLiteral("b.html"), "<html lang=\"en\"><h1>x</h1></html>")));
        QVERIFY(!HTMLImporter::isHTMLFile(writeFile(QStringLiteral("c.html"), "<h1>x</h1>")));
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
