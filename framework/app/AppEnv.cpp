/*
 * Gives the program one object for settings, resource folders and the user's stored lists. The
 * settings containers it inherits share one variable table, and the store's change signals are
 * passed on. instance() creates the object and then runs initialise() to set up the containers;
 * shutdown() writes settings and lists back. Recent files and favourite clipart folders are read
 * on first use, changed in memory and saved later, although clearing a list also empties its
 * stored group at once. Printer, font, product and language calls go on to GUIAppEnv.
 */
#include "framework/app/AppEnv.h"

#include "core/InstallationInfo.h"
#include "core/Settings.h"
#include "framework/docs/DocRegistrySingleton.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/FrameworkLogging.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/app/OrvanInstallationInfo.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Orvan {
namespace OrvanBase {

using Orvan::UIUtil::GUIAppEnv;
using Orvan::UIUtil::SettingsVariableContainerSingleton;

namespace {

// Must stay below 100: the stored keys number the files with two digits, and sorting those keys as
// text restores the order of the list.
const int maxRecentFiles = 30;
const QLatin1String recentFilesGroup("RecentFiles/");
const QLatin1String favouritesGroup("FavouriteClipart/");
const QLatin1String allowGuiSelectKey("AllowGUISelect");

// Our own help viewer, started from the main program folder.
#ifdef Q_OS_WIN
const QLatin1String helpViewerProgram("HelpViewer.exe");
#else
const QLatin1String helpViewerProgram("helpviewer");
#endif

QSettings *userStore()
{
    return Orvan::Util::Settings::userSettings();
}

// Removing an empty key inside an open group deletes everything in that group. Without the
// matching endGroup(), later keys would land under it.
void removeGroup(QSettings *store, const QString &group)
{
    store->beginGroup(group);
    store->remove(QString());
    store->endGroup();
}

} // namespace

AppEnv *AppEnv::s_instance = nullptr;

AppEnv *AppEnv::instance()
{
    if (!s_instance) {
        // Kept before initialise(), so that code it reaches finds the environment.
        s_instance = new AppEnv;
        s_instance->initialise();
    }
    return s_instance;
}

// Never creates the environment: the result is null before the first instance() call and after the
// object is destroyed.
AppEnv *AppEnv::existingInstance()
{
    return s_instance;
}

// Each settings base gets this object and the same variable table, so there is a single set of
// variables behind them all.
AppEnv::AppEnv()
    : SettingsVariableContainerProxy(SettingsVariableContainerSingleton::instance())
    , OptionsSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , ClipartViewOptionsSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , DocumentOptionsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , ScribbleSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , MMViewOptionsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , SpellSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , SpeechSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , TextEditSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , TableEditSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , RibbonOptionsSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , PhraseBankOptionsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , RealCameraOptionsSettingsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
    , ZoteroOptionsContainer(this, SettingsVariableContainerSingleton::instance()->variableTable())
{
    SettingsVariableContainerSingleton *store = SettingsVariableContainerSingleton::instance();
    // The three overloads are relayed one by one, so listeners can connect here for an int, a
    // string or both. QOverload is needed because the name alone is ambiguous.
    connect(store, QOverload<int>::of(&SettingsVariableContainerSingleton::variableChanged),
            this, QOverload<int>::of(&AppEnv::variableChanged));
    connect(store, QOverload<const QString &>::of(&SettingsVariableContainerSingleton::variableChanged),
            this, QOverload<const QString &>::of(&AppEnv::variableChanged));
    connect(store, QOverload<int, const QString &>::of(&SettingsVariableContainerSingleton::variableChanged),
            this, QOverload<int, const QString &>::of(&AppEnv::variableChanged));
    connect(GUIAppEnv::instance(), &GUIAppEnv::printOptionsChanged, this, &AppEnv::printOptionsChanged);
}

AppEnv::~AppEnv()
{
    // Keeps existingInstance() from returning a dangling pointer; a later instance() call would
    // create a new environment.
    if (s_instance == this)
        s_instance = nullptr;
}

void AppEnv::initialise()
{
    // Several bases have an initVariables(), so each call names its class. A container added to
    // the bases needs its own call here.
    OptionsSettingsContainer::initVariables(1);
    ClipartViewOptionsSettingsContainer::initVariables(true);
    ScribbleSettingsContainer::initVariables(true);
    MMViewOptionsContainer::initialize(true);
    DocumentOptionsContainer::registerDefaults(true);
    SpellSettingsContainer::initVariables(true);
    SpeechSettingsContainer::initVariables(true);
    TextEditSettingsContainer::initVariables(true);
    TableEditSettingsContainer::initVariables(true);
    RealCameraOptionsSettingsContainer::initVariables(true);
    RibbonOptionsSettingsContainer::initVariables(true);
    PhraseBankOptionsContainer::initVariables(true);
    ZoteroOptionsContainer::initVariables(true);
    // The unique connection keeps a repeated initialise() from running the deletion twice for one
    // document.
    connect(DocLib::DocRegistrySingleton::instance(), &DocLib::DocRegistrySingleton::docUnregistered,
            this, &AppEnv::deleteAutoSaveFile, Qt::UniqueConnection);
}

void AppEnv::shutdown()
{
    writeAll();
    // Recent files are written only when marked as changed, while the favourites are rewritten
    // each time. Changes made to either list after this stay in memory unless it is saved again.
    saveRecentFiles();
    saveFavouriteClipartFolders();
}

void AppEnv::deleteAutoSaveFile(const QString &file)
{
    // With autoSaveToFolder() on, nothing is deleted here.
    if (file.isEmpty() || autoSaveToFolder())
        return;
    if (QFileInfo::exists(file) && !QFile::remove(file))
        qCWarning(lcFramework) << "could not remove the autosave file" << file;
}

QString AppEnv::translationsFolder()
{
    const QString main = mainProgramFolder();
    const QDir dir(main);
    // An empty main folder is ruled out because QDir takes it as the current directory and might
    // find a Translations folder there. Without the subfolder, the main folder itself is the
    // result.
    if (!main.isEmpty() && dir.exists(QStringLiteral("Translations")))
        return QFileInfo(dir.filePath(QStringLiteral("Translations"))).absoluteFilePath();
    return main;
}

QString AppEnv::helpViewerPath()
{
    return mainProgramFolder() + QDir::separator() + helpViewerProgram;
}

// Tries base/code/name for each fallback language in order and takes the first that exists. With
// base /res, codes de_AT and de, and name Demos, where only /res/de/Demos exists, the result is
// /res/de/Demos/ in native separators. Without a match the result is base, with no slash added,
// and found is set to false. found may be null.
QString AppEnv::localizedFolder(const QString &base, const QString &name, bool *found)
{
    QString result = base;
    bool located = false;
    const QDir baseDir(base);
    if (!base.isEmpty() && baseDir.exists()) {
        const QStringList codes = languageFallbacks();
        for (const QString &code : codes) {
            // Each code starts from a fresh copy, since a successful cd() moves the directory:
            // when the language folder exists but the named folder in it does not, the next code
            // must begin at base again.
            QDir dir(baseDir);
            if (code.isEmpty() || !dir.cd(code))
                continue;
            if (!name.isEmpty() && !dir.cd(name))
                continue;
            result = dir.absolutePath() + QLatin1Char('/');
            located = true;
            break;
        }
    }
    if (found)
        *found = located;
    return QDir::toNativeSeparators(result);
}

QString AppEnv::demosFolder(bool *found)
{
    // The name is translated once and then looked for under each language code, so the translation
    // has to match the folder's name on disk.
    return localizedFolder(OrvanUtil::OrvanInstallationInfo::resourcesFolder(),
                           tr("Demos", "demos folder name localized"), found);
}

QString AppEnv::manualFolder(bool *found)
{
    return localizedFolder(OrvanUtil::OrvanInstallationInfo::resourcesFolder(),
                           tr("Manual", "manual folder name localized"), found);
}

QString AppEnv::tipsFolder(bool *found)
{
    return localizedFolder(OrvanUtil::OrvanInstallationInfo::resourcesFolder(),
                           tr("Tips", "tips folder name localized"), found);
}

QString AppEnv::gettingStartedFolder(bool *found)
{
    return localizedFolder(OrvanUtil::OrvanInstallationInfo::examplesFolder(),
                           tr("Getting Started", "getting started folder name localized"), found);
}

QString AppEnv::subjectDictionariesFolder(bool *found)
{
    // Without a name, the language folder itself is the result.
    return localizedFolder(OrvanUtil::OrvanInstallationInfo::subjectDictionariesFolder(), QString(), found);
}

QString AppEnv::dictionariesFolder()
{
    return OrvanUtil::OrvanInstallationInfo::dictionariesFolder();
}

QString AppEnv::fontsFolder()
{
    return OrvanUtil::OrvanInstallationInfo::fontsFolder();
}

QString AppEnv::shapesFolder()
{
    return OrvanUtil::OrvanInstallationInfo::shapesFolder();
}

QString AppEnv::programInstallFolder()
{
    return Orvan::Util::InstallationInfo::programInstallFolder();
}

bool AppEnv::allowGuiSelect()
{
    // The feature switch wins; the user's stored value counts only while it is off, and a missing
    // store or key means false.
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::GUISelect))
        return true;
    QSettings *store = userStore();
    return store && store->contains(allowGuiSelectKey) && store->value(allowGuiSelectKey).toBool();
}

