// The paint window over a real map window: its defaults, the pencil and eraser pair, the
// file names it saves under, strokes going back into the selected idea only when painted,
// a failed save reported; and clip art dropped on the map becoming titled ideas.
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "media/clipart/ClipartIconView.h"
#include "media/clipart/ClipartViewManager.h"
#include "media/clipart/ClipartViewWidget.h"
#include "media/paint/ScribbleCanvas.h"
#include "media/paint/ScribbleManager.h"
#include "media/paint/ScribbleWindow.h"
#include "shapes/pictures/ShapeImage.h"
#include "richtext/NamedColors.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/ChildRows.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <KZip>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;
using Orvan::Scribble::ScribbleCanvas;
using Orvan::Scribble::ScribbleManager;
using Orvan::Scribble::ScribbleWindow;
using TestSupport::MapWindowFixture;

namespace {

// The palette reads its colour names through the program's own colour table.
QColor paletteName(const QString &name)
{
    return Orvan::UIUtil::colorFromName(name);
}

// The tests store values through this before openPaintWindow() to choose the width and colour the
// window starts with.
Orvan::ScribbleOptionsUI::ScribbleSettingsContainer *paintOptions()
{
    return AppEnv::instance();
}

// The button a person clicks for the action, its ribbon page brought up first.
QToolButton *buttonOf(QWidget *window, QAction *action)
{
    // An action can sit on more than one button, so the search goes on when a matching button
    // stays hidden.
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->defaultAction() != action)
            continue;
        if (!button->isVisible()) {
            // Climbs to the nearest ribbon page around the button and clicks its tab. A button
            // outside any ribbon page ends the climb without a click.
            for (QWidget *up = button->parentWidget(); up; up = up->parentWidget()) {
                if (auto *page = qobject_cast<Orvan::RibbonKit::RibbonPage *>(up)) {
                    if (auto *tab = MapWindowFixture::tabOf(page))
                        QTest::mouseClick(tab, Qt::LeftButton);
                    break;
                }
            }
        }
        // Asked again, because the click on the tab may just have made the button visible.
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

// Encodes a 24 by 24 square of one colour in memory, so the drop tests need no picture file of
// their own.
QByteArray droppedPng(const QColor &colour)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before it is
    // encoded.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each test starts from a fresh map window with the paint and clip-art managers registered. The
// paint tests go through openPaintWindow(), which clicks the real ribbon button, then paint with
// drawStroke() and look at the canvas, the saved file or the idea's shape. The clip-art tests
// leave the paint window closed and send drag events straight to the map.
class tst_PaintWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void widestStoredWidthShowsInTheBox();
    void pencilAndEraserArePaired();
    void paintOptionsRestored();
    void savedFileNames_data();
    void savedFileNames();
    void savesWithItsFormat();
    void failedSaveIsReported();
    void faultKeepsTheOldPicture_data();
    void faultKeepsTheOldPicture();
    void paintingGoesBackOnlyWhenModified();
    void paintingGoesToTheIdeaItCameFrom();
    void clipArtDroppedOnTheMap_data();
    void clipArtDroppedOnTheMap();
    void clipArtFileDroppedOnTheMap();
    // A picture of the paint window under build/tests/media/clipart-pictures/, to look at.
    void pictureOfTheWindow();

private:
    // Goes through m_window on each call, so it can be used only while that pointer is set: after
    // openActiveWindow() in init() and before cleanup() clears it.
    ScribbleManager *manager() const { return m_window->container()->scribbleManager(); }
    ScribbleWindow *openPaintWindow();
    Orvan::MMView::MindmapViewImpl *map() const { return MapWindowFixture::mapOf(m_window); }
    void drawStroke(ScribbleCanvas *canvas);

    std::unique_ptr<MapWindowFixture> m_fixture;
    // Removes the folder and all that the test saved in it when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    DocWindow *m_window = nullptr;
};

void tst_PaintWindow::init()
{
    m_fixture = std::make_unique<MapWindowFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    // Both kinds have to be registered before the window opens, so that its container can provide
    // their managers; manager() is checked below.
    ScribbleManager::registerKind();
    Orvan::ClipartViewMan::ClipartViewManager::registerKind();
    m_window = m_fixture->openActiveWindow();
    QVERIFY(m_window);
    m_window->resize(1000, 700);
    // buttonOf() passes over buttons that are not visible, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(manager());
    QVERIFY(map());
}

