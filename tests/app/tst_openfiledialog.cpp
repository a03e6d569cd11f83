/*
 * Drives OpenFileDialog against files that each test writes into a temporary settings folder, and
 * checks what its pages list and which choice it reports. A test lays out its files, builds the
 * dialog, shows a page and then finds the widgets by object name. The lists fill after the page is
 * shown, so results are awaited with the QTRY macros before they are compared. The services, the
 * folder and the document manager's file suffixes are set up anew around each test.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "framework/app/AppEnv.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::DocMan::OpenFileDialog;

namespace {

// Creates the missing folders and writes the file, replacing earlier content. Without a valid date
// the file keeps the time of writing. A failed QVERIFY marks the running test as failed but
// returns only from this helper.
void openDialogTouch(const QString &path, const QDateTime &modified = QDateTime(), const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Buffered content has to reach the file before its time is set, since a later write would
    // move the modification time to the present again.
    file.flush();
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The first line of each entry, in list order.
QStringList openDialogNames(const QListWidget *list)
{
    // Text without a line break is returned whole; "Outline\nEssay" gives "Outline".
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text().section(QLatin1Char('\n'), 0, 0));
    return names;
}

} // namespace

class tst_OpenFileDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and around each row of its data, so
    // no row sees the files of another.
    void init();
    void cleanup();

    void withoutRecentFilesTheTemplatesShow();
    void templatesOfBothFoldersAreListedOnce_data();
    void templatesOfBothFoldersAreListedOnce();
    void recentFilesStandNewestFirst();
    void changingThePageResetsTheChoice();
    void buttonsSetTheirChoice_data();
    void buttonsSetTheirChoice();
    void namesFitUnderTheirPreviews_data();
    void namesFitUnderTheirPreviews();
    void untickingTipsHidesThePane();

private:
    std::unique_ptr<OpenFileDialog> makeDialog(const QStringList &recent);
    // Needs m_sandbox, so it can be called only between init and cleanup.
    QString folder(const QString &name) const { return m_sandbox->path() + QLatin1Char('/') + name; }

    // Declared before the services, so that even plain member destruction would drop the services
    // first and the folder last.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_OpenFileDialog::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The tests name their files .twvd and .twvt to match these suffixes.
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
}

void tst_OpenFileDialog::cleanup()
{
    // Objects waiting for deletion go while the services still exist; after that the services go
    // before the sandbox they were started in.
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Only passes the paths on and creates none of the folders, so a test writes the files it needs
// before calling this. The dialog has no parent, which leaves the unique_ptr as its owner.
std::unique_ptr<OpenFileDialog> tst_OpenFileDialog::makeDialog(const QStringList &recent)
{
    return std::make_unique<OpenFileDialog>(nullptr, true, Qt::WindowFlags(), recent, folder("usertemplates"),
                                            folder("examples"), folder("userphrasebanks"),
                                            folder("programtemplates"), folder("phrasebanks"));
}

void tst_OpenFileDialog::withoutRecentFilesTheTemplatesShow()
{
    openDialogTouch(folder("usertemplates/Blank.twvt"));
    openDialogTouch(folder("usertemplates/Plan.twvt"));
    openDialogTouch(folder("programtemplates/Essay/Outline.twvt"));
    std::unique_ptr<OpenFileDialog> dialog = makeDialog({});
    dialog->addFolderName(folder("programtemplates/"), QStringLiteral("T"));
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("fileIconViewTW"));
    QCOMPARE(tabs->indexOf(dialog->findChild<QWidget *>(QStringLiteral("recentFilesPage"))), -1);

    dialog->showTemplatesPage();
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("templatesPage"));
    auto *user = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    auto *program = dialog->findChild<QListWidget *>(QStringLiteral("programTemplatesLW"));
    QTRY_COMPARE(user->count(), 2);
    // Blank.twvt appears as "Blank Document" and stands first; other entries show the file name
    // without its suffix.
    QCOMPARE(openDialogNames(user), QStringList({QStringLiteral("Blank Document"), QStringLiteral("Plan")}));
    QTRY_COMPARE(program->count(), 1);
    // The heading names the folder; the entry its place in it.
    QCOMPARE(program->item(0)->text(), QStringLiteral("Outline\nEssay"));

    // The blank entry sets its choice and leaves the selected file as it was.
    dialog->handleSelectTemplate(user->item(1));
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceTemplate));
    QCOMPARE(dialog->selectedFile(), folder("usertemplates/Plan.twvt"));
    // Plan was selected first so that there is a file path for the blank entry to leave unchanged.
    dialog->handleSelectTemplate(user->item(0));
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceBlankDocument));
    QCOMPARE(dialog->selectedFile(), folder("usertemplates/Plan.twvt"));
}

void tst_OpenFileDialog::templatesOfBothFoldersAreListedOnce_data()
{
    QTest::addColumn<bool>("sameFolder");
    // In the first row the user folder holds copies of some program templates; in the second the
    // same path is passed for both folders.
    QTest::newRow("user folder a copy of the program's") << false;
    QTest::newRow("one folder for both") << true;
}

void tst_OpenFileDialog::templatesOfBothFoldersAreListedOnce()
{
    QFETCH(bool, sameFolder);
    // The program's templates as the user folder got them at its first use, one of them
    // changed since, and one template each folder alone has.
    for (const char *name : {"General/Blank.twvt", "Essay/Outline.twvt", "Plan.twvt", "Letter.twvt"})
        openDialogTouch(folder(QStringLiteral("programtemplates/") + QLatin1String(name)));
    // With one shared folder nothing is written to usertemplates, since that path is not given to
    // the dialog.
    if (!sameFolder) {
        for (const char *name : {"General/Blank.twvt", "Essay/Outline.twvt", "Mine.twvt"})
            openDialogTouch(folder(QStringLiteral("usertemplates/") + QLatin1String(name)));
        // Same name and place as the program's Plan but other content than the default "x", so it
        // counts as the user's own and Plan is expected in both lists. Outline has equal content
        // in both folders and is expected only under the program's heading.
        openDialogTouch(folder("usertemplates/Plan.twvt"), QDateTime(), "changed by the user");
    }
    const QString user = sameFolder ? folder("programtemplates") : folder("usertemplates");
    // Built here because makeDialog always passes usertemplates as the user folder.
    OpenFileDialog dialog(nullptr, true, Qt::WindowFlags(), {}, user, folder("examples"), folder("userphrasebanks"),
                          folder("programtemplates"), folder("phrasebanks"));
    dialog.showTemplatesPage();
    auto *userList = dialog.findChild<QListWidget *>(QStringLiteral("templatesLW"));
    auto *programList = dialog.findChild<QListWidget *>(QStringLiteral("programTemplatesLW"));
    // The shipped templates stand under the program's heading, the unchanged copies with them;
    // the user's list holds what the user made: a template of their own, the Plan they changed.
    const QStringList userNames = sameFolder ? QStringList({"Blank Document"})
                                             : QStringList({"Blank Document", "Mine", "Plan"});
    const QStringList programNames = {"Letter", "Outline", "Plan"};
    // Every preview asked for has arrived once the page's bar hides.
    QTRY_VERIFY(dialog.findChild<QProgressBar *>(QStringLiteral("fillTemplatesPB"))->isHidden());
    QStringList shownUser = openDialogNames(userList);
    // Sorting starts at the second entry, so the comparison still requires "Blank Document" to
    // come first while leaving the order of the rest open.
    std::sort(shownUser.begin() + 1, shownUser.end());
    QCOMPARE(shownUser, userNames);
    QStringList shownProgram = openDialogNames(programList);
    shownProgram.sort();
    QCOMPARE(shownProgram, programNames);
}

void tst_OpenFileDialog::recentFilesStandNewestFirst()
{
    // One base time for the three files keeps them exactly a day apart.
    const QDateTime now = QDateTime::currentDateTime();
    openDialogTouch(folder("docs/old.twvd"), now.addDays(-3));
    openDialogTouch(folder("docs/new.twvd"), now.addDays(-1));
    openDialogTouch(folder("docs/middle.twvd"), now.addDays(-2));
    // The paths are given as old, deleted, new, middle, and by name the order would be middle,
    // new, old. The expected new, middle, old can therefore come only from the modification times.
    std::unique_ptr<OpenFileDialog> dialog = makeDialog(
        {folder("docs/old.twvd"), folder("docs/deleted.twvd"), folder("docs/new.twvd"), folder("docs/middle.twvd")});
    dialog->showRecentFilesPage();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("recentFilesLW"));
    auto *progress = dialog->findChild<QProgressBar *>(QStringLiteral("fillRecentFilesPB"));
    // The deleted file is not listed but still counts as arrived.
    QTRY_COMPARE(progress->value(), 4);
    QCOMPARE(openDialogNames(list),
             QStringList({QStringLiteral("new.twvd"), QStringLiteral("middle.twvd"), QStringLiteral("old.twvd")}));
    QVERIFY(progress->isHidden());
}

void tst_OpenFileDialog::changingThePageResetsTheChoice()
{
    openDialogTouch(folder("examples/tour.twvd"));
    std::unique_ptr<OpenFileDialog> dialog = makeDialog({});
    dialog->showExamplesPage();
    auto *examples = dialog->findChild<QListWidget *>(QStringLiteral("examplesLW"));
    QTRY_COMPARE(examples->count(), 1);
    auto *ok = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    examples->setCurrentRow(0);
    // Making a row current is not relied on to set the choice; the handler is called directly, so
    // the check does not depend on how the list's signals are connected.
    dialog->handleSelectExample(examples->item(0));
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceExample));
    QVERIFY(ok->isEnabled());

    // Going to another page and back must clear the choice and disable OK again, or the dialog
    // could be accepted with a choice made before the switch. The count of 1 shows that returning
    // does not add the entries a second time.
    dialog->showTemplatesPage();
    dialog->showExamplesPage();
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceNone));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(examples->count(), 1);
}

void tst_OpenFileDialog::buttonsSetTheirChoice_data()
{
    // The enum values travel as int, which Qt Test can store and print without registering the
    // enums as meta types.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("result");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << int(OpenFileDialog::ChoiceCancelled)
                            << int(QDialog::Rejected);
    QTest::newRow("open other") << int(QDialogButtonBox::Open) << int(OpenFileDialog::ChoiceOtherFile)
                                << int(QDialog::Accepted);
}

void tst_OpenFileDialog::buttonsSetTheirChoice()
{
    QFETCH(int, button);
    QFETCH(int, choice);
    QFETCH(int, result);
    std::unique_ptr<OpenFileDialog> dialog = makeDialog({});
    // The spy must be connected before the click, as it records only signals sent after it is
    // made.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    // open() returns at once; exec() would wait for the user and the click below would never be
    // reached.
    dialog->open();
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(box->button(QDialogButtonBox::Open)->text(), QStringLiteral("Open Other &Document..."));
    box->button(QDialogButtonBox::StandardButton(button))->click();
    QCOMPARE(finished.count(), 1);
    // The first argument of finished is the result code, so this checks Accepted or Rejected apart
    // from the dialog's own choice.
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    QCOMPARE(dialog->choice(), choice);
}

void tst_OpenFileDialog::namesFitUnderTheirPreviews_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << "Essay Outline.twvt" << true;
    QTest::newRow("too long") << "A very long template name that no preview is wide enough for.twvt" << false;
}

// A name that fits under its preview is shown whole; a longer one is cut to the preview's
// width and ends in an ellipsis.
void tst_OpenFileDialog::namesFitUnderTheirPreviews()
{
    QFETCH(QString, file);
    QFETCH(bool, whole);
    openDialogTouch(folder(QStringLiteral("usertemplates/Writing/") + file));
    std::unique_ptr<OpenFileDialog> dialog = makeDialog({});
    // The size is fixed before the page is filled, so any width that depends on it is the same in
    // each run.
    dialog->resize(903, 656);
    dialog->showTemplatesPage();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    // Only one template was written; the second entry is "Blank Document", which is listed even
    // without a file for it.
    QTRY_COMPARE(list->count(), 2);
    // The position of the blank entry is not assumed here, so the template is whichever entry does
    // not start with "Blank".
    const QListWidgetItem *entry = list->item(0)->text().startsWith(QLatin1String("Blank")) ? list->item(1) : list->item(0);
    const QStringList lines = entry->text().split(QLatin1Char('\n'));
    const QString name = QFileInfo(file).completeBaseName();
    // Compares two truth values: the short name must equal the first line, and the long one must
    // differ from it.
    QCOMPARE(lines.value(0) == name, whole);
    if (!whole)
        QVERIFY2(lines.value(0).endsWith(QChar(0x2026)), qPrintable(lines.value(0)));
    QCOMPARE(lines.value(1), QStringLiteral("Writing"));
    // Measured in the list's own font. The folder line has to keep within the preview's width as
    // well as the name.
    const QFontMetrics metrics(list->font());
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= list->iconSize().width(), qPrintable(line));
}

void tst_OpenFileDialog::untickingTipsHidesThePane()
{
    QDir().mkpath(folder("tips"));
    openDialogTouch(folder("tips/a.html"));
    openDialogTouch(folder("tips/B.htm"));
    // These settings must be in place before the dialog is built, because its constructor already
    // moves on to the next tip: after makeDialog the last viewed tip is no longer B.htm.
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultProgramFolders(false);
    env->setTipsFolder(folder("tips"));
    env->setShowTipsAtStartup(true);
    env->setLastTipViewed(QStringLiteral("B.htm"));
    std::unique_ptr<OpenFileDialog> dialog = makeDialog({});
    // The next tip after the last one viewed wraps round to the first.
    QCOMPARE(env->lastTipViewed(), QStringLiteral("a.html"));
    // Going back from the first tip wraps to the last, so a.html leads to B.htm again.
    dialog->handlePreviousTipClicked();
    QCOMPARE(env->lastTipViewed(), QStringLiteral("B.htm"));

    auto *pane = dialog->findChild<QGroupBox *>(QStringLiteral("tipsGB"));
    // isHidden tells whether the pane itself was hidden; isVisible would also be false merely
    // because the dialog is not on screen.
    QVERIFY(!pane->isHidden());
    dialog->findChild<QCheckBox *>(QStringLiteral("showTipsCB"))->setChecked(false);
    QVERIFY(pane->isHidden());
    // The setting changes as soon as the box is unticked, without the dialog being accepted.
    QVERIFY(!env->showTipsAtStartup());
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
TW_TEST_MAIN(tst_OpenFileDialog)
#include "tst_openfiledialog.moc"
