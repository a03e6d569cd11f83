/*
 * Picks a base folder, makes a uniquely named subfolder in it and limits that to its owner, with
 * an exception for each step of the making that fails.
 */
#include "persistence/export/office/OfficeTemporaryFolder.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "framework/app/AppEnv.h"

#include <QDir>
#include <QFile>

namespace Orvan {
namespace Persistence {

QString OfficeTemporaryFolder::make()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::existingInstance();
    QString base = env ? env->tempFilesFolder() : QString();
    // An absent AppEnv and one without a folder set both leave base empty, so one test covers the
    // two.
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString name = Util::uniqueFolderNameIn(base);
    if (name.isEmpty())
        throw Util::Exception(tr("Failed to make temporary folder name in %1.").arg(base));
    QDir dir(base);
    if (!dir.mkdir(name))
        throw Util::Exception(tr("Failed to create temporary folder %1 in %2.").arg(name, base));
    if (!dir.cd(name)) {
        // The caller gets no path when this throws, so the new folder has to go here.
        dir.rmdir(name);
        throw Util::Exception(tr("Failed to cd into temporary folder %1 in %2.").arg(name, base));
    }
    // The user's files wait here for the office program: readable by the user only.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir::fromNativeSeparators(dir.path());
}

} // namespace Persistence
} // namespace Orvan
