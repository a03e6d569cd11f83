/*
 * Drives the table editor window through its open and save paths, then checks the files on disk,
 * the cells of the table and the message boxes that follow. init builds a new table and window for
 * each row, and cleanup drops them and empties the shared temporary folder, so rows do not see
 * each other's files. The file and sheet questions are answered by helper objects that must exist
 * before the tool button is clicked. Message boxes are looked up by title after the call and
 * pressed like a user would. The write fault test is special: its body runs only where ChildRows
 * reports a child.
 */
#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/window/TableEditMainWidget.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/support/ChildRows.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableEditMainWidget;
using Orvan::TableLib::Table;

namespace EditFiles {

// The non-modal message box of that title, once it shows.
QMessageBox *boxTitled(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // Visibility counts because a closed box can stay among the top-level widgets until it is
        // deleted. Tests that wait for a question to go away rely on it no longer matching here.
        if (box && box->isVisible() && box->windowTitle() == title)
            return box;
    }
    return nullptr;
}

// Clicks the real button, so the box closes and reports its answer as it would for a user. The
// button must be one the box offers, since button() gives null for others.
void press(QMessageBox *box, QMessageBox::StandardButton which)
{
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Reads through the display role, as a view does. An invalid value turns into an empty string, so
// an empty position and a cell with empty text look the same here.
QString textAt(const Table &table, int row, int column)
{
    return table.data(table.index(row, column), Qt::DisplayRole).toString();
}

// A file that cannot be opened and a file with no bytes both give an empty array. The write fault
// test uses this for the folder that has vanished.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the sheet question with the item of that text (cancels with an empty one) and
// keeps what it offered.
class SheetAnswerer : public QObject
{
public:
    explicit SheetAnswerer(const QString &choice)
        : m_choice(choice)
    {
        // Polls with a timer because a modal dialog runs its own event loop inside the call that
        // opened it: the test is stuck there, but timers still fire. The answerer must therefore
        // be built before the action that asks.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // Another modal widget, such as a file dialog, fails the cast and the timer simply
            // tries again on its next tick.
            if (!dialog)
                return;
            // Stopping first means one answerer answers one dialog, even if another tick is due
            // while it closes. The items and title are copied before the answer, while the dialog
            // is sure to exist.
            m_timer.stop();
            offered = dialog->comboBoxItems();
            title = dialog->windowTitle();
            if (m_choice.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(m_choice);
            dialog->accept();
        });
        m_timer.start(10);
    }
    // Stays empty when no sheet dialog was met, so comparing it with the expected list also proves
    // that the question was asked.
    QStringList offered;
    QString title;

private:
    QString m_choice;
    QTimer m_timer;
};

} // namespace EditFiles


// Fixture whose window works on the table through a raw pointer. The table is declared before the
// window, so the window is also destroyed first when the members go.
class tst_TableEditFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveFormFromNameThenFilter_data();
    void saveFormFromNameThenFilter();
    void allFilesWithoutSuffixWritesNothing();
    void existingFileIsOverwrittenOnlyOnYes();
    void unwritableFileIsReported();
    void faultKeepsTheOldTableFile_data();
    void faultKeepsTheOldTableFile();
    void sheetsOfferedByNumber_data();
    void sheetsOfferedByNumber();
    void openIntoATableWithContentAsksFirst();
    void unreadableFilesAreReported_data();
    void unreadableFilesAreReported();

private:
    void triggerTool(const QString &bar, const QString &text);
    void fill();

    TestSupport::SettingsSandbox m_sandbox;
    // One folder serves the whole run; cleanup empties it between rows while its path stays the
    // same.
    QTemporaryDir m_dir;
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEditMainWidget> m_window;
};

// A failure here makes Qt Test skip the test functions, so none of them runs without its settings
// sandbox or folder.
void tst_TableEditFiles::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    QVERIFY(m_dir.isValid());
}

void tst_TableEditFiles::init()
{
    // cleanup destroys the singletons after each row, so they are brought up again here before the
    // table and window are built.
    Orvan::FeatureMan::FeatureManager::create();
    Orvan::OrvanBase::AppEnv::instance();
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(4, 4));
    m_window = std::make_unique<TableEditMainWidget>(nullptr, nullptr, m_table.get(), -1, nullptr,
                                                     new TableEdit(nullptr, true), true);
    // The Save As test compares this folder with the one the file dialog was opened in.
    m_window->setFileDialogFolder(m_dir.path());
    m_window->resize(760, 420);
    m_window->show();
    // triggerTool clicks real tool buttons, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Runs after each row, failed ones too, so a box left open cannot be found by the next row under
