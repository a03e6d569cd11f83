/*
 * Keeps the grid controls of one layer and the canvas node in step in both directions. The on...
 * slots write a control's new value to the node, while the handle... slots bring the node's change
 * signals back to the controls. The echo of a write ends there, because a control that already
 * shows the value does not signal again. The layer is fixed at construction and filters what comes
 * from the node.
 */
#include "mapview/settings/GridSettingsWidget.h"

#include "core/Enums.h"
#include "document/model/CanvasNode.h"
#include "richtext/UIHelpers.h"

#include "ui_GridSettingsWidgetBase.h"

#include <QIcon>
#include <QPixmap>

namespace Orvan {
namespace MMView {

namespace {
// The distance never goes below ten times the line's thickness.
const int kDistancePerWidth = 10;
} // namespace

GridSettingsWidget::GridSettingsWidget(Document::CanvasNode *canvasNode, int layer, QWidget *parent,
                                       Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_ui(std::make_unique<Ui::GridSettingsWidgetBase>())
    , m_canvasNode(canvasNode)
    , m_layer(layer)
{
    m_ui->setupUi(this);
    // Each item carries its visibility value as data. As 0 is left out, an item's index is not its
    // value, and the two are converted through findData and itemData.
    for (int value : Global::Enums::gridVisibilityValues()) {
        if (value != 0)
            m_ui->gridVisibilityCB->addItem(QIcon(), Global::Enums::gridVisibilityName(value), value);
    }
    // The controls take the node's values before their own signals are connected below, so opening
    // the widget does not write anything back to the document.
    if (canvasNode) {
        const int index = m_ui->gridVisibilityCB->findData(canvasNode->gridVisibility(layer));
        // A value without an item, such as 0, gives index -1 and leaves the selection as it is.
        if (index >= 0)
            m_ui->gridVisibilityCB->setCurrentIndex(index);
        showColor(canvasNode->gridColor(layer));
        m_ui->gridLineWidthSB->setValue(canvasNode->gridLineWidth(layer));
        m_ui->gridLineDistanceSB->setValue(canvasNode->gridLineDistance(layer));
        m_ui->snapToGridCB->setChecked(canvasNode->snapToGrid(layer));
        connect(canvasNode, &Document::CanvasNode::gridVisibilityChanged, this,
                &GridSettingsWidget::handleGridVisibilityChanged);
        connect(canvasNode, &Document::CanvasNode::gridColorChanged, this, &GridSettingsWidget::handleGridColorChanged);
        connect(canvasNode, &Document::CanvasNode::gridLineWidthChanged, this,
                &GridSettingsWidget::handleGridLineWidthChanged);
        connect(canvasNode, &Document::CanvasNode::gridLineDistanceChanged, this,
                &GridSettingsWidget::handleGridLineDistanceChanged);
        connect(canvasNode, &Document::CanvasNode::snapToGridChanged, this,
                &GridSettingsWidget::handleSnapToGridChanged);
    }
    connect(m_ui->gridVisibilityCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GridSettingsWidget::onGridVisibilityCBIndexChanged);
    connect(m_ui->chooseGridColorPB, &QPushButton::clicked, this, &GridSettingsWidget::onChooseGridColorClicked);
    connect(m_ui->gridLineWidthSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &GridSettingsWidget::onGridLineWidthChanged);
    connect(m_ui->gridLineDistanceSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &GridSettingsWidget::onGridLineDistanceChanged);
    connect(m_ui->snapToGridCB, &QCheckBox::toggled, this, &GridSettingsWidget::onSnapToGridToggled);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Ui class to
// delete it.
GridSettingsWidget::~GridSettingsWidget() = default;

void GridSettingsWidget::showColor(const QColor &colour)
{
    QPixmap swatch(m_ui->gridColorL->size());
    swatch.fill(colour);
    m_ui->gridColorL->setPixmap(swatch);
}

void GridSettingsWidget::handleGridVisibilityChanged(const QUuid &, int layer, int visibility)
{
    // The node reports changes with their layer, and those of other layers must not reach these
    // controls.
    if (layer != m_layer)
        return;
    const int index = m_ui->gridVisibilityCB->findData(visibility);
    if (index >= 0 && index != m_ui->gridVisibilityCB->currentIndex())
        m_ui->gridVisibilityCB->setCurrentIndex(index);
}

void GridSettingsWidget::handleGridColorChanged(const QUuid &, int layer, const QColor &colour)
{
    if (layer == m_layer)
        showColor(colour);
}

void GridSettingsWidget::handleGridLineDistanceChanged(const QUuid &, int layer, int distance)
{
    if (layer == m_layer && m_ui->gridLineDistanceSB->value() != distance)
        m_ui->gridLineDistanceSB->setValue(distance);
}

void GridSettingsWidget::handleGridLineWidthChanged(const QUuid &, int layer, int width)
{
    if (layer == m_layer && m_ui->gridLineWidthSB->value() != width)
        m_ui->gridLineWidthSB->setValue(width);
}

void GridSettingsWidget::handleSnapToGridChanged(const QUuid &, int layer, bool on)
{
    // No comparison is needed, since a check box emits toggled only when its state really changes.
    if (layer == m_layer)
        m_ui->snapToGridCB->setChecked(on);
}

void GridSettingsWidget::onGridVisibilityCBIndexChanged(int index)
{
    // The combo box reports index -1 when it has no current item, which has no value to store. The
    // guarded pointer turns null once the node is deleted, and edits then do nothing.
    if (m_canvasNode && index >= 0)
        m_canvasNode->setGridVisibility(m_layer, m_ui->gridVisibilityCB->itemData(index).toInt());
}

void GridSettingsWidget::onGridLineDistanceChanged(int distance)
{
    if (m_canvasNode)
        m_canvasNode->setGridLineDistance(m_layer, distance);
}

// One width change can cause two writes to the node, the width and then a raised distance. With
// width 4 the lowest distance is 40, so a distance of 25 becomes 40 and is stored through
// onGridLineDistanceChanged. Going back to width 2 lowers the minimum to 20 but keeps the distance
// at 40.
void GridSettingsWidget::onGridLineWidthChanged(int width)
{
    if (!m_canvasNode)
        return;
    m_canvasNode->setGridLineWidth(m_layer, width);
    // A thick line needs room: raising the distance sets it in the document as well.
    const int lowest = kDistancePerWidth * width;
    if (m_ui->gridLineDistanceSB->value() < lowest)
        m_ui->gridLineDistanceSB->setValue(lowest);
    m_ui->gridLineDistanceSB->setMinimum(lowest);
}

void GridSettingsWidget::onChooseGridColorClicked()
{
    if (!m_canvasNode)
        return;
    // The slot is named by a string, so renaming setGridColor or changing its parameter would
    // still compile but break the connection.
    UIUtil::openColorDialog(this, tr("Select Grid Line Color"), m_canvasNode->gridColor(m_layer), this,
                            SLOT(setGridColor(const QColor &)), nullptr);
}

void GridSettingsWidget::setGridColor(const QColor &colour)
{
    // An invalid colour is ignored. The swatch is not painted here; it follows when the node emits
    // gridColorChanged.
    if (m_canvasNode && colour.isValid())
        m_canvasNode->setGridColor(m_layer, colour);
}

void GridSettingsWidget::onSnapToGridToggled(bool on)
{
    if (m_canvasNode)
        m_canvasNode->setSnapToGrid(m_layer, on);
}

} // namespace MMView
} // namespace Orvan
