#include "core/Exception.h"
#include "persistence/import/InspirationImporter.h"
#include "tests/persistence/IsfFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

using IsfFixtures::Bytes;
using IsfFixtures::IsfWriter;
using IsfFixtures::QdPicture;
using Orvan::Persistence::InspirationImporter;

namespace {

// A resource payload: 256-byte header with the data length, the entries, then the map with
// one type per (name, count) pair and a reference (id) for each picture the types cover.
QByteArray resourcePayload(const QList<QByteArray> &entries,
                           const QList<QPair<QByteArray, int>> &types, const QList<int> &ids)
{
    Bytes data;
    for (const QByteArray &entry : entries)
        data.u32(quint32(entry.size())).raw(entry);
    Bytes payload;
    payload.zeros(256).put32(8, quint32(data.data.size()));
    payload.raw(data.data).zeros(28).u16(types.size() - 1);
    for (const auto &type : types)
        payload.raw(type.first).u16(type.second - 1).zeros(2);
    for (int id : ids)
        payload.u16(id).zeros(10);
    return payload.data;
}

QByteArray colourTable(int base)
{
    Bytes b;
    b.u8(0).u8(0x18).u8(0).u8(0).zeros(396);
    for (int k = 0; k < 24; ++k) {
        b.data[16 + 16 * k] = char(base + k);
        b.data[18 + 16 * k] = char(100);
        b.data[20 + 16 * k] = char(200);
    }
    return b.data;
}

QByteArray smallPict()
{
    QdPicture picture(0, 0, 10, 10);
    picture.op(0x34).rect(0, 0, 10, 10);
    return picture.finish();
}

} // namespace

class tst_InspirationReader : public QObject
{
    Q_OBJECT

private:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("file%1.isf").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture");
        return path;
    }
    QString readError(InspirationImporter &importer, const QByteArray &bytes)
    {
        try {
            importer.readRecordFile(write(bytes));
        } catch (const Orvan::Util::Exception &error) {
            return error.message();
        }
        return QString();
    }

    QTemporaryDir m_dir;
    int m_files = 0;