// the same title. The window goes before the table it points to.
void tst_TableEditFiles::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            widget->close();
    }
    m_window.reset();
    m_table.reset();
    // The folder is removed with whatever is in it, subfolders included, and made again under the
    // same path, so m_dir stays usable.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // A second teardown follows because the user settings were fetched after the first one;
    // whatever that call brought up must not reach the next row.
    TestSupport::SingletonTeardown::destroyAll();
}

// Finds the tool bar by window title and the action by its exact text, so the & of the mnemonic
// must be given too. QFAIL leaves just this helper: the calling test is marked failed but goes on.
void tst_TableEditFiles::triggerTool(const QString &bar, const QString &text)
{
    for (QToolBar *toolBar : m_window->toolBars()) {
        if (toolBar->windowTitle() != bar)
            continue;
        for (QAction *action : toolBar->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(toolBar->widgetForAction(action), Qt::LeftButton);
                return;
            }
        }
    }
    QFAIL(qPrintable(text));
}

// Puts x and y side by side in the first row, which is why the CSV checks look for "x,y".
void tst_TableEditFiles::fill()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("x"));
    m_table->setData(m_table->index(0, 1), QStringLiteral("y"));
}

// Each row gives the typed name, the chosen filter, the one file expected and its first bytes. A
// suffix in the name decides the form; without one the filter supplies it, so "table" with the CSV
// filter becomes "table.csv".
void tst_TableEditFiles::saveFormFromNameThenFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");

    // The CSV, text and HTML rows expect this mark before the content, while the XML row starts
    // directly with its declaration.
    const QByteArray bom("\xEF\xBB\xBF");
    QTest::newRow("no suffix, CSV filter") << "table" << "Comma Separated Files (*.csv)" << "table.csv"
                                           << QByteArray(bom + "x,y");
    QTest::newRow("xml suffix wins over CSV filter") << "table.xml" << "Comma Separated Files (*.csv)"
                                                     << "table.xml" << QByteArray("<?xml");
    QTest::newRow("no suffix, text filter") << "table" << "Text Files (*.txt)" << "table.txt"
                                            << QByteArray(bom + "<table");
    // The suffix is matched whatever its case, and the file keeps the spelling that was typed.
    QTest::newRow("upper-case HTML suffix") << "page.HTML" << "XML Files (*.xml)" << "page.HTML"
                                            << QByteArray(bom + "<html><body>");
}

void tst_TableEditFiles::saveFormFromNameThenFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    fill();
    TestSupport::FileDialogAnswerer answerer({m_dir.filePath(typed)});
    answerer.setNameFilters({filter});
    triggerTool(QStringLiteral("File Actions"), QStringLiteral("Save &As..."));
    QCOMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(answerer.lastFolder(), m_dir.path());
    QCOMPARE(answerer.lastNameFilters(),
             QStringList({QStringLiteral("XML Files (*.xml)"), QStringLiteral("Text Files (*.txt)"),
                          QStringLiteral("Comma Separated Files (*.csv)"), QStringLiteral("HTML Files (*.html)"),
                          QStringLiteral("All Files (*.*)")}));

    // Comparing the whole listing also shows that no second file, such as a plain "table", was
    // left beside the expected one.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList({written}));
    QVERIFY2(EditFiles::contents(m_dir.filePath(written)).startsWith(start), EditFiles::contents(m_dir.filePath(written)).left(40));
}

