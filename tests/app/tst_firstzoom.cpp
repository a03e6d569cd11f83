// The zoom a document's map opens at, in the program's own windows with every feature: the ribbon
// window and the window with menus and tool bars.
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManager.h"
#include "app/startup/MainStartup.h"
#include "framework/managers/Container.h"
#include "media/camera/CameraManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "platform/ribbon/RibbonSliderPane.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ComboBox.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using Orvan::CameraMan::CameraManagerUIWidgets;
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
    void zoomShowsTheMapFromTheStart_data();
    void zoomShowsTheMapFromTheStart();
    void firstShowingHasTheMapsToolBars();
    void zoomFollowsTheMapWhileTheTextHasTheFocus();

private:
    DocWindow *openExample();
    // Opens the example in a window with the ribbon or with menus and waits until it shows;
    // its map, null when it does not show.
    MindmapViewImpl *openShown(bool ribbon, DocWindow *&window);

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

MindmapViewImpl *tst_FirstZoom::openShown(bool ribbon, DocWindow *&window)
{
    DocWindowFixture::setShowRibbon(ribbon);
    window = openExample();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return mapOf(window);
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
    // A tool bar switched off before the person touches the map gives the map more room.
    QTest::newRow("menus, a tool bar goes") << false << true;
}

// However the window settles once it shows, before the person does anything with the map, the
// map stays whole and as large as its view allows.
void tst_FirstZoom::mapOpensFittedToTheSettledWindow()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, barGoes);
    DocWindow *window = nullptr;
    MindmapViewImpl *map = openShown(ribbon, window);
    QVERIFY(map);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    // Past the start-up's own second fit.
    QTRY_VERIFY(map->postStartupTasksDone());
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
    DocWindow *window = nullptr;
    MindmapViewImpl *map = openShown(false, window);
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
    QTRY_VERIFY(map->postStartupTasksDone());
    QTest::qWait(MindmapViewImpl::PostStartupDelayMilliseconds);
    QVERIFY(!map->canvas()->isAnimating());
    QCOMPARE(map->canvas()->zoom(), zoom);
}

// The window's zoom controls: the zoom box, and with the ribbon the status bar's percentage
// and slider.
static CameraManagerUIWidgets *zoomControls(DocWindow *window)
{
    Orvan::OrvanBase::Container *container = window->container();
    return container && container->cameraManager() ? container->cameraManager()->widgets() : nullptr;
}

// Whether every zoom control of the window shows the map's zoom; usable asks that the zoom box
// can be used too (it cannot while the text, which has no zoom factor, has the focus).
static bool showsZoomOf(DocWindow *window, MindmapViewImpl *map, QString *why, bool usable = true)
{
    CameraManagerUIWidgets *controls = zoomControls(window);
    const QString wanted = Orvan::CameraMan::zoomText(map->canvas()->zoom());
    QStringList shown;
    bool same = controls && controls->zoomCombo && (!usable || controls->zoomCombo->comboBox()->isEnabled());
    if (controls && controls->zoomCombo) {
        shown << controls->zoomCombo->comboBox()->currentText();
        same = same && shown.constLast() == wanted;
    }
    if (controls && controls->zoomPercent) {
        shown << controls->zoomPercent->text();
        same = same && shown.constLast() == wanted;
    }
    if (controls && controls->zoomSlider) {
        shown << QString::number(controls->zoomSlider->value());
        same = same && qAbs(controls->zoomSlider->value() - map->canvas()->zoom() * 100) < 1;
    }
    *why = QStringLiteral("the map is at %1, the window shows %2").arg(wanted, shown.join(QStringLiteral(", ")));
    return same;
}

void tst_FirstZoom::zoomShowsTheMapFromTheStart_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon") << true;
    QTest::newRow("menus") << false;
}

