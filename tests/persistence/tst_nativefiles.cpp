#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "tests/support/NumberedIds.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;

namespace {

// The folder of native files and the record of how each opens.
QString filesFolder()
{
    return QFileInfo(QFINDTESTDATA("nativefiles/edge-base.ovk")).absolutePath();
}

// Setting this makes the test write the records instead of comparing with them; only ever
// run it with a reader known to be right, since the records are what later readers must match.
bool recording()
{
    return qEnvironmentVariableIsSet("TW_RECORD_NATIVE_FILES");
}

// Everything an open shows of a file: the message it was refused with, or what it logged, the
// document's state, the words counted for each idea and the document saved again (each
// identity numbered by its first appearance, as reading gives nodes fresh ones).
QByteArray openedRecord(const QString &path)
{
    QByteArray record;
    auto document = std::make_unique<DocumentObj>(nullptr);
    DocumentObj *target = document.get();
    Orvan::Persistence::XMLDocImporter importer;
    importer.setPerLayerLists(true);
    QObject::connect(&importer, qOverload<int, const QString &>(&Orvan::Persistence::XMLDocImporter::logMessage),
                     [&record](int level, const QString &text) {
                         record += "log " + QByteArray::number(level) + ": " + text.toUtf8() + '\n';
                     });
    QFile file(path);
    try {
        // A fixed name: the messages quote it.
        importer.readDevice(QStringLiteral("read.ovk"), &file, &target, 0);
    } catch (const Orvan::Util::Exception &error) {
        // What was logged before tells how far the reader got, which is its own concern.
        return "refused: " + error.message().toUtf8() + '\n';
    }
    QCoreApplication::processEvents();
    record += "opened, dirty " + QByteArray(document->isDirty() ? "yes" : "no") + ", undo steps "
              + QByteArray::number(document->undoStack() ? document->undoStack()->count() : -1) + '\n';
    if (!document->documentNode())
        return record + "no document node\n";
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        if (const IdeaNode *idea = IdeaNode::castFromNode(child)) {
            record += "words of '" + idea->title().toUtf8() + "': " + QByteArray::number(idea->wordCount()) + ", tree "
                      + QByteArray::number(idea->subtreeWordCount(0)) + '\n';
        }
    }
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray saved;
    exporter->exportToBuffer(&saved, QStringLiteral("read.ovk"), document.get());
    return record + "saved again:\n" + TestSupport::withNumberedIds(saved);
}

// The first line where the two records part, for the failure message.
QByteArray firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return "line " + QByteArray::number(i + 1) + ":\n  expected " + a.value(i).left(300) + "\n  actual   "
                   + b.value(i).left(300);
    }
    return QByteArray();
}

} // namespace

// Files of every kind the reader meets (each format version, files the program wrote, files
// damaged in the ways files are) open as they are recorded to open: the same document, the same
// word counts, the same messages. The records were made with the reader that parsed a whole
// file into one tree, so a reader that takes files apart differently must give what it gave.
class tst_NativeFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filesOpenAsRecorded_data();
    void filesOpenAsRecorded();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_NativeFiles::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_NativeFiles::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

void tst_NativeFiles::filesOpenAsRecorded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("record");

    const QDir folder(filesFolder());
    QVERIFY(folder.exists());
    const QStringList names = folder.entryList({QStringLiteral("*.ovk")}, QDir::Files, QDir::Name);
    QVERIFY(names.size() > 50);
    for (const QString &name : names) {
        QTest::newRow(qPrintable(name)) << folder.filePath(name)
                                        << folder.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".read"));
    }
    // What the fuzzer keeps is a file the reader met too.
    const QDir corpus(QFileInfo(QFINDTESTDATA("../../fuzz/corpus/native_reader/small.ovk")).absolutePath());
    QVERIFY(corpus.exists());
    for (const QString &name : corpus.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(QStringLiteral("corpus ") + name))
            << corpus.filePath(name) << folder.filePath(QStringLiteral("corpus-") + name + QStringLiteral(".read"));
    }
}

void tst_NativeFiles::filesOpenAsRecorded()
{
    QFETCH(QString, file);
    QFETCH(QString, record);

    const QByteArray actual = openedRecord(file);
    QFile recorded(record);
    if (recording()) {
        QVERIFY(recorded.open(QIODevice::WriteOnly));
        QCOMPARE(recorded.write(actual), qint64(actual.size()));
        return;
    }
    QVERIFY2(recorded.open(QIODevice::ReadOnly), qPrintable(record));
    const QByteArray expected = recorded.readAll();
    QVERIFY2(actual == expected, firstDifference(expected, actual).constData());
}

TW_TEST_MAIN(tst_NativeFiles)
#include "tst_nativefiles.moc"
