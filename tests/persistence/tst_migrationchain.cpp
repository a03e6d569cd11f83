/*
 * Feeds small XML documents to the native-format migration and checks the outcome from two sides.
 * Two tests call migrateNativeDocument directly, record the steps through its callback and look at
 * the version attribute on the root element. The third sends a 1.0 file through the importer,
 * reads the resulting document object and exports it again, so migrated values are judged by what
 * the program makes of them. Each test function runs with a fresh settings sandbox and fresh
 * program services, which init() builds and cleanup() takes down in reverse order.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "persistence/native/XMLDocImporter.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "persistence/native/migration/MigrationChain.h"
#include "tests/persistence/MigrationFixtures.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTest>

#include <memory>

using Orvan::Util::VersionId;

class tst_MigrationChain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepsRunFromTheFileVersionOn_data();
    void stepsRunFromTheFileVersionOn();
    void versionIsRestampedAfterEachStep();
    void oldestDocumentEndsReadableAsCurrent();

private:
    // Declared before the services, so that even without cleanup() the services are destroyed
    // first and the sandbox outlives them.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_MigrationChain::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_MigrationChain::cleanup()
{
    // Objects handed to deleteLater() are destroyed here, while the services still exist. Without
    // this they would outlive the reset below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

void tst_MigrationChain::stepsRunFromTheFileVersionOn_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("firstStep");
    QTest::addColumn<QString>("result");
    // The step count is the distance between minor numbers: 19 - 0 = 19 here, and 19 - 9 = 10 for
    // the next row.
    QTest::newRow("oldest") << "1.0" << 19 << "1.0>1.1" << "1.19";
    QTest::newRow("1.9") << "1.9" << 10 << "1.9>1.10" << "1.19";
    // Guards against reading the version as a decimal fraction. As 1.1 it would run 18 steps
    // starting with 1.1>1.2, instead of the 9 from 1.10.
    QTest::newRow("1.10 is not 1.1") << "1.10" << 9 << "1.10>1.11" << "1.19";
    QTest::newRow("last step") << "1.18" << 1 << "1.18>1.19" << "1.19";
    QTest::newRow("current") << "1.19" << 0 << "" << "1.19";
    // No step starts at a version with a patch number, so the document passes through unchanged
    // and keeps its own version as the result.
    QTest::newRow("patch number") << "1.5.1" << 0 << "" << "1.5.1";
    QTest::newRow("below 1.0") << "0.9" << 0 << "" << "0.9.0";
    QTest::newRow("no version") << "" << 0 << "" << "0.0.0";
}

void tst_MigrationChain::stepsRunFromTheFileVersionOn()
{
    QFETCH(QString, version);
    QFETCH(int, steps);
    QFETCH(QString, firstStep);
    QFETCH(QString, result);
    QDomDocument document = MigrationFixtures::parse(
        QStringLiteral("<Orvan version=\"%1\"><Node name=\"root\"/></Orvan>").arg(version));
    QStringList reported;
    const VersionId end = Orvan::Persistence::migrateNativeDocument(
        document, VersionId(version), [&](const QString &from, const QString &to) { reported.append(from + QLatin1Char('>') + to); });
    QCOMPARE(reported.size(), steps);
    // value(0) gives an empty string when nothing was reported, so the rows without steps can
    // share this comparison.
    QCOMPARE(reported.value(0), firstStep);
    QCOMPARE(end, VersionId(result));
    // The patch number is checked on its own as well: 1.5.1 has to come back with patch 1.
    QCOMPARE(end.patch(), VersionId(result).patch());
    // Each step runs once, in the chain's order.
    for (int i = 1; i < reported.size(); ++i)
        QCOMPARE(reported.at(i).section(QLatin1Char('>'), 0, 0), reported.at(i - 1).section(QLatin1Char('>'), 1, 1));
}

void tst_MigrationChain::versionIsRestampedAfterEachStep()
{
    QDomDocument document = MigrationFixtures::parse(QStringLiteral("<Orvan version=\"1.16\"><Node name=\"root\"/></Orvan>"));
    // The callback runs before its step has stamped the root, so the attribute still equals the
    // step's starting version: 1.16, then 1.17, then 1.18. A failing QCOMPARE here returns from
    // the lambda, not from the test.
    Orvan::Persistence::migrateNativeDocument(document, VersionId(1, 16), [&](const QString &from, const QString &) {
        QCOMPARE(document.documentElement().attribute(QStringLiteral("version")), from);
    });
    QCOMPARE(document.documentElement().attribute(QStringLiteral("version")), QStringLiteral("1.19"));

    // A root element without a version is left without one.
    QDomDocument unversioned = MigrationFixtures::parse(QStringLiteral("<Orvan><Node name=\"root\"/></Orvan>"));
    // The starting version comes from the argument and not from the document, so the step runs
    // although the root carries no version.
    Orvan::Persistence::migrateNativeDocument(unversioned, VersionId(1, 18));
    QVERIFY(!unversioned.documentElement().hasAttribute(QStringLiteral("version")));
}

void tst_MigrationChain::oldestDocumentEndsReadableAsCurrent()
{
    // A small file of format 1.0: the map defaults under the document node, an idea with its
    // old id, size and font attributes.
    QByteArray file(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Orvan version=\"1.0\" author=\"Ann\">"
        "<Node name=\"root\" id=\"0000000a-0000-0000-00000000\">"
        "<Node name=\"document\" id=\"0000000b-0000-0000-00000000\">"
        "<Variable name=\"defaultideafillcolor\" type=\"String\" value=\"#00ff00\"/>"
        "<Variable name=\"defaultlinkwidth\" type=\"Int\" value=\"6\"/>"
        "<Canvas name=\"canvas\" id=\"0000000c-0000-0000-00000000\" width=\"800\" height=\"600\"/>"
        "<Text name=\"First idea\" id=\"0000000d-0000-0000-00000000\" width=\"4\" height=\"4\" family=\"Sans\""
        " pointsize=\"12\" weight=\"50\" italic=\"0\" fillstyle=\"1\"/>"
        "</Node></Node></Orvan>\n");
    QBuffer device(&file);
    Orvan::Document::DocumentObj doc(nullptr);
    // The importer takes the address of a document pointer. It points at the stack object, and the
    // checks below read that same object.
    Orvan::Document::DocumentObj *target = &doc;
    Orvan::Persistence::XMLDocImporter reader;
    QStringList converted;
    connect(&reader, qOverload<int, const QString &>(&Orvan::Persistence::XMLDocImporter::logMessage),
            [&](int, const QString &text) {
                if (text.startsWith(QLatin1String("Converting")))
                    converted.append(text);
            });
    reader.readDevice(QStringLiteral("old.ovk"), &device, &target, 0);
    // One message for each step from 1.0 to 1.19.
    QCOMPARE(converted.size(), 19);
    QVERIFY(!doc.isDirty());

    QCOMPARE(doc.author(), QStringLiteral("Ann"));
    QStringList titles;
    for (Orvan::Document::Node *child : doc.documentNode()->children())
        titles.append(child->title());
    QVERIFY2(titles.contains(QStringLiteral("First idea")), qPrintable(titles.join(QLatin1Char(','))));

    // The defaults kept as variables in 1.0 reach the map style through every step.
    const Orvan::Document::IdeaMapStyle *map = doc.documentSettings()->ideaMapStyle();
    QCOMPARE(map->defaultIdeaFillColor(Orvan::Document::IdeaNodeTypes::Text), QColor(0, 255, 0));
    QCOMPARE(map->defaultIdeaFillColor(Orvan::Document::IdeaNodeTypes::Table), QColor(0, 255, 0));
    // The file names no link colour. The single old fill colour serves ideas and links alike.
    QCOMPARE(map->defaultLinkFillColor(), QColor(0, 255, 0));
    QCOMPARE(map->defaultLinkLineWidth(), 6);

    Orvan::Persistence::XMLStreamDocExporter writer;
    QByteArray bytes;
    writer.exportToBuffer(&bytes, QStringLiteral("old.ovk"), &doc);
    QDomDocument written;
    // setContent() returns false for malformed XML, so this also proves that the export is well
    // formed.
    QVERIFY(written.setContent(bytes));
    QCOMPARE(written.documentElement().attribute(QStringLiteral("version")), QStringLiteral("1.19"));
    QVERIFY(bytes.contains("First idea"));
}

TW_TEST_MAIN(tst_MigrationChain)
#include "tst_migrationchain.moc"
