/*
 * Builds one document with styled runs, tables, lists, pictures and awkward characters, exports it
 * once to an ODT, and has LibreOffice turn that into a PDF whose text pdftotext reads back.
 * initTestCase does this work and leaves the results in members that the tests then read without
 * changing them. The expected counts and texts are tied to that one document, so an idea added
 * there means going through the data rows again. Where the tools are absent, checks of the package
 * still run and those that need the PDF are skipped.
 */
#include "persistence/export/ExporterRegistration.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <KZip>

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Text;

namespace {

// Runs a program to its end and returns what it printed on standard output. A program that cannot
// be started, or is still running after three minutes, gives an empty string, so callers judge
// success by the text or by the file they asked for.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The one file of the package; empty when it is missing.
QByteArray packageFile(const KArchiveDirectory *root, const QString &path)
{
    const KArchiveFile *file = root->file(path);
    return file ? file->data() : QByteArray();
}

} // namespace

// The ODT written for a document holding each kind of rich text, read back by LibreOffice
// (through PDF and pdftotext) and checked as a package.
class tst_OdtExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void libreOfficeShowsEachPart_data();
    void libreOfficeShowsEachPart();
    void packageIsWellFormed();
    void contentHoldsTheStructure_data();
    void contentHoldsTheStructure();
    void pictureIsInThePackageAndThePdf();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
    QString m_odt;
    QByteArray m_bytes;
    // The PDF's text with runs of white space folded to single spaces; empty when a tool is
    // missing or no PDF was made.
    QString m_shown;
    // Empty when soffice or pdftotext is missing, otherwise where the PDF should be, whether or
    // not it was made. Check that the file exists before using it.
    QString m_pdf;
};

void tst_OdtExport::initTestCase()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
    // Twice as wide as high, so that width and height swapped on the way to the package or the PDF
    // would be noticed.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    m_doc->addImage(QStringLiteral("swatch.png"), picture);

    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Rich export"), Text,
                             QStringLiteral("<p>Plain <b>boldrun</b> and <i>italicrun</i> and "
                                            "<span style=\"color:#ff0000\">redrun</span></p>"));
    addChild(m_doc.get(), root, QStringLiteral("Tabled"), Text,
             QStringLiteral("<table border=\"1\"><tr><td>CellA1</td><td>CellB1</td></tr>"
                            "<tr><td colspan=\"2\">WideCell</td></tr></table>"));
    addChild(m_doc.get(), root, QStringLiteral("Listed"), Text,
             QStringLiteral("<ul><li>FirstItem</li><li>SecondItem<ul><li>NestedItem</li></ul></li></ul>"
                            "<ol><li>CountedItem</li></ol>"));
    addChild(m_doc.get(), root, QStringLiteral("Pictured"), Text,
             QStringLiteral("<p>Before <img src=\"swatch.png\"> after</p>"));
    IdeaNode *photo = addChild(m_doc.get(), root, QStringLiteral("Photo idea"), Orvan::Document::IdeaNodeTypes::Image);
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    photo->setImage(green);
    addChild(m_doc.get(), root, QStringLiteral("Bodiless"));
    // The title holds markup that must come out as plain characters. The body adds a control
    // character that XML 1.0 does not allow, which would stop the XML reader if it were written,
    // then no-break spaces, a tab and a run of three spaces.
    addChild(m_doc.get(), root, QStringLiteral("Fish & Chips <b>not bold</b>"), Text,
             QStringLiteral("<p>a &lt; b &amp;&amp; c &gt; d \"quoted\"\x01 gap&nbsp;&nbsp;&nbsp;end</p>"
                            "<pre>tab\there   three</pre>"));

    // Bodies alike but for their texts are written from one parse; each keeps its own texts,
    // and each table its own name.
    addChild(m_doc.get(), root, QStringLiteral("Same shape one"), Text,
             QStringLiteral("<p>Shape <b>alpha</b> &amp; one</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Same shape two"), Text,
             QStringLiteral("<p>Shape <b>beta</b> \"\u00e9\" &lt;two&gt;</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Tabled again"), Text,
             QStringLiteral("<table border=\"1\"><tr><td>CellA2</td><td>CellB2</td></tr>"
                            "<tr><td colspan=\"2\">WideCell2</td></tr></table>"));
    // Text the parse of HTML leaves out of a table.
    addChild(m_doc.get(), root, QStringLiteral("Stray text"), Text,
             QStringLiteral("<table>stray<tr><td>KeptCell</td></tr></table><p>Then <u>underlined</u></p>"));

    m_bytes = ExportFixtures::exported(21, m_doc.get(), QStringLiteral("rich.odt"));
    m_odt = m_dir.filePath(QStringLiteral("rich.odt"));
    QFile file(m_odt);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_bytes);
    file.close();

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        return;
    // A profile of its own, so that no other LibreOffice running here gets the request.
    QTemporaryDir profile;
    // LibreOffice names its output after the input, so rich.odt becomes rich.pdf in m_dir. runTool
    // waits for the end, which keeps the temporary profile in place as long as it is used.
    runTool(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                      QStringLiteral("--outdir"), m_dir.path(), m_odt});
    m_pdf = m_dir.filePath(QStringLiteral("rich.pdf"));
    if (QFile::exists(m_pdf))
        // Laid out, so that a table's rows read across.
        m_shown = runTool(pdftotext, {QStringLiteral("-layout"), m_pdf, QStringLiteral("-")}).simplified();
}

