/*
 * Each path comes from the desktop layer, with a second choice where one exists, and its
 * separators are converted last, so a part joined with "/" also comes out native.
 */
#include "core/SpecialFolders.h"

#include <QDir>

#include "platform/desktop/ShellFolders.h"

namespace Orvan {
namespace Util {

using Desktop::ShellFolders;

QString desktopFolderPath()
{
    QString path = ShellFolders::desktop();
    if (path.isEmpty())
        path = ShellFolders::home();
    return QDir::toNativeSeparators(path);
}

QString documentsFolderPath()
{
    return QDir::toNativeSeparators(ShellFolders::documents());
}

QString picturesFolderPath()
{
    QString path = ShellFolders::pictures();
    if (path.isEmpty())
        path = ShellFolders::home();
    return QDir::toNativeSeparators(path);
}

QString tempFolderPath(bool create)
{
    QString path = ShellFolders::temp();
    if (path.isEmpty())
        path = documentsFolderPath() + QLatin1String("/Temp");
    // The path is returned whether or not the folder could be made.
    if (create && !QDir(path).exists())
        QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}

} // namespace Util
} // namespace Orvan
