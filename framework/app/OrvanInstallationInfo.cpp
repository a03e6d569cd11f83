/*
 * Works out nine resource paths when the object is first needed and hands them out afterwards as
 * strings. The constructor settles each path from a user setting or, failing that, from the
 * program's install folder. The static accessors go through instance(), so a setting changed later
 * has no effect while that object lives. Paths are held with forward slashes and turned into the
 * platform's form on the way out.
 */
#include "framework/app/OrvanInstallationInfo.h"

#include "core/Exception.h"
#include "core/InstallationInfo.h"
#include "core/Settings.h"

#include <QDir>
#include <QSettings>

namespace Orvan {
namespace OrvanUtil {

OrvanInstallationInfo *OrvanInstallationInfo::s_instance = nullptr;

OrvanInstallationInfo::OrvanInstallationInfo()
{
    QSettings *user = Orvan::Util::Settings::userSettings();
    QSettings *global = Orvan::Util::Settings::globalSettings();
    if (!user || !global)
        throw Orvan::Util::Exception(QStringLiteral("failed to access settings"));

    const QString install = Orvan::Util::InstallationInfo::programInstallFolder();
    const QString sep = QDir::separator();
    const QString resources = install + sep + QStringLiteral("Resources");
    // Presence of the key decides, not its content: a key stored with an empty value gives an
    // empty path instead of the fallback. cleanPath() also drops the trailing separator, so
    // /opt/app/Resources/Fonts/ is held as /opt/app/Resources/Fonts.
    const auto pick = [user](const char *key, const QString &fallback) {
        const QString name = QString::fromLatin1(key);
        if (user->contains(name))
            return QDir::cleanPath(user->value(name).toString());
        return QDir::cleanPath(fallback);
    };
    m_resourcesFolder = pick("ResourcesFolder", resources);
    // The fallbacks from here on build on the installed Resources folder, not on
    // m_resourcesFolder, so redirecting ResourcesFolder alone does not move the others.
    m_examplesFolder = pick("ExamplesFolder", resources + sep + QStringLiteral("Examples") + sep);
    m_templatesFolder = pick("TemplatesFolder", resources + sep + QStringLiteral("Templates") + sep);
    m_subjectDictionariesFolder =
        pick("SubjectDictionariesFolder", resources + sep + QStringLiteral("SubjectDictionaries") + sep);
    m_shapesFolder = pick("ShapesFolder", resources + sep + QStringLiteral("Shapes") + sep);
    m_fontsFolder = pick("FontsFolder", resources + sep + QStringLiteral("Fonts") + sep);
    m_dictionariesFolder = pick("DictionariesFolder", resources + sep + QStringLiteral("Dictionaries") + sep);
    m_stylesFolder = pick("StylesFolder", resources + sep + QStringLiteral("Styles") + sep);
    m_phraseBankFilesFolder =
        pick("PhraseBankFilesFolder", resources + sep + QStringLiteral("Phrasebanks") + sep);
}

OrvanInstallationInfo::~OrvanInstallationInfo()
{
    // Clearing the pointer lets a later instance() build a new object instead of returning a
    // deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

OrvanInstallationInfo *OrvanInstallationInfo::instance()
{
    // When the constructor throws, the pointer stays null and the next call tries again.
    if (!s_instance)
        s_instance = new OrvanInstallationInfo();
    return s_instance;
}

void OrvanInstallationInfo::shutdown()
{
}

QString OrvanInstallationInfo::resourcesFolder() { return QDir::toNativeSeparators(instance()->m_resourcesFolder); }
QString OrvanInstallationInfo::examplesFolder() { return QDir::toNativeSeparators(instance()->m_examplesFolder); }
QString OrvanInstallationInfo::templatesFolder() { return QDir::toNativeSeparators(instance()->m_templatesFolder); }
QString OrvanInstallationInfo::subjectDictionariesFolder() { return QDir::toNativeSeparators(instance()->m_subjectDictionariesFolder); }
QString OrvanInstallationInfo::shapesFolder() { return QDir::toNativeSeparators(instance()->m_shapesFolder); }
QString OrvanInstallationInfo::fontsFolder() { return QDir::toNativeSeparators(instance()->m_fontsFolder); }
QString OrvanInstallationInfo::dictionariesFolder() { return QDir::toNativeSeparators(instance()->m_dictionariesFolder); }
QString OrvanInstallationInfo::stylesFolder() { return QDir::toNativeSeparators(instance()->m_stylesFolder); }
QString OrvanInstallationInfo::phraseBankFilesFolder() { return QDir::toNativeSeparators(instance()->m_phraseBankFilesFolder); }

} // namespace OrvanUtil
} // namespace Orvan