// Takes things down in the reverse of their making. The members would be destroyed in that order
// anyway, but without the flush between the document and the services.
void tst_OdtExport::cleanupTestCase()
{
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_OdtExport::libreOfficeShowsEachPart_data()
{
    QTest::addColumn<QStringList>("inOrder");
    QTest::newRow("character runs") << QStringList{"Rich export", "Plain boldrun and italicrun and redrun"};
    QTest::newRow("table") << QStringList{"Tabled", "CellA1", "CellB1", "WideCell"};
    QTest::newRow("lists") << QStringList{"Listed", "FirstItem", "SecondItem", "NestedItem", "CountedItem"};
    QTest::newRow("picture") << QStringList{"Pictured", "Before", "after"};
    QTest::newRow("empty body") << QStringList{"Bodiless", "Fish & Chips"};
    // The control character is gone between the closing quote and gap. Where the spacing was a tab
    // or no-break spaces the text is cut into separate entries, so the width shown there does not
    // matter; the three spaces of the pre have been folded to one.
    QTest::newRow("escaped") << QStringList{"Fish & Chips <b>not bold</b>", "a < b && c > d \"quoted\" gap",
                                            "end", "tab", "here three"};
    QTest::newRow("bodies of one shape") << QStringList{"Same shape one", "Shape alpha & one", "Same shape two",
                                                        QString::fromUtf8("Shape beta \"\xc3\xa9\" <two>")};
    QTest::newRow("tables of one shape") << QStringList{"Tabled", "CellA1", "WideCell", "Tabled again", "CellA2",
                                                        "CellB2", "WideCell2"};
    QTest::newRow("text a table leaves out") << QStringList{"Stray text", "KeptCell", "Then underlined"};
}

void tst_OdtExport::libreOfficeShowsEachPart()
{
    QFETCH(QStringList, inOrder);
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("LibreOffice (soffice) or pdftotext is not installed: script/install-deps installs them.");
    QVERIFY2(!m_shown.isEmpty(), "LibreOffice made no PDF of the export");
    int at = 0;
    for (const QString &text : inOrder) {
        // The search goes on from the start of the previous match, so the texts have to appear in
        // the order of the row. For the lists row, NestedItem is looked for from where SecondItem
        // begins. A miss gives -1 and ends the test at that text.
        at = m_shown.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" in order in: ") + m_shown));
    }
}

void tst_OdtExport::packageIsWellFormed()
{
    // The type first, stored as it is, as readers look for it at a fixed offset.
    QVERIFY(m_bytes.startsWith("PK"));
    // A ZIP entry starts with 30 fixed bytes, then its name. The 8 bytes of mimetype end at 38,
    // and with no extra field and no compression the 39 bytes of the type follow at once.
    QCOMPARE(m_bytes.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(m_bytes.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    KZip zip(m_odt);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const KArchiveDirectory *root = zip.directory();
    const QByteArray manifest = packageFile(root, QStringLiteral("META-INF/manifest.xml"));
    for (const QString &part : {QStringLiteral("content.xml"), QStringLiteral("styles.xml"), QStringLiteral("meta.xml"),
                                QStringLiteral("META-INF/manifest.xml")}) {
        const QByteArray xml = packageFile(root, part);
        QVERIFY2(!xml.isEmpty(), qPrintable(part));
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(part + QStringLiteral(": ") + reader.errorString()));
        if (!part.startsWith(QLatin1String("META-INF")))
            QVERIFY2(manifest.contains("manifest:full-path=\"" + part.toUtf8() + '"'), qPrintable(part));
    }
}

// The numbers follow from the ideas built in initTestCase: eleven ideas less Photo idea give the
// ten headings.
void tst_OdtExport::contentHoldsTheStructure_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("count");
    // The image idea shows its picture in place of a title.
    QTest::newRow("a heading per idea") << QStringLiteral("text:h") << 10;
    // Three in bodies and the image idea's picture above its numbered caption.
    QTest::newRow("four tables") << QStringLiteral("table:table") << 4;
    // Tabled and Tabled again have two rows each, Stray text has one and the image idea's table
    // two: 2 + 2 + 1 + 2.
    QTest::newRow("their rows") << QStringLiteral("table:table-row") << 7;
    // Each colspan of 2 hides one position, and there are two such cells.
    QTest::newRow("the spanned cells' covers") << QStringLiteral("table:covered-table-cell") << 2;
    QTest::newRow("three lists, one nested") << QStringLiteral("text:list") << 3;
    QTest::newRow("four items") << QStringLiteral("text:list-item") << 4;
    QTest::newRow("a picture in a body and an image idea's") << QStringLiteral("draw:image") << 2;
    QTest::newRow("the tab") << QStringLiteral("text:tab") << 1;
    QTest::newRow("the kept spaces") << QStringLiteral("text:s") << 1;
}

