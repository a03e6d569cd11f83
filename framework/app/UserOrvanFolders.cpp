/*
 * Locates the per-user folders and, on request, creates and fills them. Most public functions hand
 * a folder name, and for filled folders a function naming the installed source, to two helpers
 * that share one base folder; the icons folder goes its own way under the user's pictures. With
 * create false nothing is copied, and the path is returned whether or not the folder exists.
 */
#include "framework/app/UserOrvanFolders.h"

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/SpecialFolders.h"
#include "framework/app/OrvanInstallationInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace OrvanUtil {

namespace {

QString userSubFolder(bool create, const char *name)
{
    return Orvan::Util::userApplicationDataFolder(create, Orvan::Util::VersionId())
           + QDir::separator() + QString::fromLatin1(name);
}

// The source is passed as a function so that the installation paths are looked up only when
// something is copied; a mere path query does not touch OrvanInstallationInfo.
QString filledFolder(bool create, bool update, const char *name, QString (*installed)())
{
    const QString path = userSubFolder(create, name);
    if (create) {
        // The test must come before ensureFolderExists(), which would make a new folder look like
        // an old one. A missing folder gets the full copy whatever update says; an existing one is
        // left alone unless update is set.
        if (!QFileInfo::exists(path)) {
            Orvan::Util::ensureFolderExists(path);
            Orvan::Util::copyFolder(installed(), path);
        } else if (update) {
            Orvan::Util::updateFolderCopy(installed(), path);
        }
    }
    return QDir::toNativeSeparators(path);
}

QString plainFolder(bool create, const char *name)
{
    const QString path = userSubFolder(create, name);
    if (create && !QFileInfo::exists(path))
        Orvan::Util::ensureFolderExists(path);
    return QDir::toNativeSeparators(path);
}

} // namespace

QString userTemplatesFolder(bool create, bool update)
{
    return filledFolder(create, update, "Templates", &OrvanInstallationInfo::templatesFolder);
}

QString userStylesFolder(bool create, bool update)
{
    return filledFolder(create, update, "Styles", &OrvanInstallationInfo::stylesFolder);
}

QString userPhraseBanksFolder(bool create, bool update)
{
    return filledFolder(create, update, "Phrasebanks", &OrvanInstallationInfo::phraseBankFilesFolder);
}

QString userExamplesFolder(bool create, bool update)
{
    return filledFolder(create, update, "Examples", &OrvanInstallationInfo::examplesFolder);
}

QString userDictionariesFolder(bool create)
{
    return plainFolder(create, "Dictionaries");
}

QString userProfilesFolder(bool create)
{
    return plainFolder(create, "Profiles");
}

QString userIconsFolder(bool create)
{
    const QString pictures = Orvan::Util::picturesFolderPath();
    QDir dir(pictures);
    if (!dir.exists())
        return QDir::toNativeSeparators(pictures);
    // The name follows the translation loaded at the moment of the call, so another language can
    // lead to another folder.
    const QString name =
        QCoreApplication::translate("OrvanUtil::UserOrvanFolders", "My Icons", "Name of icons folder");
    if (!create)
        return QDir::toNativeSeparators(pictures + QDir::separator() + name);
    // An existing folder is entered, otherwise it is made and then entered. If both ways fail, the
    // pictures folder itself is the answer.
    if (dir.cd(name) || (dir.mkdir(name) && dir.cd(name)))
        return QDir::toNativeSeparators(dir.absolutePath());
    return QDir::toNativeSeparators(pictures);
}

void createUserFolders(bool templates, bool profiles, bool icons, bool dictionaries, bool styles,
                       bool phraseBanks)
{
    if (templates)
        userTemplatesFolder(true, true);
    if (profiles)
        userProfilesFolder(true);
    if (icons)
        userIconsFolder(true);
    if (dictionaries)
        userDictionariesFolder(true);
    if (styles)
        userStylesFolder(true, true);
    if (phraseBanks)
        userPhraseBanksFolder(true, true);
}

} // namespace OrvanUtil
} // namespace Orvan
