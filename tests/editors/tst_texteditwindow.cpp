/*
 * Works the text editor window through its actions, toolbars, shortcuts and file methods, then
 * checks the document, the files on disk and the message boxes. init() prepares a settings
 * sandbox, a temporary folder and a scripted find bar, which must be in place before a window is
 * built; cleanup() takes them down again. Questions do not block: handleSave() and openFile()
 * return with the box still open, so a case can check that nothing has changed yet, then answer
 * the box by its title and check the outcome.
 */
#include "editors/richtext/TextEditRC.h"
#include "editors/texteditor/TextEditMainWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/views/FinderToolBarIF.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/ChildRows.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <memory>

using EditorTest::answerMessageBox;
using EditorTest::shownMessageBox;
using Orvan::FindLib::FinderToolBarIF;
using Orvan::TextEditUI::TextEditMainWidget;
using Orvan::TextEditUI::TextEditRC;

namespace {

// The find bar as the language library will offer it: a field whose Return searches
// with the flags set, and a Clear button.
class ScriptedFinder : public FinderToolBarIF
{
public:
    // The field is a child of the bar, which is itself handed to the given parent, so neither is
    // deleted by hand.
    ScriptedFinder(QWidget *parent, const QString &title)
        : FinderToolBarIF(title, parent)
        , field(new QLineEdit(this))
    {
        addWidget(field);
        // The lambda reads the flags when Return is pressed, not when it is connected, so a case
        // can change them between two searches.
        connect(field, &QLineEdit::returnPressed, this, [this] { emit findClicked(field->text(), flags); });
        clear = addAction(QStringLiteral("Clear"), this, &FinderToolBarIF::clearClicked);
    }

    QLineEdit *field;
    QAction *clear;
    // A combination of FinderToolBarIF flags. Without Forwards, as with 0, the search runs
    // backwards.
    int flags = Forwards;
};

// Stands in data rows for the window's filter strings. Data functions run before a window exists
// to ask for them, so filterText() translates the value later.
enum class Filter { Html, Text, All };

} // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed and opened
// again around it. Without it, Filter could not be the type of a test data column.
Q_DECLARE_METATYPE(Filter)

namespace {

// Looks among the actions added to the window itself. The text must match exactly, with the
// ampersand of the mnemonic, as in "Save &As..."; null means no such action.
QAction *windowAction(QWidget *window, const QString &text)
{
    const QList<QAction *> actions = window->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QToolBar *toolBarTitled(QWidget *window, const QString &title, int index = 0)
{
    int seen = 0;
    const QList<QToolBar *> toolBars = window->findChildren<QToolBar *>();
    for (QToolBar *toolBar : toolBars) {
        // The counter moves only on a matching title, because && skips the right side otherwise.
        // For index 1 the first match compares 0 with 1 and the second 1 with 1, which finds the
        // second of two bars sharing a title.
        if (toolBar->windowTitle() == title && seen++ == index)
            return toolBar;
    }
    return nullptr;
}

// Ends in a closing brace and a newline; unreadableFilesKeepTheText_data() cuts off the last eight
// bytes to leave the outer group open.
const QByteArray CompleteRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b RTF} world\\par}\n";

} // namespace

// The text editor window: its tools, its files and its read-only mode.
class tst_TextEditWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveNameDecidesTheForm_data();
    void saveNameDecidesTheForm();
    void nameWithoutTypeIsRefused();
    void saveAsThroughTheDialog();
    void overwritingAsksFirst_data();
    void overwritingAsksFirst();
    void failedWriteIsReported();
    void faultKeepsTheOldTextFile_data();
    void faultKeepsTheOldTextFile();
    void textFileIntoEmptyEditorLoadsAtOnce();
    void loadingOverTextAsksFirst_data();
    void loadingOverTextAsksFirst();
    void pictureIsInsertedAtTheCursor();
    void rtfIsRecognisedByContent_data();
    void rtfIsRecognisedByContent();
    void unreadableFilesKeepTheText_data();
    void unreadableFilesKeepTheText();
    void followedIdeaLinkReportsTheIdea();
    void clickedLinkReportsOnlyIdeas_data();
    void clickedLinkReportsOnlyIdeas();
    void superscriptAndSubscriptExcludeEachOther();
    void boldFollowsTheWeightAtTheCursor_data();
    void boldFollowsTheWeightAtTheCursor();
    void shortcutsFormatTheText();
    void fontBoxNamesAFontTheSystemLacks();
    void findMarksAndSearches();
    void readOnlyKeepsTheFontStyles();
    void menusOnlyWithTheOption();