// Reads content.xml once per row. The row decides which element is counted; the checks of bold
// runs and table names are made again each time.
void tst_OdtExport::contentHoldsTheStructure()
{
    QFETCH(QString, element);
    QFETCH(int, count);
    KZip zip(m_odt);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(packageFile(zip.directory(), QStringLiteral("content.xml")));
    int found = 0;
    QHash<QString, QString> boldStyles;
    // The bold runs, the last two from one parse.
    QStringList notYetBold{QStringLiteral("boldrun"), QStringLiteral("alpha"), QStringLiteral("beta")};
    QStringList tableNames;
    // Holds the name of the style being declared, and later that of the latest span. One variable
    // serves both because the styles stand before the body in content.xml, so boldStyles is filled
    // by the time text is read. It keeps its value after a span ends, which is why the check below
    // compares whole run texts.
    QString spanStyle;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.qualifiedName() == element)
                ++found;
            // The bold run's span names a style that makes it bold.
            if (reader.qualifiedName() == QLatin1String("style:style"))
                spanStyle = reader.attributes().value(QStringLiteral("style:name")).toString();
            if (reader.qualifiedName() == QLatin1String("style:text-properties")
                && reader.attributes().value(QStringLiteral("fo:font-weight")) == QLatin1String("bold"))
                boldStyles.insert(spanStyle, spanStyle);
            if (reader.qualifiedName() == QLatin1String("text:span"))
                spanStyle = reader.attributes().value(QStringLiteral("text:style-name")).toString();
            if (reader.qualifiedName() == QLatin1String("table:table"))
                tableNames.append(reader.attributes().value(QStringLiteral("table:name")).toString());
        } else if (reader.isCharacters() && boldStyles.contains(spanStyle)) {
            // Removes an entry when the run's whole text equals it, so a bold run split in two
            // would leave its word in the list.
            notYetBold.removeOne(reader.text().toString());
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(found, count);
    QVERIFY2(notYetBold.isEmpty(), qPrintable(notYetBold.join(QLatin1Char(' '))));
    // Four tables with names of their own leave four; two tables sharing one would leave three.
    tableNames.removeDuplicates();
    QCOMPARE(tableNames.size(), 4);
}

void tst_OdtExport::pictureIsInThePackageAndThePdf()
{
    KZip zip(m_odt);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QImage picture;
    QVERIFY(picture.loadFromData(packageFile(zip.directory(), QStringLiteral("Pictures/image1.png")), "PNG"));
    QCOMPARE(picture.size(), QSize(64, 32));
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::blue));
    QVERIFY(packageFile(zip.directory(), QStringLiteral("META-INF/manifest.xml"))
                .contains("manifest:full-path=\"Pictures/image1.png\" manifest:media-type=\"image/png\""));

    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty() || !QFile::exists(m_pdf))
        QSKIP("LibreOffice or pdfimages is not installed: script/install-deps installs them.");
    const QStringList rows = runTool(pdfimages, {QStringLiteral("-list"), m_pdf}).split(QLatin1Char('\n'),
                                                                                          Qt::SkipEmptyParts);
    // A heading and a rule, then one row per picture: 64 by 32 pixels, then the image idea's.
    QCOMPARE(rows.size(), 4);
    // Columns 3 and 4, counted from 0, are width and height. value() gives an empty string past
    // the end, so a short row fails the comparison.
    const QStringList columns = rows.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.value(3), QStringLiteral("64"));
    QCOMPARE(columns.value(4), QStringLiteral("32"));
    const QStringList idea = rows.at(3).simplified().split(QLatin1Char(' '));
    QCOMPARE(idea.value(3), QStringLiteral("20"));
    QCOMPARE(idea.value(4), QStringLiteral("10"));
}

TW_TEST_MAIN(tst_OdtExport)
#include "tst_odtexport.moc"
