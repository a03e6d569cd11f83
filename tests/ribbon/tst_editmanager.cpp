/*
 * Runs an edit manager inside document windows and checks both directions of its work: how it
 * mirrors the answers of an editing view in actions, combo boxes and menus, and which commands it
 * sends back. A fake view supplies settable answers and logs the commands it receives. A test
 * opens a window, gives the view the focus and waits until the manager follows it, since that can
 * happen after the focus call returns. Changing a field of the view does nothing by itself: the
 * manager has to be made to ask again, by updateButtons(), a signal of the view, or a clipboard or
 * lock notice.
 */
#include "app/docwindow/DocWindow.h"
#include "framework/docs/Doc.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/views/EditView.h"
#include "framework/views/PieMenuIF.h"
#include "ribbon/edit/EditManager.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/Action.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/FontComboBox.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/ListStyleToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using Orvan::DocWindowMan::DocWindow;
using Orvan::EditMan::EditManager;
using Orvan::EditMan::EditManagerUIWidgets;
using TestSupport::RibbonWindowFixture;

namespace {

// An editing view whose answers a test sets, noting every command it receives.
class FakeEditView : public QWidget, public Orvan::EditMan::EditView
{
    Q_OBJECT
public:
    explicit FakeEditView(QObject *container, QWidget *parent)
        : QWidget(parent)
        , EditView(container)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 100);
    }

    // Every query answers this unless a test says otherwise.
    bool can = true;
    // Kept apart from can so that a test can take the selection away while canCopy() still says
    // yes; copy must then be disabled all the same.
    bool selection = true;
    bool acceptsData = true;
    bool wholeIdea = false;
    // An empty family stands for text of mixed families, as a size of -1 stands for mixed sizes;
    // the boxes then show an empty entry.
    QString family = QStringLiteral("DejaVu Sans");
    int size = 12;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    // 0 is normal text, 1 superscript and 2 subscript, as scriptFollowsTheCheckedAction() uses
    // them.
    int script = 0;
    // Commands are noted in the order they arrive, with their arguments, and queries are not
    // noted. Comparing the whole list therefore also proves that nothing else was sent. The
    // setters leave the answers above untouched, so after a command the view still reports its old
    // state.
    QStringList calls;

    bool canCopy() const override { return can; }
    void copy() override { calls << QStringLiteral("copy"); }
    bool canPaste() const override { return can; }
    void paste() override { calls << QStringLiteral("paste"); }
    bool canPasteAtPos() const override { return can; }
    void pasteAtPos() override { calls << QStringLiteral("pasteAtPos"); }
    bool canCut() const override { return can; }
    void cut() override { calls << QStringLiteral("cut"); }
    bool canDelete() const override { return can; }
    void deleteSelection() override { calls << QStringLiteral("delete"); }
    bool canExpand() const override { return can; }
    bool canShrink() const override { return can; }
    bool canSelectAll() const override { return can; }
    void selectAll() override { calls << QStringLiteral("selectAll"); }
    bool hasSelection() const override { return selection; }
    bool canInsertMimeData(const QMimeData *) const override { return acceptsData; }
    bool canUseHighlighterPen() const override { return can; }
    bool canFormatText() const override { return can; }
    QString currentFontFamily() const override { return family; }
    int currentFontSize() const override { return size; }
    void setFontFamily(const QString &name) override { calls << QStringLiteral("family ") + name; }
    // The bool is formatted as a number, so switching on reads "bold 1" and switching off "bold
    // 0".
    void setBold(bool on) override { calls << QStringLiteral("bold %1").arg(on); }
    void setFontSize(int points) override { calls << QStringLiteral("size %1").arg(points); }
    bool canApplyToSubtree() const override { return wholeIdea; }
    void setFontFamilyForSubtree(const QString &name) override { calls << QStringLiteral("subtree family ") + name; }
    void setFontSizeForSubtree(int points) override { calls << QStringLiteral("subtree size %1").arg(points); }
    QFont currentFont() const override { return QFont(family, size); }
    void setFont(const QFont &font) override { calls << QStringLiteral("font ") + font.family(); }
    bool canSetScript() const override { return can; }
    int verticalAlignment() const override { return script; }
    void setVerticalAlignment(int value) override { calls << QStringLiteral("script %1").arg(value); }
    bool canAlignVertically() const override { return can; }
    bool canAlignHorizontally() const override { return can; }
    Qt::Alignment alignment() const override { return align; }
    // Flags are logged in hexadecimal: Qt::AlignCenter, which is 0x4 for the horizontal and 0x80
    // for the vertical centre, reads "align 0x84".
    void setAlignment(Qt::Alignment flags) override { calls << QStringLiteral("align 0x%1").arg(int(flags), 0, 16); }
    bool canSetListStyle() const override { return can; }
    bool canAddNote() const override { return can; }
    bool canGoToNextNote() const override { return can; }
    bool canGoToPreviousNote() const override { return can; }
    bool canShowParagraphStructure() const override { return can; }

    using EditView::setBold;