void tst_PaintWindow::cleanup()
{
    // Closing can put a painted picture into its idea, so it happens while the map and its
    // document still exist.
    if (manager() && manager()->paintWindow())
        manager()->paintWindow()->close();
    m_window = nullptr;
    m_fixture.reset();
    // The kinds are unregistered after the fixture is gone, the reverse of the order in init().
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Scribble);
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::ClipartView);
    m_dir.reset();
}

// Gives null when no visible button carries the action, when the click opens no window, or when
// the window never appears on screen. Callers check the result before they use it.
ScribbleWindow *tst_PaintWindow::openPaintWindow()
{
    QToolButton *button = buttonOf(m_window, manager()->paintAction());
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    ScribbleWindow *window = manager()->paintWindow();
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Presses at (20, 20), moves to (80, 60) and releases at (120, 90). The point (50, 40) lies
// halfway along the first leg, which is why the tests read that pixel.
void tst_PaintWindow::drawStroke(ScribbleCanvas *canvas)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    // The move is built by hand because it must report the left button as held down, and
    // QTest::mouseMove() has no parameter for buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 90));
}

void tst_PaintWindow::defaults()
{
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Paint Idea"));
    QVERIFY(manager()->paintAction()->isChecked());
    QCOMPARE(window->canvas()->penColor(), paletteName(QStringLiteral("green")));
    QCOMPARE(window->canvas()->penWidth(), 10);
    QCOMPARE(window->penWidthBox()->value(), 10);
    QCOMPARE(window->penWidthBox()->minimum(), 1);
    QCOMPARE(window->penWidthBox()->maximum(), 50);
    QCOMPARE(window->colorBox()->count(), 16);
    QCOMPARE(window->colorBox()->currentIndex(), 1);
    QCOMPARE(window->palette().at(5), paletteName(QStringLiteral("lightblue")));
    QVERIFY(window->pencilAction()->isChecked());
    // A newly opened canvas has to count as unmodified, since that flag decides whether closing
    // the window changes the idea.
    QVERIFY(!window->canvas()->isModified());
    // Drawing paints in the pen colour.
    drawStroke(window->canvas());
    QCOMPARE(window->canvas()->image().pixelColor(50, 40), paletteName(QStringLiteral("green")));
    QVERIFY(window->canvas()->isModified());
}

void tst_PaintWindow::widestStoredWidthShowsInTheBox()
{
    // The widest pen the Painter settings allow: the box shows the width the pen draws.
    paintOptions()->setPenWidth(50);
    // Both values are stored before the window opens. The palette has 16 entries, so the stored 40
    // comes down to index 15, which is purple.
    paintOptions()->setColorIndex(40);
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    QCOMPARE(window->canvas()->penWidth(), 50);
    QCOMPARE(window->penWidthBox()->value(), 50);
    // An index past the palette picks its last entry rather than reading past it.
    QCOMPARE(window->canvas()->penColor(), paletteName(QStringLiteral("purple")));
    // A width typed into the box is the pen's.
    QSpinBox *box = window->penWidthBox();
    box->setFocus();
    // With the old 50 selected, the typed digits replace it. Otherwise they would be added to it,
    // and the box does not take numbers above its maximum of 50.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("35"));
    // Enter is not pressed and the focus stays in the box, so the pen has to follow the number
    // while it is being typed.
    QCOMPARE(window->canvas()->penWidth(), 35);
}

// Needs no paint window: it works on the stored options alone. Each value set first differs from
// its default, and the folder is the one that must survive the reset.
void tst_PaintWindow::paintOptionsRestored()
{
    paintOptions()->setPenWidth(30);
    paintOptions()->setColorIndex(4);
    paintOptions()->setPaletteColor(0, QColor(QStringLiteral("navy")));
    paintOptions()->setFolderName(QStringLiteral("/pictures/mine"));
    paintOptions()->restoreDefaults();
    QCOMPARE(paintOptions()->penWidth(), 10);
    QCOMPARE(paintOptions()->colorIndex(), 1);
    QCOMPARE(paintOptions()->colorPalette().first(), paletteName(QStringLiteral("red")));
    QCOMPARE(paintOptions()->folderName(), QStringLiteral("/pictures/mine"));
}

