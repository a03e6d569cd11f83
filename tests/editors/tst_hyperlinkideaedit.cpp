/*
 * Checks that the hyperlink editor and its idea stay in step both ways: typed text reaches the
 * idea as undo steps, and changes made on the idea show up in the controls. Before each test
 * init() makes a new map with one hyperlink idea and an empty undo stack. Some tests build the
 * editor widget directly; others get it from openWindow(), inside a floating window over m_window.
 * cleanup() then takes down the windows before the map, since the editor works on an idea that
 * came from the map.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/hyperlink/HyperlinkIdeaEdit.h"
#include "editors/hyperlink/HyperlinkIdeaEditSubWindowWidget.h"
#include "editors/windows/DocUIFactory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "richtext/UrlOpening.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::IdeaNodeType;
using Orvan::DocUI::HyperlinkIdeaEdit;
using Orvan::DocUI::HyperlinkIdeaEditSubWindowWidget;
using Orvan::UIUtil::Vec2D;

using EditorTest::control;

namespace {

// What a person does in a line edit: replaces its text and leaves it with Return.
void typeAndConfirm(QLineEdit *field, const QString &text)
{
    // With everything selected the first key replaces the old text; without that the new text
    // would be mixed into it. Return ends the editing, and that is when the idea is expected to
    // take the text.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// The editor of hyperlink ideas, embedded and in its floating window.
class tst_HyperlinkIdeaEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void targetsAreTheOtherIdeas();
    void editsAreUndoableStepsOfTheIdea();
    void ideaChangesReachTheControls();
    void lockedIdeaCannotBeEdited();
    void embeddedEditorHasNoTitle();
    void closingTheWindowKeepsTheTypedTitle();
    void newLinkOpensOnTheFilePage();
    void windowIsNamedAfterTheIdea();
    void launchSaysWhenNoProgramOpensTheFile();

private:
    // The idea's floating window over a main window, shown.
    HyperlinkIdeaEditSubWindowWidget *openWindow();

    // Set by openWindow() alone, so it stays null in tests that build the editor without a
    // floating window. It is a member because it has to outlive the helper that makes it.
    std::unique_ptr<Orvan::OrvanWidgets::SDIMainWindow> m_window;
    std::unique_ptr<IdeaMapFixture> m_map;
    // Borrowed from m_map and not deleted here. It is valid from init() until cleanup() drops the
    // map.
    IdeaNode *m_link = nullptr;
};

void tst_HyperlinkIdeaEdit::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_link = m_map->idea(QStringLiteral("Project site"), Vec2D(0, 0), Orvan::Document::IdeaNodeTypes::Hyperlink);
    // Any steps left by making the idea are dropped, so an undo() in a test meets the edits of
    // that test.
    m_map->doc()->clearUndoStack();
}

void tst_HyperlinkIdeaEdit::cleanup()
{
    // The floating window goes first, while the idea it edits still exists.
    m_window.reset();
    // Both hooks outlive a test, and the launch test installs lambdas that hold references to its
    // local lists. Empty functions take their place before another test can call them.
    Orvan::UIUtil::setFileOpenerQuery({});
    Orvan::UIUtil::setUrlOpenQuestion({});
    // Deletions that were put off have to run before the map goes, for the same reason.
    TestSupport::flushDeletions();
    m_map.reset();
}

void tst_HyperlinkIdeaEdit::targetsAreTheOtherIdeas()
{
    IdeaNode *plan = m_map->idea(QStringLiteral("Plan"), Vec2D(200, 0));
    IdeaNode *notes = m_map->idea(QStringLiteral("Notes"), Vec2D(0, 200));
    m_map->link(plan, notes);
    HyperlinkIdeaEdit editor(nullptr, m_link, nullptr, true);

    // Each label is the title followed by the kind, as in "Notes (Text)". The edited link is
    // missing from the map, so an idea is not offered as its own target, and the connection
    // between the two ideas adds no entry.
    QMap<QUuid, QString> expected;
    expected.insert(plan->id(), QStringLiteral("Plan (Text)"));
    expected.insert(notes->id(), QStringLiteral("Notes (Text)"));
    QCOMPARE(editor.ideas(), expected);
}

void tst_HyperlinkIdeaEdit::editsAreUndoableStepsOfTheIdea()
{
    HyperlinkIdeaEdit editor(nullptr, m_link, nullptr, true);
    editor.show();
    // A new link opens on the file page, so the Web page must be chosen before its address line
    // shows.
    control<QRadioButton>(&editor, "webTypeRB")->click();
    typeAndConfirm(control<QLineEdit>(&editor, "addressLE"), QStringLiteral("https://example.org/plan"));
    QCOMPARE(m_link->url(), QUrl(QStringLiteral("https://example.org/plan")));
    typeAndConfirm(control<QLineEdit>(&editor, "titleLE"), QStringLiteral("Plan online"));
    QCOMPARE(m_link->title(), QStringLiteral("Plan online"));

    // Steps come back last first: the title, then the address. Each confirmed field is a step of
    // its own, so two calls are needed to reach the empty URL.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(m_link->title(), QStringLiteral("Project site"));
    QCOMPARE(control<QLineEdit>(&editor, "titleLE")->text(), QStringLiteral("Project site"));
    m_map->doc()->undoStack()->undo();
    QVERIFY(m_link->url().isEmpty());
}

void tst_HyperlinkIdeaEdit::ideaChangesReachTheControls()
{
    HyperlinkIdeaEdit editor(nullptr, m_link, nullptr, true);
    m_link->setTitle(QStringLiteral("Renamed"));
    m_link->setURL(QUrl(QStringLiteral("mailto:team@example.org")));
    QCOMPARE(control<QLineEdit>(&editor, "titleLE")->text(), QStringLiteral("Renamed"));
    QVERIFY(control<QRadioButton>(&editor, "mailTypeRB")->isChecked());
    QCOMPARE(control<QLineEdit>(&editor, "emailAddressLE")->text(), QStringLiteral("team@example.org"));
}

void tst_HyperlinkIdeaEdit::lockedIdeaCannotBeEdited()
{
    HyperlinkIdeaEdit editor(nullptr, m_link, nullptr, true);
    // Checked while unlocked as well, so the later checks prove that the open editor reacted to
    // the lock.
    QVERIFY(!control<QLineEdit>(&editor, "titleLE")->isReadOnly());
    m_link->setIsLocked(true);
    QVERIFY(control<QLineEdit>(&editor, "titleLE")->isReadOnly());
    QVERIFY(control<QLineEdit>(&editor, "addressLE")->isReadOnly());
}

void tst_HyperlinkIdeaEdit::embeddedEditorHasNoTitle()
{
    // The text view embeds it through the factory, under a heading that shows the title.
    std::unique_ptr<HyperlinkIdeaEdit> editor(
        Orvan::DocUI::DocUIFactory::createHyperlinkIdeaEdit(m_link, nullptr, nullptr));
    // isVisible() is false for every child of a window that is not shown, so without this call the
    // checks below would pass whatever the editor does.
    editor->show();
    QVERIFY(!editor->findChild<QWidget *>(QStringLiteral("titleGB"))->isVisible());
    QVERIFY(!control<QRadioButton>(editor.get(), "ideaTypeRB")->isVisible());
}

void tst_HyperlinkIdeaEdit::closingTheWindowKeepsTheTypedTitle()
{
    Orvan::OrvanWidgets::SDIMainWindow window(nullptr, Qt::Window, true, false);
    window.show();
    // Turns null when the window is deleted, which the last check of the test relies on.
    QPointer<HyperlinkIdeaEditSubWindowWidget> subWindow =
        new HyperlinkIdeaEditSubWindowWidget(&window, m_link, nullptr, nullptr, m_link->title());
    QVERIFY(!subWindow->usesInitialSize());
    QVERIFY(!Orvan::DocUI::DocUIFactory::instance()->restoreSubWindowGeometry(subWindow));
    subWindow->showUI();
    auto *title = control<QLineEdit>(subWindow, "titleLE");
    title->setFocus();
    title->selectAll();
    // No Return follows, so the idea must still have its old title here. That makes closing the
    // window the step that writes the text.
    QTest::keyClicks(title, QStringLiteral("Typed, not confirmed"));
    QCOMPARE(m_link->title(), QStringLiteral("Project site"));

    subWindow->closeUI();
    QCOMPARE(m_link->title(), QStringLiteral("Typed, not confirmed"));
    // The deletion of the window is only carried out here; the title had to be written before
    // that.
    TestSupport::flushDeletions();
    QVERIFY(!subWindow);
}

HyperlinkIdeaEditSubWindowWidget *tst_HyperlinkIdeaEdit::openWindow()
{
    m_window = std::make_unique<Orvan::OrvanWidgets::SDIMainWindow>(nullptr, Qt::Window, true, false);
    m_window->show();
    auto *subWindow = new HyperlinkIdeaEditSubWindowWidget(m_window.get(), m_link, nullptr, nullptr, m_link->title());
    subWindow->showUI();
    // QVERIFY returns without a value and cannot be used in a function with a result. Callers get
    // null when the window does not appear in time and must check for it.
    if (!QTest::qWaitForWindowExposed(subWindow))
        return nullptr;
    return subWindow;
}

// A new link is a file link: its page, with the file name and Browse..., shows at once.
void tst_HyperlinkIdeaEdit::newLinkOpensOnTheFilePage()
{
    HyperlinkIdeaEditSubWindowWidget *subWindow = openWindow();
    QVERIFY(subWindow);
    QVERIFY(control<QRadioButton>(subWindow, "fileTypeRB")->isChecked());
    QVERIFY(control<QLineEdit>(subWindow, "fileNameLE")->isVisible());
    QVERIFY(control<QPushButton>(subWindow, "browseFileNamePB")->isVisible());
    QVERIFY(!control<QLineEdit>(subWindow, "urlPathLE")->isVisible());
    // As it shows after choosing Web and File again.
    const auto shownControls = [subWindow]() {
        // Visibility is taken relative to the window, and the names are sorted, so two lists can
        // be compared whatever order the children come in.
        QStringList shown;
        for (QWidget *child : subWindow->findChildren<QWidget *>()) {
            if (child->isVisibleTo(subWindow) && !child->objectName().isEmpty())
                shown.append(child->objectName());
        }
        shown.sort();
        return shown;
    };
    // Wide enough for every label of the page.
    QTRY_VERIFY(subWindow->width() >= subWindow->minimumSizeHint().width());
    const QStringList atOpening = shownControls();
    QVERIFY(subWindow->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("new-hyperlink.png"))));
    // Going to Web and back must end with the controls seen at opening. A page that is set up
    // properly only by a click on its button would differ here.
    control<QRadioButton>(subWindow, "webTypeRB")->click();
    QVERIFY(control<QLineEdit>(subWindow, "addressLE")->isVisible());
    control<QRadioButton>(subWindow, "fileTypeRB")->click();
    QCOMPARE(shownControls(), atOpening);
}

void tst_HyperlinkIdeaEdit::windowIsNamedAfterTheIdea()
{
    HyperlinkIdeaEditSubWindowWidget *subWindow = openWindow();
    QVERIFY(subWindow);
    QCOMPARE(subWindow->windowTitle(), QStringLiteral("Project site"));
    typeAndConfirm(control<QLineEdit>(subWindow, "titleLE"), QStringLiteral("Seed catalogue"));
    QCOMPARE(subWindow->windowTitle(), QStringLiteral("Seed catalogue"));
    // Renamed on the map, or by an undo.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(subWindow->windowTitle(), QStringLiteral("Project site"));
}

// Launch on a file that no program opens says so, and asks nothing first.
void tst_HyperlinkIdeaEdit::launchSaysWhenNoProgramOpensTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("beds.qqq"));
    QFile file(path);
    // The count returned by write() must be the four bytes of "rows". Closing the file then puts
    // them on disk before the launch.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("rows") == 4);
    file.close();
    m_link->setURL(QUrl::fromLocalFile(path));
    QStringList asked;
    QStringList queried;
    // Stands in for the system's answer: it notes the path and reports that no program opens it.
    Orvan::UIUtil::setFileOpenerQuery([&queried](const QString &file) {
        queried.append(file);
        return false;
    });
    // Would answer yes if it were asked. The empty list at the end shows that the launch never got
    // as far as the question.
    Orvan::UIUtil::setUrlOpenQuestion([&asked](const QUrl &target) {
        asked.append(target.toString());
        return true;
    });
    HyperlinkIdeaEditSubWindowWidget *subWindow = openWindow();
    QVERIFY(subWindow);

    // Must exist before the click, because a modal box can hold up the click until someone answers
    // it.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    QTest::mouseClick(control<QPushButton>(subWindow, "launchPB"), Qt::LeftButton);
    QTRY_COMPARE(answerer.answered(), 1);
    QCOMPARE(queried, QStringList{path});
    QVERIFY(asked.isEmpty());
    // The message shows the path in the platform's own form, with backslashes on Windows, so the
    // expected path is converted too.
    QVERIFY2(answerer.lastText().contains(QStringLiteral("No program could open"))
                 && answerer.lastText().contains(QDir::toNativeSeparators(path)),
             qPrintable(answerer.lastText()));
}

TW_TEST_MAIN(tst_HyperlinkIdeaEdit)
#include "tst_hyperlinkideaedit.moc"
