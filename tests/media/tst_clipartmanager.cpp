// The clip-art viewer of a document window: the dock hidden in every new window, the command
// that shows it, the options that switch it off, the name search through the find button, and
// the refresh after the paint window saved into the folder shown.
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "media/clipart/ClipartIconView.h"
#include "media/clipart/ClipartViewManager.h"
#include "media/clipart/ClipartViewWidget.h"
#include "media/paint/ScribbleManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::ClipartView::ClipartViewWidget;
using Orvan::ClipartViewMan::ClipartViewManager;
using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;

namespace {

// Stands in for the settings manager: records the pages asked for.
class ClipartSettingsRecorder : public Orvan::OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit ClipartSettingsRecorder(QObject *container) : Manager(25, container) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Settings"); }
    // One entry per call: the page, then 1 or 0 for the options flag, then the tab. The flag is
    // stored as a number so that all three fit in one list and a single comparison checks them.
    QList<QList<int>> calls;
public slots:
    void updateButtons() override {}
    void launchSettings(int page, bool options, int tab) { calls.append({page, options ? 1 : 0, tab}); }
};

// Creates an empty file along with any missing folders, as only names matter to the search. A
// failing QVERIFY leaves just this helper: the test is marked as failed but its calling function
// runs on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Returns AppEnv as its clip-art options base class, so the tests change the same settings the
// program reads.
Orvan::ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *clipartOptions()
{
    return AppEnv::instance();
}

} // namespace

// Each test works in a shown window over its own temporary folder, with a recorder in place of the
// settings manager. Most go through real mouse and key events, so the buttons, the dock and the
// dialog are tested together with the manager.
class tst_ClipartManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newWindowHidesTheDock();
    void commandShowsAndHides();
    void optionSwitchesTheViewerOff();
    void settingsButtonOpensThePage();
    void findByName();
    void findStopsAfterTooManyMatches();
    void savedPaintingRefreshes_data();
    void savedPaintingRefreshes();
    void searchRoots_data();
    void searchRoots();
    // A picture of the panel under build/tests/media/clipart-pictures/, to look at.
    void pictureOfThePanel();

private:
    ClipartViewManager *manager() const;
    QToolButton *commandButton() const;
    void showPanel();
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    void find(const QString &text);

    std::unique_ptr<TestSupport::RibbonWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    DocWindow *m_window = nullptr;
    // Filled by the factory that init() registers, when a window's container asks for its settings
    // manager. It is borrowed, and cleared in cleanup().
    ClipartSettingsRecorder *m_settings = nullptr;
};

void tst_ClipartManager::init()
{
    m_fixture = std::make_unique<TestSupport::RibbonWindowFixture>(false);
    m_dir = std::make_unique<QTemporaryDir>();
    // The folder option is set before the window opens, because the viewer of a new window starts
    // in that folder.
    clipartOptions()->setClipartViewFolder(path(QStringLiteral("Clipart")));
    // The stored choice says "shown", and still a new window must come up with its dock hidden.
    clipartOptions()->setShowClipartViewer(true);
    QDir().mkpath(path(QStringLiteral("Clipart")));
    ClipartViewManager::registerKind();
    Orvan::Scribble::ScribbleManager::registerKind();
    // The factory keeps this object's pointer and writes m_settings, so cleanup() has to
    // unregister it before the object goes away.
    Orvan::OrvanBase::ManagerFactoryTable::registerKind(ManagerKind::Settings, [this](Orvan::OrvanBase::Container *container) {
        m_settings = new ClipartSettingsRecorder(container);
        return m_settings;
    });
    m_window = m_fixture->openWindow();
    QVERIFY(m_window);
    m_window->resize(900, 600);
    m_window->show();
    // The window has to be on screen: commandButton() takes only visible buttons, and a dock in a
    // hidden window never counts as visible.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(manager());
}

void tst_ClipartManager::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    for (ManagerKind kind : {ManagerKind::ClipartView, ManagerKind::Scribble, ManagerKind::Settings})
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    m_settings = nullptr;
    // QTemporaryDir deletes its folder when destroyed, so it goes last, after the window whose
    // viewer shows that folder.
    m_dir.reset();
}

ClipartViewManager *tst_ClipartManager::manager() const
{
    return qobject_cast<ClipartViewManager *>(Orvan::OrvanBase::managerOfKind(m_window->container(), ManagerKind::ClipartView));
}

