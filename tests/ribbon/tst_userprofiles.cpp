// User profiles through a window's Tools > User Profiles commands: the file they write, what
// reading one back sets (and what it never sets), resetting, and the questions on the way.

#include "app/docwindow/DocWindow.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "ribbon/settings/UserProfiles.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/ChildRows.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using Orvan::SettingsUI::SettingsUIManager;
using Orvan::SettingsUI::UserProfiles;
using TestSupport::SettingsWindowFixture;

namespace V = Orvan::Util::VariableDefs;

namespace {

// Answers the modal dialogs of one command: file dialogs with a name (or a cancel when the name
// is null), questions with a button.
class ProfileModalAnswers : public QObject
{
public:
    // Polling begins at once, so an instance has to exist before the command is triggered: the
    // modal dialog runs its own event loop inside trigger(), and the timer fires within that loop.
    ProfileModalAnswers(const QString &fileName, QMessageBox::StandardButton answer = QMessageBox::No)
        : m_fileName(fileName)
        , m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &ProfileModalAnswers::poll);
        m_timer.start(10);
    }
    // Window titles in the order the dialogs were met, so a test can check which questions came up
    // and that no others did.
    QStringList titles;

private:
    // Answers at most one dialog per tick. With no modal widget open both casts give null and the
    // tick does nothing, so a second question is met on a later tick.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            titles.append(files->windowTitle());
            // Null is tested, not empty: QString() cancels, while an empty but non-null string
            // would go on to be typed as a name.
            if (m_fileName.isNull()) {
                files->reject();
                return;
            }
            // Typing into the name field hands over the text exactly as given, with or without a
            // suffix. selectFile() is the way in when the dialog has no field of that object name.
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(m_fileName);
            else
                files->selectFile(m_fileName);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own accept() still runs.
            static_cast<QDialog *>(files)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            titles.append(box->windowTitle());
            // The answer must be a button the box really offers, as button() returns null for any
            // other.
            box->button(m_answer)->click();
        }
    }

    QString m_fileName;
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// A file that can't be opened and an empty file both give an empty array; the vanished-folder row
// relies on this to mean that no file is there.
QByteArray profileFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open marks the test as failed but returns only from this helper. The file is closed,
// and so flushed, when the QFile goes out of scope, before any reader opens it.
void writeProfileFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// UTF-16 bytes without a byte-order mark.
QByteArray profileUtf16(const QString &text, bool littleEndian)
{
    // Works on UTF-16 code units, low byte first for little-endian: U+00E9 becomes E9 00, or 00 E9
    // for big-endian. Surrogate pairs pass through as two units.
    QByteArray bytes;
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

QByteArray profileUtf16le(const QString &text)
{
    return profileUtf16(text, true);
}

// Clicks a button of the visible non-modal box of that title; false when there is none.
bool clickInProfileBox(const QString &title, QMessageBox::StandardButton which)
{
    // For boxes that don't block the command. Wrapped in QVERIFY by the callers, the result also
    // proves that the question was on screen with that button.
    QMessageBox *box = SettingsWindowFixture::visibleBox(title);
    if (!box || !box->button(which))
        return false;
    box->button(which)->click();
    return true;
}

} // namespace

// Each test, and each data row, gets its own fixture and temporary folder from init(), so no
// profile file carries over. Tests that need a window call openManager() first, which also sets
// m_window.
class tst_UserProfiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row it adds.
    void suffixIsAddedUnlessOvu_data();
    void suffixIsAddedUnlessOvu();
    void commandsSitInTheToolsMenu();
    void savedProfileRestoresEverything();
    void otherRootsAndSkippedEntries();
    void protectedSettingsNeverComeFromAProfile();
    void readerAcceptsEveryUtf16Form_data();
    void readerAcceptsEveryUtf16Form();
    void brokenProfileChangesNothing();
    void cancellingWritesNothing();
    void existingFileIsKeptOnNo();
    void faultKeepsTheOldProfile_data();
    void faultKeepsTheOldProfile();
    void resetReturnsToDefaults();

private:
    SettingsUIManager *openManager();
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<SettingsWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Borrowed from the fixture, not owned; null until openManager() has run and again after
    // cleanup().
    DocWindow *m_window = nullptr;
};

void tst_UserProfiles::init()
{
    m_fixture = std::make_unique<SettingsWindowFixture>(false);
    m_dir = std::make_unique<QTemporaryDir>();
}

