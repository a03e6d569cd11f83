/*
 * Reads the program's install folder from the global settings once, when the singleton is first
 * needed, and hands out that stored text afterwards. The lookup goes through Settings, so the
 * first call also builds that singleton if nothing has done so yet.
 */
#include "core/InstallationInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include "core/CoreLogging.h"
#include "core/Settings.h"

namespace Orvan {
namespace Util {

namespace {
InstallationInfo *s_installationInfo = nullptr;
}

InstallationInfo::InstallationInfo()
{
    QSettings *global = Settings::globalSettings();
    // The fallback below is not reached from here, so the folder stays empty.
    if (!global)
        return;
    const QString folder = global->value(QLatin1String(Settings::ProgramInstallFolderKey)).toString();
    m_programInstallFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    if (m_programInstallFolder.isEmpty()) {
        qCWarning(lcCore, "InstallationInfo::InstallationInfo() failed to find installation information in registry");
        m_programInstallFolder = QCoreApplication::applicationDirPath();
    }
}

InstallationInfo::~InstallationInfo()
{
    // Lets a later instance() build a fresh object instead of returning a deleted one.
    if (s_installationInfo == this)
        s_installationInfo = nullptr;
}

InstallationInfo *InstallationInfo::instance()
{
    if (!s_installationInfo)
        s_installationInfo = new InstallationInfo;
    return s_installationInfo;
}

QString InstallationInfo::programInstallFolder()
{
    return instance()->m_programInstallFolder;
}

void InstallationInfo::shutdown()
{
}

} // namespace Util
} // namespace Orvan