// Finds the button through its action, not by name. Several buttons may share the action, and only
// a visible one can be clicked. Gives null when there is none, which showPanel() checks.
QToolButton *tst_ClipartManager::commandButton() const
{
    QAction *action = manager()->widgets().showHideAction;
    for (QToolButton *button : m_window->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

void tst_ClipartManager::showPanel()
{
    QToolButton *button = commandButton();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(manager()->widgets().dock->isVisible());
}

void tst_ClipartManager::newWindowHidesTheDock()
{
    QAction *action = manager()->widgets().showHideAction;
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("C&lipart"));
    QVERIFY(action->isCheckable());
    QVERIFY(!action->isChecked());
    QCOMPARE(action->whatsThis(), QStringLiteral("Click to show or hide the clipart viewer."));
    QCOMPARE(TestSupport::RibbonWindowFixture::command(m_window, QStringLiteral("showhideclipart")), action);
    // A window without the ribbon has no options command of its own.
    QVERIFY(!TestSupport::RibbonWindowFixture::command(m_window, QStringLiteral("optionsclipart")));
    QDockWidget *dock = manager()->widgets().dock;
    QVERIFY(dock);
    QVERIFY(!dock->isVisible());
    QCOMPARE(dock->widget(), manager()->widgets().viewer.data());
    QCOMPARE(manager()->widgets().viewer->dirPath(), path(QStringLiteral("Clipart")));
}

void tst_ClipartManager::commandShowsAndHides()
{
    showPanel();
    QVERIFY(manager()->widgets().showHideAction->isChecked());
    QVERIFY(clipartOptions()->showClipartViewer());
    QTest::mouseClick(commandButton(), Qt::LeftButton);
    QTRY_VERIFY(!manager()->widgets().dock->isVisible());
    QVERIFY(!manager()->widgets().showHideAction->isChecked());
    // The option follows the click in both directions. It was already true before the panel was
    // shown, so it is the hiding that proves it gets written.
    QVERIFY(!clipartOptions()->showClipartViewer());
}

void tst_ClipartManager::optionSwitchesTheViewerOff()
{
    // This option switches the whole viewer, apart from the one that remembers whether the panel
    // is shown. It must act on the open window at once: command hidden, dock disabled, and both
    // back when it is switched on again.
    AppEnv::instance()->setEnableClipartViewer(false);
    QVERIFY(!manager()->widgets().showHideAction->isVisible());
    QVERIFY(!manager()->widgets().dock->isEnabled());
    AppEnv::instance()->setEnableClipartViewer(true);
    QVERIFY(manager()->widgets().showHideAction->isVisible());
    QVERIFY(manager()->widgets().dock->isEnabled());
}

void tst_ClipartManager::settingsButtonOpensThePage()
{
    showPanel();
    QTest::mouseClick(manager()->widgets().viewer->button(ClipartViewWidget::Settings), Qt::LeftButton);
    // Comparing the whole list also checks that one click asks for the page exactly once.
    QCOMPARE(m_settings->calls, (QList<QList<int>>{{13, 1, -1}}));
}

void tst_ClipartManager::find(const QString &text)
{
    QToolButton *findButton = manager()->widgets().viewer->button(ClipartViewWidget::Find);
    QTest::mouseClick(findButton, Qt::LeftButton);
    QInputDialog *dialog = nullptr;
    // The search for the dialog is repeated until it appears, and the pointer then stays set for
    // the lines below. The dialog must not block in the click handler, or the test would never get
    // here.
    QTRY_VERIFY((dialog = m_window->findChild<QInputDialog *>(QStringLiteral("clipartFindDialog"))));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find images by name"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Enter name to find:"));
    auto *edit = dialog->findChild<QLineEdit *>();
    QVERIFY(edit);
    QTest::keyClicks(edit, text);
    // Return accepts the dialog and starts the search with the typed text.
    QTest::keyClick(edit, Qt::Key_Return);
}

