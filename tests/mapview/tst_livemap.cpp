// Seeded sessions of map work through a window's map, as a person's would go: after every
// step the map the window shows is the one a view opened afresh on the document shows, and
// a click where a hidden idea stands reaches nothing hidden.

#include "app/docman/DocumentManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/LiveMapStorm.h"
#include "tests/mapview/MapWindowSession.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QTest>


using TestSupport::LiveMapStorm;
using TestSupport::MapWindowFixture;
using TestSupport::MapWindowSession;

// The sanitizers make every step several times slower: the sanitized build runs shorter
// sessions of the same seeds.
#if defined(TW_ADDRESS_SANITIZER)
const int LiveMapSteps = 80;
#else
const int LiveMapSteps = 300;
#endif

class tst_LiveMap : public QObject
{
    Q_OBJECT
private slots:
    void liveMapIsTheFreshOne_data();
    void liveMapIsTheFreshOne();
};

void tst_LiveMap::liveMapIsTheFreshOne_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("ideas");
    // CTest runs each seed on its own (tests/mapview/CMakeLists.txt); the maps grow from a
    // few ideas to a few hundred.
    const int sizes[] = {12, 60, 150, 240, 320};
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::addRow("seed %u", seed) << seed << sizes[seed - 1];
}

void tst_LiveMap::liveMapIsTheFreshOne()
{
    QFETCH(quint32, seed);
    QFETCH(int, ideas);
    MapWindowFixture fixture;
    QApplication::clipboard()->clear();
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    LiveMapStorm::fillMap(document, ideas, seed);
    MapWindowSession session(document);
    QVERIFY(session.focusMap());
    LiveMapStorm storm(session, seed);
    const QString wrong = storm.run(LiveMapSteps);
    // The failure's message is long: written whole before the check cuts it short.
    if (!wrong.isEmpty())
        qInfo().noquote() << wrong;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.section(QLatin1Char('\n'), 0, 0).left(300)));
}

TW_TEST_MAIN(tst_LiveMap)
#include "tst_livemap.moc"