private:
    TextEditMainWidget *makeWindow(const QString &html = QString());
    // Composes the name without creating the file or its folders.
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // Asks the current window, so makeWindow() has to come first.
    QString filterText(Filter filter) const;

    // Replaced for each case by init(). Being declared first, the sandbox would also be destroyed
    // last if cleanup() did not run.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TextEditMainWidget> m_window;
};

void tst_TextEditWindow::initTestCase()
{
    // Applies to the whole application. Clicks more than 20 ms apart count as separate ones, so
    // the link cases need no long pauses.
    QApplication::setDoubleClickInterval(20);
}

void tst_TextEditWindow::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_folder = std::make_unique<QTemporaryDir>();
    // Set before a window is built, so that the window gets the scripted bar. The third argument
    // is not needed here and stays unnamed.
    FinderToolBarIF::setCreator([](QWidget *parent, const QString &title, int) {
        return new ScriptedFinder(parent, title);
    });
}

void tst_TextEditWindow::cleanup()
{
    // The order matters: boxes are closed while their window still lives, the window goes before
    // its folder, and the singletons are destroyed while the sandbox still stands. Pending
    // deletions are flushed before the folder is removed, so that no leftover widget outlives it.
    EditorTest::closeMessageBoxes();
    m_window.reset();
    FinderToolBarIF::setCreator(FinderToolBarIF::Creator());
    TestSupport::flushDeletions();
    m_folder.reset();
    TestSupport::SingletonTeardown::destroyAll();
    m_sandbox.reset();
}

TextEditMainWidget *tst_TextEditWindow::makeWindow(const QString &html)
{
    // The fourth of the five flags after -1 turns RTF reading on; rtfIsRecognisedByContent()
    // builds its own window to vary it. The temporary folder is where the file dialogs start, as
    // saveAsThroughTheDialog() checks.
    m_window = std::make_unique<TextEditMainWidget>(nullptr, nullptr, nullptr, -1, true, true, true, true, true,
                                                    m_folder->path(), false, nullptr, nullptr);
    m_window->resize(700, 400);
    m_window->show();
    // Keyboard focus, and with it the shortcuts, depends on the window being the active one.
    QApplication::setActiveWindow(m_window.get());
    // Without HTML the editor stays empty, which matters to the cases that expect a file to load
    // without a question.
    if (!html.isEmpty())
        m_window->textEdit()->setHtml(html);
    return m_window.get();
}

QString tst_TextEditWindow::filterText(Filter filter) const
{
    switch (filter) {
    case Filter::Html:
        return m_window->htmlFilter();
    case Filter::Text:
        return m_window->textFilter();
    // Leaves the switch for the return at the end, so the function returns a value on each path.
    case Filter::All:
        break;
    }
    return m_window->allFilesFilter();
}

void tst_TextEditWindow::saveNameDecidesTheForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("html");
    // A known suffix decides the form whatever the filter and the case of its letters: notes.txt
    // is plain text even under the HTML filter. Otherwise the filter decides and its suffix is
    // added, so x.doc becomes x.doc.txt.
    QTest::newRow("HTM in capitals") << "a.HTM" << Filter::All << "a.HTM" << true;
    QTest::newRow("txt whatever the filter") << "notes.txt" << Filter::Html << "notes.txt" << false;
    QTest::newRow("doc under the text filter") << "x.doc" << Filter::Text << "x.doc.txt" << false;
    QTest::newRow("unknown suffix under HTML") << "report.odt" << Filter::Html << "report.odt.html" << true;
    QTest::newRow("no suffix under text") << "plain" << Filter::Text << "plain.txt" << false;
}