// The borrowed pointer is cleared before the fixture that opened the window goes. The folder is
// removed last, so the profile files are still on disk while the fixture is torn down.
void tst_UserProfiles::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    m_dir.reset();
}

SettingsUIManager *tst_UserProfiles::openManager()
{
    m_window = m_fixture->openWindow();
    return SettingsWindowFixture::settingsOf(m_window);
}

void tst_UserProfiles::suffixIsAddedUnlessOvu_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "/p/mine" << "/p/mine.ovu";
    QTest::newRow("ovu") << "/p/mine.ovu" << "/p/mine.ovu";
    // A suffix that already matches in any case is kept as typed, not rewritten in lower case.
    QTest::newRow("OVU in capitals") << "/p/mine.OVU" << "/p/mine.OVU";
    QTest::newRow("mixed case") << "/p/mine.oVu" << "/p/mine.oVu";
    // A foreign suffix isn't replaced: the new one is added after it, so mine.txt and mine can't
    // end up as the same profile.
    QTest::newRow("another suffix") << "/p/mine.txt" << "/p/mine.txt.ovu";
    // Only the file name counts. The ".ovu" in the folder must not pass for a suffix of "mine".
    QTest::newRow("dotted folder") << "/p.ovu/mine" << "/p.ovu/mine.ovu";
}

void tst_UserProfiles::suffixIsAddedUnlessOvu()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(UserProfiles::withProfileSuffix(chosen), written);
}

void tst_UserProfiles::commandsSitInTheToolsMenu()
{
    SettingsUIManager *settings = openManager();
    QMenu *tools = m_window->container()->popupMenuManager()->menu(3, nullptr);
    QMenu *profiles = settings->widgets()->userProfilesMenu;
    QVERIFY(profiles);
    // A submenu appears in its parent as its menuAction(), so both membership and visibility are
    // checked through that action.
    QVERIFY(tools->actions().contains(profiles->menuAction()));
    QCOMPARE(m_window->container()->registry()->kindByName(QStringLiteral("userprofilessettingsui")),
             int(Orvan::OrvanBase::UIWidgetRegistry::MenuKind));

    // Offered only while the option is on, checked each time the menu opens.
    AppEnv::instance()->setEnableUserProfiles(false);
    // Emitting the signal by hand runs the check made on opening without popping up a menu.
    emit tools->aboutToShow();
    QVERIFY(!profiles->menuAction()->isVisible());
    AppEnv::instance()->setEnableUserProfiles(true);
    emit tools->aboutToShow();
    QVERIFY(profiles->menuAction()->isVisible());
}