// Loaded once: an emptied list must not come back from the store before it is saved.
void AppEnv::loadRecentFiles()
{
    if (m_recentFilesLoaded)
        return;
    m_recentFilesLoaded = true;
    m_recentFiles.clear();
    QSettings *store = userStore();
    if (!store)
        return;
    QVector<QPair<QString, QString>> entries;
    store->beginGroup(recentFilesGroup);
    const QStringList keys = store->childKeys();
    for (const QString &key : keys)
        entries.append(qMakePair(key, store->value(key).toString()));
    store->endGroup();
    // Pairs sort by key first, and the zero padding makes text order equal number order: File02
    // comes before File10, whereas File2 would come after it.
    std::sort(entries.begin(), entries.end());
    for (const auto &entry : qAsConst(entries))
        m_recentFiles.append(entry.second);
    // The first occurrence of a path is kept, and the mark makes the next save write the shortened
    // list.
    if (m_recentFiles.removeDuplicates() > 0)
        m_recentFilesDirty = true;
}

QStringList AppEnv::recentFiles()
{
    loadRecentFiles();
    return m_recentFiles;
}

void AppEnv::addRecentFile(const QString &path)
{
    loadRecentFiles();
    // Converted before comparing, so that on Windows forward and backward slashes count as the
    // same file.
    const QString native = QDir::toNativeSeparators(path);
    // Taking the path out first moves a known file to the head: adding C to A, B, C gives C, A, B.
    m_recentFiles.removeAll(native);
    m_recentFiles.prepend(native);
    while (m_recentFiles.size() > maxRecentFiles)
        m_recentFiles.removeLast();
    m_recentFilesDirty = true;
}