void tst_TextEditWindow::saveNameDecidesTheForm()
{
    QFETCH(QString, name);
    QFETCH(Filter, filter);
    QFETCH(QString, written);
    QFETCH(bool, html);
    makeWindow(QStringLiteral("Bold <b>words</b> &amp; more"));
    m_window->handleSave(path(name), QString(), filterText(filter));

    // Comparing the whole listing also catches a second file, for instance one left under the name
    // without the added suffix.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{written});
    const QString content = QString::fromUtf8(EditorTest::fileBytes(path(written)));
    if (html) {
        QVERIFY(content.startsWith(QLatin1String("<!DOCTYPE HTML")));
        QVERIFY(content.contains(QLatin1String("font-weight")));
        // The ampersand must stay escaped in HTML, while the plain text below holds the bare
        // character and no markup.
        QVERIFY(content.contains(QLatin1String("&amp; more")));
    } else {
        QCOMPARE(content, QStringLiteral("Bold words & more"));
    }
}

void tst_TextEditWindow::nameWithoutTypeIsRefused()
{
    makeWindow(QStringLiteral("Some text"));
    // Neither the name nor the filter says which form to write, so the save stops with a warning
    // instead of guessing.
    m_window->handleSave(path(QStringLiteral("letter")), QString(), m_window->allFilesFilter());
    QMessageBox *warning = shownMessageBox(QStringLiteral("Unknown Document Type"));
    QVERIFY(warning);
    QCOMPARE(warning->text(), QStringLiteral("Please choose the document type."));
    QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
}

void tst_TextEditWindow::saveAsThroughTheDialog()
{
    makeWindow(QStringLiteral("Saved through the dialog"));
    // Has to exist before the action is triggered, because the dialog opens and is answered within
    // trigger().
    TestSupport::FileDialogAnswerer answerer({path(QStringLiteral("a.HTM"))});
    windowAction(m_window.get(), QStringLiteral("Save &As..."))->trigger();
    QCOMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(answerer.lastFolder(), m_folder->path());
    const QByteArray written = EditorTest::fileBytes(path(QStringLiteral("a.HTM")));
    QVERIFY(written.startsWith("<!DOCTYPE HTML"));
    QVERIFY(written.contains("Saved through the dialog"));
}

void tst_TextEditWindow::overwritingAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no keeps the file") << int(QMessageBox::No) << QByteArray("old content");
    QTest::newRow("yes overwrites") << int(QMessageBox::Yes) << QByteArray("new content");
}

void tst_TextEditWindow::overwritingAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, content);
    makeWindow();
    m_window->textEdit()->setPlainText(QStringLiteral("new content"));
    const QString target = path(QStringLiteral("notes.txt"));
    QVERIFY(EditorTest::writeBytes(target, "old content"));
    m_window->handleSave(target, QString(), m_window->textFilter());
    // The question is still open at this point, so the old content must be untouched whatever the
    // answer will be.
    QCOMPARE(EditorTest::fileBytes(target), QByteArray("old content"));
    QVERIFY(answerMessageBox(QStringLiteral("File already exists"), QMessageBox::StandardButton(answer)));
    QCOMPARE(EditorTest::fileBytes(target), content);
}

void tst_TextEditWindow::failedWriteIsReported()
{
    makeWindow(QStringLiteral("Nowhere to go"));
    // The folder "missing" is not created, so the file cannot be opened for writing.
    m_window->handleSave(path(QStringLiteral("missing/notes.txt")), QString(), m_window->textFilter());
    QMessageBox *warning = shownMessageBox(QStringLiteral("Saving Failed"));
    QVERIFY(warning);
    QVERIFY(warning->text().contains(QLatin1String("notes.txt")));
}

void tst_TextEditWindow::faultKeepsTheOldTextFile_data()
{
    TestSupport::addWriteFaultRows();
}