void tst_UserProfiles::savedProfileRestoresEverything()
{
    SettingsUIManager *settings = openManager();
    AppEnv *env = AppEnv::instance();
    // 17 differs from the default of 10 and from the 3 set later, so finding 17 at the end can
    // only come from the profile.
    env->setVariable(V::PaintOptions::scribblepenwidth, 17);
    env->setVariable(V::ProgramOptions::enablescribble, false);
    env->clearRecentFiles();
    // The ampersand in one name, like the angle brackets in the title below, has to survive XML
    // escaping on the way out and back.
    for (const char *file : {"/docs/c.twvd", "/docs/b & c.twvd", "/docs/a.twvd"})
        env->addRecentFile(QLatin1String(file));
    // Taken from the environment rather than spelled out, so the test compares with the order it
    // really keeps.
    const QStringList recent = env->recentFiles();
    env->clearFavouriteClipartFolders();
    env->addFavouriteClipartFolder(QStringLiteral("/pics/animals"), QStringLiteral("Animals <wild>"));
    env->addFavouriteClipartFolder(QStringLiteral("/pics/plants"), QStringLiteral("Plants"));

    {
        // The name is given without a suffix and the file is then read as mine.ovu. One title
        // only: a new file brings no overwrite question.
        ProfileModalAnswers answers(path(QStringLiteral("mine")));
        settings->widgets()->saveProfileAction->trigger();
        QCOMPARE(answers.titles, QStringList({"Save Settings as User Profile"}));
    }
    const QByteArray bytes = profileFileBytes(path(QStringLiteral("mine.ovu")));
    // UTF-16, little-endian, no byte-order mark, declared as "UTF-16".
    QVERIFY(bytes.startsWith(profileUtf16le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<OrvanUserProfile>\n"))));
    QVERIFY(bytes.endsWith(profileUtf16le(QStringLiteral("</OrvanUserProfile>\n"))));
    const QString text = UserProfiles::decodeProfile(bytes);
    QVERIFY(text.contains(QStringLiteral("<Variable name=\"scribblepenwidth\" type=\"Int\" value=\"17\" />\n")));
    QVERIFY(text.contains(QStringLiteral("<FavouriteClipartFolder name=\"/pics/animals\" title=\"Animals &lt;wild&gt;\" />")));
    // indexOf() gives -1 for a missing element. The variable was found above, so a missing
    // RecentFile fails this line and a missing folder entry fails the next.
    QVERIFY(text.indexOf(QStringLiteral("<Variable")) < text.indexOf(QStringLiteral("<RecentFile")));
    QVERIFY(text.indexOf(QStringLiteral("<RecentFile")) < text.indexOf(QStringLiteral("<FavouriteClipartFolder")));

    // Everything changes; restoring brings it back, recent files in their order.
    env->setVariable(V::PaintOptions::scribblepenwidth, 3);
    env->setVariable(V::ProgramOptions::enablescribble, true);
    env->clearRecentFiles();
    // This file is not in the profile, so the later comparison also shows that restoring replaces
    // the list instead of adding to it.
    env->addRecentFile(QStringLiteral("/elsewhere.twvd"));
    env->clearFavouriteClipartFolders();
    {
        // The block ends before the restore question is examined, so the poller, whose default
        // answer is No, is gone by then and can't press a button.
        ProfileModalAnswers answers(path(QStringLiteral("mine.ovu")));
        settings->widgets()->restoreProfileAction->trigger();
        QCOMPARE(answers.titles, QStringList({"Browse for User Profile to restore"}));
    }
    // The question comes first, No by default; nothing is read before Yes.
    QMessageBox *question = SettingsWindowFixture::visibleBox(QStringLiteral("Restore Settings?"));
    QVERIFY(question);
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
    // Still the changed value, although the file has been chosen: choosing alone applies nothing.
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 3);
    QVERIFY(clickInProfileBox(QStringLiteral("Restore Settings?"), QMessageBox::Yes));
    // Waits with the event loop running, since the restore need not have finished when the click
    // returns.
    QTRY_VERIFY(SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored")));

    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 17);
    QCOMPARE(env->value(V::ProgramOptions::enablescribble).toBool(), false);
    QCOMPARE(env->recentFiles(), recent);
    // Folders and titles are two parallel lists, so both are compared to show that each title
    // stayed with its folder.
    QCOMPARE(env->favouriteClipartFolders(), QStringList({"/pics/animals", "/pics/plants"}));
    QCOMPARE(env->favouriteClipartTitles(), QStringList({"Animals <wild>", "Plants"}));
    SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored"))->close();
}

// The root element has another name, the variable sits one level deeper inside a group, and the
// text is UTF-8. All of this is accepted, while a clip-art folder without a title is dropped and
// its neighbour kept.
void tst_UserProfiles::otherRootsAndSkippedEntries()
{
    SettingsUIManager *settings = openManager();
    AppEnv *env = AppEnv::instance();
    writeProfileFile(path(QStringLiteral("other.ovu")),
              QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings><Group>"
                                "<Variable name=\"scribblepenwidth\" type=\"Int\" value=\"23\" />"
                                "</Group>"
                                "<FavouriteClipartFolder name=\"/pics/untitled\" />"
                                "<FavouriteClipartFolder name=\"/pics/titled\" title=\"Titled\" />"
                                "</Settings>"));
    // Called directly with a path, which passes over the file dialog and the question that the
    // menu command goes through.
    settings->handleRestoreSettings(path(QStringLiteral("other.ovu")));
    QTRY_VERIFY(SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored")));
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 23);
    QCOMPARE(env->favouriteClipartFolders(), QStringList({"/pics/titled"}));
    SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored"))->close();
}

