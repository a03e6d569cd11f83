/*
 * Checks that bibliographic references are recognised and read alike from a plain string, from
 * mime data and from a file. The table in texts_data() drives texts(), which holds the yes-or-no
 * check and the reader to one answer: a text is accepted exactly when it yields titles. The other
 * tests cover a null pointer, mime data without plain text, and a file that is present or missing.
 */
#include "persistence/import/ReferenceSniffing.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using Orvan::BibRefLib::BibRefStruct;
using namespace Orvan::Persistence;

namespace {

constexpr int kSniffTitle = 24;

// Both formats in one text, with the EndNote records nested inside the PubMed set: reading it as
// EndNote would give "From EndNote" instead of the expected title.
const char kSniffPubMedWithRecords[] =
    "<PubmedArticleSet><PubmedArticle><MedlineCitation><Article>"
    "<ArticleTitle>From PubMed</ArticleTitle></Article></MedlineCitation></PubmedArticle>"
    "<records><record><title>From EndNote</title></record></records></PubmedArticleSet>";

} // namespace

class tst_ReferenceSniffing : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("endnote") << QStringLiteral("<records><record><title>E</title></record></records>")
                                 << QStringList{QStringLiteral("E")};
        QTest::newRow("ris") << QStringLiteral("TY  - JOUR\nT1  - R\nER  -")
                             << QStringList{QStringLiteral("R")};
        QTest::newRow("pubmed over endnote") << QString::fromLatin1(kSniffPubMedWithRecords)
                                             << QStringList{QStringLiteral("From PubMed")};
        // An empty title list marks a text that must be refused by the check and give no records.
        QTest::newRow("prose") << QStringLiteral("Dear reader, TY is not a tag here.") << QStringList();
        QTest::newRow("sources are not sniffed")
            << QStringLiteral("<Sources><Source><Title>S</Title></Source></Sources>") << QStringList();
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        QCOMPARE(isReferenceText(text), !titles.isEmpty());
        QStringList read;
        for (const BibRefStruct &record : readReferencesFromText(text))
            read << record.field(kSniffTitle).toString();
        QCOMPARE(read, titles);

        QMimeData mime;
        mime.setText(text);
        QCOMPARE(canDecodeReferences(&mime), !titles.isEmpty());
        QCOMPARE(readReferencesFromMime(&mime).size(), titles.size());
    }

    void mimeWithoutText()
    {
        QVERIFY(!canDecodeReferences(nullptr));
        QVERIFY(readReferencesFromMime(nullptr).isEmpty());
        QMimeData html;
        // setHtml() sets no plain text, so the RIS line inside the markup must not be found.
        html.setHtml(QStringLiteral("<p>TY  - JOUR</p>"));
        QVERIFY(!canDecodeReferences(&html));
        QVERIFY(readReferencesFromMime(&html).isEmpty());
    }

    void files()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("refs.ris"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // UTF-8 whatever the locale: the title's bytes are not Latin-1.
        file.write("TY  - JOUR\r\nT1  - Gr\xc3\xbc\xc3\x9f" "e\r\nER  - \r\n");
        file.close();
        QVERIFY(isReferenceFile(path));
        const QList<BibRefStruct> records = readReferencesFromFile(path);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).field(kSniffTitle).toString(), QStringLiteral("Gr\u00fc\u00dfe"));

        const QString missing = dir.filePath(QStringLiteral("missing.ris"));
        QVERIFY(!isReferenceFile(missing));
        QVERIFY(readReferencesFromFile(missing).isEmpty());
    }
};

TW_TEST_MAIN(tst_ReferenceSniffing)
#include "tst_referencesniffing.moc"
