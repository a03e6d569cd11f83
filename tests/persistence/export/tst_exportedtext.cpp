#include "document/model/BlobNode.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/persistence/export/WordExportTest.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::IdeaNode;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;

namespace {

// The XML of every member of a zip package, one after another.
QString packageXml(const QString &path)
{
    KZip zip(path);
    if (!zip.open(QIODevice::ReadOnly))
        return QString();
    QString xml;
    QList<const KArchiveDirectory *> folders{zip.directory()};
    while (!folders.isEmpty()) {
        const KArchiveDirectory *folder = folders.takeFirst();
        for (const QString &name : folder->entries()) {
            const KArchiveEntry *entry = folder->entry(name);
            if (entry->isDirectory())
                folders.append(static_cast<const KArchiveDirectory *>(entry));
            else if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
                xml += QString::fromUtf8(static_cast<const KArchiveFile *>(entry)->data());
        }
    }
    return xml;
}

QString plainFileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// What the exported files hold of the document's text: what a reader of the format sees,
// nothing of the program's own bookkeeping.
class tst_ExportedText : public WordExportTest
{
    Q_OBJECT
private slots:
    void init() { setUpExport(); }
    void cleanup() { tearDownExport(); }
    void filesCarryNoInternalMarker_data();
    void filesCarryNoInternalMarker();
    void textFileLeavesPicturesOut();

private:
    // A map with a picture in a text, a table, and picture ideas with and without a caption.
    void buildGarden();
};

void tst_ExportedText::buildGarden()
{
    Orvan::Document::BlobNode *blob = Orvan::Document::createBlobNode(m_doc->resourcesNode());
    blob->setTitle(QStringLiteral("gate.png"));
    blob->setBlob(ExportFixtures::pngBytes(Qt::darkGreen, QSize(30, 20)));
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Garden"), IdeaTypes::Text,
                             QStringLiteral("<p>The gate <img src=\"gate.png\"> stands open.</p>"
                                            "<p><img src=\"gate.png\"></p><p>Roses grow by the wall.</p>"));
    IdeaNode *prices = addChild(m_doc.get(), root, QStringLiteral("Prices"), IdeaTypes::Table);
    const QStringList cells{QStringLiteral("Rose"), QStringLiteral("12"), QStringLiteral("Tulip"), QStringLiteral("3")};
    for (int i = 0; i < cells.size(); ++i)
        prices->table()->createTableCell(i / 2, i % 2)->setValue(cells.at(i));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    addChild(m_doc.get(), root, QStringLiteral("Photo"), IdeaTypes::Image)->setImage(photo);
    IdeaNode *view = addChild(m_doc.get(), root, QStringLiteral("View"), IdeaTypes::Image);
    view->setImage(photo);
    view->setCaption(QStringLiteral("The wall in June"));
    addChild(m_doc.get(), root, QStringLiteral("Paths"), IdeaTypes::Text, QStringLiteral("<p>Gravel paths.</p>"));
}

void tst_ExportedText::filesCarryNoInternalMarker_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // How the file is read: "browser" every page through Chromium, "zip" every XML member of
    // the package, "plain" the file as it is.
    QTest::addColumn<QString>("reader");
    QTest::newRow("html page") << 5 << "garden.html" << "browser";
    QTest::newRow("simple html page") << 16 << "garden.html" << "browser";
    QTest::newRow("html page, embedded pictures") << 18 << "garden.html" << "browser";
    QTest::newRow("web site") << 7 << "index.html" << "browser";
    QTest::newRow("text") << 9 << "garden.txt" << "plain";
    QTest::newRow("tab outline") << 20 << "garden.txt" << "plain";
    QTest::newRow("csv") << 24 << "garden.csv" << "plain";
    QTest::newRow("odt") << 21 << "garden.odt" << "zip";
    QTest::newRow("docx") << 14 << "garden.docx" << "zip";
    QTest::newRow("pptx") << 26 << "garden.pptx" << "zip";
}

void tst_ExportedText::filesCarryNoInternalMarker()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, reader);
    if (reader == QLatin1String("browser") && ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is not installed: script/install-deps installs it.");
    buildGarden();
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, folder));
    QVERIFY(exporter);
    try {
        exporter->exportToFile(path, m_doc.get());
    } catch (const Orvan::Util::Exception &error) {
        QFAIL(qPrintable(error.message()));
    }

    QString read;
    if (reader == QLatin1String("browser")) {
        for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString dom = ChromiumPage::dom(it.next());
            QVERIFY2(!dom.isEmpty(), qPrintable(it.filePath()));
            read += dom;
        }
    } else if (reader == QLatin1String("zip")) {
        read = packageXml(path);
    } else {
        read = plainFileText(path);
    }
    QVERIFY2(read.contains(QLatin1String("Garden")), qPrintable(read));
    // A browser keeps an element it does not know as it stands, so the DOM shows one.
    QVERIFY2(!read.contains(QLatin1String("<pn")) && !read.contains(QLatin1String("</pn>")), qPrintable(read));
    QVERIFY2(!read.contains(QChar(QChar::ObjectReplacementCharacter)), qPrintable(read));
}

// A plain text has no place for a picture: the picture is left out with the line it stood on,
// and its caption, which names it, stays.
void tst_ExportedText::textFileLeavesPicturesOut()
{
    buildGarden();
    const QString text = QString::fromUtf8(ExportFixtures::exported(9, m_doc.get()));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    const int gate = lines.indexOf(QStringLiteral("The gate stands open."));
    QVERIFY2(gate >= 0, qPrintable(text));
    QCOMPARE(lines.value(gate + 1), QStringLiteral("Roses grow by the wall."));
    lines.removeAll(QString());
    const int photo = lines.indexOf(QStringLiteral("Photo"));
    QVERIFY2(photo >= 0, qPrintable(text));
    // Each picture keeps its numbered caption line, the one without a caption text too.
    QCOMPARE(lines.mid(photo + 1, 3), (QStringList{QStringLiteral("Figure 1"), QStringLiteral("View"),
                                                   QStringLiteral("Figure 2: The wall in June")}));
}

TW_TEST_MAIN(tst_ExportedText)
#include "tst_exportedtext.moc"