// Saving over a text file on a full disk, a read-only file or in a gone folder keeps the old
// file and says which file and why. Run as an ordinary user.
void tst_TextEditWindow::faultKeepsTheOldTextFile()
{
    // Outside a child run the row is handed to verifyCurrentRow() and the rest of the body is
    // skipped; what follows is executed only where inChild() holds.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    makeWindow();
    const QByteArray text = QByteArray("A line of the notes.\n").repeated(200);
    m_window->textEdit()->setPlainText(QString::fromUtf8(text));
    // Taken back from the editor, since its text is what gets saved. 200 lines of 21 bytes make
    // 4200 bytes, and this size is also passed to the fault scope.
    const QByteArray written = m_window->textEdit()->toPlainText().toUtf8();
    // The file has a folder of its own below the temporary one, so that a row can take that folder
    // away without touching the rest.
    const QString target = path(QStringLiteral("notes/notes.txt"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    const QByteArray old("The notes as they were.\n");
    QVERIFY(EditorTest::writeBytes(target, old));
    // Saves and agrees to overwrite. The result of the answer is not verified here, because with
    // the folder gone there is no old file to ask about.
    const auto saveOver = [&] {
        m_window->handleSave(target, QString(), m_window->textFilter());
        EditorTest::answerMessageBox(QStringLiteral("File already exists"), QMessageBox::Yes);
    };
    // Declared outside the block, because the message is judged after the fault has been lifted.
    QString said;
    {
        // The fault lasts until the end of this block. isReal() is checked first, so that a row
        // cannot pass on a machine where the fault did not take hold.
        TestSupport::WriteFaultScope scope(fault, target, written.size());
        QVERIFY(scope.isReal());
        saveOver();
        QMessageBox *warning = EditorTest::shownMessageBox(QStringLiteral("Saving Failed"));
        QVERIFY(warning);
        said = warning->text();
        warning->close();
    }
    // In the vanished folder the old file went along with it, so empty bytes are expected there;
    // in the other rows the old text must be complete.
    QCOMPARE(EditorTest::fileBytes(target), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    QVERIFY2(said.contains(target) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));

    // With the fault gone the same save has to succeed, which also shows that the failed attempt
    // left the text in the editor intact.
    saveOver();
    QVERIFY(!EditorTest::shownMessageBox(QStringLiteral("Saving Failed")));
    QCOMPARE(EditorTest::fileBytes(target), written);
}

void tst_TextEditWindow::textFileIntoEmptyEditorLoadsAtOnce()
{
    makeWindow();
    const QString file = path(QStringLiteral("notes.txt"));
    // The letters outside ASCII take two bytes each in UTF-8, so reading the file byte by byte as
    // Latin-1 would change the text.
    QVERIFY(EditorTest::writeBytes(file, "Grüße aus der Datei"));
    TestSupport::FileDialogAnswerer answerer({file});
    windowAction(m_window.get(), QStringLiteral("&Open..."))->trigger();
    QCOMPARE(answerer.fileDialogs(), 1);
    // An empty editor has nothing to lose, so the file is loaded without a question.
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(m_window->textEdit()->toPlainText(), QStringLiteral("Grüße aus der Datei"));
}

void tst_TextEditWindow::loadingOverTextAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("no keeps the text") << int(QMessageBox::No) << "What I wrote";
    QTest::newRow("yes loads the file") << int(QMessageBox::Yes) << "From the file";
}

void tst_TextEditWindow::loadingOverTextAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    makeWindow(QStringLiteral("What I wrote"));
    const QString file = path(QStringLiteral("other.txt"));
    QVERIFY(EditorTest::writeBytes(file, "From the file"));
    m_window->openFile(file);
    // openFile() has returned with its question open, and the text must not change before the
    // answer.
    QCOMPARE(m_window->textEdit()->toPlainText(), QStringLiteral("What I wrote"));
    QVERIFY(answerMessageBox(QStringLiteral("Load from file..."), QMessageBox::StandardButton(answer)));
    QCOMPARE(m_window->textEdit()->toPlainText(), text);
}