signals:
    void selectionChanged();
    void textChanged();
    void cursorPositionChanged();
    void stateChanged();
};

// Document windows with the edit manager and a fake editing view inside each.
class EditWindowFixture : public RibbonWindowFixture
{
public:
    explicit EditWindowFixture(bool ribbon)
        : RibbonWindowFixture(ribbon)
    {
        // Must come before the first window is opened, because the tests expect a window's
        // container to have its edit manager already.
        EditManager::registerKind();
    }
    ~EditWindowFixture()
    {
        // The table is reached through static calls rather than through this object, so the
        // registration is taken back here to pair with the one in the constructor. This body runs
        // before the base class destructor.
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit);
    }

    static EditManager *editOf(DocWindow *window) { return window->container()->editManager(); }

    // A view placed in the window and given the keyboard focus, as a click into it would.
    static FakeEditView *focusedView(DocWindow *window)
    {
        // The container goes to the EditView base, the window becomes the QWidget parent. The
        // window thereby owns the view, so tests need not delete it.
        auto *view = new FakeEditView(window->container(), window);
        view->setGeometry(10, 200, 200, 100);
        view->show();
        // The watch is set up before the focus is given, so that the focus change is one it can
        // notice.
        view->watchFocus(view, view, true);
        view->setFocus(Qt::MouseFocusReason);
        // The manager may not follow the view yet at this point. Callers wait for
        // focusedEditView() before they rely on the state of the buttons.
        editOf(window)->updateButtons();
        return view;
    }
};

// A window of a kind whose edit manager follows a fake view with the focus.
struct EditSession
{
    explicit EditSession(bool ribbon)
        : fixture(ribbon)
        , window(fixture.openActiveWindow())
        , edit(EditWindowFixture::editOf(window))
        , view(EditWindowFixture::focusedView(window))
    {
    }
    // Runs the event loop until the manager follows this view and returns false when the wait
    // times out, so callers have to check the result before going on.
    bool followed() const
    {
        return QTest::qWaitFor([this] { return edit->focusedEditView() == view; });
    }

    // The order of these members matters. They are initialised in order of declaration, and window
    // needs the fixture, while edit and view need the window. The fixture, being first, is also
    // destroyed last.
    EditWindowFixture fixture;
    DocWindow *window;
    EditManager *edit;
    FakeEditView *view;
};

// A pie menu that keeps what is put into it.
class RecordingPie : public Orvan::UIUtil::PieMenuIF
{
public:
    void insertItem(const QIcon &, QObject *, const std::function<void()> &target, int) override
    {
        // Only the callback is kept; calling it stands for choosing the entry in the pie.
        targets << target;
    }
    QList<std::function<void()>> targets;
};

// Finds the button by the action it shows. Hidden buttons are passed over because the result is
// meant to be clicked with the mouse. Returns null when no visible button shows the action, so
// callers check before clicking.
QToolButton *ribbonButtonFor(DocWindow *window, QAction *action)
{
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

// A plain separator counts as an entry with an empty text, so comparing the whole list also checks
// that there are no stray separators.
QStringList entryTexts(const QMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << action->text();
    return texts;
}

} // namespace