void tst_ClipartManager::findByName()
{
    // The names cover case, folders and refused endings. CAT.TS, cat.BAT and Cat.Qm match "cat"
    // but must be left out whatever their case, and so must the folder cats.ts with the picture
    // inside it. The folder Catalogue matches by its own name, while x.png in it does not.
    for (const char *name : {"Clipart/cat.png", "Clipart/Animals/Cat_black.png", "Clipart/CAT.TS", "Clipart/cat.BAT",
                             "Clipart/Cat.Qm", "Clipart/cats.ts/kitten-cat.png", "Clipart/dog.png", "Clipart/Catalogue/x.png"})
        touch(path(QLatin1String(name)));
    showPanel();
    ClipartViewWidget *viewer = manager()->widgets().viewer;
    find(QStringLiteral("cat"));
    // The search must be over by the time the Return key has been handled, since nothing waits for
    // it here.
    QVERIFY(!viewer->isBusyFinding());
    QStringList found;
    for (const QString &file : viewer->iconView()->fileNames())
        found.append(QDir(path(QStringLiteral("Clipart"))).relativeFilePath(file));
    // Sorting makes the order independent of how the folders were walked. Capitals come before
    // small letters, so Catalogue stands ahead of cat.png.
    found.sort();
    QCOMPARE(found, (QStringList{"Animals/Cat_black.png", "Catalogue", "cat.png"}));
    QCOMPARE(viewer->findText, QStringLiteral("cat"));
}

void tst_ClipartManager::findStopsAfterTooManyMatches()
{
    // Only the files match, as the folder name "many" does not contain "match". The 1100 files
    // exceed the 1001 at which the list must stop, so a search without a limit would fail the
    // test.
    for (int i = 0; i < 1100; ++i)
        touch(path(QStringLiteral("Clipart/many/match%1.txt").arg(i)));
    showPanel();
    find(QStringLiteral("match"));
    QCOMPARE(manager()->widgets().viewer->iconView()->fileNames().size(), 1001);
}

void tst_ClipartManager::savedPaintingRefreshes_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("in the folder shown") << "Clipart/new.png" << true;
    QTest::newRow("in a folder below") << "Clipart/Animals/new.png" << true;
    QTest::newRow("elsewhere") << "Elsewhere/new.png" << false;
}

void tst_ClipartManager::savedPaintingRefreshes()
{
    QFETCH(QString, saved);
    QFETCH(bool, refreshed);
    showPanel();
    // The spy is attached after the panel is shown, so a refresh caused by showing it is not
    // counted.
    QSignalSpy refreshes(manager()->widgets().viewer->iconView(), &Orvan::ClipartView::ClipartIconView::refreshStarted);
    Orvan::Scribble::ScribbleManager *painter = m_window->container()->scribbleManager();
    QVERIFY(painter);
    // Only the signal is sent and no file is written: the path alone must decide. The check
    // follows at once, so the refresh has to start within the signal.
    emit painter->fileSaved(path(saved));
    QCOMPARE(!refreshes.isEmpty(), refreshed);
}

void tst_ClipartManager::searchRoots_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("root");
    // A folder inside the clip-art tree is searched from the top of that tree, one outside it only
    // from itself. The function is static and works on the paths, which need not exist.
    QTest::newRow("inside the clip-art tree") << "/prog/Clipart/Animals" << "/prog/Clipart";
    QTest::newRow("elsewhere") << "/home/u/Pictures" << "/home/u/Pictures";
}

void tst_ClipartManager::searchRoots()
{
    QFETCH(QString, shown);
    QFETCH(QString, root);
    QCOMPARE(ClipartViewManager::searchRoot(QStringLiteral("/prog/Clipart"), shown), root);
}

void tst_ClipartManager::pictureOfThePanel()
{
    // The collection the program ships, as a first start shows it.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/Resources/Clipart");
    if (!QFileInfo::exists(shipped))
        QSKIP("the shipped clip art is not in this build");
    showPanel();
    ClipartViewWidget *viewer = manager()->widgets().viewer;
    viewer->setDirPath(QDir(shipped).absolutePath(), false);
    QVERIFY(viewer->iconView()->count() >= 3);
    // The first click hides the panel and the second shows it again, so it is open when the
    // picture is taken.
    QTest::mouseClick(commandButton(), Qt::LeftButton);
    QTest::mouseClick(commandButton(), Qt::LeftButton);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/clipart-pictures");
    QDir().mkpath(folder);
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/window.png")));
    // Into the first group of pictures.
    QListWidgetItem *item = viewer->iconView()->item(0);
    // visualItemRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // list widget around it.
    const QPoint at = viewer->iconView()->visualItemRect(item).center();
    QTest::mouseClick(viewer->iconView()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewer->iconView()->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(viewer->iconView()->count() >= 5);
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/folder.png")));
}

TW_TEST_MAIN(tst_ClipartManager)
#include "tst_clipartmanager.moc"
