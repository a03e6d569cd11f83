#include "core/Exception.h"
#include "document/ideas/ImportedIdea.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindViewImporter.h"
#include "richtext/ResourceContainer.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/TestRegistry.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Document::ImportedIdea;
using namespace Orvan::Persistence;

namespace {

QByteArray genius(const QByteArray &title, const QByteArray &more = QByteArray(), const QByteArray &children = QByteArray(),
                  const char *element = "mg:Node")
{
    QByteArray properties = title.isNull() ? QByteArray() : "<mg:Title><mg:Html>" + title + "</mg:Html></mg:Title>";
    return QByteArray("<") + element + "><mg:Properties>" + properties + more + "</mg:Properties>"
        + (children.isEmpty() ? QByteArray() : "<mg:Children>" + children + "</mg:Children>") + "</" + element + ">";
}

QByteArray branch(const QByteArray &title, const QByteArray &more = QByteArray(), const QByteArray &sub = QByteArray())
{
    const QByteArray text = title.isNull() ? QByteArray()
        : "<branchcontent.list><branchtext><properties.list><p n=\"branchtext.text\" v=\"" + title
            + "\"/></properties.list></branchtext></branchcontent.list>";
    return "<branch>" + more + text + (sub.isEmpty() ? QByteArray() : "<subbranches.list>" + sub + "</subbranches.list>")
        + "</branch>";
}

QStringList mapTitles(const QList<ImportedIdea> &records)
{
    QStringList titles;
    for (const ImportedIdea &record : records)
        titles << record.title;
    return titles;
}

QList<int> mapLevels(const QList<ImportedIdea> &records)
{
    QList<int> levels;
    for (const ImportedIdea &record : records)
        levels << record.level;
    return levels;
}

} // namespace

class tst_MindMapImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    QString zipOf(const QList<QPair<QString, QByteArray>> &members)
    {
        const QString path = m_dir.filePath(QStringLiteral("map%1.zip").arg(++m_files));
        return writeZipFixture(path, members) ? path : QString();
    }

    QList<ImportedIdea> geniusRecords(const QByteArray &core)
    {
        KZip zip(zipOf({{QStringLiteral("Document.xml"), "<mg:MindMap>" + core + "</mg:MindMap>"}}));
        if (!ArchiveUtils::openZip(zip))
            return {};
        MindGeniusImporter importer;
        return importer.readMap(zip.directory());
    }

    QList<ImportedIdea> viewRecords(const QByteArray &branches, QList<QPair<QString, QByteArray>> members = {})
    {
        members.prepend({QStringLiteral("MindViewData"),
                         "<root><document><docnode><subbranches.list>" + branches
                             + "</subbranches.list></docnode></document></root>"});
        KZip zip(zipOf(members));
        if (!ArchiveUtils::openZip(zip))
            return {};
        MindViewImporter importer;
        Orvan::UIUtil::ResourceContainer store;
        return importer.readDocument(zip.directory(), &store);
    }