// Qt Test runs the private slots one by one. Each test builds its own fixture, so windows and
// managers are not carried over; the clipboard belongs to the application and does keep its
// content from one test to the next.
class tst_EditManager : public QObject
{
    Q_OBJECT

private slots:
    void noViewDisablesAllButNotesAndSelect();
    void focusFollowsTheEditingView();
    void anotherHoldersLockDisablesEditing();
    void pasteNeedsDataTheViewTakes();
    void keysAndRibbonButtonsReachTheView();
    void alignmentIsMirroredAndSent();
    void sizeBoxShowsMixedAndOddSizes();
    void blockedSignalsStopOnlyGuardedCommands();
    // Qt Test pairs this with the next slot by its name and runs that slot once for each row added
    // here.
    void applyToIdeasUnderneath_data();
    void applyToIdeasUnderneath();
    void classicWindowPlacesControls();
    void scriptFollowsTheCheckedAction();
    void fontDialogChangesTheViewItOpenedFrom();
    void formatMenuOffersEnabledCommands();
};

void tst_EditManager::noViewDisablesAllButNotesAndSelect()
{
    EditWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    EditManagerUIWidgets *w = EditWindowFixture::editOf(window)->widgets();
    // A ribbon window fills the ribbon controls and leaves the tool-bar boxes null;
    // classicWindowPlacesControls() checks the reverse. Later tests use the ribbon boxes without a
    // null check on the strength of this.
    QVERIFY(w->select && w->ribbonFontBox && w->ribbonSizeBox);
    QVERIFY(!w->toolBarFontBox && !w->toolBarSizeBox);

    // The actions are of different classes, and a braced list in a range-based for needs one
    // element type, hence the casts to QAction. The object name in the message tells which one
    // failed.
    for (QAction *action : {w->copy.data(), w->cut.data(), w->paste.data(), w->deleteAction.data(),
                            w->selectAll.data(), static_cast<QAction *>(w->bold.data()),
                            static_cast<QAction *>(w->textColor.data()), static_cast<QAction *>(w->alignLeft.data()),
                            static_cast<QAction *>(w->paragraphStructure.data())})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!w->ribbonFontBox->isEnabled());
    QVERIFY(!w->highlighterPen->isEnabled());
    QVERIFY(w->select->isEnabled());
    // The note commands keep their state without a view.
    QVERIFY(w->addNote->isEnabled());
}

void tst_EditManager::focusFollowsTheEditingView()
{
    EditWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    EditManager *edit = EditWindowFixture::editOf(window);
    FakeEditView *first = EditWindowFixture::focusedView(window);
    // QCOMPARE wants both sides of the same type. The cast also picks the EditView part of the
    // object, which has QWidget as its first base.
    QTRY_COMPARE(edit->focusedEditView(), static_cast<Orvan::EditMan::EditView *>(first));
    QVERIFY(edit->widgets()->copy->isEnabled());

    // A change the view announces re-asks it.
    first->selection = false;
    emit first->selectionChanged();
    QVERIFY(!edit->widgets()->copy->isEnabled());

    FakeEditView *second = EditWindowFixture::focusedView(window);
    QTRY_COMPARE(edit->focusedEditView(), static_cast<Orvan::EditMan::EditView *>(second));
    // The view no longer followed is not listened to.
    second->selection = true;
    // Brings copy back to enabled on the second view's answer. The first view then reports no
    // selection, so copy staying enabled shows that the second view's answer still counts.
    edit->updateButtons();
    first->selection = false;
    emit first->selectionChanged();
    QVERIFY(edit->widgets()->copy->isEnabled());

    // Deactivating any editing view forgets the followed one.
    edit->onObjectFocusDeactivated(first);
    QVERIFY(!edit->focusedEditView());
}

