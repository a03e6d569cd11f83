#include "persistence/import/MSXmlBibliography.h"
#include "tests/persistence/ReferenceFileFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QXmlStreamWriter>

using Orvan::BibRefLib::BibRefStruct;
using namespace Orvan::Persistence;

namespace {

enum : int { kMsId = 1, kMsTag = 2, kMsAuthor = 5, kMsTranslator = 6, kMsEditor = 9, kMsJournal = 13,
             kMsTitle = 24, kMsYear = 27, kMsUrl = 28 };

QString writeAll(const QList<BibRefStruct> &records)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writeMSXmlBibliography(records, &writer);
    return xml;
}

QString writeOne(const BibRefStruct &record)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writeMSSource(record, &writer);
    return xml;
}

} // namespace

class tst_MSSources : public QObject
{
    Q_OBJECT

private slots:
    void readsPrefixedAndPlainNames()
    {
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\"?>"
            "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
            "<b:Source><b:SourceType>film</b:SourceType><b:Title>Moving</b:Title>"
            "<b:URL>not a url</b:URL><b:Guid>plain text</b:Guid><b:City>Oslo</b:City>"
            "<b:PeriodicalTitle>Reel Life</b:PeriodicalTitle>"
            "<b:Author><b:Author><b:NameList>"
            "<b:Person><b:Last>Berg</b:Last><b:First>Ann</b:First><b:Middle>B</b:Middle></b:Person>"
            "<b:Person><b:First>Cher</b:First></b:Person>"
            "</b:NameList></b:Author>"
            "<b:Editor><b:NameList><b:Person><b:Last>Old</b:Last></b:Person></b:NameList>"
            "<b:NameList><b:Person><b:Last>New</b:Last></b:Person></b:NameList></b:Editor>"
            "</b:Author></b:Source>"
            "<b:source><b:Title>lower-case entry</b:Title></b:source>"
            "<Source><SourceType>Podcast</SourceType></Source>"
            "<Source><Title>no type</Title></Source>"
            "</b:Sources>");
        QVERIFY(isMSXmlBibliographyText(xml));
        const QList<BibRefStruct> records = readMSXmlBibliographyText(xml);
        QCOMPARE(records.size(), 3);
        const BibRefStruct &film = records.at(0);
        QCOMPARE(film.refType(), 19);
        QCOMPARE(film.field(kMsTitle).toString(), QStringLiteral("Moving"));
        // The periodical an article appeared in is its journal, as a journal's name is.
        QCOMPARE(film.field(kMsJournal).toString(), QStringLiteral("Reel Life"));
        // Stored as text, not converted by the field's type.
        QCOMPARE(film.field(kMsUrl).userType(), int(QMetaType::QString));
        QCOMPARE(film.field(kMsId).toString(), QStringLiteral("plain text"));
        QCOMPARE(film.field(kMsAuthor).toString(), QStringLiteral("Berg,B,Ann; Cher"));
        QCOMPARE(film.field(kMsEditor).toString(), QStringLiteral("New"));
        QCOMPARE(records.at(1).refType(), 0);
        QCOMPARE(records.at(2).refType(), 8);
    }

    void sourceTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("readBack");
        QTest::newRow("misc") << 8 << QStringLiteral("Misc") << 8;
        QTest::newRow("booklet") << 3 << QStringLiteral("Misc") << 8;
        QTest::newRow("phd thesis") << 9 << QStringLiteral("Misc") << 8;
        QTest::newRow("article") << 1 << QStringLiteral("JournalArticle") << 1;
        QTest::newRow("film") << 19 << QStringLiteral("Film") << 19;
        QTest::newRow("web page") << 14 << QStringLiteral("InternetSite") << 14;
    }
    void sourceTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(int, readBack);
        QCOMPARE(msSourceTypeName(type), written);
        QCOMPARE(msSourceTypeFromName(written), readBack);
    }

    // Every type word processors write reads as a reference type; none is left without one.
    void readsEverySourceType_data()
    {
        QTest::addColumn<QString>("sourceType");
        QTest::addColumn<int>("type");
        QTest::newRow("ArticleInAPeriodical") << QStringLiteral("ArticleInAPeriodical") << 1;
        QTest::newRow("Book") << QStringLiteral("Book") << 2;
        QTest::newRow("BookSection") << QStringLiteral("BookSection") << 4;
        QTest::newRow("JournalArticle") << QStringLiteral("JournalArticle") << 1;
        QTest::newRow("ConferenceProceedings") << QStringLiteral("ConferenceProceedings") << 11;
        QTest::newRow("Report") << QStringLiteral("Report") << 12;
        QTest::newRow("SoundRecording") << QStringLiteral("SoundRecording") << 8;
        QTest::newRow("Performance") << QStringLiteral("Performance") << 8;
        QTest::newRow("Art") << QStringLiteral("Art") << 15;
        QTest::newRow("DocumentFromInternetSite") << QStringLiteral("DocumentFromInternetSite") << 14;
        QTest::newRow("InternetSite") << QStringLiteral("InternetSite") << 14;
        QTest::newRow("Film") << QStringLiteral("Film") << 19;
        QTest::newRow("Interview") << QStringLiteral("Interview") << 8;
        QTest::newRow("Patent") << QStringLiteral("Patent") << 8;
        QTest::newRow("ElectronicSource") << QStringLiteral("ElectronicSource") << 13;
        QTest::newRow("Case") << QStringLiteral("Case") << 8;
        QTest::newRow("Misc") << QStringLiteral("Misc") << 8;
    }
    void readsEverySourceType()
    {
        QFETCH(QString, sourceType);
        QFETCH(int, type);
        const QString xml = QStringLiteral(
            "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
            "<b:Source><b:SourceType>%1</b:SourceType></b:Source></b:Sources>").arg(sourceType);
        const QList<BibRefStruct> records = readMSXmlBibliographyText(xml);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).refType(), type);
    }

    void readsAWordProcessorsFile()
    {
        const QList<BibRefStruct> records =
            readMSXmlBibliographyText(QString::fromUtf8(ReferenceFileFixtures::kSources));
        QCOMPARE(records.size(), 4);
        const BibRefStruct &report = records.at(0);
        QCOMPARE(report.refType(), 12);
        QCOMPARE(report.field(kMsAuthor).toString(), QStringLiteral("World Weaving Council"));
        QCOMPARE(report.field(kMsEditor).toString(), QStringLiteral("Okafor,Chidi"));
        QCOMPARE(report.field(kMsTitle).toString(), QStringLiteral("Annual report on weaving"));
        QCOMPARE(records.at(1).refType(), 1);
        QCOMPARE(records.at(1).field(kMsAuthor).toString(), QStringLiteral("Lindqvist,Maja"));
        QCOMPARE(records.at(2).refType(), 8);
        QCOMPARE(records.at(2).field(kMsTitle).toString(), QStringLiteral("Loose notes"));

        // Roles the reference has a field for fill it; the others join the comments, whichever
        // comes first in the source.
        QCOMPARE(records.at(3).refType(), 19);
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(3)),
                 QStringLiteral("tag=Val17|note=Restored print.; Composer: Grieg,Edvard; Producer: Quon,Tam; Okafor,Chidi|"
                                "title=Threads in motion|year=2017|director=Vale,Ellen|performer=The Loom Players|"
                                "writer=Berg,Anna"));

        // The organisations survive a round through the writer as one name, and so does every
        // role the reference holds.
        const QList<BibRefStruct> back = readMSXmlBibliographyText(writeAll(records));
        QCOMPARE(back.size(), 4);
        QCOMPARE(back.at(0).field(kMsAuthor).toString(), QStringLiteral("World Weaving Council"));
        QCOMPARE(back.at(2).refType(), 8);
        for (const int field : records.at(3).fieldIds())
            QCOMPARE(back.at(3).field(field), records.at(3).field(field));
    }

    // Every role a source can name: those the reference has a field for are read into it and
    // written back; the others are kept in the comments with the role's name.
    void readsEveryRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("fields");
        const QString person = QStringLiteral("Vale,Ellen");
        QTest::newRow("Author") << QStringLiteral("Author") << "author=" + person;
        QTest::newRow("Editor") << QStringLiteral("Editor") << "editor=" + person;
        QTest::newRow("Translator") << QStringLiteral("Translator") << "translator=" + person;
        QTest::newRow("Artist") << QStringLiteral("Artist") << "artist=" + person;
        QTest::newRow("Director") << QStringLiteral("Director") << "director=" + person;
        QTest::newRow("Performer") << QStringLiteral("Performer") << "performer=" + person;
        QTest::newRow("Writer") << QStringLiteral("Writer") << "writer=" + person;
        QTest::newRow("writer in lower case") << QStringLiteral("writer") << "writer=" + person;
        QTest::newRow("BookAuthor") << QStringLiteral("BookAuthor") << "note=Book Author: " + person;
        QTest::newRow("Compiler") << QStringLiteral("Compiler") << "note=Compiler: " + person;
        QTest::newRow("Composer") << QStringLiteral("Composer") << "note=Composer: " + person;
        QTest::newRow("Conductor") << QStringLiteral("Conductor") << "note=Conductor: " + person;
        QTest::newRow("Counsel") << QStringLiteral("Counsel") << "note=Counsel: " + person;
        QTest::newRow("Interviewee") << QStringLiteral("Interviewee") << "note=Interviewee: " + person;
        QTest::newRow("Interviewer") << QStringLiteral("Interviewer") << "note=Interviewer: " + person;
        QTest::newRow("Inventor") << QStringLiteral("Inventor") << "note=Inventor: " + person;
        QTest::newRow("ProducerName") << QStringLiteral("ProducerName") << "note=Producer: " + person;
        QTest::newRow("not a role") << QStringLiteral("Sponsor") << QString();
    }
    void readsEveryRole()
    {
        QFETCH(QString, role);
        QFETCH(QString, fields);
        const QString xml = QStringLiteral(
            "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
            "<b:Source><b:Author><b:%1><b:NameList><b:Person><b:Last>Vale</b:Last><b:First>Ellen</b:First>"
            "</b:Person></b:NameList></b:%1></b:Author></b:Source></b:Sources>").arg(role);
        const QList<BibRefStruct> records = readMSXmlBibliographyText(xml);
        QCOMPARE(records.size(), 1);
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(0)), fields);

        const QList<BibRefStruct> back = readMSXmlBibliographyText(writeAll(records));
        QCOMPARE(back.size(), 1);
        for (const int field : records.at(0).fieldIds())
            QCOMPARE(back.at(0).field(field), records.at(0).field(field));
    }

    void writesEveryPartInOrder()
    {
        BibRefStruct record;
        record.setRefType(1);
        record.setFieldFromText(kMsTitle, QStringLiteral("Think & weave"), true);
        record.setFieldFromText(kMsYear, QStringLiteral("2001"), true);
        record.setFieldFromText(kMsJournal, QStringLiteral("Protein Science"), true);
        record.setFieldFromText(kMsAuthor, QStringLiteral("Smith,John; Doe,Jane"), true);
        record.setFieldFromText(kMsTranslator, QStringLiteral("Roe, Ann, A."), true);
        const QString xml = writeAll({record});

        QVERIFY(xml.startsWith(QLatin1String("<?xml version=\"1.0\"")));
        QVERIFY(xml.contains(QLatin1String(
            "<Sources xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
            "xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
            "SelectedStyle=\"\">")));
        const int type = xml.indexOf(QLatin1String("<SourceType>JournalArticle</SourceType>"));
        const int guid = xml.indexOf(QLatin1String("<Guid>{"));
        const int tag = xml.indexOf(QLatin1String("<Tag>"));
        const int journal = xml.indexOf(QLatin1String("<JournalName>Protein Science</JournalName>"));
        const int title = xml.indexOf(QLatin1String("<Title>Think &amp; weave</Title>"));
        const int year = xml.indexOf(QLatin1String("<Year>2001</Year>"));
        const int authors = xml.indexOf(QLatin1String(
            "<Author><Author><NameList><Person><Last>Smith</Last><First>John</First></Person>"
            "<Person><Last> Doe</Last><First>Jane</First></Person></NameList></Author>"
            "<Translator><NameList><Person><Last>Roe</Last><Middle> Ann</Middle>"
            "<First> A.</First></Person></NameList></Translator></Author>"));
        QVERIFY(type > 0);
        QVERIFY(type < guid && guid < tag && tag < journal && journal < title && title < year && year < authors);

        // The record itself is not changed by the writing.
        QVERIFY(!record.hasField(kMsTag));
        QVERIFY(!record.hasField(kMsId));

        const QList<BibRefStruct> back = readMSXmlBibliographyText(xml);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.at(0).refType(), 1);
        QCOMPARE(back.at(0).field(kMsAuthor).toString(), QStringLiteral("Smith,John;  Doe,Jane"));
        QCOMPARE(back.at(0).field(kMsTranslator).toString(), QStringLiteral("Roe, Ann, A."));
        QCOMPARE(back.at(0).field(kMsTitle).toString(), QStringLiteral("Think & weave"));
        QCOMPARE(back.at(0).field(kMsJournal).toString(), QStringLiteral("Protein Science"));
        QVERIFY(!back.at(0).field(kMsTag).toString().isEmpty());
    }

    void emptyListAndEmptyAuthor()
    {
        const QString xml = writeAll({});
        QVERIFY(xml.contains(QLatin1String("SelectedStyle=\"\"/>")));
        QVERIFY(readMSXmlBibliographyText(xml).isEmpty());
        BibRefStruct record;
        record.setRefType(2);
        record.setFieldFromText(kMsTag, QStringLiteral("Mine"), true);
        const QString one = writeOne(record);
        QVERIFY(one.contains(QLatin1String("<Tag>Mine</Tag>")));
        QVERIFY(one.endsWith(QLatin1String("<Author/></Source>")));
    }

    void singleSource_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("source root")
            << QStringLiteral("<b:Source xmlns:b=\"urn:x\"><b:Title>T</b:Title></b:Source>") << 8
            << QStringLiteral("T");
        QTest::newRow("other root") << QStringLiteral("<Sources><Source/></Sources>") << 0 << QString();
        QTest::newRow("not xml") << QStringLiteral("<Source>") << 0 << QString();
    }
    void singleSource()
    {
        QFETCH(QString, xml);
        QFETCH(int, type);
        QFETCH(QString, title);
        const BibRefStruct record = readMSSourceText(xml);
        QCOMPARE(record.refType(), type);
        QCOMPARE(record.field(kMsTitle).toString(), title);
    }

    void textTest_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sources") << QStringLiteral("<SOURCES/>") << true;
        QTest::newRow("one source") << QStringLiteral("<x:Source xmlns:x=\"urn:y\"/>") << true;
        QTest::newRow("other") << QStringLiteral("<records/>") << false;
        QTest::newRow("broken") << QStringLiteral("<Sources") << false;
    }
    void textTest()
    {
        QFETCH(QString, xml);
        QFETCH(bool, accepted);
        QCOMPARE(isMSXmlBibliographyText(xml), accepted);
    }
};

TW_TEST_GUILESS_MAIN(tst_MSSources)
#include "tst_mssources.moc"