// Ctrl and the wheel turned towards the person over the map, which zooms out.
static void wheelZoomOut(MindmapViewImpl *map)
{
    QWidget *viewport = map->canvasView()->viewport();
    const QPoint middle = viewport->rect().center();
    QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// The zoom box shows the zoom the map opened at before anybody touches the map, also while
// no window manager has made the window active, and follows each later change of the zoom.
void tst_FirstZoom::zoomShowsTheMapFromTheStart()
{
    QFETCH(bool, ribbon);
    DocWindow *window = nullptr;
    MindmapViewImpl *map = openShown(ribbon, window);
    QVERIFY(map);
    CameraManagerUIWidgets *controls = zoomControls(window);
    QVERIFY(controls && controls->zoomCombo);
    QCOMPARE(bool(controls->zoomPercent), ribbon);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    QTRY_VERIFY(map->postStartupTasksDone());
    QVERIFY2(!qFuzzyCompare(map->canvas()->zoom(), 1.0), "the example must open at a zoom other than 100%");
    QTRY_VERIFY2(showsZoomOf(window, map, &why), qPrintable(why));

    // The window settles: the start-up fit follows it, and so does the zoom box.
    if (!ribbon) {
        const double before = map->canvas()->zoom();
        window->resize(window->width() + 300, window->height() + 250);
        QTRY_VERIFY(map->canvas()->zoom() != before);
        QTRY_VERIFY2(showsZoomOf(window, map, &why), qPrintable(why));
    }

    // The zoom command, as its button or key gives it.
    const double fitted = map->canvas()->zoom();
    QVERIFY(controls->zoomIn && controls->zoomIn->isEnabled());
    controls->zoomIn->trigger();
    QTRY_VERIFY(map->canvas()->zoom() > fitted);
    QTRY_VERIFY2(showsZoomOf(window, map, &why), qPrintable(why));

    const double zoomed = map->canvas()->zoom();
    wheelZoomOut(map);
    QTRY_VERIFY(map->canvas()->zoom() < zoomed);
    QTRY_VERIFY2(showsZoomOf(window, map, &why), qPrintable(why));
}

// With map and text side by side and the keyboard in the text, the map zoomed with the wheel
// shows its new zoom in the window.
void tst_FirstZoom::zoomFollowsTheMapWhileTheTextHasTheFocus()
{
    DocWindow *window = nullptr;
    MindmapViewImpl *map = openShown(false, window);
    QVERIFY(map);
    QAction *split = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(split);
    split->trigger();
    QWidget *textView = window->textViewFrame();
    QTRY_VERIFY(textView->isVisible() && textView->width() > 50 && map->isVisible() && map->width() > 50);
    // The text's page: the first scrolled area of the text view.
    QAbstractScrollArea *page = textView->findChild<QAbstractScrollArea *>();
    QVERIFY(page);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, page->viewport()->rect().center());
    QTRY_VERIFY(textView->isAncestorOf(QApplication::focusWidget()));

    const double before = map->canvas()->zoom();
    wheelZoomOut(map);
    QTRY_VERIFY(map->canvas()->zoom() < before);
    QString why;
    QTRY_VERIFY2(showsZoomOf(window, map, &why, false), qPrintable(why));
}

// The top tool bars shown, by title.
static QSet<QString> shownTopToolBars(DocWindow *window)
{
    QSet<QString> titles;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->isVisible() && window->toolBarArea(bar) == Qt::TopToolBarArea)
            titles.insert(bar->windowTitle());
    }
    return titles;
}

// The window with menus opens with the tool bars the map shows once it has the focus, so the
// map keeps the room it opened with when the person first clicks it.
void tst_FirstZoom::firstShowingHasTheMapsToolBars()
{
    DocWindow *window = nullptr;
    MindmapViewImpl *map = openShown(false, window);
    QVERIFY(map);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(fitsItsView(map, &why), qPrintable(why), 10000);
    QTRY_VERIFY(map->postStartupTasksDone());
    const QSet<QString> first = shownTopToolBars(window);
    // The text view's own bars are not the map's.
    for (const char *textOnly : {"Font Actions", "Text Actions", "Table Actions", "Edit Style Actions"})
        QVERIFY2(!first.contains(QLatin1String(textOnly)), textOnly);
    QVERIFY(first.contains(QStringLiteral("Ideamap Actions")));
    QVERIFY(first.contains(QStringLiteral("Zoom Actions")));
    QWidget *viewport = map->canvasView()->viewport();
    const QSize room = viewport->size();

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(map->canvasView()->hasFocus());
    QCOMPARE(shownTopToolBars(window), first);
    QCOMPARE(viewport->size(), room);
}

TW_TEST_MAIN(tst_FirstZoom)
#include "tst_firstzoom.moc"
