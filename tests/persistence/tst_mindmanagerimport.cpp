#include "core/Exception.h"
#include "document/ideas/ImportedIdea.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/MindManagerImporter.h"
#include "richtext/ResourceContainer.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/TestRegistry.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Document::ImportedIdea;
using namespace Orvan::Persistence;

namespace {

QByteArray mindManagerMap(const QByteArray &topics)
{
    return "<?xml version=\"1.0\"?><ap:Map xmlns:ap=\"x\" xmlns:cor=\"y\"><ap:OneTopic>" + topics
        + "</ap:OneTopic></ap:Map>";
}

} // namespace

class tst_MindManagerImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    QString writeMap(const QByteArray &document, QList<QPair<QString, QByteArray>> members = {})
    {
        members.prepend({QStringLiteral("Document.xml"), document});
        const QString path = m_dir.filePath(QStringLiteral("map%1.mmap").arg(++m_files));
        return writeZipFixture(path, members) ? path : QString();
    }

    QList<ImportedIdea> readRecords(const QString &path, Orvan::UIUtil::ResourceContainer *store = nullptr)
    {
        KZip zip(path);
        if (!ArchiveUtils::openZip(zip))
            return {};
        MindManagerImporter importer;
        return importer.readMap(zip.directory(), store);
    }

