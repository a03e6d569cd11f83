/*
 * Serves the process's shared spell checker to one container: it supplies the dictionary path and
 * word lists, builds the tool button and its commands, and starts spell-check runs. The checker is
 * started on the first call of spellChecker() and again when a spelling option changes. Words the
 * user adds come back through saveAddedWords, which merges them into the personal list's file.
 * Focus changes decide which view startSpell checks, one run at a time, while startSpellCheck runs
 * a given job apart from that. Pass 0 of setup must come before pass 1, which places what pass 0
 * built.
 */
#include "language/spelling/SpellManager.h"

#include "core/CsvUtils.h"
#include "core/Enums.h"
#include "core/FileUtils.h"
#include "core/WordListFilters.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/DictionaryView.h"
#include "framework/views/SpellView.h"
#include "language/spelling/PersonalWordList.h"
#include "language/spelling/SpellCheckController.h"
#include "language/spelling/SpellCheckDialog.h"
#include "language/spelling/SpellChecker.h"
#include "persistence/native/XMLDocImporter.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"
#include "widgets/dialogs/TextIdeaTitles.h"
#include "widgets/windows/MainWindow.h"

#include <QDir>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace Orvan {
namespace SpellMan {

namespace {

constexpr int SpellManagerCode = 12;
constexpr int SpellingGroup = 12;
constexpr int SpellingPage = 9;
constexpr int ToolsMenuId = 3;
constexpr int InfoLevel = 3;
constexpr int WarningLevel = 4;
const char CommandGroup[] = "spellman";

SpellView *spellViewOf(QObject *object)
{
    // dynamic_cast crosses from QObject to an interface that need not derive from it, and turns
    // null into null, so callers need not test first.
    return dynamic_cast<SpellView *>(object);
}

DictionaryView *dictionaryViewOf(QObject *object)
{
    return dynamic_cast<DictionaryView *>(object);
}

// A dictionary or word list named by an option must be a plain name inside its folder.
bool isBareName(const QString &name)
{
    // "." and ".." would name the folder itself or its parent. QDir::separator() adds the
    // backslash on Windows, where it divides paths as well.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QDir::separator());
}

// The words of the personal list as they go into the checker and into the file.
QStringList personalWordFilter(const QStringList &lines)
{
    return Util::splitPlainWords(Util::dropSingleCharacterStrings(Util::keepLettersDigitsAndSpaces(lines)));
}

} // namespace

SpellManager::SpellManager(QObject *container)
    : Manager(SpellManagerCode, container)
    , DocGuard(container, tr("SpellManager"))
    , m_widgets(std::make_unique<SpellManagerUIWidgets>())
{
    setObjectName(QStringLiteral("SpellManager"));
    m_checker = SpellCheckerLib::SpellChecker::instance();
    // The checker is shared, so each manager connected here gets these signals, whichever window
    // caused them.
    connect(m_checker.data(), &SpellCheckerLib::SpellChecker::finished, this, &SpellManager::saveAddedWords);
    // A word added is on the disk at once, so that neither a crash nor another window loses it.
    connect(m_checker.data(), &SpellCheckerLib::SpellChecker::personalWordAdded, this, &SpellManager::saveAddedWords);
    connect(m_checker.data(), &SpellCheckerLib::SpellChecker::logMessage, this, &SpellManager::emitLogMessage);
}

SpellManager::~SpellManager()
{
    clearUI();
}

void SpellManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Spelling, [](OrvanBase::Container *container) {
        auto *manager = new SpellManager(container);
        container->setSpellManager(manager);
        return manager;
    });
}

QString SpellManager::name() const
{
    return tr("SpellManager");
}

SpellCheckerLib::SpellCheckController *SpellManager::controller() const
{
    return qobject_cast<SpellCheckerLib::SpellCheckController *>(m_controller.data());
}

// --- set-up

void SpellManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void SpellManager::createCommands(QObject *window)
{
    auto *parent = qobject_cast<QWidget *>(window);
    auto *button = new OrvanWidgets::SpellCheckerToolButtonMenu(parent, true);
    auto *mainWindow = dynamic_cast<OrvanWidgets::MainWindow *>(window);
    button->setVisible(!(mainWindow && mainWindow->isSecondaryWindow()));
    connect(button, &OrvanWidgets::SpellCheckerToolButtonMenu::spellCheckerTriggered, this, &SpellManager::startSpell);
    connect(button, &OrvanWidgets::SpellCheckerToolButtonMenu::continuousSpellCheckerEnabledToggled, this,
            &SpellManager::setEnableSyntaxHighlighter);
    connect(button, &OrvanWidgets::SpellCheckerToolButtonMenu::spellCheckerOptionsTriggered, this,
            &SpellManager::showSpellOptions);
    button->setWhatsThis(tr("Spell checker, click to check spelling of the currently selected item."));
    // Brings this button in line when continuous checking is switched from somewhere else, since
    // the setting goes through the shared checker.
    if (m_checker)
        connect(m_checker.data(), &SpellCheckerLib::SpellChecker::syntaxHighlighterEnabledToggled, button,
                &OrvanWidgets::SpellCheckerToolButtonMenu::setEnableContinousSpellChecker);
    if (OrvanBase::Container *owner = container()) {
        OrvanBase::UIWidgetRegistry *registry = owner->registry();
        const QString group = QLatin1String(CommandGroup);
        registry->registerMenuButton(button, group, QStringLiteral("spellmenu"), tr("Spell Checker Menu"));
        registry->registerAction(button->checkEntry(), group, QStringLiteral("spellchecker"));
        registry->registerAction(button->continuousEntry(), group, QStringLiteral("continousspellcheckerenabled"));
        registry->registerAction(button->optionsEntry(), group, QStringLiteral("spellcheckeroptions"));
    }
    m_widgets->button = button;
    m_widgets->check = button->checkEntry();
    m_widgets->continuous = button->continuousEntry();
}

void SpellManager::placeCommands(QObject *window)
{
    if (!m_widgets->button)
        return;
    // QToolBar::addWidget takes ownership of the button, so the button can be deleted with the
    // tool bar before clearUI runs.
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addWidget(m_widgets->button);
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), ToolsMenuId, window),
                            {m_widgets->check, m_widgets->continuous});
}

void SpellManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
    // UniqueConnection keeps a repeated call from making variableChanged run twice for one option
    // change.
    connect(OrvanBase::AppEnv::instance(), qOverload<int>(&OrvanBase::AppEnv::variableChanged), this,
            &SpellManager::variableChanged, Qt::UniqueConnection);
}

void SpellManager::clearUI()
{
    saveAddedWords();
    delete m_widgets->button.data();
    delete m_widgets->check.data();
    delete m_widgets->continuous.data();
}

void SpellManager::docLocked(const QString &name)
{
    // The manager is a document guard itself, and a lock taken under its own name is no reason to
    // update the buttons.
    if (name != guardName())
        updateButtons();
}

void SpellManager::docUnlocked(const QString &name)
{
    if (name != guardName())
        updateButtons();
}

// --- the checker

SpellCheckerLib::SpellChecker *SpellManager::spellChecker()
{
    // One automatic attempt only: with a missing or broken dictionary, each later request would
    // otherwise try to load it again. m_startTried does not hold back variableChanged, which calls
    // startSpellChecker directly and so retries after the options change.
    if (m_checker && !m_checker->isStarted() && !m_startTried)
        startSpellChecker();
    return m_checker.data();
}

bool SpellManager::isSpellCheckerRunning() const
{
    return m_checker && m_checker->isStarted();
}

void SpellManager::startSpellChecker()
{
    if (!m_checker)
        return;
    m_startTried = true;
    // The path is empty when no usable dictionary is set. The dictionary goes in first, because
    // loadWordLists gives up on a checker that is not started.
    m_checker->setDictionary(dictionaryPath());
    loadWordLists();
}

QString SpellManager::dictionaryPath() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString name = env->dictionary();
    if (!isBareName(name))
        return QString();
    // A dictionary sits in a folder of its own name: with the folder "dicts", the name "en_GB"
    // gives "dicts/en_GB/en_GB", the base path to which ".aff" and ".dic" are added.
    const QString folder = env->OptionsUI::OptionsSettingsContainer::dictionariesFolder() + QDir::separator() + name;
    if (!Util::isReadableFolder(folder))
        return QString();
    return folder + QDir::separator() + name;
}

void SpellManager::variableChanged(int group)
{
    // An option of this group restarts even a running checker, because the dictionary or one of
    // the word lists may be a different one now.
    if (group != SpellingGroup)
        return;
    startSpellChecker();
    updateButtons();
}