void tst_EditManager::anotherHoldersLockDisablesEditing()
{
    EditSession session(true);
    QVERIFY(session.followed());
    DocWindow *window = session.window;
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;
    EditManagerUIWidgets *w = edit->widgets();
    auto *doc = qobject_cast<Orvan::DocLib::Doc *>(window->doc());
    QVERIFY(doc);

    // The lock is taken under a name other than the edit manager's own, which makes it someone
    // else's lock from the manager's side.
    QVERIFY(doc->lock(QStringLiteral("AnimationManager")));
    const QList<QObject *> disabled = {w->copy, w->cut, w->paste, w->deleteAction, w->expand, w->shrink,
                                       w->selectAll, w->bold, w->ribbonFontBox, w->ribbonSizeBox, w->listStyle,
                                       w->scriptButton, w->superscript, w->alignLeft, w->alignTop, w->addNote};
    for (QObject *control : disabled) {
        // Actions, combo boxes and tool buttons share only QObject as a base, so the state is read
        // through the property that they all have under the same name.
        const bool enabled = control->property("enabled").toBool();
        QVERIFY2(!enabled, qPrintable(control->objectName()));
    }
    // These follow the view's answers and not the lock. The view still says yes to everything, so
    // they stay enabled while the controls above are disabled.
    const QList<QObject *> following = {w->textColor, w->highlighterPen, w->paragraphStructure, w->nextNote,
                                        w->previousNote};
    for (QObject *control : following)
        QVERIFY2(control->property("enabled").toBool(), qPrintable(control->objectName()));

    // Copy and select all change nothing: called past their disabled actions they still act.
    edit->editCopy();
    edit->editSelectAll();
    // The manager itself must turn these three down while the lock is held, as a direct call does
    // not pass through the disabled action. The log ending at "selectAll" proves it.
    edit->editCut();
    edit->editPaste();
    edit->editDelete();
    QCOMPARE(view->calls, QStringList({"copy", "selectAll"}));

    // A notice in the manager's own name refreshes nothing.
    QVERIFY(doc->unlock(QStringLiteral("AnimationManager")));
    QVERIFY(w->copy->isEnabled());
    // The view changes its answer without a signal, so copy shows the old state until the manager
    // asks again. The two notices in its own name leave copy enabled; the one in another name
    // makes it ask, and copy goes off.
    view->can = false;
    edit->docLocked(edit->name());
    edit->docUnlocked(edit->name());
    QVERIFY(w->copy->isEnabled());
    edit->docUnlocked(QStringLiteral("AnimationManager"));
    QVERIFY(!w->copy->isEnabled());
}

void tst_EditManager::pasteNeedsDataTheViewTakes()
{
    EditWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    EditManager *edit = EditWindowFixture::editOf(window);
    QApplication::clipboard()->setText(QStringLiteral("first"));
    FakeEditView *view = EditWindowFixture::focusedView(window);
    view->acceptsData = false;
    QTRY_VERIFY(edit->focusedEditView());
    // The manager keeps the view's answer about the clipboard data, and focusedView() has already
    // updated the buttons while acceptsData was true. The clipboard notice has to come first to
    // drop a kept answer; updateButtons() alone could go on showing the old yes, as the end of
    // this test demonstrates.
    edit->handleClipboardChanged();
    edit->updateButtons();
    QVERIFY(!edit->widgets()->paste->isEnabled());
    {
        QMenu menu;
        view->addToContextMenu(&menu, false);
        QVERIFY(!entryTexts(menu).contains(QStringLiteral("Paste &Here")));
        RecordingPie pie;
        view->addToPieMenu(&pie, false);
        QVERIFY(pie.targets.isEmpty());
    }

    // New data re-asks the view at once, with no change of focus.
    view->acceptsData = true;
    QApplication::clipboard()->setText(QStringLiteral("second"));
    // The change is noticed through a clipboard signal that may arrive later, so the check is
    // repeated while events are processed.
    QTRY_VERIFY(edit->widgets()->paste->isEnabled());
    QMenu menu;
    view->addToContextMenu(&menu, false);
    QCOMPARE(entryTexts(menu), QStringList{QStringLiteral("Paste &Here")});
    menu.actions().constFirst()->trigger();
    QCOMPARE(view->calls, QStringList{QStringLiteral("pasteAtPos")});
    RecordingPie pie;
    // With true as second argument the view adds nothing, with false it adds its paste entry. The
    // same pie takes both calls, so the size of 1 below comes from the second call alone.
    view->addToPieMenu(&pie, true);
    QVERIFY(pie.targets.isEmpty());
    view->addToPieMenu(&pie, false);
    QCOMPARE(pie.targets.size(), 1);
    pie.targets.constFirst()();
    QCOMPARE(view->calls, QStringList({"pasteAtPos", "pasteAtPos"}));

    // The answer is kept until the clipboard changes.
    view->acceptsData = false;
    edit->updateButtons();
    QVERIFY(edit->widgets()->paste->isEnabled());
}