void AppEnv::removeRecentFile(const QString &path)
{
    loadRecentFiles();
    m_recentFiles.removeAll(QDir::toNativeSeparators(path));
    m_recentFilesDirty = true;
}

void AppEnv::clearRecentFiles()
{
    m_recentFilesLoaded = true;
    m_recentFiles.clear();
    if (QSettings *store = userStore())
        removeGroup(store, recentFilesGroup);
    m_recentFilesDirty = true;
}

void AppEnv::saveRecentFiles()
{
    if (!m_recentFilesDirty)
        return;
    if (QSettings *store = userStore()) {
        // Old entries go first: when five files shrink to three, File04 and File05 would otherwise
        // be read back next time.
        removeGroup(store, recentFilesGroup);
        store->beginGroup(recentFilesGroup);
        for (int i = 0; i < m_recentFiles.size(); ++i)
            store->setValue(QStringLiteral("File%1").arg(i + 1, 2, 10, QLatin1Char('0')), m_recentFiles.at(i));
        store->endGroup();
    }
    m_recentFilesDirty = false;
}

QStringList AppEnv::recentFilesXml()
{
    QStringList lines;
    const QStringList files = recentFiles();
    // Escaping keeps quotes, ampersands and angle brackets in a path from breaking the attribute.
    // The lines have no root element of their own.
    for (const QString &file : files)
        lines.append(QStringLiteral("<RecentFile name=\"%1\" />\n").arg(file.toHtmlEscaped()));
    return lines;
}

