// Long random sessions of map editing, as a new user's would go: after every command the
// document keeps every promise of its model, undoing everything gives back the document it
// started from, and redoing everything keeps the promises step by step again and gives back
// the document of the end.

#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/mapview/MapCommandFixture.h"
#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/model/ModelStorm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using TestSupport::ModelStorm;

// Sessions change subtree layouts too, as the fuzzer's do.
const bool StormRelayouts = true;

// The sanitizers make every step several times slower; the plain build runs the long
// sessions, the sanitized one shorter ones of the same seeds.
#if defined(TW_ADDRESS_SANITIZER)
const int StormSteps = 300;
#else
const int StormSteps = 2000;
#endif

class tst_ModelStorm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::MapCommandFixture::createShapes(); }
    void init();
    void cleanup();

    void sessionsKeepTheModelWhole_data();
    void sessionsKeepTheModelWhole();
    // Sessions that make images and tables and change them: every number stays what a walk
    // of its tree gives, step by step, through undo and redo too.
    void figureSessionsKeepTheirNumbers_data();
    void figureSessionsKeepTheirNumbers();
    // What the fuzzer found, kept.
    void keptFuzzSessionsKeepTheModelWhole_data();
    void keptFuzzSessionsKeepTheModelWhole();

private:
    std::unique_ptr<TestSupport::MapCommandFixture> m_f;
};

void tst_ModelStorm::init()
{
    m_f = std::make_unique<TestSupport::MapCommandFixture>();
    QApplication::clipboard()->clear();
}

void tst_ModelStorm::cleanup()
{
    m_f.reset();
}

void tst_ModelStorm::sessionsKeepTheModelWhole_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // CTest runs these rows in parts of five by their names (tests/mapview/CMakeLists.txt).
    for (quint32 seed = 1; seed <= 20; ++seed)
        QTest::addRow("seed %u", seed) << seed << StormSteps;
}

void tst_ModelStorm::sessionsKeepTheModelWhole()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QRandomGenerator random(seed);
    ModelStorm storm(m_f->frame(), [&random](quint32 bound) { return random.bounded(bound); });
    storm.setRelayouts(StormRelayouts);
    const QString failure = storm.session(steps, {}, 50, ModelStorm::AllChecks);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure)));
}

void tst_ModelStorm::figureSessionsKeepTheirNumbers_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 4; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_ModelStorm::figureSessionsKeepTheirNumbers()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    ModelStorm storm(m_f->frame(), [&random](quint32 bound) { return random.bounded(bound); });
    storm.setRelayouts(StormRelayouts);
    storm.setFigures(true);
    const QString failure = storm.session(StormSteps / 4, {}, 50, ModelStorm::AllChecks);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure)));
}

void tst_ModelStorm::keptFuzzSessionsKeepTheModelWhole_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = QFINDTESTDATA("../../fuzz/corpus/model_storm");
    QVERIFY(!folder.isEmpty());
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void tst_ModelStorm::keptFuzzSessionsKeepTheModelWhole()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    TestSupport::StormBytes bytes(file.readAll());
    ModelStorm storm(m_f->frame(), [&bytes](quint32 bound) { return bytes.choose(bound); });
    storm.setRelayouts(StormRelayouts);
    const QString failure = storm.session(100000, [&bytes] { return !bytes.exhausted(); }, 1, ModelStorm::AllChecks);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

TW_TEST_MAIN(tst_ModelStorm)
#include "tst_modelstorm.moc"
