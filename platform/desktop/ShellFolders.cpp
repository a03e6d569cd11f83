/*
 * Asks Qt for the user's standard folders afresh on each call, keeping no state and creating no
 * folder.
 */
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace Orvan {
namespace Desktop {

QString ShellFolders::desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ShellFolders::documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ShellFolders::pictures()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString ShellFolders::applicationData()
{
    // GenericDataLocation carries no organisation or application name, so a caller has to append
    // its own subfolder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ShellFolders::temp()
{
    return QDir::tempPath();
}

QString ShellFolders::home()
{
    return QDir::homePath();
}

} // namespace Desktop
} // namespace Orvan
