#pragma once

#include <QDateTime>
#include <QListWidgetItem>

namespace Orvan {
namespace DocMan {

// An entry of the open dialog: a preview icon, a two-line name and, for recent files,
// the file's modification date, which orders those newest first.
class OpenFileDialogItem : public QListWidgetItem
{
public:
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DateRole = Qt::UserRole + 1;

    OpenFileDialogItem(const QIcon &icon, const QString &text, const QDateTime &date);

    bool operator<(const QListWidgetItem &other) const override;
};

} // namespace DocMan
} // namespace Orvan