void SpellManager::loadWordLists()
{
    if (!m_checker)
        return;
    // Without a dictionary the lists would have nothing to be added to, so they are not read and
    // the checker's reason goes to the log.
    if (!m_checker->isStarted()) {
        emitLogMessage(InfoLevel, m_checker->errorString());
        return;
    }
    UIUtil::MouseCursorHandle busy;
    emitLogMessage(InfoLevel, tr("Reading personal wordlist and subject dictionaries..."));
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QStringList subjectTexts;
    const QString folder = env->OptionsUI::OptionsSettingsContainer::subjectDictionariesFolder();
    for (const QString &name : env->subjectDictionaries()) {
        if (!isBareName(name)) {
            emitLogMessage(WarningLevel, tr("Skipped the subject dictionary \"%1\": not a file name.").arg(name));
            continue;
        }
        const QString path = folder + QDir::separator() + name;
        emitLogMessage(InfoLevel, tr("Reading %1").arg(path));
        subjectTexts += readWordListFile(path);
    }
    const QStringList subjectWords = personalWordFilter(subjectTexts);
    m_checker->setSubjectWords(subjectWords);
    emitLogMessage(InfoLevel, tr("Added %1 dictionary words to spellchecker...").arg(subjectWords.size()));

    const QStringList personal = personalWordFilter(readWordListFile(env->personalDictionaryFileName()));
    // This list comes from the file alone, so a word added earlier is in it only if saveAddedWords
    // has written it by now.
    m_checker->setPersonalWords(personal);
    emitLogMessage(InfoLevel, tr("Added %1 personal words to spellchecker...").arg(personal.size()));
}

QStringList SpellManager::readWordListFile(const QString &path)
{
    QStringList words;
    if (!Util::isReadableFile(path))
        return words;
    // Lower case lets "TXT" and "txt" pass the same tests. A suffix that none of them knows gives
    // an empty list without a message, just as an unreadable file does.
    const QString suffix = Util::fileSuffix(path).toLower();
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("dic")) {
        // Every line counts: no list is cut short.
        return Util::readTextColumn(path, 0);
    }
    if (suffix == QLatin1String("csv")) {
        for (const QString &field : Util::readCsvColumn(path, 0)) {
            // A field with spaces is taken as several words: "cat or dog" gives "cat" and "dog".
            // The joining words are matched in lower case only, and two spaces in a row produce an
            // empty part, which goes on to the caller's filter.
            const QStringList parts = field.split(QLatin1Char(' '));
            if (parts.size() < 2) {
                words.append(field);
                continue;
            }
            for (const QString &part : parts) {
                if (part != QLatin1String("or") && part != QLatin1String("and"))
                    words.append(part);
            }
        }
        return words;
    }
    if (Persistence::XMLDocImporter::nativeSuffixes().contains(suffix, Qt::CaseInsensitive))
        return OrvanUtil::textIdeaTitles(path);
    return words;
}

void SpellManager::saveAddedWords()
{
    // With no personal words there is nothing to add, and the file is left alone.
    if (!m_checker || m_checker->personalWords().isEmpty())
        return;
    const QString path = OrvanBase::AppEnv::instance()->personalDictionaryFileName();
    if (path.isEmpty())
        return;
    const QStringList existing = SpellCheckerLib::PersonalWordList::readLines(path);
    // A file that is not a word list (an option pointed at another file) is never rewritten.
    if (!SpellCheckerLib::PersonalWordList::isWordList(existing)) {
        emitLogMessage(WarningLevel, tr("The personal word list was not saved: %1 holds more than a list of words.")
                                         .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The file's lines are the base and the checker's words are added to them, so a word that the
    // checker does not hold is not dropped from the file for that.
    QStringList words = SpellCheckerLib::PersonalWordList::normalised(
        Util::keepLettersDigitsAndSpaces(existing + m_checker->personalWords()));
    // Sorts by character code, whatever the language: "Zebra" comes before "apple". The comparison
    // with the file's lines sees their order too, so an unsorted file is rewritten even when no
    // word is new.
    std::sort(words.begin(), words.end());
    // Every window hears of a word added; the first writes it and the others find it there.
    QString failure;
    if (words != existing && !SpellCheckerLib::PersonalWordList::write(path, words, &failure))
        emitLogMessage(WarningLevel, tr("The personal word list was not saved.") + QLatin1Char('\n') + failure);
}

// --- runs

void SpellManager::startSpell()
{
    SpellView *view = spellViewOf(m_currentSpellView.data());
    if (!view || controller())
        return;
    OrvanBase::Container *owner = container();
    auto *run = new SpellCheckerLib::SpellCheckController(spellChecker(), view, owner ? owner->docWindow() : nullptr);
    // Stored and connected before start(), because the run may report its end from within that
    // call, and the handler must then find it in m_controller.
    m_controller = run;
    connect(run, &SpellCheckerLib::SpellCheckController::finishSpellChecker, this,
            &SpellManager::handleFinishSpellChecker, Qt::UniqueConnection);
    connect(run, &SpellCheckerLib::SpellCheckController::logMessage, this, &SpellManager::emitLogMessage);
    run->start();
}

void SpellManager::handleFinishSpellChecker()
{
    // The run reports its end from inside itself: it goes once that call has returned.
    if (m_controller)
        m_controller->deleteLater();
    // Cleared now rather than at the deletion, so that startSpell can begin a new run at once.
    m_controller = nullptr;
}

void SpellManager::startSpellCheck(SpellCheckerLib::SpellCheckJob *job, QObject *parent)
{
    if (!job)
        return;
    // Not kept in m_controller, so it neither blocks startSpell nor is blocked by it; its own
    // finish signal has it deleted.
    auto *run = new SpellCheckerLib::SpellCheckController(spellChecker(), job, parent);
    connect(run, &SpellCheckerLib::SpellCheckController::finishSpellChecker, run, &QObject::deleteLater);
    connect(run, &SpellCheckerLib::SpellCheckController::logMessage, this, &SpellManager::emitLogMessage);
    run->start();
    // A run that found nothing to check never ends by itself.
    if (!run->isWaiting() && !run->dialog()->isVisible())
        run->deleteLater();
}

void SpellManager::setEnableSyntaxHighlighter(bool enabled)
{
    if (m_checker)
        m_checker->setEnableSyntaxHighlighter(enabled);
}

void SpellManager::addSpellMenuActions(SpellView *view, QMenu *menu, bool editBlocked)
{
    if (!view || !menu || !view->hasSelection() || editBlocked)
        return;
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    QAction *entry = menu->addAction(icons ? icons->icon(QStringLiteral("spellcheck")) : QIcon(), tr("S&pell"));
    // The entry runs startSpell, which works on the view held in m_currentSpellView when the entry
    // is clicked; the view passed in only decides whether the entry appears.
    connect(entry, &QAction::triggered, this, &SpellManager::startSpell);
}

// --- options

void SpellManager::openSettingsPage(int tab)
{
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    // Called by name, so the compiler checks neither the method nor its parameters: a mismatch
    // with int, bool, int shows only at run time, as a call that does not happen.
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, SpellingPage), Q_ARG(bool, true),
                                  Q_ARG(int, tab));
}

