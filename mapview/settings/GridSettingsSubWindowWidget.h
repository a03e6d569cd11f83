#pragma once

#include "widgets/windows/SDISubWindowWidget.h"

#include <QString>

namespace Orvan {
namespace Document {
class CanvasNode;
}
namespace MMView {

class GridSettingsWidget;

// The tool window around the grid settings of one layer.
class GridSettingsSubWindowWidget : public OrvanWidgets::SDISubWindowWidget
{
    Q_OBJECT
public:
    GridSettingsSubWindowWidget(QWidget *parent, Document::CanvasNode *canvasNode, int layer, const QString &title);
    ~GridSettingsSubWindowWidget() override;

    GridSettingsWidget *settingsWidget() const { return m_widget; }

private:
    GridSettingsWidget *m_widget;
};

} // namespace MMView
} // namespace Orvan