void tst_TextEditWindow::pictureIsInsertedAtTheCursor()
{
    makeWindow(QStringLiteral("Before after"));
    const QString file = path(QStringLiteral("dot.png"));
    QVERIFY(EditorTest::filledImage(8, 6, Qt::red).save(file));
    QTextCursor cursor = m_window->textEdit()->textCursor();
    // Position 6 lies right behind "Before", so the picture is expected there and not at the start
    // or the end of the text.
    cursor.setPosition(6);
    m_window->textEdit()->setTextCursor(cursor);
    m_window->openFile(file);
    // A picture is added to the text instead of replacing it, so no question is due although the
    // editor is not empty.
    QVERIFY(!EditorTest::anyMessageBoxShown());
    const auto images = EditorTest::imageFormats(m_window->textEdit()->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().first, 6);
    // In plain text an image appears as an object replacement character; once that is removed, the
    // words must be as they were.
    QCOMPARE(m_window->textEdit()->toPlainText().remove(QChar::ObjectReplacementCharacter),
             QStringLiteral("Before after"));
}

void tst_TextEditWindow::rtfIsRecognisedByContent_data()
{
    QTest::addColumn<bool>("rtfReadable");
    QTest::newRow("converted") << true;
    QTest::newRow("raw without RTF reading") << false;
}

void tst_TextEditWindow::rtfIsRecognisedByContent()
{
    QFETCH(bool, rtfReadable);
    // Built directly because makeWindow() has RTF reading fixed to on.
    m_window = std::make_unique<TextEditMainWidget>(nullptr, nullptr, nullptr, -1, true, true, false, rtfReadable,
                                                    false, m_folder->path(), false, nullptr, nullptr);
    // The suffix says plain text on purpose: it is the content, beginning with {\rtf1, that has to
    // be recognised.
    const QString file = path(QStringLiteral("letter.txt"));
    QVERIFY(EditorTest::writeBytes(file, CompleteRtf));
    m_window->loadFile(file);
    const QString text = m_window->textEdit()->toPlainText();
    if (rtfReadable) {
        // The \par at the end of the source may leave a line break behind, which trimmed() takes
        // off.
        QCOMPARE(text.trimmed(), QStringLiteral("Hello RTF world"));
    } else {
        QVERIFY(text.startsWith(QLatin1String("{\\rtf1")));
    }
}

void tst_TextEditWindow::unreadableFilesKeepTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Without its last eight bytes the source stops at "wor" and the outer brace is never closed.
    QTest::newRow("RTF cut short") << CompleteRtf.left(CompleteRtf.size() - 8) << "damaged";
    QTest::newRow("Word document") << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(500, '\0') << "Word";
    // The zero bytes come from a sized QByteArray, because a zero inside a plain string literal
    // would end it there.
    QTest::newRow("no text") << QByteArray("PK\x03\x04", 4) + QByteArray(2, '\0') + "binary" << "does not hold text";
}

void tst_TextEditWindow::unreadableFilesKeepTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    makeWindow(QStringLiteral("Kept"));
    const QString file = path(QStringLiteral("broken.rtf"));
    QVERIFY(EditorTest::writeBytes(file, bytes));
    m_window->openFile(file);
    // Even after agreeing to replace the text, the user keeps it when the file turns out
    // unreadable, so the content has to be examined before the editor is cleared.
    QVERIFY(answerMessageBox(QStringLiteral("Load from file..."), QMessageBox::Yes));
    QMessageBox *warning = shownMessageBox(QStringLiteral("Open File"));
    QVERIFY(warning);
    QVERIFY2(warning->text().contains(reason), qPrintable(warning->text()));
    QCOMPARE(m_window->textEdit()->toPlainText(), QStringLiteral("Kept"));
}

