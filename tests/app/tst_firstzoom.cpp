// The zoom a document's map opens at, in the program's own windows with every feature: the ribbon
// window and the window with menus and tool bars.
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::MMView::MindmapViewImpl;
using TestSupport::DocWindowFixture;

namespace {

QString shippedExample(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/") + name);
}

MindmapViewImpl *mapOf(DocWindow *window)
{
    return qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
}

// The whole map fits the view and fills it across or down, as far as zoom 1 allows.
bool fitsItsView(MindmapViewImpl *map, QString *why)
{
    Orvan::MMView::Canvas *canvas = map->canvas();
    const QSize port = map->canvasView()->viewport()->size();
    const QRectF rect = canvas->rect();
    const double zoom = canvas->zoom();
    const double width = rect.width() * zoom;
    const double height = rect.height() * zoom;
    *why = QStringLiteral("zoom %1: map %2 x %3 in a view of %4 x %5")
               .arg(zoom)
               .arg(width)
               .arg(height)
               .arg(port.width())
               .arg(port.height());
    if (canvas->isAnimating() || port.isEmpty() || rect.isEmpty())
        return false;
    const bool inside = width <= port.width() + 1 && height <= port.height() + 1;
    const bool filled = width >= port.width() - 2 || height >= port.height() - 2 || qFuzzyCompare(zoom, 1.0);
    return inside && filled;
}

} // namespace

class tst_FirstZoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mapOpensFittedToTheSettledWindow_data();
    void mapOpensFittedToTheSettledWindow();
    void touchedMapKeepsItsZoom();

private:
    DocWindow *openExample();

    std::unique_ptr<DocWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FirstZoom::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
    Orvan::OrvanBase::AppEnv::instance()->setAutoFitIdeaMapToWindow(true);
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_FirstZoom::cleanup()
{
    m_fixture.reset();
    m_dir.reset();
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

DocWindow *tst_FirstZoom::openExample()
{
    const QString path = m_dir->filePath(QStringLiteral("essay.twvd"));
    if (!QFile::copy(shippedExample(QStringLiteral("Essay Example.twvd")), path))
        return nullptr;
    if (!Orvan::DocMan::DocumentManagerSingleton::instance()->openDocumentInWindow(nullptr, nullptr, path, false))
        return nullptr;
    const QList<DocWindow *> windows = DocWindowFixture::registry()->docWindows();
    return windows.isEmpty() ? nullptr : windows.constLast();
}

// A top tool bar of the window, the last one shown.
static QToolBar *shownTopToolBar(DocWindow *window)
{
    QToolBar *bar = nullptr;
    for (QToolBar *shown : window->findChildren<QToolBar *>()) {
        if (shown->isVisible() && window->toolBarArea(shown) == Qt::TopToolBarArea)
            bar = shown;
    }
    return bar;
}

void tst_FirstZoom::mapOpensFittedToTheSettledWindow_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("barGoes");
    // A window manager maximises a window a moment after it shows.
    QTest::newRow("ribbon, window grows") << true << false;
    QTest::newRow("menus, window grows") << false << false;
    // The window with menus shows the tool bars of every view until the map takes the focus,
    // and then only the map's: its map grows once the window is active.
    QTest::newRow("menus, tool bars of other views go") << false << true;
}

// However the window settles once it shows, before the person does anything with the map, the
// map stays whole and as large as its view allows.
void tst_FirstZoom::mapOpensFittedToTheSettledWindow()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, barGoes);
    DocWindowFixture::setShowRibbon(ribbon);
    DocWindow *window = openExample();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MindmapViewImpl *map = mapOf(window);
    QVERIFY(map);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    // Past the start-up's own second fit.
    QTest::qWait(MindmapViewImpl::PostStartupDelayMilliseconds * 2);
    QVERIFY2(fitsItsView(map, &why), qPrintable(why));
    const double first = map->canvas()->zoom();

    QWidget *viewport = map->canvasView()->viewport();
    const QSize before = viewport->size();
    if (barGoes) {
        QToolBar *bar = shownTopToolBar(window);
        QVERIFY(bar);
        bar->hide();
    } else {
        window->resize(window->width() + 300, window->height() + 250);
    }
    QTRY_VERIFY(viewport->size() != before);
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    QVERIFY2(map->canvas()->zoom() > first, qPrintable(why));
}

// Once the person has clicked the map, a window that changes later leaves the zoom alone.
void tst_FirstZoom::touchedMapKeepsItsZoom()
{
    DocWindowFixture::setShowRibbon(false);
    DocWindow *window = openExample();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MindmapViewImpl *map = mapOf(window);
    QVERIFY(map);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    QWidget *viewport = map->canvasView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const double zoom = map->canvas()->zoom();
    // A tool bar the person switches off gives the map more room.
    QToolBar *bar = shownTopToolBar(window);
    QVERIFY(bar);
    const QSize before = viewport->size();
    bar->hide();
    QTRY_VERIFY(viewport->size() != before);
    QTest::qWait(MindmapViewImpl::PostStartupDelayMilliseconds);
    QVERIFY(!map->canvas()->isAnimating());
    QCOMPARE(map->canvas()->zoom(), zoom);
}

TW_TEST_MAIN(tst_FirstZoom)
#include "tst_firstzoom.moc"