void tst_PaintWindow::pencilAndEraserArePaired()
{
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    QToolButton *eraser = buttonOf(window, window->eraserAction());
    QToolButton *pencil = buttonOf(window, window->pencilAction());
    QVERIFY(eraser && pencil);
    QTest::mouseClick(eraser, Qt::LeftButton);
    QVERIFY(window->eraserAction()->isChecked());
    QVERIFY(!window->pencilAction()->isChecked());
    QVERIFY(!window->canvas()->isPenSelected());
    // A colour chosen while erasing changes nothing.
    emit window->colorBox()->highlighted(2);
    QCOMPARE(window->colorIndex(), 1);
    QCOMPARE(window->canvas()->penColor(), paletteName(QStringLiteral("green")));
    // Unchecking the eraser checks the pencil.
    QTest::mouseClick(eraser, Qt::LeftButton);
    QVERIFY(window->pencilAction()->isChecked());
    QVERIFY(window->canvas()->isPenSelected());
    // The pencil is checked at this point, so clicking it unchecks it and the eraser has to take
    // over. The pair is not left with neither checked.
    QTest::mouseClick(pencil, Qt::LeftButton);
    QVERIFY(window->eraserAction()->isChecked());
    QVERIFY(!window->canvas()->isPenSelected());
    // Checks the pencil again. The same signal that did nothing during erasing now takes effect
    // and sets entry 2, blue.
    QTest::mouseClick(pencil, Qt::LeftButton);
    emit window->colorBox()->highlighted(2);
    QCOMPARE(window->canvas()->penColor(), QColor(Qt::blue));
    // The eraser makes what it passes over transparent.
    window->canvas()->setImage(QImage(QSize(50, 50), QImage::Format_ARGB32));
    // The pencil was the last one chosen, so this click switches to the eraser before the stroke.
    QTest::mouseClick(eraser, Qt::LeftButton);
    drawStroke(window->canvas());
    QCOMPARE(window->canvas()->image().pixelColor(50, 40).alpha(), 0);
}

// The rows show how a typed name is completed. "p" gets the first suffix of the chosen filter.
// "p.gif" does not count as having a usable suffix, so ".jpeg" is added after it. "p.JPG" and
// "p.bmp" keep their own suffix even though the filter names another format. The format is the
// final suffix in capitals, so "p.JPG" gives "JPG" and not "JPEG".
void tst_PaintWindow::savedFileNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no suffix, PNG") << "p" << "PNG Graphics File (*.png)" << "p.png" << QByteArray("PNG");
    QTest::newRow("gif, JPEG") << "p.gif" << "JPEG Graphics File (*.jpeg *.jpg)" << "p.gif.jpeg" << QByteArray("JPEG");
    QTest::newRow("upper-case JPG") << "p.JPG" << "PNG Graphics File (*.png)" << "p.JPG" << QByteArray("JPG");
    QTest::newRow("bmp kept") << "p.bmp" << "JPEG Graphics File (*.jpeg *.jpg)" << "p.bmp" << QByteArray("BMP");
}

void tst_PaintWindow::savedFileNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QFETCH(QByteArray, format);
    // Both functions are static, so the naming rules are checked without opening a paint window.
    QCOMPARE(ScribbleWindow::completeFileName(typed, filter), saved);
    QCOMPARE(ScribbleWindow::formatOf(saved), format);
}

void tst_PaintWindow::savesWithItsFormat()
{
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    drawStroke(window->canvas());
    // The manager announces the save, not the window, so the spy listens there.
    QSignalSpy saved(manager(), &ScribbleManager::fileSaved);
    const QString file = m_dir->filePath(QStringLiteral("p.JPG"));
    QVERIFY(window->saveTo(file));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toString(), file);
    // Reading the file back shows that a picture was written, beyond saveTo() returning true.
    QVERIFY(!QImage(file).isNull());
    QCOMPARE(AppEnv::instance()->lastVisitedDocumentFolder(), QFileInfo(file).absolutePath());
}

void tst_PaintWindow::failedSaveIsReported()
{
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    QSignalSpy saved(manager(), &ScribbleManager::fileSaved);
    // Has to exist before saveTo() is called, because the message appears and is answered while
    // that call is still running.
    TestSupport::DialogAnswerer answer(QDialogButtonBox::Ok);
    // The folders "missing/folder" are never created, so the file cannot be opened for writing.
    QVERIFY(!window->saveTo(m_dir->filePath(QStringLiteral("missing/folder/p.png"))));
    QCOMPARE(answer.answered(), 1);
    QVERIFY(answer.lastText().startsWith(QStringLiteral("Failed to save file")));
    QCOMPARE(saved.count(), 0);
}

void tst_PaintWindow::faultKeepsTheOldPicture_data()
{
    TestSupport::addWriteFaultRows();
}