void SpellManager::showSpellOptions()
{
    openSettingsPage(-1);
}

void SpellManager::launchSpellOptions()
{
    openSettingsPage(1);
}

// --- buttons and focus

void SpellManager::updateButtons()
{
    if (!m_widgets->button)
        return;
    // Only the option's name is looked at: once a name is set, the button is enabled even if that
    // dictionary could not be loaded.
    if (OrvanBase::AppEnv::instance()->dictionary().isEmpty()) {
        m_widgets->button->setSpellCheckToolTip(
            tr("No dictionary currently selected. Please select dictionary in the spell checker options."));
        m_widgets->button->setEnabled(false);
    } else {
        m_widgets->button->setSpellCheckToolTip(tr("Spell Checker. Click to check your document."));
        m_widgets->button->setEnabled(true);
    }
}

void SpellManager::forgetSpellView()
{
    // Cuts all signals from the view to this manager, including those connected for the same
    // object as a dictionary view.
    if (m_currentSpellView)
        disconnect(m_currentSpellView.data(), nullptr, this, nullptr);
    m_currentSpellView = nullptr;
}

void SpellManager::forgetDictionaryView()
{
    if (m_currentDictionaryView)
        disconnect(m_currentDictionaryView.data(), nullptr, this, nullptr);
    m_currentDictionaryView = nullptr;
}

void SpellManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    if (!object)
        return;
    if (spellViewOf(object) && object != m_currentSpellView) {
        forgetSpellView();
        // An object that is both a spelling and a dictionary view passes through both blocks;
        // UniqueConnection keeps its signals from being connected twice.
        OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()", Qt::UniqueConnection);
        OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()", Qt::UniqueConnection);
        // forgetSpellView leaves this connection in place, since it belongs to the settings
        // manager and not to the view. The next view comes through here again, and
        // UniqueConnection then adds nothing.
        if (QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings))
            OrvanBase::connectByName(settings, "dialogOkPressed()", this, "updateButtons()", Qt::UniqueConnection);
        m_currentSpellView = object;
    }
    if (dictionaryViewOf(object) && object != m_currentDictionaryView) {
        forgetDictionaryView();
        OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()", Qt::UniqueConnection);
        OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()", Qt::UniqueConnection);
        m_currentDictionaryView = object;
        updateButtons();
    }
}

void SpellManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    // Only the view held now is let go: word of an older view losing focus must not drop a newer
    // one.
    if (object && object == m_currentSpellView)
        forgetSpellView();
    if (object && object == m_currentDictionaryView)
        forgetDictionaryView();
}

void SpellManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view && view == m_currentSpellView)
        updateButtons();
}

void SpellManager::viewRemoved(QObject *view)
{
    Manager::viewRemoved(view);
    if (view && view == m_currentSpellView) {
        // The view is forgotten as soon as it is removed, or startSpell could still open a run on
        // it.
        forgetSpellView();
        updateButtons();
    }
}

} // namespace SpellMan
} // namespace Orvan
