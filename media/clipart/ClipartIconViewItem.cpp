/*
 * Builds one entry of the icon view, handing label, icon and view to the Qt base class and keeping
 * the path itself.
 */
#include "media/clipart/ClipartIconViewItem.h"

#include <QIcon>
#include <QListWidget>

namespace Orvan {
namespace ClipartView {

ClipartIconViewItem::ClipartIconViewItem(QListWidget *view, const QString &label, const QIcon &icon,
                                         const QString &path)
    : QListWidgetItem(icon, label, view)
    , m_path(path)
{
    setToolTip(label);
}

ClipartIconViewItem::~ClipartIconViewItem() = default;

} // namespace ClipartView
} // namespace Orvan
