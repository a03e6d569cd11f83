/*
 * Gives the clip-art viewer's options typed getters and setters over the shared variable store,
 * and registers their default texts in the variable table. Construction registers the fixed
 * defaults and a clip-art folder below the installation; a later initVariables(true) replaces that
 * folder's default once the program options can name another main folder. Most values pass through
 * the base class's storedOption and setStoredOption, while the clip-art folder is written and the
 * last visited folder read directly on the store. Change signals come from a signaller made on
 * first request and owned by the store object.
 */
#include "framework/options/ClipartViewOptionsSettingsContainer.h"

#include "core/InstallationInfo.h"
#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/options/ClipartViewOptionsSignaller.h"

#include <QDir>
#include <QRegularExpression>
#include <QVariant>

namespace Orvan {
namespace ClipartViewOptionsUI {

namespace {

namespace C = Orvan::Util::VariableDefs::ClipartViewOptions;
namespace P = Orvan::Util::VariableDefs::ProgramOptions;

// "lastvisitedclipartfolder" is left out: it is a program option that nothing writes, reads as
// empty without a default, and its flag would carry it into every document written.
const Orvan::UIUtil::SettingDefault clipartDefaults[] = {
    {&C::clipartviewfileiconsize, "100"},
    {&C::clipartviewtranslate, "true"},
    {&C::clipartviewlanguage, ""},
    {&C::clipartviewshowfilenames, "true"},
    {&C::clipartviewshowfileextensions, "false"},
    {&C::clipartviewfileoperationsenabled, "false"},
    {&C::clipartviewmaxnoimages, "4"},
    {&C::clipartviewmaxtextlength, "10"},
    {&C::clipartviewshowclipartviewer, "false"},
    {nullptr, nullptr},
};

} // namespace

ClipartViewOptionsSettingsContainer::ClipartViewOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    // First phase: false puts the fixed defaults into the table, and because the program options
    // are not consulted yet, the folder default is built from the installation folder.
    initVariables(false);
}

// The signaller is a child of the store object, so it is not deleted here and may outlive this
// container.
ClipartViewOptionsSettingsContainer::~ClipartViewOptionsSettingsContainer() = default;

// cleanPath runs last, so the result has forward slashes and no trailing separator: on Windows
// "C:\App" gives "C:/App/Resources/Clipart". clipartViewFolder turns the separators native again
// when the option is read.
QString ClipartViewOptionsSettingsContainer::defaultClipartFolder(const QString &mainProgramFolder)
{
    const QString sep = QDir::separator();
    return QDir::cleanPath(QDir::toNativeSeparators(mainProgramFolder + sep + QLatin1String("Resources") + sep
                                                    + QLatin1String("Clipart") + sep));
}

void ClipartViewOptionsSettingsContainer::initVariables(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(clipartDefaults);
    // The main program folder is the installation's unless the program options name another
    // one; that option is read when the environment initialises, so the default follows it.
    QString mainFolder = Util::InstallationInfo::programInstallFolder();
    if (store() && tableRegistered) {
        // An invalid switch value, a switch that is on or an empty chosen folder each leaves the
        // installation folder in place. With the switch "false" and the chosen folder "D:/App",
        // the default becomes the clip-art folder below D:/App.
        const QVariant useDefault = store()->value(P::usedefaultprogramfolders);
        const QString chosen = store()->value(P::mainprogramfolder).toString();
        if (useDefault.isValid() && !useDefault.toBool() && !chosen.isEmpty())
            mainFolder = chosen;
        // The constructor's default named the installation; this one follows the option.
        if (variableTable())
            variableTable()->remove(C::clipartviewfolder.name());
    }
    // Both phases end here. In the second one the old entry has been removed first, so the table
    // holds the folder with its new default.
    addVariable(C::clipartviewfolder, defaultClipartFolder(mainFolder));
}

QString ClipartViewOptionsSettingsContainer::clipartViewFolder() const
{
    return QDir::toNativeSeparators(storedOption(C::clipartviewfolder).toString());
}

// Writes without comparing first, so setting the folder it already has still reaches setVariable.
// Without a store the call does nothing.
void ClipartViewOptionsSettingsContainer::setClipartViewFolder(const QString &folder)
{
    if (store())
        store()->setVariable(C::clipartviewfolder, folder);
}

int ClipartViewOptionsSettingsContainer::fileIconSize() const { return storedOption(C::clipartviewfileiconsize).toInt(); }
void ClipartViewOptionsSettingsContainer::setFileIconSize(int size) { setStoredOption(C::clipartviewfileiconsize, size); }
bool ClipartViewOptionsSettingsContainer::translate() const { return storedOption(C::clipartviewtranslate).toBool(); }
void ClipartViewOptionsSettingsContainer::setTranslate(bool on) { setStoredOption(C::clipartviewtranslate, on); }
bool ClipartViewOptionsSettingsContainer::showFileNames() const { return storedOption(C::clipartviewshowfilenames).toBool(); }
void ClipartViewOptionsSettingsContainer::setShowFileNames(bool on) { setStoredOption(C::clipartviewshowfilenames, on); }

bool ClipartViewOptionsSettingsContainer::showFileExtensions() const
{
    return storedOption(C::clipartviewshowfileextensions).toBool();
}

void ClipartViewOptionsSettingsContainer::setShowFileExtensions(bool on)
{
    setStoredOption(C::clipartviewshowfileextensions, on);
}

bool ClipartViewOptionsSettingsContainer::fileOperationsEnabled() const
{
    return storedOption(C::clipartviewfileoperationsenabled).toBool();
}

void ClipartViewOptionsSettingsContainer::setFileOperationsEnabled(bool on)
{
    setStoredOption(C::clipartviewfileoperationsenabled, on);
}

QString ClipartViewOptionsSettingsContainer::lastVisitedClipartFolder() const
{
    // Read without keeping: a kept copy of this flagged option would be written into documents.
    const Util::VariableContainer *values = store();
    return values ? QDir::toNativeSeparators(values->value(P::lastvisitedclipartfolder).toString()) : QString();
}

int ClipartViewOptionsSettingsContainer::maxNoImages() const { return storedOption(C::clipartviewmaxnoimages).toInt(); }
void ClipartViewOptionsSettingsContainer::setMaxNoImages(int count) { setStoredOption(C::clipartviewmaxnoimages, count); }
int ClipartViewOptionsSettingsContainer::maxTextLength() const { return storedOption(C::clipartviewmaxtextlength).toInt(); }
void ClipartViewOptionsSettingsContainer::setMaxTextLength(int length) { setStoredOption(C::clipartviewmaxtextlength, length); }

bool ClipartViewOptionsSettingsContainer::showClipartViewer() const
{
    return storedOption(C::clipartviewshowclipartviewer).toBool();
}

void ClipartViewOptionsSettingsContainer::setShowClipartViewer(bool on)
{
    setStoredOption(C::clipartviewshowclipartviewer, on);
}

QString ClipartViewOptionsSettingsContainer::language() const { return storedOption(C::clipartviewlanguage).toString(); }
void ClipartViewOptionsSettingsContainer::setLanguage(const QString &code) { setStoredOption(C::clipartviewlanguage, code); }

// "en_gb" is stored as "en"; a code shorter than two characters is kept whole, so an empty one
// makes the names follow the program's language again.
bool ClipartViewOptionsSettingsContainer::adoptProgramLanguage(const QString &code)
{
    setLanguage(code.left(2));
    return true;
}

// Removes the stored values instead of writing the default texts, so the folder goes back to
// whichever default initVariables registered last. An option missing from this list survives the
// reset.
void ClipartViewOptionsSettingsContainer::restoreDefaults()
{
    if (!store())
        return;
    for (const Util::VariableDef *definition :
         {&C::clipartviewfolder, &C::clipartviewfileiconsize, &C::clipartviewtranslate, &C::clipartviewlanguage,
          &C::clipartviewshowfilenames, &C::clipartviewshowfileextensions, &C::clipartviewfileoperationsenabled})
        store()->removeVariable(*definition);
}

// The store type is not itself known to be a QObject here, hence the dynamic cast; a store that is
// none, or no store, gives null, which callers must expect. The QPointer clears itself when the
// signaller is deleted, so a stale pointer is not handed out.
ClipartViewOptionsSignaller *ClipartViewOptionsSettingsContainer::signaller()
{
    if (!m_signaller) {
        auto *object = dynamic_cast<QObject *>(store());
        if (!object)
            return nullptr;
        m_signaller = new ClipartViewOptionsSignaller(store(), object);
    }
    return m_signaller.data();
}

// "en" and "pt_br" pass unchanged; "EN", "eng" and "en-gb" come back empty. Without the leading
// anchor a path such as "../en" would match through its last two letters.
QString ClipartViewOptionsSettingsContainer::safeLanguageCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2}(_[a-z]{2})?$"));
    return pattern.match(code).hasMatch() ? code : QString();
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