private slots:
    void mindGeniusNodes()
    {
        const QList<ImportedIdea> records = geniusRecords(genius(
            "Centre", QByteArray(),
            genius("&lt;b&gt;Bold&lt;/b&gt;   words") + genius(QByteArray(), QByteArray(), genius("Lost child"))
                + genius("Second"),
            "mg:Core"));
        // The untitled node is dropped with its subtree.
        QCOMPARE(mapTitles(records), QStringList({"Centre", "Bold words", "Second"}));
        QCOMPARE(mapLevels(records), QList<int>({1, 2, 2}));
        QVERIFY(records.first().dateAdded.isValid());
    }

    void mindGeniusStyles_data()
    {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        QTest::newRow("underline shape") << QByteArray("<mg:Style><mg:Shape><mg:Type>mg:Underline</mg:Type></mg:Shape></mg:Style>")
                                         << "text" << QColor(Qt::black) << false;
        QTest::newRow("unknown shape") << QByteArray("<mg:Style><mg:Shape><mg:Type>mg:Cloud</mg:Type></mg:Shape></mg:Style>")
                                       << "roundedrectangle" << QColor(Qt::black) << false;
        QTest::newRow("zero colour is black")
            << QByteArray("<mg:Style><mg:Font Bold=\"true\"><mg:ForeColour>00000000</mg:ForeColour></mg:Font></mg:Style>")
            << "roundedrectangle" << QColor(Qt::black) << true;
        QTest::newRow("alpha first")
            << QByteArray("<mg:Style><mg:Font><mg:ForeColour>80ff0000</mg:ForeColour></mg:Font></mg:Style>")
            << "roundedrectangle" << QColor(255, 0, 0, 128) << false;
    }
    void mindGeniusStyles()
    {
        QFETCH(QByteArray, style);
        QFETCH(QString, shape);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        const QList<ImportedIdea> records = geniusRecords(genius("Styled", style, QByteArray(), "mg:Core"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().shapeName, shape);
        // The colour is the title's: a fill of it would hide the black title.
        QCOMPARE(records.first().textColor, colour);
        QCOMPARE(records.first().fillColor, QColor(Qt::white));
        QCOMPARE(records.first().font.bold(), bold);
    }

    void mindGeniusFontDefaultsAndLinks()
    {
        const QList<ImportedIdea> records = geniusRecords(genius(
            "Linked",
            "<mg:Style><mg:Font/></mg:Style><mg:Attachments><mg:Attachment><mg:Data><mg:URI>https://example.org/x</mg:URI>"
            "</mg:Data></mg:Attachment></mg:Attachments>",
            genius("Bad link", "<mg:Attachments><mg:Attachment><mg:Data><mg:URI>http://exa mple.org:port/</mg:URI>"
                               "</mg:Data></mg:Attachment></mg:Attachments>"),
            "mg:Core"));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).font.family(), QStringLiteral("Arial"));
        QCOMPARE(records.at(0).font.pointSize(), 12);
        QCOMPARE(records.at(0).typeCode, 0x0B09);
        QCOMPARE(records.at(0).url, QUrl(QStringLiteral("https://example.org/x")));
        QCOMPARE(records.at(1).typeCode, 0x1309);
    }

    void mindGeniusProbe()
    {
        QVERIFY(MindGeniusImporter::isMindGeniusFile(zipOf({{QStringLiteral("Document.xml"), "<mg:MindMap/>"}})));
        QVERIFY(!MindGeniusImporter::isMindGeniusFile(zipOf({{QStringLiteral("Document.xml"), "<ap:Map/>"}})));
    }

    void mindViewBranches()
    {
        const QList<ImportedIdea> records = viewRecords(
            branch("First  one", "<properties.list><p n=\"branch.comment\" v=\"a tip\"/></properties.list>",
                   branch(QByteArray(), QByteArray(), branch("Grandchild")))
            + branch("Second"));
        // The untitled branch is skipped, its sub-branches are not.
        QCOMPARE(mapTitles(records), QStringList({"First one", "Grandchild", "Second"}));
        QCOMPARE(mapLevels(records), QList<int>({1, 3, 1}));
        QCOMPARE(records.first().tip, QStringLiteral("a tip"));
        QCOMPARE(records.first().textColor, QColor(Qt::black));
    }

    void mindViewPicturesAndNotes()
    {
        const QList<ImportedIdea> records = viewRecords(
            branch("Pictured",
                   "<branchcontent.list><branchpicture><filehandle streamname=\"pics/p1\"/></branchpicture>"
                   "</branchcontent.list><branchresources.list><branchtextnote rtfstream=\"note1\"/></branchresources.list>"),
            {{QStringLiteral("pics/"), QByteArray()},
             {QStringLiteral("pics/p1"), pngFixtureBytes(QSize(5, 4), Qt::red)},
             {QStringLiteral("note1"), QByteArray("{\\rtf1\\ansi Hello note\\par}")}});
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().image.size(), QSize(5, 4));
        QCOMPARE(records.first().titleLocation, 1);
        QVERIFY(records.first().text.contains(QLatin1String("Hello note")));
    }

    void mindViewMissingNoteThrows()
    {
        try {
            viewRecords(branch("Lost", "<branchresources.list><branchtextnote rtfstream=\"gone\"/></branchresources.list>"));
            QFAIL("no error");
        } catch (const Orvan::Util::Exception &error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to find 'gone'"));
        }
        KZip zip(zipOf({{QStringLiteral("other"), QByteArray("x")}}));
        QVERIFY(ArchiveUtils::openZip(zip));
        MindViewImporter importer;
        try {
            importer.readDocument(zip.directory(), nullptr);
            QFAIL("no error");
        } catch (const Orvan::Util::Exception &error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to find MindViewData (is this a MindView 7.0 file?)"));
        }
    }

    void mindViewSources()
    {
        const QByteArray sources =
            "<root><bibliographysources><bibliographysources.list>"
            "<source n=\"Film\"><properties.list><p n=\"source.id\" v=\"00000000000000000000000000000002\"/>"
            "<p n=\"source.title\" v=\"Moving\"/><p n=\"source.yearaccessed\" v=\"2020\"/>"
            "<p n=\"source.monthaccessed\" v=\"NotAMonth\"/><p n=\"source.dayaccessed\" v=\"3\"/>"
            "<persons n=\"Director\"><persons.list><person><properties.list><p n=\"person.firstName\" v=\"Ann\"/>"
            "<p n=\"person.middleName\" v=\"B\"/><p n=\"person.lastName\" v=\"Berg\"/></properties.list></person>"
            "<person><properties.list><p n=\"person.firstName\" v=\"Cy\"/><p n=\"person.lastName\" v=\"Dahl\"/>"
            "</properties.list></person></persons.list></persons></properties.list></source>"
            "<source n=\"Book\"><properties.list><p n=\"source.id\" v=\"{00000000-0000-0000-0000-000000000001}\"/>"
            "<p n=\"source.title\" v=\"Old\"/></properties.list></source>"
            "<source n=\"Book\"><properties.list><p n=\"source.id\" v=\"{00000000-0000-0000-0000-000000000001}\"/>"
            "<p n=\"source.title\" v=\"Replaced\"/><p n=\"source.city\" v=\"Oslo\"/></properties.list></source>"
            "<source n=\"JournalArticle\"><properties.list><p n=\"source.title\" v=\"No id\"/></properties.list></source>"
            "</bibliographysources.list></bibliographysources></root>";
        QDomDocument document;
        QVERIFY(document.setContent(sources));
        const QMap<QUuid, Orvan::BibRefLib::BibRefStruct> read = MindViewImporter::readSources(document);
        QCOMPARE(read.size(), 2);
        const Orvan::BibRefLib::BibRefStruct book = read.first();
        QCOMPARE(book.refType(), 2);
        QCOMPARE(book.field(24).toString(), QStringLiteral("Replaced"));
        QCOMPARE(book.field(3).toString(), QStringLiteral("Oslo"));
        QVERIFY(!book.field(2).toString().isEmpty());
        const Orvan::BibRefLib::BibRefStruct film = read.last();
        QCOMPARE(film.refType(), 19);
        QCOMPARE(film.field(6).toString(), QStringLiteral("Berg, B, Ann; Dahl, Cy"));
        QVERIFY(film.hasField(32));
        QVERIFY(!film.field(32).toDate().isValid());

        // The sources follow the branches: a reference list below the last branch.
        const QList<ImportedIdea> records = viewRecords(branch("Only"), {{QStringLiteral("bibliographysources"), sources}});
        QCOMPARE(mapLevels(records), QList<int>({1, 2, 3, 3}));
        QCOMPARE(records.at(1).typeCode, 0x4309);
        QCOMPARE(records.at(2).typeCode, 0x8309);
        QCOMPARE(records.at(2).bibRef.field(24).toString(), QStringLiteral("Replaced"));
    }

    // The short title names a source only where it has no title: whichever comes first.
    void mindViewShortTitle_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("title");
        QTest::newRow("short title only") << QByteArray("<p n=\"source.shorttitle\" v=\"Weaving\"/>")
                                          << QStringLiteral("Weaving");
        QTest::newRow("title, then short title")
            << QByteArray("<p n=\"source.title\" v=\"Weaving ideas\"/><p n=\"source.shorttitle\" v=\"Weaving\"/>")
            << QStringLiteral("Weaving ideas");
        QTest::newRow("short title, then title")
            << QByteArray("<p n=\"source.shorttitle\" v=\"Weaving\"/><p n=\"source.title\" v=\"Weaving ideas\"/>")
            << QStringLiteral("Weaving ideas");
        QTest::newRow("product name, then short title")
            << QByteArray("<p n=\"source.productname\" v=\"Loom\"/><p n=\"source.shorttitle\" v=\"L\"/>")
            << QStringLiteral("Loom");
    }
    void mindViewShortTitle()
    {
        QFETCH(QByteArray, properties);
        QFETCH(QString, title);
        const QByteArray sources =
            "<root><bibliographysources><bibliographysources.list><source n=\"Book\"><properties.list>"
            "<p n=\"source.id\" v=\"{00000000-0000-0000-0000-000000000001}\"/>" + properties
            + "</properties.list></source></bibliographysources.list></bibliographysources></root>";
        QDomDocument document;
        QVERIFY(document.setContent(sources));
        const QMap<QUuid, Orvan::BibRefLib::BibRefStruct> read = MindViewImporter::readSources(document);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().field(24).toString(), title);
    }

    void mindViewHelpers()
    {
        QCOMPARE(MindViewImporter::sourceFieldId(QStringLiteral("source.productioncompany")), 45);
        QCOMPARE(MindViewImporter::sourceFieldId(QStringLiteral("source.unknown")), 0);
        QCOMPARE(MindViewImporter::monthFromName(QLocale::system().monthName(3, QLocale::LongFormat)), 3);
        QCOMPARE(MindViewImporter::monthFromName(QStringLiteral("Smarch")), -1);
        QVERIFY(MindViewImporter::isMindViewFile(zipOf({{QStringLiteral("MindViewData"), "<anything/>"}})));
        QVERIFY(!MindViewImporter::isMindViewFile(zipOf({{QStringLiteral("MindViewData"), "<broken>"}})));
    }
};

TW_TEST_MAIN(tst_MindMapImport)
#include "tst_mindmapimport.moc"