void tst_TextEditWindow::followedIdeaLinkReportsTheIdea()
{
    const QUuid idea = QUuid::createUuid();
    makeWindow(QStringLiteral("<p><a href=\"#%1\">Plan</a> and <a href=\"#not-an-id\">broken</a></p>")
                   .arg(idea.toString()));
    QSignalSpy followed(m_window.get(), &TextEditMainWidget::anchorDoubleClicked);
    QTextEdit *edit = m_window->textEdit();
    // The text reads "Plan and broken": character 1 is in the first link and, below, character 11
    // is in the second.
    EditorTest::clickViewport(edit, EditorTest::pointOnCharacter(edit, 1), Qt::ControlModifier);
    // Waits because the signal may arrive later through the event loop. takeFirst() then empties
    // the spy for the second click.
    QVERIFY(followed.wait());
    QCOMPARE(followed.takeFirst().at(0).toUuid(), idea);

    EditorTest::clickViewport(edit, EditorTest::pointOnCharacter(edit, 11), Qt::ControlModifier);
    // Nothing is expected, so this always uses up its time; 200 ms is ten times the double-click
    // interval set in initTestCase().
    QVERIFY(!followed.wait(200));
}

void tst_TextEditWindow::clickedLinkReportsOnlyIdeas_data()
{
    const QUuid idea = QUuid::createUuid();
    QTest::addColumn<QString>("href");
    QTest::addColumn<QUuid>("reported");
    // A null identity in the last column means that no signal is expected. The web page row
    // carries a valid identity behind its #, so finding one somewhere in the address is not
    // enough: the link must consist of it.
    QTest::newRow("idea") << "#" + idea.toString() << idea;
    QTest::newRow("idea without braces") << "#" + idea.toString(QUuid::WithoutBraces) << idea;
    QTest::newRow("no identity") << "#chapter-2" << QUuid();
    QTest::newRow("web page") << "https://example.org/#" + idea.toString() << QUuid();
}

void tst_TextEditWindow::clickedLinkReportsOnlyIdeas()
{
    QFETCH(QString, href);
    QFETCH(QUuid, reported);
    makeWindow();
    QSignalSpy clicks(m_window.get(), &TextEditMainWidget::anchorClicked);
    auto *rich = qobject_cast<TextEditRC *>(m_window->textEdit());
    // Emits the editor's own signal in place of a mouse click, so the window's handling is tested
    // without depending on text positions.
    emit rich->anchorClicked(href);
    QCOMPARE(clicks.size(), reported.isNull() ? 0 : 1);
    if (!reported.isNull())
        QCOMPARE(clicks.first().at(0).toUuid(), reported);
}