void tst_EditManager::keysAndRibbonButtonsReachTheView()
{
    EditSession session(true);
    QVERIFY(session.followed());
    DocWindow *window = session.window;
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;
    // followed() tells what the manager has recorded; this makes sure the widget itself holds the
    // keyboard focus that the key clicks rely on.
    QTRY_VERIFY(view->hasFocus());

    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    // The view's current font is not bold, so the shortcut toggles bold on and the log shows 1.
    QCOMPARE(view->calls, QStringList({"copy", "bold 1"}));

    view->calls.clear();
    QToolButton *cut = ribbonButtonFor(window, edit->widgets()->cut);
    QVERIFY(cut);
    QTest::mouseClick(cut, Qt::LeftButton);
    QCOMPARE(view->calls, QStringList{QStringLiteral("cut")});
    // The view still has the focus after the click.
    QCOMPARE(edit->focusedEditView(), static_cast<Orvan::EditMan::EditView *>(view));
}

void tst_EditManager::alignmentIsMirroredAndSent()
{
    EditSession session(true);
    QVERIFY(session.followed());
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;
    EditManagerUIWidgets *w = edit->widgets();

    // Both axes differ from the view's initial left and top, so neither check below can pass on a
    // state left over from before.
    view->align = Qt::AlignRight | Qt::AlignBottom;
    edit->updateButtons();
    QList<QAction *> checked;
    // All seven alignment actions are walked through, so the comparison proves that one is checked
    // per axis and that the former ones were unchecked.
    for (QAction *action : {static_cast<QAction *>(w->alignLeft.data()), static_cast<QAction *>(w->alignCenter.data()),
                            static_cast<QAction *>(w->alignRight.data()), static_cast<QAction *>(w->alignJustify.data()),
                            static_cast<QAction *>(w->alignTop.data()), static_cast<QAction *>(w->alignVCenter.data()),
                            static_cast<QAction *>(w->alignBottom.data())}) {
        if (action->isChecked())
            checked << action;
    }
    QCOMPARE(checked, QList<QAction *>({w->alignRight.data(), w->alignBottom.data()}));
    QCOMPARE(w->horizontalAlignment->defaultAction(), w->alignRight.data());
    QCOMPARE(w->verticalAlignment->defaultAction(), w->alignBottom.data());
    // Mirroring sends nothing back.
    QVERIFY(view->calls.isEmpty());

    w->alignCenter->trigger();
    w->alignVCenter->trigger();
    // The view still reports right and bottom, 0x42, and none of that appears in what is sent. The
    // first action sends 0x84, both centre flags together, the second 0x80, the vertical one
    // alone.
    QCOMPARE(view->calls, QStringList({"align 0x84", "align 0x80"}));
}

void tst_EditManager::sizeBoxShowsMixedAndOddSizes()
{
    EditSession session(true);
    QVERIFY(session.followed());
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;
    QComboBox *sizes = edit->widgets()->ribbonSizeBox;
    // Counted while the box shows the view's initial size of 12. The checks below measure against
    // it: one entry more for mixed sizes, and again just one more, not two, for size 13.
    const int standard = sizes->count();

    view->size = -1;
    edit->updateButtons();
    QCOMPARE(sizes->count(), standard + 1);
    QCOMPARE(sizes->currentText(), QString());
    QCOMPARE(sizes->currentData().toInt(), -1);
    // The mixed entry, chosen, is no size to apply.
    edit->setTextSize(sizes->currentText());
    QVERIFY(view->calls.isEmpty());

    view->size = 13;
    // Updating twice with the same odd size must not add a second "13". The mixed entry with data
    // -1 has to be gone as well, or the count would be two above the standard.
    edit->updateButtons();
    edit->updateButtons();
    QCOMPARE(sizes->findData(-1), -1);
    QCOMPARE(sizes->count(), standard + 1);
    QCOMPARE(sizes->currentText(), QStringLiteral("13"));
    QCOMPARE(sizes->itemText(sizes->count() - 1), QStringLiteral("13"));

    // A mixed family shows an empty entry in the font box; a single family removes it again.
    QFontComboBox *fonts = edit->widgets()->ribbonFontBox;
    view->family.clear();
    edit->updateButtons();
    QCOMPARE(fonts->currentText(), QString());
    view->family = QStringLiteral("DejaVu Sans");
    edit->updateButtons();
    // The match has to be exact: a looser one, such as "contains", would find an empty text in
    // every entry.
    QCOMPARE(fonts->findText(QString(), Qt::MatchExactly | Qt::MatchCaseSensitive), -1);
    QVERIFY(view->calls.isEmpty());
}

