#pragma once

#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace Ui {
class GridSettingsWidgetBase;
}

namespace Orvan {
namespace Document {
class CanvasNode;
}
namespace MMView {

// Edits the grid of one layer. Every control writes straight into the canvas node as an
// undoable change, and follows the node when the grid changes elsewhere.
class GridSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    GridSettingsWidget(Document::CanvasNode *canvasNode, int layer, QWidget *parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~GridSettingsWidget() override;

    int layer() const { return m_layer; }

public slots:
    void handleGridVisibilityChanged(const QUuid &id, int layer, int visibility);
    void handleGridColorChanged(const QUuid &id, int layer, const QColor &colour);
    void handleGridLineDistanceChanged(const QUuid &id, int layer, int distance);
    void handleGridLineWidthChanged(const QUuid &id, int layer, int width);
    void handleSnapToGridChanged(const QUuid &id, int layer, bool on);
    void onGridVisibilityCBIndexChanged(int index);
    void onGridLineDistanceChanged(int distance);
    void onGridLineWidthChanged(int width);
    void onChooseGridColorClicked();
    void setGridColor(const QColor &colour);
    void onSnapToGridToggled(bool on);

private:
    void showColor(const QColor &colour);

    std::unique_ptr<Ui::GridSettingsWidgetBase> m_ui;
    QPointer<Document::CanvasNode> m_canvasNode;
    int m_layer = 0;
};

} // namespace MMView
} // namespace Orvan
