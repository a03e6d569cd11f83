/*
 * Drives the general page of the Options dialog with real clicks and key presses, and checks what
 * ends up in the application settings. Each test opens a window through a fixture, opens the page
 * and works its controls; most then press OK and compare the values in AppEnv or look for a
 * restart message. AppEnv is the state shared by the tests, the dialog and the windows, so a test
 * that needs a particular starting value sets it before it opens the page. The dialog is usually
 * held in a QPointer, because a successful OK destroys it and the pointer turning null is how the
 * tests see it close.
 */
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/VariableDefs.h"
#include "framework/docs/Doc.h"
#include "framework/managers/Container.h"
#include "framework/app/AppEnv.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "ribbon/options/OptionsDialog.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OptionsUI::OptionsDialog;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::FolderAnswerer;
using TestSupport::SettingsWindowFixture;

namespace {

// There is one instance for the whole process, so a value set here is also what the dialog and any
// window opened later will read.
Orvan::OrvanBase::AppEnv *generalEnv()
{
    return Orvan::OrvanBase::AppEnv::instance();
}

// A program folder of the test's own whose translations are the given files.
void useTranslations(const QTemporaryDir &folder, const QStringList &files)
{
    // QTemporaryDir removes its folder when it is destroyed, so the caller has to keep the object
    // alive until it has finished with the page.
    QDir program(folder.path());
    program.mkpath(QStringLiteral("Translations"));
    for (const QString &name : files) {
        QFile file(program.filePath(QStringLiteral("Translations/") + name));
        // Opening for writing is enough to create the file. It stays empty, so the language list
        // can only be judging these files by their names.
        file.open(QIODevice::WriteOnly);
    }
    generalEnv()->setUseDefaultProgramFolders(false);
    generalEnv()->setMainProgramFolder(QDir::toNativeSeparators(folder.path()));
}

// Builds the name from the running application's own name: if that were "App", the code "de" would
// give "App_de.qm".
QString translationFile(const char *code)
{
    return QCoreApplication::applicationName() + QLatin1Char('_') + QLatin1String(code) + QLatin1String(".qm");
}

// A control of the general page, by the name a person reads in its form.
template <class T>
T *generalPart(const QWidget *page, const char *name)
{
    // The search goes through all levels below the page and matches type as well as name, so a
    // control that exists under another class also comes back as null. The warning puts its name
    // in the test log.
    T *part = page->findChild<T *>(QLatin1String(name));
    if (!part)
        qWarning("The general page has no %s", name);
    return part;
}

// Keeps the order of the entries, so comparing the result with a list checks the sorting as well
// as the contents.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Goes through the button as a person would, so the dialog's whole OK handling runs. The dialog
// may be left open afterwards, as when a restart message appears, so callers check its state
// themselves.
void pressOk(SettingsDialog *dialog)
{
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The helper stands outside the slots section so that it is not run as a
// test.
class tst_GeneralOptions : public QObject
{
    Q_OBJECT
private slots:
    void changesAskForARestartOrNot_data();
    void changesAskForARestartOrNot();
    void secondApplyWithoutChangeAsksNothing();
    void interfaceSwitchAsksAndRebuildsTheWindows_data();
    void interfaceSwitchAsksAndRebuildsTheWindows();
    void okStoresWhatTheControlsShow();
    void unknownIconSizeShowsNormal();
    void languageListFollowsTheTranslations_data();
    void languageListFollowsTheTranslations();
    void defaultEnglishIsNoChange();
    void newLanguageAsksForARestartAndReachesTheOtherOptions();
    void uncheckingUseDefaultsWarnsEveryTime();
    void cancelledBrowsersKeepTheirFields();
    void missingFontIsShownAndKept();

private:
    // The Options dialog on its general page, as the window's command opens it.
    static SettingsDialog *openGeneralPage(DocWindow *window, OptionsDialog **page);
};

// Triggers the window's own options action and then asks the settings manager for the dialog that
// came up. The page is the dialog's first one; it is set to null when there is no dialog or when
// that page is of another type, which is why a caller can check the page alone.
SettingsDialog *tst_GeneralOptions::openGeneralPage(DocWindow *window, OptionsDialog **page)
{
    SettingsWindowFixture::settingsOf(window)->widgets()->optionsAction->trigger();
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    *page = dialog ? qobject_cast<OptionsDialog *>(dialog->pageWidget(0)) : nullptr;
    return dialog;
}

void tst_GeneralOptions::changesAskForARestartOrNot_data()
{
    // Holds an object name, looked up in the page with findChild, so renaming a control in the
    // form means changing its row here too.
    QTest::addColumn<QString>("control");
    // The setting the restart message names, empty when none is asked for.
    QTest::addColumn<QString>("waiting");

    // Folder edits get text typed into them; buttons and boxes are clicked; the font size box
    // takes the next size.
    QTest::newRow("program data folder") << "programDataFolderLE" << QString();
    QTest::newRow("animations folder") << "animationsFolderLE" << QString();
    QTest::newRow("background image folder") << "backgroundImageFolderLE" << QString();
    QTest::newRow("user documents folder") << "userDocumentsFolderLE" << QString();
    QTest::newRow("use default user folders") << "useDefaultUserFoldersCB" << QString();
    QTest::newRow("autosave") << "autosaveCheckBox" << QString();
    QTest::newRow("application font size") << "applicationFontSizeCB" << QString();
    // An interface switch counts as needing no restart. The question it raises instead is tested
    // by interfaceSwitchAsksAndRebuildsTheWindows.
    QTest::newRow("menu bar interface") << "menuAndToolBarUI" << QString();
    // The four program folder rows expect the same words, because the message names the group and
    // not the single folder that was changed.
    QTest::newRow("fonts folder") << "fontsFolderLE" << "The program folders";
    QTest::newRow("main program folder") << "mainProgramFolderLE" << "The program folders";
    QTest::newRow("shapes folder") << "shapesFolderLE" << "The program folders";
    QTest::newRow("use installation folders") << "useDefaultProgramFoldersCB" << "The program folders";
    QTest::newRow("icon size") << "largeRadioButton" << "The icon size";
    QTest::newRow("application font switch") << "useApplicationFontCB" << "The application font";
}

void tst_GeneralOptions::changesAskForARestartOrNot()
{
    QFETCH(QString, control);
    QFETCH(QString, waiting);
    const bool restart = !waiting.isEmpty();

    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The folder edits are read-only while the defaults are in use, so both switches go off before
    // the page opens. Otherwise the typing below would change nothing.
    generalEnv()->setUseDefaultProgramFolders(false);
    generalEnv()->setUseDefaultUserFolders(false);
    generalEnv()->setUseAppFont(true);
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    QVERIFY(page);

    QWidget *target = page->findChild<QWidget *>(control);
    QVERIFY(target);
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        QVERIFY(!edit->isReadOnly());
        // One more character is enough to make the text differ from the stored folder. The path
        // does not have to exist for this test.
        QTest::keyClicks(edit, QStringLiteral("x"));
    } else if (auto *box = qobject_cast<QComboBox *>(target)) {
        QTest::keyClick(box, Qt::Key_Down);
    } else {
        // Check boxes and radio buttons react only over their indicator and label. The middle of a
        // wide one can miss both, so the click lands 5 pixels from the left edge at half height.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, target->height() / 2));
    }
    // Unchecking a use-default box warns; the warning is not the question here.
    if (QMessageBox *warning = SettingsWindowFixture::visibleBox(QStringLiteral("Warning")))
        warning->close();
    pressOk(dialog);

    if (restart) {
        QVERIFY(SettingsWindowFixture::restartBox());
        // It names what waits, and only that: the rest is in use already.
        const QString text = SettingsWindowFixture::restartBox()->text();
        // For the "icon size" row the text has to begin "The icon size will change when you
        // restart ". Checking the start catches a message that names some other setting first.
        QVERIFY2(text.startsWith(waiting + QStringLiteral(" will change when you restart ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("other changes are in use already")), qPrintable(text));
        QVERIFY(dialog->isVisible());
    } else {
        QVERIFY(!SettingsWindowFixture::restartBox());
        // The deletion may wait for the event loop, so this keeps trying until the QPointer is
        // null instead of checking once.
        QTRY_VERIFY(!dialog);
    }
}

void tst_GeneralOptions::secondApplyWithoutChangeAsksNothing()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    QTest::mouseClick(generalPart<QRadioButton>(page, "largeRadioButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Apply stores the large size, number 3, and leaves the dialog open. The OK that follows
    // compares against that stored value, finds no difference and closes.
    dialog->applyClicked();
    QCOMPARE(generalEnv()->iconSize(), 3);
    pressOk(dialog);
    QVERIFY(!SettingsWindowFixture::restartBox());
    QTRY_VERIFY(!dialog);

    // The same from OK twice: the first asks, the second finds nothing new and closes.
    dialog = openGeneralPage(window, &page);
    QTest::mouseClick(generalPart<QRadioButton>(page, "hugeRadioButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    pressOk(dialog);
    QVERIFY(SettingsWindowFixture::restartBox());
    // Pressed while the restart message from the first OK is still unanswered. The huge size was
    // stored by then, so this OK has nothing new to ask about.
    pressOk(dialog);
    QTRY_VERIFY(!dialog);
    QCOMPARE(generalEnv()->iconSize(), 4);
}

// The first column is the interface the window starts with. The second is the answer to the
// question: Yes rebuilds the open windows, No leaves them as they are.
void tst_GeneralOptions::interfaceSwitchAsksAndRebuildsTheWindows_data()
{
    QTest::addColumn<bool>("fromRibbon");
    QTest::addColumn<bool>("now");

    QTest::newRow("ribbon to menus, now") << true << true;
    QTest::newRow("menus to ribbon, now") << false << true;
    QTest::newRow("ribbon to menus, later") << true << false;
}

// The choice between the ribbon and the menus is made when a window is built: after a switch
// the program asks, and builds the open windows anew showing the same unsaved document, or
// leaves them and builds only windows opened later the new way.
void tst_GeneralOptions::interfaceSwitchAsksAndRebuildsTheWindows()
{
    QFETCH(bool, fromRibbon);
    QFETCH(bool, now);

    SettingsWindowFixture fixture(fromRibbon);
    // Held in a QPointer because a rebuild destroys this window, and the test waits for exactly
    // that.
    QPointer<DocWindow> window = fixture.openWindow();
    QVERIFY(window->isRibbonWindow() == fromRibbon);
    Orvan::DocLib::Doc *document = window->document();
    document->setDirty();
    window->resize(900, 650);
    // Read back instead of assuming 900 by 650, since a window's minimum size can override what
    // resize() asks for.
    const QSize size = window->size();

    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    // Picks the interface the window does not have. The check that it is still unchecked makes
    // sure the click is a real change.
    QRadioButton *choice = generalPart<QRadioButton>(page, fromRibbon ? "menuAndToolBarUI" : "ribbonUIRB");
    QVERIFY(!choice->isChecked());
    QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(5, choice->height() / 2));
    pressOk(dialog);
    // No restart is needed for it.
    QVERIFY(!SettingsWindowFixture::restartBox());
    // Made after OK has returned, so the question must not block inside the click. The answerer
    // lives to the end of the test, where its count shows whether a second question was asked.
    TestSupport::DialogAnswerer answer(now ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    answer.setRepeat(true);
    QTRY_COMPARE(answer.answered(), 1);
    QVERIFY2(answer.lastText().contains(fromRibbon ? QLatin1String("menus and tool bars") : QLatin1String("ribbon")),
             qPrintable(answer.lastText()));
    // The choice is stored whichever answer was given. The answer only decides what happens to
    // windows that are already open.
    QCOMPARE(generalEnv()->showRibbon(), !fromRibbon);

    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    if (!now) {
        QTRY_VERIFY(!dialog);
        QVERIFY(window && !window->isClosing());
        QCOMPARE(window->isRibbonWindow(), fromRibbon);
        // A window opened later is built the new way.
        DocWindow *later = fixture.openWindow();
        QCOMPARE(later->isRibbonWindow(), !fromRibbon);
        return;
    }
    // The old window has to be gone before the registry is read, or the list could still hold both
    // it and its replacement.
    QTRY_VERIFY(!window);
    QCOMPARE(registry->docWindows().size(), 1);
    DocWindow *rebuilt = registry->docWindows().constFirst();
    QCOMPARE(rebuilt->isRibbonWindow(), !fromRibbon);
    // Compares pointers: the new window must take over the same document object, not a reloaded
    // copy, or the unsaved changes would be lost.
    QCOMPARE(rebuilt->document(), document);
    QVERIFY(document->isDirty());
    QCOMPARE(rebuilt->size(), size);
    QVERIFY(rebuilt->isVisible());
    QMenuBar *bar = rebuilt->container()->popupMenuManager()->menuBar();
    // A ribbon window may have no menu bar at all, hence the null test. Starting from the ribbon,
    // the rebuilt window has menus and both sides are true; starting from menus, both are false.
    QCOMPARE(bar && bar->isVisible(), fromRibbon);

    // Once the windows match the choice, closing the dialog again asks nothing.
    dialog = openGeneralPage(rebuilt, &page);
    pressOk(dialog);
    QTRY_VERIFY(!dialog);
    // Lets a question that was queued for the event loop appear, so that the count of 1 below
    // really proves there was none.
    QCoreApplication::processEvents();
    QCOMPARE(answer.answered(), 1);
}

void tst_GeneralOptions::okStoresWhatTheControlsShow()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    generalEnv()->setAutoFitIdeaMapToWindow(false);
    generalEnv()->setUseDefaultProgramFolders(false);
    generalEnv()->setProgramDataFolder(QStringLiteral("/data/old"));
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    QCOMPARE(generalPart<QTabWidget>(page, "tabWidget")->currentIndex(), 0);
    QCOMPARE(generalPart<QLineEdit>(page, "programDataFolderLE")->text(), QStringLiteral("/data/old"));
    // The document options are never shown.
    QVERIFY(generalPart<QGroupBox>(page, "documentOptionsGB")->isHidden());

    generalPart<QTabWidget>(page, "tabWidget")->setCurrentIndex(1);
    // Selects the number already there, so that typing 120 replaces it instead of adding digits to
    // it.
    QTest::keyClick(generalPart<QSpinBox>(page, "autosaveIntervalSecsSpinBox"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(generalPart<QSpinBox>(page, "autosaveIntervalSecsSpinBox"), QStringLiteral("120"));
    QTest::mouseClick(generalPart<QRadioButton>(page, "autoSaveToFolderRB"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(generalPart<QLineEdit>(page, "autoSaveToFolderNameLE")->isEnabled());
    // Typed without selecting first, so the field has to start empty for the stored name to come
    // out as "/backups".
    QTest::keyClicks(generalPart<QLineEdit>(page, "autoSaveToFolderNameLE"), QStringLiteral("/backups"));
    generalPart<QLineEdit>(page, "programDataFolderLE")->selectAll();
    QTest::keyClicks(generalPart<QLineEdit>(page, "programDataFolderLE"), QStringLiteral("/data/new"));
    pressOk(dialog);
    QTRY_VERIFY(!dialog);

    QCOMPARE(generalEnv()->autoSaveIntervalSecs(), 120);
    QVERIFY(generalEnv()->autoSaveToFolder());
    QCOMPARE(generalEnv()->autoSaveFolderName(), QStringLiteral("/backups"));
    QCOMPARE(generalEnv()->programDataFolder(), QStringLiteral("/data/new"));
    // Set to false before the page opened and not touched since, so OK must write it back
    // unchanged.
    QVERIFY(!generalEnv()->autoFitIdeaMapToWindow());
}

void tst_GeneralOptions::unknownIconSizeShowsNormal()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Written as a raw variable, because the stored form is a word and this one matches no size
    // the page offers.
    generalEnv()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::iconsize, QStringLiteral("bogus"));
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    QVERIFY(generalPart<QRadioButton>(page, "normalRadioButton")->isChecked());
    pressOk(dialog);
    // What was shown is stored, and the program must start again to use it.
    QCOMPARE(generalEnv()->value(Orvan::Util::VariableDefs::ProgramOptions::iconsize).toString(),
             QStringLiteral("normal"));
    QVERIFY(SettingsWindowFixture::restartBox());
}

void tst_GeneralOptions::languageListFollowsTheTranslations_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("no translations") << QStringList() << QStringList({"English_US"});
    // "en_gb" gives English_UK and "de" gives German, while "other.qm" lacks the application name
    // and code and is left out. English_US is expected in each row though no file is made for it,
    // and the entries are in alphabetical order.
    QTest::newRow("german and british") << QStringList({translationFile("de"), translationFile("en_gb"), "other.qm"})
                                        << QStringList({"English_UK", "English_US", "German"});
    // The code part must be written as the program writes it.
    QTest::newRow("code in capitals") << QStringList({translationFile("FR"), translationFile("pt_br")})
                                      << QStringList({"English_US", "Portuguese_BR"});
}

void tst_GeneralOptions::languageListFollowsTheTranslations()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The translations are put in place after the window is open, so the list must be read from
    // the folder when the page opens, not when the window is built.
    QTemporaryDir program;
    useTranslations(program, files);
    OptionsDialog *page = nullptr;
    openGeneralPage(window, &page);
    QCOMPARE(comboTexts(generalPart<QComboBox>(page, "languageComboBox")), listed);
}

void tst_GeneralOptions::defaultEnglishIsNoChange()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QTemporaryDir program;
    useTranslations(program, {translationFile("en_gb"), translationFile("de")});
    // The stored code is the short "en", while the list shows English_US. Pressing OK must treat
    // the two as equal, or an untouched page would ask for a restart.
    QCOMPARE(generalEnv()->languageCode(), QStringLiteral("en"));
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    // "en" is shown as the US entry, not as the first one listed.
    QCOMPARE(generalPart<QComboBox>(page, "languageComboBox")->currentText(), QStringLiteral("English_US"));
    pressOk(dialog);
    QVERIFY(!SettingsWindowFixture::restartBox());
    QTRY_VERIFY(!dialog);
    QCOMPARE(generalEnv()->languageCode(), QStringLiteral("en"));
}

void tst_GeneralOptions::newLanguageAsksForARestartAndReachesTheOtherOptions()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QTemporaryDir program;
    useTranslations(program, {translationFile("de")});
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    generalPart<QTabWidget>(page, "tabWidget")->setCurrentIndex(3);
    // With only the German file the list is English_US, German, so one step down from the default
    // reaches German.
    QTest::keyClick(generalPart<QComboBox>(page, "languageComboBox"), Qt::Key_Down);
    QCOMPARE(generalPart<QComboBox>(page, "languageComboBox")->currentText(), QStringLiteral("German"));
    // With the icon size in the same OK, the message names both.
    QTest::mouseClick(generalPart<QRadioButton>(page, "largeRadioButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    pressOk(dialog);
    QCOMPARE(generalEnv()->languageCode(), QStringLiteral("de"));
    QMessageBox *box = SettingsWindowFixture::restartBox();
    QVERIFY(box);
    // The icon size comes first although the language was changed first, so the order of the names
    // does not follow the order of the clicks.
    QVERIFY2(box->text().startsWith(QStringLiteral("The icon size and the interface language will change")),
             qPrintable(box->text()));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    // The spelling and clip-art options follow the new language.
    QCOMPARE(generalEnv()->spellLanguage(), QStringLiteral("deutsch"));
    // The two options store the language differently: spelling keeps a name, "deutsch", while clip
    // art keeps the code, "de".
    QCOMPARE(generalEnv()->value(Orvan::Util::VariableDefs::ClipartViewOptions::clipartviewlanguage).toString(),
             QStringLiteral("de"));
}

void tst_GeneralOptions::uncheckingUseDefaultsWarnsEveryTime()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    OptionsDialog *page = nullptr;
    openGeneralPage(window, &page);
    generalPart<QTabWidget>(page, "tabWidget")->setCurrentIndex(4);
    QVERIFY(generalPart<QCheckBox>(page, "useDefaultProgramFoldersCB")->isChecked());
    // The edit is read-only, not disabled, so its folder can still be read, while the browse
    // button cannot be used at all.
    QVERIFY(generalPart<QLineEdit>(page, "fontsFolderLE")->isReadOnly());
    QVERIFY(!generalPart<QPushButton>(page, "browseFontsFolderPB")->isEnabled());
    const QString shown = generalPart<QLineEdit>(page, "fontsFolderLE")->text();

    // Two rounds, because a warning shown only the first time would pass a single one.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(generalPart<QCheckBox>(page, "useDefaultProgramFoldersCB"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QMessageBox *warning = SettingsWindowFixture::visibleBox(QStringLiteral("Warning"));
        QVERIFY(warning);
        QCOMPARE(warning->text(), QStringLiteral("These settings should normally not be changed."));
        // Closed here so that the check further down, that checking the box again gives no
        // warning, does not find this one.
        warning->close();
        QVERIFY(!generalPart<QLineEdit>(page, "fontsFolderLE")->isReadOnly());
        QVERIFY(generalPart<QPushButton>(page, "browseFontsFolderPB")->isEnabled());

        // Checking it again says nothing and leaves the edits' texts.
        QTest::mouseClick(generalPart<QCheckBox>(page, "useDefaultProgramFoldersCB"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!SettingsWindowFixture::visibleBox(QStringLiteral("Warning")));
        QVERIFY(generalPart<QLineEdit>(page, "fontsFolderLE")->isReadOnly());
        QCOMPARE(generalPart<QLineEdit>(page, "fontsFolderLE")->text(), shown);
    }
}

void tst_GeneralOptions::cancelledBrowsersKeepTheirFields()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QTemporaryDir chosen;
    // The fields need known texts before the page opens. Without them a browser that wrongly
    // cleared its field on cancel could go unnoticed.
    generalEnv()->setUseDefaultProgramFolders(false);
    generalEnv()->setAutoSaveToFolder(true);
    generalEnv()->setAutoSaveFolderName(QStringLiteral("/backups"));
    generalEnv()->setTipsFolder(QStringLiteral("/tips"));
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);

    {
        // Given no folder, it cancels the browser. The braces matter: with parentheses the line
        // would declare a function. Each answerer has a block of its own, so its count of browsers
        // starts afresh.
        FolderAnswerer cancel{QString()};
        QTest::mouseClick(generalPart<QPushButton>(page, "browseTipsFolderPB"), Qt::LeftButton);
        QCOMPARE(cancel.browsers(), 1);
        QCOMPARE(cancel.lastTitle(), QStringLiteral("Choose the tips folder."));
        QCOMPARE(generalPart<QLineEdit>(page, "tipsFolderLE")->text(), QStringLiteral("/tips"));
    }
    {
        FolderAnswerer cancel{QString()};
        QTest::mouseClick(generalPart<QPushButton>(page, "browseAutoSaveToFolderNamePB"), Qt::LeftButton);
        QCOMPARE(cancel.browsers(), 1);
        QCOMPARE(generalPart<QLineEdit>(page, "autoSaveToFolderNameLE")->text(), QStringLiteral("/backups"));
    }
    {
        FolderAnswerer choose(chosen.path());
        QTest::mouseClick(generalPart<QPushButton>(page, "browseAutoSaveToFolderNamePB"), Qt::LeftButton);
        QCOMPARE(choose.browsers(), 1);
        // QTemporaryDir gives its path with forward slashes, while the field shows the platform's
        // own separators, so the expected text has to be converted.
        QCOMPARE(generalPart<QLineEdit>(page, "autoSaveToFolderNameLE")->text(), QDir::toNativeSeparators(chosen.path()));
    }
    pressOk(dialog);
    QCOMPARE(generalEnv()->autoSaveFolderName(), QDir::toNativeSeparators(chosen.path()));
}

void tst_GeneralOptions::missingFontIsShownAndKept()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    generalEnv()->setToolTipFont(QFont(QStringLiteral("No Such Family"), 13));
    OptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = openGeneralPage(window, &page);
    QCOMPARE(generalPart<QFontComboBox>(page, "toolTipFontFamilyCB")->currentText(), QStringLiteral("No Such Family"));
    QCOMPARE(generalPart<QComboBox>(page, "toolTipFontSizeCB")->currentText(), QStringLiteral("13"));
    // The installed families are all still there.
    QVERIFY(generalPart<QFontComboBox>(page, "toolTipFontFamilyCB")->count() > 1);
    // Index 0 means the missing family is put at the top of the list, ahead of the installed ones.
    QCOMPARE(generalPart<QFontComboBox>(page, "toolTipFontFamilyCB")->findText(QStringLiteral("No Such Family")), 0);

    pressOk(dialog);
    // QFont::family() returns the family that was asked for, not the one the system draws in its
    // place, so this compares the stored name itself.
    QCOMPARE(generalEnv()->toolTipFont().family(), QStringLiteral("No Such Family"));
    QCOMPARE(generalEnv()->toolTipFont().pointSize(), 13);
}

// The .moc include has to follow, because the Q_OBJECT class is defined in a .cpp file and its
// generated code must be compiled together with it.
TW_TEST_MAIN(tst_GeneralOptions)
#include "tst_generaloptions.moc"