// Refused entries are skipped one by one and are no error: the restore still ends with the
// "Settings restored" box.
void tst_UserProfiles::protectedSettingsNeverComeFromAProfile()
{
    SettingsUIManager *settings = openManager();
    AppEnv *env = AppEnv::instance();
    // The values held beforehand serve as the expectation, so the test needs no fixed default
    // folder.
    const QString fonts = env->value(V::ProgramOptions::fontsfolder).toString();
    const QString autosave = env->value(V::ProgramOptions::autosavefoldername).toString();
    writeProfileFile(path(QStringLiteral("evil.ovu")),
              QByteArrayLiteral("<OrvanUserProfile>"
                                "<Variable name=\"fontsfolder\" type=\"String\" value=\"/tmp/evil\" />"
                                "<Variable name=\"autosavefoldername\" type=\"String\" value=\"/tmp/evil\" />"
                                "<Variable name=\"password\" type=\"String\" value=\"x\" />"
                                "<Variable name=\"protecttoolsoptions\" type=\"Bool\" value=\"false\" />"
                                "<Variable name=\"scribblepenwidth\" type=\"String\" value=\"many\" />"
                                "</OrvanUserProfile>"));
    // 9 is neither the default 10 nor the 0 that a failed number conversion of "many" would give,
    // so either one slipping in would show.
    env->setVariable(V::PaintOptions::scribblepenwidth, 9);
    settings->handleRestoreSettings(path(QStringLiteral("evil.ovu")));
    QTRY_VERIFY(SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored")));
    QCOMPARE(env->value(V::ProgramOptions::fontsfolder).toString(), fonts);
    QCOMPARE(env->value(V::ProgramOptions::autosavefoldername).toString(), autosave);
    // A value of the wrong kind is left out too.
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 9);
    SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored"))->close();
}

void tst_UserProfiles::readerAcceptsEveryUtf16Form_data()
{
    // The é lies outside ASCII, so the text checks more than the dropping of zero bytes.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<OrvanUserProfile>\u00e9</OrvanUserProfile>\n");
    QTest::addColumn<QByteArray>("bytes");
    // Without a mark only the bytes themselves tell the order: the leading "<" is 3C 00 here and
    // 00 3C in the big-endian row.
    QTest::newRow("little-endian without mark") << profileUtf16le(text);
    QTest::newRow("little-endian with mark") << (QByteArrayLiteral("\xff\xfe") + profileUtf16le(text));
    QTest::newRow("big-endian with mark") << (QByteArrayLiteral("\xfe\xff") + profileUtf16(text, false));
    QTest::newRow("big-endian without mark") << profileUtf16(text, false);
}