void tst_EditManager::blockedSignalsStopOnlyGuardedCommands()
{
    EditSession session(true);
    QVERIFY(session.followed());
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;

    // Blocking the manager's signals does not prevent direct calls of its methods. Bold and
    // alignment check for the block themselves and send nothing; family and size go through. The
    // new values differ from the view's DejaVu Sans and 12, so they count as real changes.
    const QSignalBlocker blocker(edit);
    edit->textBold(true);
    edit->editAlignCenter();
    edit->setTextFamily(QStringLiteral("Liberation Serif"));
    edit->setTextSize(QStringLiteral("14"));
    QCOMPARE(view->calls, QStringList({"family Liberation Serif", "size 14"}));
}

void tst_EditManager::applyToIdeasUnderneath_data()
{
    QTest::addColumn<bool>("wholeIdea");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("calls");
    // How many dialogs must have been answered; 0 means the question may not appear at all.
    QTest::addColumn<int>("questions");

    // The family is sent for the selection first, and the answer decides only whether the subtree
    // call follows. With No the first call stands.
    QTest::newRow("whole idea, yes") << true << "Liberation Serif" << int(QDialogButtonBox::Yes)
                                     << QStringList({"family Liberation Serif", "subtree family Liberation Serif"}) << 1;
    QTest::newRow("whole idea, no") << true << "Liberation Serif" << int(QDialogButtonBox::No)
                                    << QStringList({"family Liberation Serif"}) << 1;
    // When the view cannot apply to the subtree no question is asked, so the Yes in this row is
    // never used.
    QTest::newRow("part of the idea") << false << "Liberation Serif" << int(QDialogButtonBox::Yes)
                                      << QStringList({"family Liberation Serif"}) << 0;
    // The view already has this family, so neither a command nor a question follows, although the
    // whole idea is selected.
    QTest::newRow("the family shown already") << true << "DejaVu Sans" << int(QDialogButtonBox::Yes) << QStringList()
                                              << 0;
}

void tst_EditManager::applyToIdeasUnderneath()
{
    QFETCH(bool, wholeIdea);
    QFETCH(QString, family);
    QFETCH(int, answer);
    QFETCH(QStringList, calls);
    QFETCH(int, questions);

    EditSession session(true);
    QVERIFY(session.followed());
    EditManager *edit = session.edit;
    FakeEditView *view = session.view;
    view->wholeIdea = wholeIdea;

    // Has to exist before the signal is emitted: the question is asked and answered within that
    // emit, and the log is compared right after it. Emitting the signal directly also serves the
    // row with the unchanged family, where the box would have no change of its own to report.
    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    // As the font box reports a user's choice.
    emit edit->widgets()->ribbonFontBox->currentFontChanged(QFont(family));
    QCOMPARE(view->calls, calls);
    QCOMPARE(answerer.answered(), questions);
    if (questions)
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Apply change to all ideas?"));
}

void tst_EditManager::classicWindowPlacesControls()
{
    EditWindowFixture fixture(false);
    DocWindow *window = fixture.openActiveWindow();
    EditManager *edit = EditWindowFixture::editOf(window);
    EditManagerUIWidgets *w = edit->widgets();
    QVERIFY(w->toolBarFontBox && w->toolBarSizeBox);
    QVERIFY(!w->ribbonFontBox && !w->ribbonSizeBox && !w->select);

    QMenu *menu = window->container()->popupMenuManager()->menu(1, window);
    QVERIFY(menu);
    const QStringList texts = TestSupport::DocWindowFixture::menuTexts(menu);
    // The Edit menu starts with the clipboard commands, without a separator in front.
    QCOMPARE(texts.mid(0, 3), QStringList({"Cu&t", "&Copy", "&Paste"}));
    QVERIFY(texts.contains(QStringLiteral("Add No&te...")));
    QCOMPARE(entryTexts(*w->verticalAlignment->menu()), QStringList({"Align &Top", "&VCentered", "Align &Bottom"}));
    QCOMPARE(entryTexts(*w->horizontalAlignment->menu()),
             QStringList({"Align &left", "&Centered", "Align &right", "&Justified"}));

    // The tool-bar size box mirrors the view with its own entries.
    FakeEditView *view = EditWindowFixture::focusedView(window);
    QTRY_VERIFY(edit->focusedEditView());
    view->size = 13;
    edit->updateButtons();
    QCOMPARE(w->toolBarSizeBox->currentText(), QStringLiteral("13"));
    view->size = -1;
    edit->updateButtons();
    QCOMPARE(w->toolBarSizeBox->currentText(), QString());
    QVERIFY(view->calls.isEmpty());
}