private slots:
    void topicsInOutlineOrder()
    {
        const QString path = writeMap(mindManagerMap(
            "<ap:Topic><ap:Text PlainText=\"Root\"/>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"A\"/>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"A1\"/></ap:Topic></ap:SubTopics></ap:Topic></ap:SubTopics>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"B\"/></ap:Topic></ap:SubTopics>"
            "</ap:Topic>"));
        const QList<ImportedIdea> records = readRecords(path);
        QStringList titles;
        QList<int> levels;
        for (const ImportedIdea &record : records) {
            titles << record.title;
            levels << record.level;
            QCOMPARE(record.shapeName, QStringLiteral("roundedrectangle"));
            QCOMPARE(record.titleLocation, 0);
        }
        QCOMPARE(titles, QStringList({"Root", "A", "A1", "B"}));
        QCOMPARE(levels, QList<int>({1, 2, 3, 2}));
    }

    void titlesAndPictures_data()
    {
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("titleLocation");
        QTest::addColumn<bool>("image");
        const QByteArray picture = "<ap:OneImage><ap:Image><ap:ImageData><cor:Uri>mmarch://bin/p.png</cor:Uri>"
                                   "</ap:ImageData></ap:Image></ap:OneImage>";
        QTest::newRow("childless topic") << QByteArray("<ap:Topic/>") << "unknown" << 5 << false;
        QTest::newRow("empty title") << QByteArray("<ap:Topic><ap:Text PlainText=\"\"/></ap:Topic>") << "unknown" << 5 << false;
        QTest::newRow("picture and title") << "<ap:Topic><ap:Text PlainText=\"Pic\"/>" + picture + "</ap:Topic>"
                                           << "Pic" << 1 << true;
        QTest::newRow("picture without title") << "<ap:Topic>" + picture + "</ap:Topic>" << "unknown" << 5 << true;
        QTest::newRow("picture folder missing")
            << QByteArray("<ap:Topic><ap:Text PlainText=\"Gone\"/><ap:OneImage><ap:Image><ap:ImageData>"
                          "<cor:Uri>mmarch://nofolder/p.png</cor:Uri></ap:ImageData></ap:Image></ap:OneImage></ap:Topic>")
            << "Gone" << 1 << false;
        QTest::newRow("other scheme ignored")
            << QByteArray("<ap:Topic><ap:Text PlainText=\"Web\"/><ap:OneImage><ap:Image><ap:ImageData>"
                          "<cor:Uri>http://bin/p.png</cor:Uri></ap:ImageData></ap:Image></ap:OneImage></ap:Topic>")
            << "Web" << 1 << false;
    }
    void titlesAndPictures()
    {
        QFETCH(QByteArray, topic);
        QFETCH(QString, title);
        QFETCH(int, titleLocation);
        QFETCH(bool, image);
        const QString path = writeMap(mindManagerMap(topic),
                                      {{QStringLiteral("bin/"), QByteArray()},
                                       {QStringLiteral("bin/p.png"), pngFixtureBytes(QSize(3, 2), Qt::red)}});
        const QList<ImportedIdea> records = readRecords(path);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().title, title);
        QCOMPARE(records.first().titleLocation, titleLocation);
        QCOMPARE(!records.first().image.isNull(), image);
        if (image)
            QCOMPARE(records.first().image.size(), QSize(3, 2));
    }

    void collapsedTopicsCollapseTheirDescendants()
    {
        const QString path = writeMap(mindManagerMap(
            "<ap:Topic><ap:Text PlainText=\"Top\"/>"
            "<ap:TopicViewGroup><ap:Collapsed Collapsed=\"true\"/></ap:TopicViewGroup>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"Child\"/>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"Grandchild\"/></ap:Topic></ap:SubTopics></ap:Topic>"
            "</ap:SubTopics></ap:Topic>"
            "<ap:Topic><ap:Text PlainText=\"Other\"/>"
            "<ap:TopicViewGroup><ap:Collapsed Collapsed=\"TRUE\"/></ap:TopicViewGroup>"
            "<ap:SubTopics><ap:Topic><ap:Text PlainText=\"Open\"/></ap:Topic></ap:SubTopics></ap:Topic>"));
        const QList<ImportedIdea> records = readRecords(path);
        QCOMPARE(records.size(), 5);
        QList<bool> collapsed;
        for (const ImportedIdea &record : records)
            collapsed << record.collapsed;
        QCOMPARE(collapsed, QList<bool>({false, true, true, false, false}));
    }

    void linksAndAttachments()
    {
        const QString path = writeMap(mindManagerMap(
            "<ap:Topic><ap:Text PlainText=\"Win\"/><ap:Hyperlink Url=\"C:\\x\\y.txt\"/></ap:Topic>"
            "<ap:Topic><ap:Text PlainText=\"Web\"/><ap:Hyperlink Url=\"https://example.org/a b\"/></ap:Topic>"
            "<ap:Topic><ap:AttachmentGroup><ap:AttachmentData><cor:Uri>mmarch://att/doc.txt</cor:Uri>"
            "</ap:AttachmentData></ap:AttachmentGroup><ap:Text PlainText=\"Later title\"/></ap:Topic>"),
            {{QStringLiteral("att/"), QByteArray()}, {QStringLiteral("att/doc.txt"), QByteArray("attached")}});
        const QList<ImportedIdea> records = readRecords(path);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(0).typeCode, 0x0B09);
        QCOMPARE(records.at(0).url.toString(), QStringLiteral("file:///C:/x/y.txt"));
        QCOMPARE(records.at(1).url.host(), QStringLiteral("example.org"));
        QCOMPARE(records.at(2).typeCode, 0x0B09);
        QCOMPARE(records.at(2).fileData, QByteArray("attached"));
        QCOMPARE(records.at(2).url, QUrl::fromLocalFile(QStringLiteral("unknown")));
        QCOMPARE(records.at(2).title, QStringLiteral("Later title"));
    }

    void fontsAndColours()
    {
        const QString path = writeMap(mindManagerMap(
            "<ap:Topic><ap:Text PlainText=\"Styled\"><ap:Font Size=\"18\" Name=\"Serif\" Bold=\"true\" Italic=\"1\""
            " Underline=\"false\" Color=\"ff0000\"/></ap:Text><ap:Color FillColor=\"00ff00\"/></ap:Topic>"
            "<ap:Topic><ap:Text PlainText=\"Colour only\"><ap:Font Color=\"0000ff\"/></ap:Text></ap:Topic>"));
        const QList<ImportedIdea> records = readRecords(path);
        QCOMPARE(records.size(), 2);
        const QFont font = records.at(0).font;
        QCOMPARE(font.family(), QStringLiteral("Serif"));
        QCOMPARE(font.pointSizeF(), 18.0);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QCOMPARE(records.at(0).textColor, QColor(Qt::red));
        QCOMPARE(records.at(0).fillColor, QColor(Qt::green));
        QCOMPARE(records.at(1).font, ImportedIdea().font);
        QCOMPARE(records.at(1).textColor, QColor(Qt::blue));
    }

    void notesPicturesGetUniqueSafeNames()
    {
        const QByteArray notes = "<ap:NotesGroup><ap:NotesXhtmlData><html><p>see <img src=\"%1\"/></p></html>"
                                 "</ap:NotesXhtmlData><ap:NotesData ImageUri=\"%1\"><cor:Uri>mmarch://bin/x.png</cor:Uri>"
                                 "</ap:NotesData></ap:NotesGroup>";
        const QString path = writeMap(
            mindManagerMap("<ap:Topic><ap:Text PlainText=\"One\"/>" + QString::fromLatin1(notes).arg("mmarch:///x.png").toUtf8()
                           + "</ap:Topic><ap:Topic><ap:Text PlainText=\"Two\"/>"
                           + QString::fromLatin1(notes).arg("mmarch:///x.png").toUtf8()
                           + "</ap:Topic><ap:Topic><ap:Text PlainText=\"Three\"/>"
                           + QString::fromLatin1(notes).arg("mmarch:///../../evil.png").toUtf8() + "</ap:Topic>"),
            {{QStringLiteral("bin/"), QByteArray()}, {QStringLiteral("bin/x.png"), pngFixtureBytes(QSize(2, 2), Qt::blue)}});
        Orvan::UIUtil::ResourceContainer store;
        const QList<ImportedIdea> records = readRecords(path, &store);
        QCOMPARE(records.size(), 3);
        QVERIFY(store.hasImage(QStringLiteral("x.png")));
        QVERIFY(store.hasImage(QStringLiteral("x0.png")));
        QCOMPARE(store.image(QStringLiteral("x.png")).size(), QSize(2, 2));
        QVERIFY(records.at(0).text.contains(QLatin1String("src=\"x.png\"")));
        QVERIFY(records.at(1).text.contains(QLatin1String("src=\"x0.png\"")));
        // The name is cut to a bare file name before it is stored or written into the notes.
        QVERIFY(store.hasImage(QStringLiteral("evil.png")));
        QVERIFY(records.at(2).text.contains(QLatin1String("src=\"evil.png\"")));
    }

    void brokenMapsThrow_data()
    {
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing top-level member")
            << QByteArray("<ap:Topic><ap:OneImage><ap:Image><ap:ImageData><cor:Uri>mmarch://lost.png</cor:Uri>"
                          "</ap:ImageData></ap:Image></ap:OneImage></ap:Topic>")
            << "Failed to find 'lost.png'";
        QTest::newRow("file as a folder")
            << QByteArray("<ap:Topic><ap:OneImage><ap:Image><ap:ImageData><cor:Uri>mmarch://Document.xml/p.png</cor:Uri>"
                          "</ap:ImageData></ap:Image></ap:OneImage></ap:Topic>")
            << "Found 'Document.xml' but is not a folder";
    }
    void brokenMapsThrow()
    {
        QFETCH(QByteArray, topic);
        QFETCH(QString, message);
        const QString path = writeMap(mindManagerMap(topic));
        KZip zip(path);
        QVERIFY(ArchiveUtils::openZip(zip));
        MindManagerImporter importer;
        try {
            importer.readMap(zip.directory(), nullptr);
            QFAIL("no error");
        } catch (const Orvan::Util::Exception &error) {
            QCOMPARE(error.message(), message);
        }
    }

    void probeRecognisesMaps()
    {
        QVERIFY(MindManagerImporter::isMindManagerFile(writeMap(mindManagerMap("<ap:Topic/>"))));
        QVERIFY(!MindManagerImporter::isMindManagerFile(writeMap("<mg:MindMap xmlns:mg=\"x\"/>")));
        QVERIFY(!MindManagerImporter::isMindManagerFile(writeMap("<ap:Map><unclosed></ap:Map>")));
        const QString other = m_dir.filePath(QStringLiteral("other.zip"));
        QVERIFY(writeZipFixture(other, {{QStringLiteral("content.xml"), QByteArray("<ap:Map/>")}}));
        QVERIFY(!MindManagerImporter::isMindManagerFile(other));
        QVERIFY(!MindManagerImporter::isMindManagerFile(m_dir.filePath(QStringLiteral("missing.mmap"))));
    }
};

TW_TEST_GUILESS_MAIN(tst_MindManagerImport)
#include "tst_mindmanagerimport.moc"