void tst_TextEditWindow::superscriptAndSubscriptExcludeEachOther()
{
    makeWindow(QStringLiteral("x"));
    QAction *superscript = windowAction(m_window.get(), QStringLiteral("S&uperscript"));
    QAction *subscript = windowAction(m_window.get(), QStringLiteral("&Subscript"));
    QTextEdit *edit = m_window->textEdit();
    superscript->trigger();
    QCOMPARE(edit->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    subscript->trigger();
    QCOMPARE(edit->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    QVERIFY(!superscript->isChecked());
    superscript->trigger();
    QVERIFY(!subscript->isChecked());
    // Triggering the active one again switches it off, which brings the text back to the normal
    // line.
    superscript->trigger();
    QCOMPARE(edit->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
}

void tst_TextEditWindow::boldFollowsTheWeightAtTheCursor_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    // Weights on QFont's scale from 0 to 99. The switch to bold lies between medium, 57, and
    // demi-bold, 63.
    QTest::newRow("normal") << 50 << false;
    QTest::newRow("medium") << 57 << false;
    QTest::newRow("demi-bold") << 63 << true;
    QTest::newRow("bold") << 75 << true;
}

void tst_TextEditWindow::boldFollowsTheWeightAtTheCursor()
{
    QFETCH(int, weight);
    QFETCH(bool, bold);
    makeWindow();
    QTextEdit *edit = m_window->textEdit();
    QTextCharFormat format;
    format.setFontWeight(weight);
    edit->textCursor().insertText(QStringLiteral("weighted"), format);
    QTextCursor cursor = edit->textCursor();
    // Puts the cursor inside the word, where the weight of the surrounding characters applies.
    cursor.setPosition(3);
    edit->setTextCursor(cursor);
    QCOMPARE(windowAction(m_window.get(), QStringLiteral("&Bold"))->isChecked(), bold);
}

void tst_TextEditWindow::shortcutsFormatTheText()
{
    makeWindow(QStringLiteral("word"));
    QTextEdit *edit = m_window->textEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(edit->currentCharFormat().fontWeight(), int(QFont::Bold));
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(edit->alignment(), Qt::AlignHCenter);
    // The selection is still in place after the first two shortcuts, so the same key now takes the
    // bold off again.
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(edit->currentCharFormat().fontWeight(), int(QFont::Normal));
}

// A text written on another system keeps its font's name in the box, not an empty box; the
// next installed font at the cursor shows as itself and the absent name's entry is reused.
void tst_TextEditWindow::fontBoxNamesAFontTheSystemLacks()
{
    makeWindow();
    QToolBar *fonts = toolBarTitled(m_window.get(), QStringLiteral("Font Actions"));
    QVERIFY(fonts);
    const QList<QComboBox *> boxes = fonts->findChildren<QComboBox *>();
    QCOMPARE(boxes.size(), 2);
    // The two boxes are told apart by their order in the toolbar alone: family first, then size.
    QComboBox *family = boxes.at(0);
    QComboBox *size = boxes.at(1);
    const int installed = family->count();
    QVERIFY(installed > 0);
    const QString present = family->itemText(installed - 1);

    QTextEdit *edit = m_window->textEdit();
    const QStringList absentFamilies{QStringLiteral("Nowhere Sans Thinkweave"), QStringLiteral("Nowhere Serif Thinkweave")};
    for (const QString &absent : absentFamilies) {
        QTextCharFormat format;
        format.setFontFamily(absent);
        format.setFontPointSize(13);
        // Each absent family's name is also the text written in it, so the cursor positions below
        // can be worked out from the length of the name.
        edit->textCursor().insertText(absent, format);
    }
    QTextCharFormat format;
    format.setFontFamily(present);
    edit->textCursor().insertText(QStringLiteral("here"), format);

    const auto cursorAt = [edit](int position) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    };
    cursorAt(3);
    QCOMPARE(family->currentText(), absentFamilies.at(0));
    QCOMPARE(size->currentText(), QStringLiteral("13"));
    const int withAbsent = family->count();
    // At most one entry may be added for a font the system lacks; the next absent name has to take
    // it over, which the unchanged count below confirms.
    QVERIFY(withAbsent <= installed + 1);
    // The first name has 23 characters, so this is position 26, three characters into the second
    // name.
    cursorAt(absentFamilies.at(0).size() + 3);
    QCOMPARE(family->currentText(), absentFamilies.at(1));
    QCOMPARE(family->count(), withAbsent);
    // characterCount() includes the closing paragraph mark. The three texts have 23, 24 and 4
    // characters, which gives 52, and position 50 lies inside the final "here".
    cursorAt(edit->document()->characterCount() - 2);
    QCOMPARE(family->currentText(), present);
}

void tst_TextEditWindow::findMarksAndSearches()
{
    makeWindow(QStringLiteral("one two one three one"));
    auto *finder = m_window->findChild<ScriptedFinder *>();
    QVERIFY(finder && finder->isVisible());
    QTextEdit *edit = m_window->textEdit();

    finder->flags = FinderToolBarIF::MarkAll;
    finder->field->setText(QStringLiteral("one"));
    QTest::keyClick(finder->field, Qt::Key_Return);
    const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
    // The three places are 0, 8 and 18; with MarkAll they are marked together as extra selections,
    // which leave the document's own formats alone.
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks.first().format.foreground().color(), QColor(Qt::black));
    QCOMPARE(marks.first().format.background().color(), QColor(Qt::yellow));
    finder->clear->trigger();
    QVERIFY(edit->extraSelections().isEmpty());

    // Without the forwards flag the search goes back from the cursor.
    edit->moveCursor(QTextCursor::End);
    finder->flags = 0;
    QTest::keyClick(finder->field, Qt::Key_Return);
    // From the end at 21 the nearest "one" behind the cursor starts at 18. The next search must go
    // on from before that match and reach 8, not find the same word again.
    QCOMPARE(edit->textCursor().selectionStart(), 18);
    QTest::keyClick(finder->field, Qt::Key_Return);
    QCOMPARE(edit->textCursor().selectionStart(), 8);
}