// Neither the name nor the filter tells the form here, so the save has to ask for it and leave the
// folder empty.
void tst_TableEditFiles::allFilesWithoutSuffixWritesNothing()
{
    fill();
    TestSupport::FileDialogAnswerer answerer({m_dir.filePath(QStringLiteral("table"))});
    answerer.setNameFilters({QStringLiteral("All Files (*.*)")});
    triggerTool(QStringLiteral("File Actions"), QStringLiteral("Save &As..."));
    QTRY_VERIFY(EditFiles::boxTitled(QStringLiteral("Unknown Document Type")));
    QCOMPARE(EditFiles::boxTitled(QStringLiteral("Unknown Document Type"))->text(), QStringLiteral("Please choose the document type."));
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

void tst_TableEditFiles::existingFileIsOverwrittenOnlyOnYes()
{
    fill();
    const QString path = m_dir.filePath(QStringLiteral("table.csv"));
    // No comes first and Yes last, because the check after the loop needs the saved table in the
    // file. Each pass writes "old" again, and the inner braces close the file before the save
    // looks at it.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        m_window->saveTableFile(path, QString());
        QTRY_VERIFY(EditFiles::boxTitled(QStringLiteral("File already exists")));
        QMessageBox *box = EditFiles::boxTitled(QStringLiteral("File already exists"));
        QVERIFY(box->text().contains(QLatin1String("table.csv")));
        // The question is still open, so nothing may have been written yet.
        QCOMPARE(EditFiles::contents(path), QByteArray("old"));
        EditFiles::press(box, answer);
        QTRY_VERIFY(!EditFiles::boxTitled(QStringLiteral("File already exists")));
        // Both sides are booleans: after No the file must still be "old", after Yes it must not
        // be.
        QCOMPARE(EditFiles::contents(path) == "old", answer == QMessageBox::No);
    }
    QVERIFY(EditFiles::contents(path).contains("x,y"));
}

void tst_TableEditFiles::unwritableFileIsReported()
{
    fill();
    // The folders in this path are never made, so the file cannot be opened for writing.
    m_window->saveTableAsCsv(m_dir.filePath(QStringLiteral("missing/folder/table.csv")));
    QTRY_VERIFY(EditFiles::boxTitled(QStringLiteral("Fatal Error")));
    QVERIFY(EditFiles::boxTitled(QStringLiteral("Fatal Error"))->text().contains(QLatin1String("for writing")));
}

void tst_TableEditFiles::faultKeepsTheOldTableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TestSupport::WriteFault>("fault");
    // Crosses four file forms with each write fault; a row is named like "table.csv, " followed by
    // the fault's name.
    for (const char *name : {"table.xml", "table.csv", "table.html", "table.txt"}) {
        for (const auto &fault : TestSupport::writeFaults())
            QTest::newRow(QByteArray(QByteArray(name) + ", " + fault.first).constData()) << QString::fromLatin1(name)
                                                                                       << fault.second;
    }
}