private slots:
    void header_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("header alone") << IsfWriter().data << true;
        QTest::newRow("text goes on") << IsfWriter("application/x-inspiration-7.0").data << true;
        QTest::newRow("24 characters") << IsfWriter("application/x-inspiratio").data << false;
        QTest::newRow("other text") << IsfWriter("application/x-other-format").data << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void header()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, accepted);
        const QString path = write(file);
        QCOMPARE(InspirationImporter::isInspirationFile(path), accepted);
        InspirationImporter importer;
        const QString error = readError(importer, file);
        if (accepted) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(importer.objects().isEmpty());
            QVERIFY(importer.paragraphs().isEmpty());
            QCOMPARE(importer.palette().size(), 66);
        } else {
            QVERIFY(error.startsWith(QLatin1String("File '")));
            QVERIFY(error.endsWith(QLatin1String("' is not created by Inspiration")));
        }
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.isf"));
        QVERIFY(!InspirationImporter::isInspirationFile(path));
        InspirationImporter importer;
        try {
            importer.readRecordFile(path);
            QFAIL("no error");
        } catch (const Orvan::Util::Exception &error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to open file '%1'").arg(path));
            QCOMPARE(error.code(), Orvan::Util::Exception::GeneralFailure);
        }
    }

    void unknownBlockNamesWhatCameBefore()
    {
        IsfWriter file;
        file.raw("$$Head$$").u32(16).zeros(4);
        file.raw("$$recO$$").zeros(6);
        file.record("AuditTra", 1, QByteArray(10, 'x'));
        file.raw("$$Junk$$");
        InspirationImporter importer;
        const QString error = readError(importer, file.data);
        QVERIFY(error.startsWith(QLatin1String("While parsing Inspiration file '")));
        QVERIFY2(error.endsWith(QLatin1String("': unknown record after HeadRec:1, EndRec:1, DataRec:1")),
                 qPrintable(error));
    }

    void objectsAndParagraphs()
    {
        IsfWriter file;
        file.record("Object", 7, IsfWriter::object(300, 200, 100, 40, 1, 3, 44, 3, 12));
        // Two runs: NUL ends the first, 0xFC 0x19 starts the second; 0x8E is Mac Roman é.
        file.record("Paragrap", 3,
                    IsfWriter::paragraph(QByteArray("Caf\x8E\0junk\xFC\x19Second", 18), 5, 3));
        file.record("Object", 8, IsfWriter::object(1, 2, 3, 4, 0, 0), 2);
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());

        QCOMPARE(importer.objects().size(), 1);
        const auto &object = importer.objects().first();
        QCOMPARE(object.id, 7u);
        QCOMPARE(object.top, 300);
        QCOMPARE(object.left, 200);
        QCOMPARE(object.width, 100);
        QCOMPARE(object.height, 40);
        QCOMPARE(object.kind, 1u);
        QCOMPARE(object.paragraphId, 3u);
        QCOMPARE(object.fillColorIndex, 44);
        QCOMPARE(object.lineColorIndex, 3);
        QCOMPARE(object.pictureId, 12);

        QCOMPARE(importer.paragraphs().size(), 1);
        const auto &paragraph = importer.paragraphs().first();
        QCOMPARE(paragraph.text, QStringLiteral("Caf\u00e9 \nSecond"));
        QCOMPARE(paragraph.fontNumber, 5);
        QCOMPARE(paragraph.textColorIndex, 3);
    }

    void documentBackground_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("expected");
        QTest::newRow("version 1") << 1 << 12;
        QTest::newRow("version 2 is skipped") << 2 << 0;
    }
    void documentBackground()
    {
        QFETCH(int, version);
        QFETCH(int, expected);
        Bytes payload;
        payload.zeros(420).put16(408, 12);
        IsfWriter file;
        file.record("Document", 1, payload.data, version);
        file.record("TextStri", 2, QByteArray("\0\0\0\0Ar\0ial", 10));
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());
        QCOMPARE(importer.backgroundColorIndex(), expected);
        // The reading went on in step after the document record.
        QCOMPARE(importer.textStrings().size(), 1);
        QCOMPARE(importer.textStrings().first().text, QStringLiteral("Arial"));
    }

    void linkPoints_data()
    {
        QTest::addColumn<int>("pointLength");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("length 2: none") << 2 << QList<int>();
        QTest::newRow("length 5: one") << 5 << QList<int>{40};
        QTest::newRow("length 10: four") << 10 << QList<int>{40, 50, 60, 70};
        QTest::newRow("negative: none") << -8 << QList<int>();
    }
    void linkPoints()
    {
        QFETCH(int, pointLength);
        QFETCH(QList<int>, expected);
        IsfWriter file;
        Bytes payload;
        payload.raw(IsfWriter::link(4, 5, 2, 3, 15, pointLength, {}));
        for (int value : expected)
            payload.u16(value);
        file.record("Link", 9, payload.data);
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());
        QCOMPARE(importer.links().size(), 1);
        const auto &link = importer.links().first();
        QCOMPARE(link.id, 9u);
        QCOMPARE(link.fromObjectId, 4u);
        QCOMPARE(link.toObjectId, 5u);
        QCOMPARE(link.startArrow, 2);
        QCOMPARE(link.endArrow, 3);
        QCOMPARE(link.kind, 15u);
        QCOMPARE(link.lineWidth & 0x7F, 3u);
        QCOMPARE(link.lineColorIndex, 7);
        QCOMPARE(link.labelParagraphId, 9u);
        QCOMPARE(link.points, expected);
    }

    void notesFontsAndTopicLevels()
    {
        IsfWriter file;
        Bytes notes;
        notes.u32(1).zeros(48).put32(4 + 4, 7).put32(4 + 24, 3).zeros(8);
        file.record("NoteCtrl", 1, notes.data);
        Bytes fonts;
        fonts.u32(1).u32(20).u32(5).zeros(4);
        file.record("FontTabl", 2, fonts.data);
        file.record("TextStri", 20, QByteArray("\0\0\0\0Courier", 11));
        Bytes levels;
        levels.zeros(16);
        for (int entry = 0; entry < 2; ++entry) {
            levels.zeros(2);
            for (int value = 0; value < 16; ++value)
                levels.u32(value == 13 ? 30 + entry : value == 14 ? 70 + entry : 99);
        }
        file.record("TopicLev", 3, levels.data);
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());

        QCOMPARE(importer.notes().size(), 1);
        QCOMPARE(importer.notes().first().objectId, 7u);
        QCOMPARE(importer.notes().first().paragraphId, 3u);
        QCOMPARE(importer.topicLevels().size(), 2);
        QCOMPARE(importer.topicLevels().at(1).paragraphId, 31u);
        QCOMPARE(importer.topicLevels().at(1).objectId, 71u);

        Orvan::Persistence::InspirationParagraph paragraph;
        paragraph.fontNumber = 5;
        QFont base(QStringLiteral("Sans"), 17);
        const QFont font = importer.paragraphFont(base, paragraph);
        QCOMPARE(font.family(), QStringLiteral("Courier"));
        QCOMPARE(font.pointSize(), 17);
        paragraph.fontNumber = 6;
        QCOMPARE(importer.paragraphFont(base, paragraph).family(), QStringLiteral("Sans"));
    }

    void resourcesTakeKindsInTypeOrder()
    {
        IsfWriter file;
        file.record("Resource", 1,
                    resourcePayload({smallPict(), smallPict()}, {{"PICT", 1}}, {128}));
        file.record("Resource", 2,
                    resourcePayload({colourTable(1), colourTable(50), smallPict()},
                                    {{"clut", 2}, {"JPEG", 1}}, {1, 2, 129}));
        file.record("TextStri", 3, QByteArray("\0\0\0\0after", 9));
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());

        const auto &pictures = importer.pictures();
        QCOMPARE(pictures.size(), 5);
        QCOMPARE(pictures.at(0).kind, 10);
        QCOMPARE(pictures.at(0).id, 128);
        QVERIFY(!pictures.at(0).image.isNull());
        QCOMPARE(pictures.at(1).kind, -1);
        QCOMPARE(pictures.at(1).id, -1);
        QCOMPARE(pictures.at(2).kind, -1);
        QCOMPARE(pictures.at(2).id, 1);
        QVERIFY(pictures.at(2).image.isNull());
        QCOMPARE(pictures.at(4).kind, 71);
        QCOMPARE(pictures.at(4).id, 129);

        // Two colour tables: entries 66-89, then 90-113.
        QCOMPARE(importer.palette().size(), 114);
        QCOMPARE(importer.palette().at(66), QColor(1, 100, 200));
        QCOMPARE(importer.palette().at(89), QColor(24, 100, 200));
        QCOMPARE(importer.palette().at(90), QColor(50, 100, 200));
        QCOMPARE(importer.palette().at(3), QColor(Qt::black));
        QCOMPARE(importer.textStrings().size(), 1);
    }

    void staleSizeWordIsRepaired()
    {
        // The size word says 12, the resource is longer: drawn with the resource's length.
        QByteArray picture = smallPict();
        picture[0] = 0;
        picture[1] = 12;
        IsfWriter file;
        file.record("Resource", 1, resourcePayload({picture}, {{"PICT", 1}}, {5}));
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());
        QCOMPARE(importer.pictures().size(), 1);
        QCOMPARE(importer.pictures().first().image.size(), QSize(10, 10));
    }

    void layoutSpreadsAndCentres_data()
    {
        QTest::addColumn<QRectF>("canvas");
        QTest::addColumn<QPoint>("ideaPlace");
        QTest::addColumn<QSize>("enlarged");
        // top0 200, left0 100, bottom 512, right 490: the 800 x 600 canvas is large enough.
        QTest::newRow("canvas large enough") << QRectF(0, 0, 800, 600) << QPoint(385, 294) << QSize();
        // H 312 > 300: the canvas grows to 390 x 312, and the old half sizes still centre.
        QTest::newRow("canvas too low") << QRectF(0, 0, 800, 300) << QPoint(385, 144) << QSize(390, 312);
    }
    void layoutSpreadsAndCentres()
    {
        QFETCH(QRectF, canvas);
        QFETCH(QPoint, ideaPlace);
        QFETCH(QSize, enlarged);
        IsfWriter file;
        file.record("Object", 1, IsfWriter::object(300, 200, 100, 40, 1, 0));
        file.record("Link", 2, IsfWriter::link(1, 1, 0, 0, 15, 6, {300, 200}));
        InspirationImporter importer;
        QCOMPARE(readError(importer, file.data), QString());
        QCOMPARE(importer.normaliseLayout(&canvas), enlarged);
        const auto &object = importer.objects().first();
        QCOMPARE(QPoint(object.left + object.width / 2, object.top + object.height / 2), ideaPlace);
        // Link points move as the object's corner does: vertical first, then horizontal.
        QCOMPARE(importer.links().first().points, (QList<int>{object.top, object.left}));
    }

    // Counts and lengths that claim more than the file holds end the reading quietly.
    void hostileSizes_data()
    {
        QTest::addColumn<QByteArray>("file");
        Bytes fonts;
        fonts.u32(0xFFFFFFF0u).u32(1).u32(2).zeros(4);
        QTest::newRow("font count") << IsfWriter().record("FontTabl", 1, fonts.data).data;
        Bytes notes;
        notes.u32(0x7FFFFFFFu).zeros(48);
        QTest::newRow("note count") << IsfWriter().record("NoteCtrl", 1, notes.data).data;
        QTest::newRow("link points")
            << IsfWriter().record("Link", 1, IsfWriter::link(1, 2, 0, 0, 1, 0x7FFFFFFF, {1, 2})).data;
        Bytes resource;
        resource.zeros(256).put32(8, 0x7FFFFFF0u).u32(0x7FFFFF00u);
        QTest::newRow("resource length") << IsfWriter().record("Resource", 1, resource.data).data;
        QTest::newRow("paragraph length")
            << IsfWriter().record("Paragrap", 1, IsfWriter::paragraph("A"), 1, 0xFFFFFFF0).data;
        QTest::newRow("topic levels")
            << IsfWriter().record("TopicLev", 1, QByteArray(20, '\0'), 1, 0xFFFFFFF0).data;
        QTest::newRow("head block") << IsfWriter().raw("$$Head$$").u32(0xFFFFFFFFu).data;
        QTest::newRow("cut record header") << IsfWriter().raw("$$Reco$$Object  ").data;
    }
    void hostileSizes()
    {
        QFETCH(QByteArray, file);
        InspirationImporter importer;
        QCOMPARE(readError(importer, file), QString());
        QVERIFY(importer.fontEntries().size() <= 1);
        QVERIFY(importer.notes().size() <= 1);
        QVERIFY(importer.topicLevels().isEmpty());
    }
};

TW_TEST_MAIN(tst_InspirationReader)
#include "tst_inspirationreader.moc"