void tst_EditManager::scriptFollowsTheCheckedAction()
{
    EditSession session(true);
    QVERIFY(session.followed());
    EditManagerUIWidgets *w = session.edit->widgets();
    // Subscript in force makes the tool button show the subscript action, so the button follows
    // the view and not the last click.
    session.view->script = 2;
    session.edit->updateButtons();
    QVERIFY(w->subscript->isChecked() && !w->superscript->isChecked());
    QCOMPARE(w->scriptButton->defaultAction(), w->subscript.data());

    // Checking superscript while subscript is in force, then unchecking it.
    w->superscript->trigger();
    // The first trigger checks the action and sends 1, the second unchecks it and sends 0. The
    // view goes on reporting 2 throughout; if the buttons were refreshed in between, superscript
    // would be unchecked again and the second trigger would send 1.
    w->superscript->trigger();
    QCOMPARE(session.view->calls, QStringList({"script 1", "script 0"}));
}

void tst_EditManager::fontDialogChangesTheViewItOpenedFrom()
{
    EditSession session(true);
    QVERIFY(session.followed());
    // Returns with the dialog still open, which lets the test move the focus before a font is
    // chosen.
    session.edit->textFontDialog();
    // The dialog has no parent: it is a window of its own.
    QPointer<QFontDialog> dialog;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<QFontDialog *>(widget))
            dialog = found;
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->currentFont().family(), QStringLiteral("DejaVu Sans"));

    FakeEditView *other = EditWindowFixture::focusedView(session.window);
    QTRY_COMPARE(session.edit->focusedEditView(), static_cast<Orvan::EditMan::EditView *>(other));
    // Emitting the signal stands for accepting a font, but leaves the dialog open, so that it can
    // be used a second time below. The followed view is the other one by now, yet the font goes to
    // the view that had the focus when the dialog was opened.
    emit dialog->fontSelected(QFont(QStringLiteral("Liberation Serif")));
    QCOMPARE(session.view->calls, QStringList{QStringLiteral("font Liberation Serif")});
    QVERIFY(other->calls.isEmpty());

    // A view gone meanwhile gets nothing, and nothing breaks.
    delete session.view;
    emit dialog->fontSelected(QFont(QStringLiteral("DejaVu Serif")));
    QVERIFY(other->calls.isEmpty());
    dialog->close();
}

void tst_EditManager::formatMenuOffersEnabledCommands()
{
    EditSession session(true);
    QVERIFY(session.followed());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setUnderline(true);
    QMenu menu;
    // The check marks come from the font passed in, here bold and underlined, and not from the
    // view, whose own font is neither.
    session.view->addFormatMenu(&menu, 16, &font);
    QCOMPARE(entryTexts(menu), QStringList({"&Bold", "&Italic", "&Underline", "&Font Size +", "F&ont Size -",
                                            "&Text Color...", "&Apply Highlighter Pen...", "&Font..."}));
    const QList<QAction *> entries = menu.actions();
    QVERIFY(entries.at(0)->isChecked() && !entries.at(1)->isChecked() && entries.at(2)->isChecked());
    // The entry toggles the bold action, which shows the view's state (not bold).
    entries.at(0)->trigger();
    QCOMPARE(session.view->calls, QStringList{QStringLiteral("bold 1")});

    // Without text formatting, only what still applies is offered.
    session.view->can = false;
    // The menu goes by the enabled state of the actions, so these have to be updated after the
    // view's answer changes. A fresh menu is used because the first one keeps its entries.
    session.edit->updateButtons();
    QMenu plain;
    session.view->addFormatMenu(&plain, 16, &font);
    QVERIFY(plain.actions().isEmpty());
}

// The classes with Q_OBJECT are defined in this source and not in a header, which is why the
// generated moc code is included below, after their definitions.
TW_TEST_MAIN(tst_EditManager)

#include "tst_editmanager.moc"
