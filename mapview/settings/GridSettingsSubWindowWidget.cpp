/*
 * Wraps the grid settings of one layer in a tool window that passes its focus on to them.
 */
#include "mapview/settings/GridSettingsSubWindowWidget.h"

#include "mapview/settings/GridSettingsWidget.h"

#include <QVBoxLayout>

namespace Orvan {
namespace MMView {

GridSettingsSubWindowWidget::GridSettingsSubWindowWidget(QWidget *parent, Document::CanvasNode *canvasNode, int layer,
                                                         const QString &title)
    : OrvanWidgets::SDISubWindowWidget(parent, Qt::Tool)
    , m_widget(new GridSettingsWidget(canvasNode, layer, this))
{
    setWindowTitle(title);
    // Closing deletes the window and, as its child, the settings widget, so pointers to either
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
    setFocusProxy(m_widget);
}

GridSettingsSubWindowWidget::~GridSettingsSubWindowWidget() = default;

} // namespace MMView
} // namespace Orvan
