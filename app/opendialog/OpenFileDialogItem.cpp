/*
 * Orders the open dialog's entries by the date that the constructor stores under DateRole.
 */
#include "app/opendialog/OpenFileDialogItem.h"

namespace Orvan {
namespace DocMan {

OpenFileDialogItem::OpenFileDialogItem(const QIcon &icon, const QString &text, const QDateTime &date)
    : QListWidgetItem(icon, text, nullptr, QListWidgetItem::Type)
{
    setData(DateRole, date);
}

bool OpenFileDialogItem::operator<(const QListWidgetItem &other) const
{
    const QDateTime mine = data(DateRole).toDateTime();
    const QDateTime theirs = other.data(DateRole).toDateTime();
    // The operands are swapped, so an ascending sort puts the newer date first. Unless both dates
    // are valid, the base class compares.
    if (mine.isValid() && theirs.isValid())
        return theirs < mine;
    return QListWidgetItem::operator<(other);
}

} // namespace DocMan
} // namespace Orvan