bool AppEnv::readRecentFiles(QDomDocument *document)
{
    if (!document)
        return false;
    // The document replaces the list, so one without RecentFile elements leaves it empty. A null
    // document has returned before this and changes nothing.
    clearRecentFiles();
    // Each entry goes to the head of the list: the last first keeps the order written.
    const QDomNodeList elements = document->elementsByTagName(QStringLiteral("RecentFile"));
    // Running backwards also settles what the limit drops: of 35 different files, the first 30
    // remain.
    for (int i = elements.size() - 1; i >= 0; --i)
        addRecentFile(elements.at(i).toElement().attribute(QStringLiteral("name")));
    return true;
}

// Loaded once, before any change: saving an unread list would wipe the stored one.
void AppEnv::loadFavouriteClipartFolders()
{
    if (m_favouritesLoaded)
        return;
    m_favouritesLoaded = true;
    m_favouriteFolders.clear();
    m_favouriteTitles.clear();
    QSettings *store = userStore();
    if (!store)
        return;
    store->beginGroup(favouritesGroup);
    // Numbers run from 1, and the first missing folder or title ends the list, so entries behind a
    // gap are not read.
    for (int n = 1;; ++n) {
        const QString folderKey = QStringLiteral("Folder%1").arg(n);
        const QString titleKey = QStringLiteral("Title%1").arg(n);
        if (!store->contains(folderKey) || !store->contains(titleKey))
            break;
        m_favouriteFolders.append(store->value(folderKey).toString());
        m_favouriteTitles.append(store->value(titleKey).toString());
    }
    store->endGroup();
}

QStringList AppEnv::favouriteClipartFolders()
{
    loadFavouriteClipartFolders();
    return m_favouriteFolders;
}

QStringList AppEnv::favouriteClipartTitles()
{
    loadFavouriteClipartFolders();
    return m_favouriteTitles;
}

void AppEnv::addFavouriteClipartFolder(const QString &folder, const QString &title)
{
    loadFavouriteClipartFolders();
    // Folder and title are added together or not at all, so one index fits both lists. Duplicates
    // are kept, and the store is not written until the save.
    if (folder.isEmpty() || title.isEmpty())
        return;
    m_favouriteFolders.append(folder);
    m_favouriteTitles.append(title);
}

void AppEnv::clearFavouriteClipartFolders()
{
    m_favouritesLoaded = true;
    m_favouriteFolders.clear();
    m_favouriteTitles.clear();
    if (QSettings *store = userStore())
        removeGroup(store, favouritesGroup);
}

void AppEnv::saveFavouriteClipartFolders()
{
    loadFavouriteClipartFolders();
    QSettings *store = userStore();
    if (!store)
        return;
    // Removed first, or a shortened list would leave higher numbers behind that the next load
    // reads as further favourites.
    removeGroup(store, favouritesGroup);
    store->beginGroup(favouritesGroup);
    for (int i = 0; i < m_favouriteFolders.size(); ++i) {
        // Separators become native only on saving; until then the list in memory keeps each folder
        // as it was added.
        store->setValue(QStringLiteral("Folder%1").arg(i + 1), QDir::toNativeSeparators(m_favouriteFolders.at(i)));
        store->setValue(QStringLiteral("Title%1").arg(i + 1), m_favouriteTitles.at(i));
    }
    store->endGroup();
}