// A full disk, a read-only file and a gone folder leave the table's old file whole and say
// which file and why; mended, the same save writes it. Run as an ordinary user.
void tst_TableEditFiles::faultKeepsTheOldTableFile()
{
    // Outside the child this only hands the current row over and returns; the rest of the body is
    // for the child.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(QString, name);
    QFETCH(TestSupport::WriteFault, fault);
    fill();
    // The file gets a folder of its own, so the listing further down shows just what saving left
    // there.
    const QString path = m_dir.filePath(QStringLiteral("tables/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    m_window->saveTableFile(path, QString());
    const QByteArray old = EditFiles::contents(path);
    // Must hold something, or an untouched file could not be told from a missing one, as contents
    // gives an empty array for both.
    QVERIFY(!old.isEmpty());
    // Saving over the file asks first; Yes writes at once.
    const auto saveOver = [&] {
        m_window->saveTableFile(path, QString());
        if (QMessageBox *question = EditFiles::boxTitled(QStringLiteral("File already exists")))
            EditFiles::press(question, QMessageBox::Yes);
    };
    qint64 limit = -1;
    {
        // The fault lasts until the closing brace. The limit is copied out because the last check
        // needs it after the scope has ended.
        TestSupport::WriteFaultScope scope(fault, path, old.size());
        QVERIFY(scope.isReal());
        limit = scope.limit();
        saveOver();
    }
    QMessageBox *failure = EditFiles::boxTitled(QStringLiteral("Fatal Error"));
    QVERIFY(failure);
    // The text is copied before the box is closed, as the box may not outlive that.
    const QString said = failure->text();
    failure->close();
    QCOMPARE(EditFiles::contents(path), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    QVERIFY2(said.contains(path) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));
    // Hidden files are listed too, so a leftover temporary file would show up beside the table's
    // own name.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             fault == TestSupport::WriteFault::VanishedFolder ? QStringList() : QStringList(name));

    saveOver();
    QVERIFY(!EditFiles::boxTitled(QStringLiteral("Fatal Error")));
    // The new file has to be longer than the limit the scope reported, so this save got past the
    // point where the fault would have cut it.
    QVERIFY(EditFiles::contents(path).size() > limit);
}

void tst_TableEditFiles::sheetsOfferedByNumber_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("a1");
    QTest::newRow("second sheet") << QStringLiteral("2 - Beta") << QStringLiteral("second");
    // An empty choice makes SheetAnswerer reject the dialog, and the table then stays blank.
    QTest::newRow("cancelled") << QString() << QString();
}

void tst_TableEditFiles::sheetsOfferedByNumber()
{
    QFETCH(QString, choice);
    QFETCH(QString, a1);
    // With the variable unset the path becomes "/workbook.xlsx", and the next check stops the
    // test.
    const QString workbook = qEnvironmentVariable("TW_TABLE_FIXTURES") + QStringLiteral("/workbook.xlsx");
    QVERIFY(QFile::exists(workbook));
    // Both answerers wait before the click: the file dialog comes first, then the sheet dialog.
    // The checks follow without a wait, so both questions must be over when the click returns.
    EditFiles::SheetAnswerer sheets(choice);
    TestSupport::FileDialogAnswerer answerer({workbook});
    triggerTool(QStringLiteral("File Actions"), QStringLiteral("&Open..."));
    QCOMPARE(answerer.lastNameFilters(),
             QStringList({QStringLiteral("Readable Files (*.xml *.csv *.xlsx)"), QStringLiteral("XML Files (*.xml)"),
                          QStringLiteral("Comma Separated Files (*.csv)"), QStringLiteral("Excel Files (*.xlsx)"),
                          QStringLiteral("All Files (*.*)")}));
    QCOMPARE(sheets.title, QStringLiteral("Select Sheet"));
    QCOMPARE(sheets.offered, QStringList({QStringLiteral("1 - Alpha"), QStringLiteral("2 - Beta"),
                                          QStringLiteral("3 - Gamma")}));
    QCOMPARE(EditFiles::textAt(*m_table, 0, 0), a1);
}

void tst_TableEditFiles::openIntoATableWithContentAsksFirst()
{
    const QString path = m_dir.filePath(QStringLiteral("numbers.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1,2\n3,4\n");
    }
    // Into an empty table at once.
    m_window->openTableFile(path);
    // Row 1, column 1 is the second number of the second line, so the whole small file was read.
    QCOMPARE(EditFiles::textAt(*m_table, 1, 1), QStringLiteral("4"));

    // Differs from the "1" the file holds at this position, so a later look at the cell tells
    // whether the file was loaded again.
    m_table->setData(m_table->index(0, 0), QStringLiteral("mine"));
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        m_window->openTableFile(path);
        QTRY_VERIFY(EditFiles::boxTitled(QStringLiteral("Overwrite Table?")));
        QMessageBox *box = EditFiles::boxTitled(QStringLiteral("Overwrite Table?"));
        QCOMPARE(box->text(), QStringLiteral("Warning: Table contains data, overwrite?"));
        // Return must not throw away the user's table, so No has to be the default.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QCOMPARE(EditFiles::textAt(*m_table, 0, 0), QStringLiteral("mine"));
        EditFiles::press(box, answer);
        QTRY_VERIFY(!EditFiles::boxTitled(QStringLiteral("Overwrite Table?")));
    }
    QCOMPARE(EditFiles::textAt(*m_table, 0, 0), QStringLiteral("1"));

    // A name that is no file asks nothing.
    m_window->openTableFile(m_dir.filePath(QStringLiteral("gone.csv")));
    // Gives a box that would show late the chance to appear before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!EditFiles::boxTitled(QStringLiteral("Overwrite Table?")));
}

// The text column is a fragment that the message must contain, not the whole message. HTML has its
// own title because that form is refused on opening, although the Save As test writes it.
void tst_TableEditFiles::unreadableFilesAreReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("broken XML") << "broken.xml" << QByteArray("<table><row") << "Fatal Error"
                                << "Failed to parse file";
    QTest::newRow("not a workbook") << "fake.xlsx" << QByteArray("plain text") << "Fatal Error" << "fake.xlsx";
    QTest::newRow("HTML") << "page.HTML" << QByteArray("<html></html>") << "Cannot Open File" << "page.HTML";
}

void tst_TableEditFiles::unreadableFilesAreReported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    m_window->openTableFile(path);
    QTRY_VERIFY(EditFiles::boxTitled(title));
    QVERIFY2(EditFiles::boxTitled(title)->text().contains(text), qPrintable(EditFiles::boxTitled(title)->text()));
    // A failed open must leave the table blank, with no half-read content in it.
    QVERIFY(EditFiles::textAt(*m_table, 0, 0).isEmpty());
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file instead
// of a header.
TW_TEST_MAIN(tst_TableEditFiles)

#include "tst_tableeditfiles.moc"