// The paint window's Save over a picture on a full disk, a read-only picture or a gone folder:
// the old picture stays, the message names the file and the reason, the drawing stays.
void tst_PaintWindow::faultKeepsTheOldPicture()
{
    // The body below runs only where inChild() is true. In any other run the current data row is
    // handed to verifyCurrentRow(), which delivers the result.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    drawStroke(window->canvas());
    const QString path = m_dir->filePath(QStringLiteral("pictures/sketch.png"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // This first save succeeds and gives the old picture that the failing save must leave alone.
    QVERIFY(window->saveTo(path));
    // Gives an empty array when the file cannot be opened, which is also the expected result once
    // the folder has gone.
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = bytes();
    QAction *save = nullptr;
    // The action is found by its exact text, so an entry such as "Save As" does not match.
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QLatin1String("Save"))
            save = action;
    }
    QVERIFY(save);
    QStringList told;
    // Declared outside the block because it is compared with the file size after the fault has
    // ended.
    qint64 limit = -1;
    {
        // The fault lasts as long as this object. The closing brace lifts it, so that the second
        // save further down can succeed.
        TestSupport::WriteFaultScope scope(fault, path, old.size());
        // If the fault did not take hold, the save would simply work and the checks below would
        // say nothing about failures.
        QVERIFY(scope.isReal());
        limit = scope.limit();
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
        QTest::mouseClick(buttonOf(window, save), Qt::LeftButton);
        // Copied out here, because the answerer is gone once the block ends.
        told = answerer.boxTexts();
    }
    const QString said = told.join(QLatin1Char('\n'));
    // With the folder gone there is no old file left to read, so that row expects nothing. In the
    // other rows the content must be the same byte for byte.
    QCOMPARE(bytes(), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    QVERIFY2(said.contains(path) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));
    // A failed save must not mark the drawing as saved, or closing the window could lose it.
    QVERIFY(window->canvas()->isModified());

    TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
    QTest::mouseClick(buttonOf(window, save), Qt::LeftButton);
    // The window still knows its path after the failure, so Save must write there without asking
    // for a name.
    QVERIFY2(answerer.boxTitles().filter(QStringLiteral("Save As")).isEmpty(), qPrintable(answerer.boxTexts().join(' ')));
    // A file larger than the limit noted during the fault shows that this save was no longer held
    // back by it.
    QVERIFY(QFileInfo(path).size() > limit);
}

void tst_PaintWindow::paintingGoesBackOnlyWhenModified()
{
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    IdeaNode *idea = TestSupport::addTitledIdea(document, QStringLiteral("Sketch"));
    idea->setSelected(true);
    // The map needs the focus, with the idea selected, before the paint window is opened for it.
    map()->canvasView()->setFocus();
    QTRY_VERIFY(map()->canvasView()->hasFocus());
    // An idea may have no shape, so an empty name stands for that case. Comparing type names
    // avoids keeping a pointer to a shape that may be replaced.
    const QString before = idea->shape() ? idea->shape()->typeName() : QString();

    // Opened and closed without a stroke: the idea keeps its shape.
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key_Escape);
    // The manager drops its window once it has closed. The local pointer is stale from here on,
    // until openPaintWindow() sets it again.
    QTRY_VERIFY(!manager()->paintWindow());
    QVERIFY(!manager()->paintAction()->isChecked());
    QCOMPARE(idea->shape() ? idea->shape()->typeName() : QString(), before);

    // A stroke goes back into the idea when the window closes.
    window = openPaintWindow();
    QVERIFY(window);
    QVERIFY(window->canvas());
    QVERIFY(window->isVisible());
    drawStroke(window->canvas());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!manager()->paintWindow());
    // The cast gives null both for an idea without a shape and for a shape of another type, so the
    // check below covers the two cases.
    auto *picture = dynamic_cast<Orvan::ShapeLib::ShapeImage *>(idea->shape());
    QVERIFY(picture);
    QVERIFY(!picture->image().isNull());
}

void tst_PaintWindow::paintingGoesToTheIdeaItCameFrom()
{
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    IdeaNode *first = TestSupport::addTitledIdea(document, QStringLiteral("First"));
    IdeaNode *second = TestSupport::addTitledIdea(document, QStringLiteral("Second"), 400, 0);
    first->setSelected(true);
    map()->canvasView()->setFocus();
    QTRY_VERIFY(map()->canvasView()->hasFocus());
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    // The selection moves on while the window is open.
    first->setSelected(false);
    second->setSelected(true);
    // The stroke is made when "Second" is already selected. Only a target remembered from the
    // opening of the window can lead the picture back to "First".
    drawStroke(window->canvas());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!manager()->paintWindow());
    QVERIFY(dynamic_cast<Orvan::ShapeLib::ShapeImage *>(first->shape()));
    QVERIFY(!dynamic_cast<Orvan::ShapeLib::ShapeImage *>(second->shape()));
}