QStringList AppEnv::favouriteClipartFoldersXml()
{
    QStringList lines;
    loadFavouriteClipartFolders();
    for (int i = 0; i < m_favouriteFolders.size(); ++i) {
        // Both values go into one arg() call: with chained calls, a folder name containing %2
        // would have the title inserted into it.
        lines.append(QStringLiteral("<FavouriteClipartFolder name=\"%1\" title=\"%2\" />\n")
                         .arg(m_favouriteFolders.at(i).toHtmlEscaped(), m_favouriteTitles.at(i).toHtmlEscaped()));
    }
    return lines;
}

bool AppEnv::readFavouriteClipartFolders(QDomDocument *document)
{
    if (!document)
        return false;
    clearFavouriteClipartFolders();
    const QDomNodeList elements = document->elementsByTagName(QStringLiteral("FavouriteClipartFolder"));
    // Runs forwards, unlike readRecentFiles(), because favourites are appended. An element without
    // a name or title is dropped by addFavouriteClipartFolder().
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        addFavouriteClipartFolder(element.attribute(QStringLiteral("name")),
                                  element.attribute(QStringLiteral("title")));
    }
    return true;
}

// From here on nothing is kept in this class: each call goes to the shared GUIAppEnv object, so a
// value set here is set there.
QPrinter *AppEnv::printer() { return GUIAppEnv::instance()->printer(); }
QFontDatabase *AppEnv::fontDatabase() { return GUIAppEnv::instance()->fontDatabase(); }
bool AppEnv::createPrinter() { return GUIAppEnv::instance()->createPrinter(); }
void AppEnv::loadFonts(const QString &folder) { GUIAppEnv::instance()->loadFonts(folder); }
bool AppEnv::printerAvailable() { return GUIAppEnv::instance()->printerAvailable(); }
int AppEnv::pageSize() { return GUIAppEnv::instance()->pageSize(); }
void AppEnv::setPageSize(int pageSize) { GUIAppEnv::instance()->setPageSize(pageSize); }
int AppEnv::orientation() { return GUIAppEnv::instance()->orientation(); }
void AppEnv::setOrientation(int orientation) { GUIAppEnv::instance()->setOrientation(orientation); }
bool AppEnv::showSplashScreen() { return GUIAppEnv::instance()->showSplashScreen(); }
int AppEnv::doubleClickInterval() { return GUIAppEnv::instance()->doubleClickInterval(); }
bool AppEnv::showToolTips() { return GUIAppEnv::instance()->showToolTips(); }
QString AppEnv::productCode() { return GUIAppEnv::instance()->productCode(); }
void AppEnv::setProductCode(const QString &code) { GUIAppEnv::instance()->setProductCode(code); }
QString AppEnv::productTitleHtml() { return GUIAppEnv::instance()->productTitleHtml(); }
QString AppEnv::productTitle() { return GUIAppEnv::instance()->productTitle(); }
void AppEnv::setProductTitle(const QString &title) { GUIAppEnv::instance()->setProductTitle(title); }
QString AppEnv::productName() { return GUIAppEnv::instance()->productName(); }
void AppEnv::setProductName(const QString &name) { GUIAppEnv::instance()->setProductName(name); }
QString AppEnv::creatorText() { return GUIAppEnv::instance()->creatorText(); }
void AppEnv::setCreatorText(const QString &text) { GUIAppEnv::instance()->setCreatorText(text); }
QString AppEnv::languageCode() { return GUIAppEnv::instance()->languageCode(); }
void AppEnv::setLanguageCode(const QString &code) { GUIAppEnv::instance()->setLanguageCode(code); }
QString AppEnv::language() { return GUIAppEnv::instance()->language(); }
// localizedFolder() tries these in order, so their order decides which language's folder is used.
QStringList AppEnv::languageFallbacks() { return GUIAppEnv::instance()->languageFallbacks(); }

} // namespace OrvanBase
} // namespace Orvan
