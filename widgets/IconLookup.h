#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Orvan {
namespace OrvanWidgets {

// The program's icon databases as the widgets of this library use them. Without a
// database (before start-up made one) every icon is empty and the button size is 32.
QIcon databaseIcon(const QString &name);
int databaseButtonSize();
QPixmap databasePixmap(const QString &name);

} // namespace OrvanWidgets
} // namespace Orvan
