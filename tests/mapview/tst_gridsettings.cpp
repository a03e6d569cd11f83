/*
 * Drives the grid settings form through its widgets and checks both directions of its link to the
 * canvas node. Values set on the node must show in the controls, and keys or clicks in the
 * controls must reach the node, the canvas grid and the undo stack. Each test starts on the new
 * map made by init, picks the controls by object name through controlsOf and compares them with
 * the node for one layer index. One test lets the view open the form as a window; the others build
 * the bare widget on the stack.
 */
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/settings/GridSettingsSubWindowWidget.h"
#include "mapview/settings/GridSettingsWidget.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::CanvasNode;

class tst_GridSettings : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewOpensAWindowForTheLayer();
    void thickerLineRaisesTheDistance();
    void controlsWriteTheDocument();
    void windowFollowsOnlyItsLayer();

private:
    // The form's controls, as a person finds them by their place in the window.
    struct Controls
    {
        QComboBox *visibility;
        QLabel *colour;
        QPushButton *choose;
        QSpinBox *width;
        QSpinBox *distance;
        QCheckBox *snap;
    };
    static Controls controlsOf(QWidget *widget)
    {
        // The search goes through all descendants, so it serves the window around the form as well
        // as the bare widget. The order here must match the order of the fields, and a name that
        // is not found gives a null pointer.
        return {widget->findChild<QComboBox *>(QStringLiteral("gridVisibilityCB")),
                widget->findChild<QLabel *>(QStringLiteral("gridColorL")),
                widget->findChild<QPushButton *>(QStringLiteral("chooseGridColorPB")),
                widget->findChild<QSpinBox *>(QStringLiteral("gridLineWidthSB")),
                widget->findChild<QSpinBox *>(QStringLiteral("gridLineDistanceSB")),
                widget->findChild<QCheckBox *>(QStringLiteral("snapToGridCB"))};
    }
    CanvasNode *canvasNode() const { return m_canvas->canvasNode(); }
    // The settings window the view opened, if any.
    static GridSettingsSubWindowWidget *openWindow()
    {
        // The signal that opens the window returns nothing, so the window is looked for among the
        // top-level widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<GridSettingsSubWindowWidget *>(widget);
            if (window && window->isVisible())
                return window;
        }
        return nullptr;
    }
};

void tst_GridSettings::initTestCase()
{
    createShapes();
}

void tst_GridSettings::init()
{
    newMap();
}

void tst_GridSettings::cleanup()
{
    // The list is a copy, so deleting inside the loop does not disturb it. A window left over from
    // a failed test would otherwise be found by the next openWindow.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<GridSettingsSubWindowWidget *>(widget) || qobject_cast<QColorDialog *>(widget))
            delete widget;
    }
    dropView();
    dropMap();
}

void tst_GridSettings::viewOpensAWindowForTheLayer()
{
    QVERIFY(showView());
    // Set before the window exists, so the form has to read these values when it opens.
    canvasNode()->setGridLineDistance(0, 120);
    canvasNode()->setGridVisibility(0, 3);
    emit m_canvas->editGridSettings();
    GridSettingsSubWindowWidget *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Grid Settings"));
    const Controls ui = controlsOf(window);
    QCOMPARE(ui.visibility->count(), 3);
    QCOMPARE(ui.visibility->itemText(1), QStringLiteral("Visible in 3D"));
    // The entry's data is compared, not its index: with three entries the indexes end at 2.
    QCOMPARE(ui.visibility->currentData().toInt(), 3);
    QCOMPARE(ui.distance->value(), 120);
    QCOMPARE(ui.snap->isChecked(), canvasNode()->snapToGrid(0));
    QCOMPARE(ui.colour->pixmap()->toImage().pixelColor(4, 4), canvasNode()->gridColor(0));
}

void tst_GridSettings::thickerLineRaisesTheDistance()
{
    attach();
    canvasNode()->setGridLineWidth(0, 2);
    canvasNode()->setGridLineDistance(0, 30);
    GridSettingsWidget widget(canvasNode(), 0);
    widget.show();
    const Controls ui = controlsOf(&widget);
    QCOMPARE(ui.distance->value(), 30);
    ui.width->setFocus();
    QTest::keyClick(ui.width, Qt::Key_Up);
    // Width 3 still allows a distance of 30, while width 4 pushes it to 40: ten times the width in
    // both cases.
    QCOMPARE(canvasNode()->gridLineWidth(0), 3);
    QCOMPARE(canvasNode()->gridLineDistance(0), 30);
    QTest::keyClick(ui.width, Qt::Key_Up);
    QCOMPARE(canvasNode()->gridLineWidth(0), 4);
    QCOMPARE(canvasNode()->gridLineDistance(0), 40);
    QCOMPARE(ui.distance->value(), 40);
    QCOMPARE(ui.distance->minimum(), 40);
    QCOMPARE(m_canvas->grid()->lineDistance(), 40);
}

void tst_GridSettings::controlsWriteTheDocument()
{
    attach();
    GridSettingsWidget widget(canvasNode(), 0);
    widget.show();
    const Controls ui = controlsOf(&widget);
    // Counted as a difference, so steps already on the stack do not matter.
    const int before = m_map->doc()->undoStack()->count();
    ui.visibility->setCurrentIndex(ui.visibility->findData(3));
    QCOMPARE(canvasNode()->gridVisibility(0), 3);
    QCOMPARE(m_canvas->grid()->visibility(), 3);
    const bool snap = canvasNode()->snapToGrid(0);
    // A check box reacts only over its indicator and label, so the click goes near the left edge
    // rather than the middle of a possibly wider widget.
    QTest::mouseClick(ui.snap, Qt::LeftButton, Qt::NoModifier, QPoint(8, ui.snap->height() / 2));
    QCOMPARE(canvasNode()->snapToGrid(0), !snap);
    // Each change is a step of its own.
    QCOMPARE(m_map->doc()->undoStack()->count(), before + 2);

    QTest::mouseClick(ui.choose, Qt::LeftButton);
    QColorDialog *chooser = nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QColorDialog *>(candidate);
        if (dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("Select Grid Line Color"))
            chooser = dialog;
    }
    QVERIFY(chooser);
    chooser->setCurrentColor(Qt::darkGreen);
    chooser->accept();
    // Waits with the event loop running, since the colour may arrive after accept has returned.
    QTRY_COMPARE(canvasNode()->gridColor(0), QColor(Qt::darkGreen));
    QCOMPARE(ui.colour->pixmap()->toImage().pixelColor(4, 4), QColor(Qt::darkGreen));
}

void tst_GridSettings::windowFollowsOnlyItsLayer()
{
    attach();
    canvasNode()->ensureLayerCount(2);
    // Both layers start from the same distance, so a form that listened to the wrong layer would
    // show 250 instead of 100.
    canvasNode()->setGridLineDistance(0, 100);
    canvasNode()->setGridLineDistance(1, 100);
    GridSettingsWidget first(canvasNode(), 0);
    GridSettingsWidget second(canvasNode(), 1);
    canvasNode()->setGridLineDistance(1, 250);
    canvasNode()->setGridVisibility(1, 1);
    QCOMPARE(controlsOf(&first).distance->value(), 100);
    QCOMPARE(controlsOf(&second).distance->value(), 250);
    QCOMPARE(controlsOf(&second).visibility->currentData().toInt(), 1);
    QVERIFY(controlsOf(&first).visibility->currentData().toInt() != 1);
}

TW_TEST_MAIN(tst_GridSettings)
#include "tst_gridsettings.moc"
