/*
 * Tests the settings commands of a document window from the outside. Each test builds a
 * SettingsWindowFixture, opens a window and reaches that window's SettingsUIManager through
 * settingsOf(), then checks menus, ribbon buttons, registry entries or the dialog the manager
 * holds. The password tests write their locks to the program options first, put a PasswordAnswerer
 * in place, and only then send a command through openSettingsBy(). The outcome is read from the
 * prompt counts and from dialog(), which is null when no dialog came up.
 */
#include "app/docwindow/DocWindow.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/PasswordHash.h"
#include "framework/docs/Doc.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/pages/SettingsSubDialogFactory.h"
#include "platform/ribbon/RibbonGroup.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::UIWidgetRegistry;
using Orvan::OrvanUtil::SettingsSubDialogFactory;
using Orvan::SettingsUI::SettingsDialog;
using Orvan::SettingsUI::SettingsUIManager;
using TestSupport::FakeSettingsPageFactory;
using TestSupport::PasswordAnswerer;
using TestSupport::SettingsWindowFixture;

namespace {

Orvan::OptionsUI::OptionsSettingsContainer &programOptions()
{
    // AppEnv's instance is itself the options container, so the setters used through this
    // reference and the setVariable() call in the last test change the same object.
    return *Orvan::OrvanBase::AppEnv::instance();
}

// The button a person clicks for the action in a ribbon group.
QToolButton *settingsRibbonButton(Orvan::RibbonKit::RibbonGroup *group, QAction *action)
{
    // Matching is by default action and not by label, so a changed button text does not break the
    // lookup. Null means the group has no button for the action, which callers must check before
    // they click.
    for (QToolButton *button : group->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

// Runs one way into a settings dialog, as its caller does.
void openSettingsBy(DocWindow *window, const QString &route)
{
    SettingsUIManager *settings = SettingsWindowFixture::settingsOf(window);
    // The route strings must match the rows of the locked dialog test letter for letter. An
    // unknown route falls through silently: no dialog, no prompt, so a row that expects neither
    // would pass without testing anything.
    if (route == QLatin1String("options"))
        settings->widgets()->optionsAction->trigger();
    else if (route == QLatin1String("document settings"))
        settings->widgets()->launchSettingsAction->trigger();
    else if (route == QLatin1String("import"))
        settings->widgets()->importSettingsAction->trigger();
    else if (route == QLatin1String("spelling page"))
        settings->launchSettings(9, true);
    else if (route == QLatin1String("text view page"))
        settings->launchSettings(3, false, 3);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test of
// its own: it supplies the rows for the slot with the same name before the suffix, so the two must
// be renamed together.
class tst_SettingsCommands : public QObject
{
    Q_OBJECT
private slots:
    void menusGetTheCommands();
    void ribbonToolsGroupOpensTheDialogs();
    void dialogFollowsTheWindow_data();
    void dialogFollowsTheWindow();
    void secondWindowKeepsTheFactories();
    void anotherHoldersLockDisablesDocumentSettings();
    void lockedDialogsAskForThePassword_data();
    void lockedDialogsAskForThePassword();
    void clearPasswordIsHashedOnItsFirstMatch();
};

void tst_SettingsCommands::menusGetTheCommands()
{
    // With false the fixture gives windows that use menus and not the ribbon, which is why the
    // styles gallery must be missing from the registry further down.
    SettingsWindowFixture fixture(false);
    DocWindow *window = fixture.openWindow();
    auto *menus = window->container()->popupMenuManager();
    // The Edit menu was empty when the settings entries came: no separator before them. The
    // Tools menu had an entry already: a separator first.
    QCOMPARE(SettingsWindowFixture::menuTexts(menus->menu(1, nullptr)).mid(0, 3),
             QStringList({"Document &Settings...", "I&mport Settings...", "E&xport Settings..."}));
    // The Edit menu is checked for its first three entries only, so others may follow them. The
    // Tools menu is compared whole, and any entry added there has to be added here.
    QCOMPARE(SettingsWindowFixture::menuTexts(menus->menu(3, nullptr)),
             QStringList({"Idea &Map Converter...", "-", "&Options...", "User &Profiles"}));

    UIWidgetRegistry *registry = window->container()->registry();
    for (const char *key : {"launchsettingssettingsui", "importsettingssettingsui", "exportsettingssettingsui",
                            "optionssettingsui"})
        QCOMPARE(registry->kindByName(QLatin1String(key)), int(UIWidgetRegistry::ActionKind));
    // The styles gallery belongs to ribbon windows only.
    QVERIFY(!registry->contains(QStringLiteral("stylessettingsui")));

    // The menu entry opens the dialog.
    for (QAction *entry : menus->menu(3, nullptr)->actions()) {
        if (entry->text() == QLatin1String("&Options..."))
            entry->trigger();
    }
    QVERIFY(SettingsWindowFixture::settingsOf(window)->dialog());
}

void tst_SettingsCommands::ribbonToolsGroupOpensTheDialogs()
{
    SettingsWindowFixture fixture(true);
    DocWindow *window = SettingsWindowFixture::openActiveWindow();
    SettingsUIManager *settings = SettingsWindowFixture::settingsOf(window);
    Orvan::RibbonKit::RibbonGroup *tools = SettingsWindowFixture::ribbonOf(window)->group(QStringLiteral("tools"));
    QVERIFY(tools);
    QToolButton *options = settingsRibbonButton(tools, settings->widgets()->optionsAction);
    QToolButton *documentSettings = settingsRibbonButton(tools, settings->widgets()->launchSettingsAction);
    QVERIFY(options);
    QVERIFY(documentSettings);
    QCOMPARE(documentSettings->text(), QStringLiteral("Document Settings"));

    // A real mouse click, not trigger(), so the test also covers the link from the button to its
    // action.
    QTest::mouseClick(options, Qt::LeftButton);
    QVERIFY(settings->dialog());
    QVERIFY(settings->dialog()->isOptionsDialog());
    settings->dialog()->reject();
    // The dialog may be released only after control returns to the event loop, so this polls for
    // the manager's pointer to clear instead of checking it once.
    QTRY_VERIFY(!settings->dialog());

    // The styles gallery is registered for the ribbon and placed nowhere.
    UIWidgetRegistry *registry = window->container()->registry();
    QCOMPARE(registry->kindByName(QStringLiteral("stylessettingsui")), int(UIWidgetRegistry::GalleryControlKind));
    QVERIFY(settings->widgets()->stylesGallery);
    QVERIFY(!settings->widgets()->stylesGallery->parent());
}

void tst_SettingsCommands::dialogFollowsTheWindow_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("dialog");

    // The dialog takes five sixths of each side, rounded down, and keeps the window's top. For
    // 1200 by 900 that is 1000 by 750, and half of the 200 left over puts x at 100 + 100 = 200.
    QTest::newRow("1200 by 900") << QRect(100, 50, 1200, 900) << QRect(200, 50, 1000, 750);
    // Both roundings show here: 1001 * 5 / 6 gives 834 and 601 * 5 / 6 gives 500, then (1001 -
    // 834) / 2 = 83 for x.
    QTest::newRow("sizes that do not divide") << QRect(0, 30, 1001, 601) << QRect(83, 30, 834, 500);
    // Never below the dialog's least size (what its pages and its row of buttons need, the
    // form's 613 by 300 at the least), still centred across the window.
    QTest::newRow("small window") << QRect(10, 20, 600, 300) << QRect(10, 20, 500, 250);
}

void tst_SettingsCommands::dialogFollowsTheWindow()
{
    QFETCH(QRect, window);
    QFETCH(QRect, dialog);
    SettingsWindowFixture fixture;
    DocWindow *docWindow = fixture.openWindow();
    docWindow->showNormal();
    // Without this the window's own minimum could keep it from shrinking to the 600 by 300 row.
    docWindow->setMinimumSize(0, 0);
    docWindow->resize(window.size());
    docWindow->move(window.topLeft());
    // The window system may apply the new size late, so the test waits for it. The dialog is
    // placed from the window's geometry and must not be opened earlier.
    QTRY_COMPARE(docWindow->geometry().size(), window.size());
    QCOMPARE(docWindow->pos(), window.topLeft());

    SettingsDialog *opened = SettingsWindowFixture::launch(docWindow, 1, false);
    QVERIFY(opened);
    QVERIFY(opened->minimumWidth() >= 613 && opened->minimumHeight() >= 300);
    // The row holds the size before the minimum is applied; expandedTo() then takes the larger
    // value for each side. That is why x is worked out again from the final width below, and only
    // y comes straight from the row.
    const QSize expected = dialog.size().expandedTo(opened->minimumSize());
    QCOMPARE(opened->size(), expected);
    QCOMPARE(opened->pos(), QPoint(window.x() + qAbs(window.width() - expected.width()) / 2, dialog.y()));
}

void tst_SettingsCommands::secondWindowKeepsTheFactories()
{
    SettingsWindowFixture fixture;
    DocWindow *first = fixture.openWindow();
    const QVector<SettingsSubDialogFactory *> options = SettingsSubDialogFactory::factories(true);
    const QVector<SettingsSubDialogFactory *> documents = SettingsSubDialogFactory::factories(false);
    QCOMPARE(options.size(), 10);
    QCOMPARE(documents.size(), 7);
    // The count is taken after the first window, so an equal count later proves that the second
    // one made no new page factories. The list comparisons go further: they hold pointers, so the
    // factories must be the same objects in the same order.
    const int made = FakeSettingsPageFactory::made();

    DocWindow *second = fixture.openWindow();
    QVERIFY(second != first);
    QCOMPARE(FakeSettingsPageFactory::made(), made);
    QCOMPARE(SettingsSubDialogFactory::factories(true), options);
    QCOMPARE(SettingsSubDialogFactory::factories(false), documents);
    // Both windows open their dialogs from the same factories.
    SettingsDialog *dialog = SettingsWindowFixture::launch(second, 0, true);
    QCOMPARE(dialog->pageCount(), 9);
}

void tst_SettingsCommands::anotherHoldersLockDisablesDocumentSettings()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsUIManager *settings = SettingsWindowFixture::settingsOf(window);
    auto *doc = qobject_cast<Orvan::DocLib::Doc *>(window->doc());
    QVERIFY(doc);
    QVERIFY(settings->widgets()->launchSettingsAction->isEnabled());

    // The lock is taken under another holder's name. No updateButtons() call follows, so the
    // command has to follow the document's lock state by itself, both here and after the unlock.
    QVERIFY(doc->lock(QStringLiteral("AnimationManager")));
    QVERIFY(!settings->widgets()->launchSettingsAction->isEnabled());
    QVERIFY(settings->widgets()->importSettingsAction->isEnabled());
    QVERIFY(settings->widgets()->exportSettingsAction->isEnabled());
    QVERIFY(settings->widgets()->optionsAction->isEnabled());
    // A call that gets past the disabled command is refused as well.
    settings->launchSettings();
    QVERIFY(!settings->dialog());

    QVERIFY(doc->unlock(QStringLiteral("AnimationManager")));
    QVERIFY(settings->widgets()->launchSettingsAction->isEnabled());

    // Its own lock does not shut it out.
    QVERIFY(settings->lockDoc());
    // Forces the button state to be worked out while the manager holds the lock, so the next check
    // does not merely see a state left from before.
    settings->updateButtons();
    QVERIFY(settings->widgets()->launchSettingsAction->isEnabled());
    QVERIFY(settings->unlockDoc());
}

void tst_SettingsCommands::lockedDialogsAskForThePassword_data()
{
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<QString>("shownPage");

    const QStringList options{"protecttoolsoptions"};
    const QStringList documents{"protecteditdocumentsettings"};
    const QStringList general{"protecttoolsoptionsgeneral"};
    const QString secret = QStringLiteral("secret");
    // Left null on purpose: a null entry stands for cancelling the prompt, and the import check
    // below tells it from a typed password with isNull().
    const QString cancel;

    QTest::newRow("options, password given") << options << "options" << secret << 1 << "General Program";
    QTest::newRow("options, cancelled") << options << "options" << cancel << 1 << QString();
    QTest::newRow("options, wrong password") << options << "options" << "guess" << 1 << QString();
    QTest::newRow("spelling page of locked options") << options << "spelling page" << cancel << 1 << QString();
    QTest::newRow("document settings, cancelled") << documents << "document settings" << cancel << 1 << QString();
    QTest::newRow("text view page, password given") << documents << "text view page" << secret << 1 << "Text View";
    QTest::newRow("document lock leaves options open") << documents << "options" << cancel << 0 << "General Program";
    QTest::newRow("general page, cancelled") << general << "options" << cancel << 1 << "Ideamap View";
    QTest::newRow("general page, password given") << general << "options" << secret << 1 << "General Program";
    // Two locks guard the way to this page, yet one correct password opens both, so the expected
    // number of prompts is 1 and not 2.
    QTest::newRow("both option locks ask once") << (options + general) << "options" << secret << 1
                                                << "General Program";
    QTest::newRow("general lock, spelling page") << general << "spelling page" << cancel << 0 << "Spellchecker";
    QTest::newRow("import under the document lock") << documents << "import" << cancel << 1 << QString();
    QTest::newRow("import, password given") << documents << "import" << secret << 1 << QString();
}

void tst_SettingsCommands::lockedDialogsAskForThePassword()
{
    QFETCH(QStringList, locks);
    QFETCH(QString, route);
    QFETCH(QString, entry);
    QFETCH(int, prompts);
    QFETCH(QString, shownPage);

    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    programOptions().setPassword(QStringLiteral("secret"));
    // All three flags are written, on or off, so a row does not depend on what the options held
    // before.
    programOptions().setProtectToolsOptions(locks.contains(QLatin1String("protecttoolsoptions")));
    programOptions().setProtectToolsOptionsGeneral(locks.contains(QLatin1String("protecttoolsoptionsgeneral")));
    programOptions().setProtectEditDocumentSettings(locks.contains(QLatin1String("protecteditdocumentsettings")));

    // The answerer must exist before the command runs, because the prompt comes up during
    // openSettingsBy() and the counts are read right after it.
    PasswordAnswerer answerer(entry);
    // Past the lock the import asks for a file: the user cancels.
    TestSupport::FolderAnswerer files{QString()};
    openSettingsBy(window, route);
    QCOMPARE(answerer.prompts(), prompts);
    // Only a wrong password counts as a mismatch. Cancelling raises the prompt count but not this
    // one.
    QCOMPARE(answerer.mismatches(), entry == QLatin1String("guess") ? 1 : 0);
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    if (shownPage.isEmpty()) {
        QVERIFY(!dialog);
    } else {
        QVERIFY(dialog);
        // value() gives an empty title for an index out of range, so a dialog without a current
        // page fails the comparison instead of crashing.
        QCOMPARE(dialog->pageTitles().value(dialog->currentPageIndex()), shownPage);
    }
    if (route == QLatin1String("import")) {
        // Past the lock the import begins.
        QCOMPARE(files.browsers(), entry.isNull() ? 0 : 1);
    }
}

void tst_SettingsCommands::clearPasswordIsHashedOnItsFirstMatch()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // As an older version stored it.
    Orvan::OrvanBase::AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::password,
                                                       QStringLiteral("secret"));
    // Without this lock the options dialog opens unasked, and no password would ever be compared.
    programOptions().setProtectToolsOptions(true);
    QCOMPARE(programOptions().password(), QStringLiteral("secret"));

    {
        // The inner scope ends this answerer before the next one is made, so the two never compete
        // for a prompt. A failed guess must leave the stored text as it was.
        PasswordAnswerer wrong(QStringLiteral("guess"));
        openSettingsBy(window, QStringLiteral("options"));
        QVERIFY(!SettingsWindowFixture::settingsOf(window)->dialog());
        QCOMPARE(programOptions().password(), QStringLiteral("secret"));
    }
    PasswordAnswerer right(QStringLiteral("secret"));
    openSettingsBy(window, QStringLiteral("options"));
    QVERIFY(SettingsWindowFixture::settingsOf(window)->dialog());
    const QString stored = programOptions().password();
    // The three checks belong together: the value has the hashed form, no longer holds the clear
    // text, and still accepts the same password.
    QVERIFY(Orvan::UIUtil::PasswordHash::isHashed(stored));
    QVERIFY(!stored.contains(QLatin1String("secret")));
    QVERIFY(Orvan::UIUtil::PasswordHash::verify(stored, QStringLiteral("secret")));
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it; otherwise its meta-object would be missing at link time.
TW_TEST_MAIN(tst_SettingsCommands)
#include "tst_settingscommands.moc"