void tst_UserProfiles::readerAcceptsEveryUtf16Form()
{
    QFETCH(QByteArray, bytes);
    // The same text is expected for all rows, so a byte-order mark must not survive as a first
    // character.
    QCOMPARE(UserProfiles::decodeProfile(bytes),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<OrvanUserProfile>\u00e9</OrvanUserProfile>\n"));
}

void tst_UserProfiles::brokenProfileChangesNothing()
{
    SettingsUIManager *settings = openManager();
    AppEnv *env = AppEnv::instance();
    env->setVariable(V::PaintOptions::scribblepenwidth, 9);
    writeProfileFile(path(QStringLiteral("broken.ovu")),
              QByteArrayLiteral("<OrvanUserProfile>\n<Variable name=\"scribblepenwidth\" type=\"Int\" value=\"30\" />\n<oops"));
    settings->handleRestoreSettings(path(QStringLiteral("broken.ovu")));
    QMessageBox *box = SettingsWindowFixture::visibleBox(QStringLiteral("Failed to restore settings"));
    QVERIFY(box);
    QVERIFY(box->text().contains(path(QStringLiteral("broken.ovu"))));
    QVERIFY(box->text().contains(QStringLiteral(", line 3, column ")));
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 9);
    QVERIFY(!SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored")));
    box->close();
}

void tst_UserProfiles::cancellingWritesNothing()
{
    SettingsUIManager *settings = openManager();
    // The null name makes the poller cancel. Braces are needed: with parentheses, the line would
    // declare a function instead of an object.
    ProfileModalAnswers answers{QString()};
    settings->widgets()->saveProfileAction->trigger();
    QCOMPARE(answers.titles.size(), 1);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void tst_UserProfiles::existingFileIsKeptOnNo()
{
    SettingsUIManager *settings = openManager();
    writeProfileFile(path(QStringLiteral("kept.ovu")), "old profile");
    {
        ProfileModalAnswers answers(path(QStringLiteral("kept.ovu")), QMessageBox::No);
        settings->widgets()->saveProfileAction->trigger();
        // The overwrite question follows the file dialog as a second modal box, and the poller
        // answers it with No.
        QCOMPARE(answers.titles, QStringList({"Save Settings as User Profile", "File already exists"}));
    }
    QCOMPARE(profileFileBytes(path(QStringLiteral("kept.ovu"))), QByteArray("old profile"));
    {
        // Given without its suffix, the name still leads to kept.ovu, and Yes lets the new profile
        // replace the old bytes.
        ProfileModalAnswers answers(path(QStringLiteral("kept")), QMessageBox::Yes);
        settings->widgets()->saveProfileAction->trigger();
    }
    QVERIFY(profileFileBytes(path(QStringLiteral("kept.ovu"))).startsWith(profileUtf16le(QStringLiteral("<?xml"))));
}

void tst_UserProfiles::faultKeepsTheOldProfile_data()
{
    TestSupport::addWriteFaultRows();
}

// Saving a profile over an older one on a full disk, a read-only file or in a gone folder
// keeps the old profile and says which file and why. Run as an ordinary user.
void tst_UserProfiles::faultKeepsTheOldProfile()
{
    // Outside a child the row is handed to ChildRows and its result is reported here; the steps
    // below run only in the child.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    SettingsUIManager *settings = openManager();
    // The profile lies in a folder of its own below the temporary one, which must exist before the
    // first save.
    const QString file = path(QStringLiteral("profiles/mine.ovu"));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        // A save without a fault comes first, to have a real older profile whose bytes can be
        // compared afterwards.
        ProfileModalAnswers answers(file, QMessageBox::Yes);
        settings->widgets()->saveProfileAction->trigger();
    }
    const QByteArray old = profileFileBytes(file);
    QVERIFY(!old.isEmpty());
    const auto failureBox = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible() && box->windowTitle() == QLatin1String("Failed to save settings"))
                return box;
        }
        // The cast keeps both returns at one type; a bare nullptr would stop the lambda's return
        // type from being deduced.
        return static_cast<QMessageBox *>(nullptr);
    };
    qint64 limit = -1;
    {
        TestSupport::WriteFaultScope scope(fault, file, old.size());
        // A fault that didn't take hold would let the save succeed and the row prove nothing, so
        // this is checked before saving.
        QVERIFY(scope.isReal());
        // Copied out because the scope ends before the last check uses it.
        limit = scope.limit();
        ProfileModalAnswers answers(file, QMessageBox::Yes);
        settings->widgets()->saveProfileAction->trigger();
    }
    QMessageBox *box = failureBox();
    QVERIFY(box);
    // The text is copied before closing, so the later checks don't depend on the box. Closing it
    // also keeps the search after the next save from finding this old failure.
    const QString said = box->text();
    box->close();
    // With the folder gone there is no file to read, hence the empty array; under the other faults
    // the old profile must be unchanged byte for byte.
    QCOMPARE(profileFileBytes(file), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    QVERIFY2(said.contains(file) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));

    {
        // The same save again once the fault scope has ended: it must succeed without a new
        // failure box.
        ProfileModalAnswers answers(file, QMessageBox::Yes);
        settings->widgets()->saveProfileAction->trigger();
    }
    QVERIFY(!failureBox());
    QVERIFY(profileFileBytes(file).size() > limit);
}

void tst_UserProfiles::resetReturnsToDefaults()
{
    SettingsUIManager *settings = openManager();
    AppEnv *env = AppEnv::instance();
    env->setVariable(V::PaintOptions::scribblepenwidth, 44);
    env->addRecentFile(QStringLiteral("/docs/a.twvd"));
    env->addFavouriteClipartFolder(QStringLiteral("/pics"), QStringLiteral("Pictures"));

    settings->widgets()->resetProfileAction->trigger();
    // No must leave the settings alone, so the width is still 44 before the command is repeated
    // with Yes.
    QVERIFY(clickInProfileBox(QStringLiteral("Reset Settings?"), QMessageBox::No));
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 44);

    settings->widgets()->resetProfileAction->trigger();
    QVERIFY(clickInProfileBox(QStringLiteral("Reset Settings?"), QMessageBox::Yes));
    QTRY_VERIFY(SettingsWindowFixture::visibleBox(QStringLiteral("Settings restored")));
    // 10 is the default width. Recent files and clip-art folders go back to empty lists, not to
    // some earlier state.
    QCOMPARE(env->value(V::PaintOptions::scribblepenwidth).toInt(), 10);
    QVERIFY(env->recentFiles().isEmpty());
    QVERIFY(env->favouriteClipartFolders().isEmpty());

    // OK quits as the Quit command does: the windows close.
    const QPointer<DocWindow> window(m_window);
    QVERIFY(clickInProfileBox(QStringLiteral("Settings restored"), QMessageBox::Ok));
    QTRY_VERIFY(!window || !window->isVisible());
}

// The class with Q_OBJECT is defined in this .cpp file, so its generated moc code has to be
// included below, after the definition.
TW_TEST_MAIN(tst_UserProfiles)
#include "tst_userprofiles.moc"
