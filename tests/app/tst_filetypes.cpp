#include "app/docman/DocumentManagerSingleton.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;
using TestSupport::DocWindowFixture;

class tst_FileTypes : public QObject
{
    Q_OBJECT
private slots:
    void typeIsDetected_data();
    void typeIsDetected();
    void unknownFileOffersTheTabOutline_data();
    void unknownFileOffersTheTabOutline();
};

void tst_FileTypes::typeIsDetected_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");

    QTest::newRow("drawing") << QStringLiteral("plan.SVG") << 17;
    QTest::newRow("picture") << QStringLiteral("photo.png") << 16;
    QTest::newRow("own document") << QStringLiteral("plan.twvd") << 1;
    QTest::newRow("own template") << QStringLiteral("plan.twvt") << 1;
    QTest::newRow("missing, unknown") << QStringLiteral("absent.xyz") << 0;
}

void tst_FileTypes::typeIsDetected()
{
    QFETCH(QString, name);
    QFETCH(int, type);

    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    const QString path = QDir(fixture.path()).filePath(name);
    if (name.endsWith(QLatin1String(".png"))) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
    }
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    QCOMPARE(loader->detectFileType(nullptr, path), type);
    QCOMPARE(answerer.answered(), 0);
}

void tst_FileTypes::unknownFileOffersTheTabOutline_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("type");

    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << 15;
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0;
}

void tst_FileTypes::unknownFileOffersTheTabOutline()
{
    QFETCH(int, answer);
    QFETCH(int, type);

    DocWindowFixture fixture;
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes.xyz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Plan\n\tStep\n");
    file.close();
    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    QCOMPARE(DocumentManagerSingleton::instance()->detectFileType(nullptr, path), type);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Filetype unknown, try to import as Tab Outline?"));
}

TW_TEST_MAIN(tst_FileTypes)
#include "tst_filetypes.moc"