void tst_TextEditWindow::readOnlyKeepsTheFontStyles()
{
    // Switched off before the window is built, to see later that leaving the read-only mode does
    // not bring back a toolbar the user has turned off.
    Orvan::OrvanBase::AppEnv::instance()->setShowEditToolBar(false);
    makeWindow(QStringLiteral("text"));
    const QStringList hidden{QStringLiteral("File Actions"), QStringLiteral("Undo/Redo Actions"),
                             QStringLiteral("Format Actions"), QStringLiteral("Style Actions"),
                             QStringLiteral("Super/Subscript Actions")};
    // Two toolbars share this title: the first holds the font boxes and disappears in read-only
    // mode, the second holds the font styles and stays.
    QToolBar *fontNames = toolBarTitled(m_window.get(), QStringLiteral("Font Actions"), 0);
    QToolBar *fontStyles = toolBarTitled(m_window.get(), QStringLiteral("Font Actions"), 1);
    QToolBar *edit = toolBarTitled(m_window.get(), QStringLiteral("Edit Actions"));
    QVERIFY(fontNames && fontStyles && edit);
    QVERIFY(!edit->isVisible());

    m_window->setReadOnly(true);
    QVERIFY(m_window->isReadOnly());
    for (const QString &title : hidden)
        QVERIFY2(!toolBarTitled(m_window.get(), title)->isVisible(), qPrintable(title));
    QVERIFY(!fontNames->isVisible());
    QVERIFY(fontStyles->isVisible());
    QVERIFY(m_window->findChild<ScriptedFinder *>()->isVisible());

    m_window->setReadOnly(false);
    QVERIFY(!m_window->isReadOnly());
    for (const QString &title : hidden)
        QVERIFY2(toolBarTitled(m_window.get(), title)->isVisible(), qPrintable(title));
    QVERIFY(fontNames->isVisible());
    QVERIFY(!edit->isVisible());
}

void tst_TextEditWindow::menusOnlyWithTheOption()
{
    makeWindow();
    QVERIFY(!m_window->findChild<QMenuBar *>());
    // The first window goes before the option changes, so the next one is built entirely under the
    // new value.
    m_window.reset();

    // The qualified name picks the text editor's own setter from what AppEnv inherits.
    Orvan::OrvanBase::AppEnv::instance()->Orvan::TextEditOptionsUI::TextEditSettingsContainer::setUseMenuBar(true);
    makeWindow();
    auto *bar = m_window->findChild<QMenuBar *>();
    QVERIFY(bar && bar->isVisible());
    QStringList titles;
    for (QAction *menu : bar->actions())
        titles << menu->text();
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("F&ormat")}));
    // The texts are compared in order, with "|" standing for a separator, so moving an entry of
    // the Format menu also fails here.
    QCOMPARE(EditorTest::menuTexts(bar->actions().at(2)->menu()),
             (QStringList{QStringLiteral("&Bold"), QStringLiteral("&Italic"), QStringLiteral("&Underline"),
                          QStringLiteral("S&uperscript"), QStringLiteral("&Subscript"), QStringLiteral("|"),
                          QStringLiteral("&Left"), QStringLiteral("C&enter"), QStringLiteral("&Right"),
                          QStringLiteral("&Justify"), QStringLiteral("|"), QStringLiteral("&Text Color..."),
                          QStringLiteral("|")}));
    m_window->setReadOnly(true);
    QVERIFY(!bar->isVisible());
}

TW_TEST_MAIN(tst_TextEditWindow)
#include "tst_texteditwindow.moc"