// Both rows use the same archive and differ in the entry that is dragged. The title is the entry's
// name without its suffix, and the underscore in "Red_dot" stays.
void tst_PaintWindow::clipArtDroppedOnTheMap_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::newRow("picture from an archive") << "Red_dot.png" << "Red_dot";
    QTest::newRow("drawing from an archive") << "badge.svg" << "badge";
}

void tst_PaintWindow::clipArtDroppedOnTheMap()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    // The constructor only takes the name. The file is created by open(), so the folder can still
    // be made on the next line.
    KZip zip(m_dir->filePath(QStringLiteral("box/pack.zip")));
    QDir().mkpath(m_dir->filePath(QStringLiteral("box")));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    zip.writeFile(QStringLiteral("Red_dot.png"), droppedPng(Qt::red));
    zip.writeFile(QStringLiteral("badge.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                                          "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>"));
    // Closing writes the zip's directory of entries; until then the file cannot be read as an
    // archive.
    QVERIFY(zip.close());
    Orvan::ClipartView::ClipartViewWidget panel(nullptr, Qt::LeftDockWidgetArea);
    panel.show();
    panel.setAutoRefresh(true);
    panel.setDirPath(m_dir->filePath(QStringLiteral("box")), false);
    Orvan::ClipartView::ClipartIconView *view = panel.iconView();
    // The folder holds nothing but the one zip, and the view must have opened it without a further
    // click, so the items searched below are the archive's entries.
    QVERIFY(view->isArchiveOpen());
    QListWidgetItem *item = nullptr;
    for (int i = 0; i < view->count(); ++i) {
        // The tool tip carries the entry's full name with its suffix, which tells the two items
        // apart.
        if (view->item(i)->toolTip() == entry)
            item = view->item(i);
    }
    QVERIFY(item);
    // The test owns the data. The three events below hold a bare pointer to it, so it must outlive
    // them.
    std::unique_ptr<QMimeData> data(view->mimeDataOf({item}));
    QWidget *viewport = map()->canvasView()->viewport();
    const QPoint at = viewport->rect().center();
    // A real drag runs an event loop of its own, so the events are sent by hand in the order Qt
    // uses: enter, move, drop. They go to the viewport, which is the widget under the mouse in a
    // scrolling view.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    // Comparing the whole list also shows that the drop made exactly one idea.
    QCOMPARE(TestSupport::DocumentContent::of(MapWindowFixture::documentOf(m_window)).ideas, QStringList{title});
}

void tst_PaintWindow::clipArtFileDroppedOnTheMap()
{
    QDir().mkpath(m_dir->filePath(QStringLiteral("art")));
    QFile file(m_dir->filePath(QStringLiteral("art/Light_bulb.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(droppedPng(Qt::yellow));
    // Closed before the panel reads the folder, so that the bytes are on disk and not still in the
    // file's buffer.
    file.close();
    Orvan::ClipartView::ClipartViewWidget panel(nullptr, Qt::LeftDockWidgetArea);
    panel.show();
    panel.setAutoRefresh(true);
    panel.setDirPath(m_dir->filePath(QStringLiteral("art")), false);
    QCOMPARE(panel.iconView()->count(), 1);
    std::unique_ptr<QMimeData> data(panel.iconView()->mimeDataOf({panel.iconView()->item(0)}));
    // A plain file on disk has to travel as a URL.
    QVERIFY(data && data->hasUrls());
    QWidget *viewport = map()->canvasView()->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    // For a plain file the underscore becomes a space: "Light_bulb.png" gives "Light bulb", unlike
    // the archive entry "Red_dot", which keeps its own.
    QCOMPARE(TestSupport::DocumentContent::of(MapWindowFixture::documentOf(m_window)).ideas, QStringList{"Light bulb"});
}

void tst_PaintWindow::pictureOfTheWindow()
{
    ScribbleWindow *window = openPaintWindow();
    QVERIFY(window);
    drawStroke(window->canvas());
    // The folder lies beside the test binary and not in m_dir, so the pictures are still there
    // after cleanup().
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/clipart-pictures");
    // QPixmap::save() does not create folders, so the folder is made first. The pictures are not
    // compared with anything; the test fails only if opening the window or saving goes wrong.
    QDir().mkpath(folder);
    QVERIFY(window->grab().save(folder + QStringLiteral("/paint.png")));
    // The ribbon's Tools page with the clip-art and paint commands.
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/tools-page.png")));
}

TW_TEST_MAIN(tst_PaintWindow)
#include "tst_paintwindow.moc"
