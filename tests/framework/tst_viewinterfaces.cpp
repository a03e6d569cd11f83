/*
 * Tests the view interfaces through which document views reach the managers of their container.
 * Recording managers are registered for the feature kinds and built by a real ContainerSDIImpl; a
 * view call then runs from the mixin to the container's manager, which adds a line to a shared
 * log. The editor tests use small fake ideas and documents to check when phrases, dictionary words
 * and citations are accepted. Frame tests cover activation, logging and the clipboard. Factories
 * are registered once for the run, while the container is made anew before a test and dropped
 * after it.
 */
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUndoCommand>
#include <QMainWindow>
#include <QTest>

#include "framework/managers/ContainerSDIImpl.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/WidgetActivationSwitcher.h"
#include "framework/undo/OperationManager.h"
#include "framework/undo/UndoStack.h"
#include "framework/undo/UndoView.h"
#include "framework/views/AnimView.h"
#include "framework/views/AnimViewManagerIF.h"
#include "framework/views/CameraView.h"
#include "framework/views/CameraViewManagerIF.h"
#include "framework/views/DictionaryView.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/DocViewFrameMenuFiller.h"
#include "framework/views/DockView.h"
#include "framework/views/EditView.h"
#include "framework/views/EditViewManagerIF.h"
#include "framework/views/FindView.h"
#include "framework/views/IdeaNodeIF.h"
#include "framework/views/IdeaNodeTableEditRefView.h"
#include "framework/views/IdeaNodeTextEditDictionaryView.h"
#include "framework/views/IdeaNodeTextEditPhraseBankView.h"
#include "framework/views/IdeaNodeTextEditRefView.h"
#include "framework/views/IdeaStatusView.h"
#include "framework/views/PhraseBankView.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/RefSelectionOpener.h"
#include "framework/views/RefView.h"
#include "tests/support/TestRegistry.h"

using Orvan::DocLib::IdeaNodeIF;
using Orvan::OrvanApp::ContainerSDIImpl;
using Orvan::OrvanBase::Manager;
using Orvan::OrvanBase::ManagerFactoryTable;
using Orvan::OrvanBase::ManagerKind;
using Orvan::OrvanUtil::OperationStack;

namespace {

// One log for all recording managers, so it keeps the order of calls across them. init() empties
// it.
QStringList s_calls;

// Stands for the managers of the higher libraries: records what the views hand it.
class ViewRecordingManager : public Manager,
                         public Orvan::EditMan::EditViewManagerIF,
                         public Orvan::CameraMan::CameraViewManagerIF,
                         public Orvan::AnimMan::AnimViewManagerIF,
                         public Orvan::DocWindowMan::DocViewFrameMenuFiller
{
    Q_OBJECT
public:
    // The base class takes the kind as a plain int; the typed copy is kept for the name and for
    // the log lines.
    ViewRecordingManager(ManagerKind kind, QObject *container)
        : Manager(int(kind), container), m_kind(kind) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return ManagerFactoryTable::managerName(m_kind); }

    // The overloads differ only in the type of the view, so the word in the log line tells which
    // one was reached.
    void addToPieMenu(Orvan::EditMan::EditView *view, Orvan::UIUtil::PieMenuIF *, bool readOnly) override
    {
        note(QStringLiteral("edit pie"), view, readOnly);
    }
    void addToContextMenu(Orvan::EditMan::EditView *view, QMenu *, bool readOnly) override
    {
        note(QStringLiteral("edit context"), view, readOnly);
    }
    // Reads the font without a null test, so callers have to pass one. The interface has no
    // read-only flag here, hence the fixed false.
    void addFormatMenu(Orvan::EditMan::EditView *view, QMenu *, int iconSize, const QFont *font) override
    {
        note(QStringLiteral("edit format %1 %2").arg(iconSize).arg(font->family()), view, false);
    }
    void addToPieMenu(Orvan::CameraMan::CameraView *view, Orvan::UIUtil::PieMenuIF *, bool readOnly) override
    {
        note(QStringLiteral("camera pie"), view, readOnly);
    }
    void addToContextMenu(Orvan::CameraMan::CameraView *view, QMenu *, bool readOnly) override
    {
        note(QStringLiteral("camera context"), view, readOnly);
    }
    void addToPieMenu(Orvan::AnimMan::AnimView *view, Orvan::UIUtil::PieMenuIF *, bool readOnly) override
    {
        note(QStringLiteral("anim pie"), view, readOnly);
    }
    void addToContextMenu(Orvan::AnimMan::AnimView *view, QMenu *, bool readOnly) override
    {
        note(QStringLiteral("anim context"), view, readOnly);
    }
    bool addFullScreenAction(Orvan::DocWindowMan::DocViewFrame *view, QMenu *, bool readOnly) override
    {
        note(QStringLiteral("frame context"), view, readOnly);
        // Reports that an action was added, although the menu is left as it was.
        return true;
    }
    void addWindowMenuEntries(Orvan::DocWindowMan::DocViewFrame *view, QMenu *) override
    {
        note(QStringLiteral("frame window entries"), view, false);
    }

    // The address exactly as the view handed it over. FullView has many bases at different
    // addresses, so a test must cast its view to the same base before comparing.
    const void *lastView = nullptr;

public slots:
    void updateButtons() override {}

private:
    // Builds lines such as "edit pie to kind 8 read-only"; the last word is left out for a
    // writable view. The texts are compared literally, so changing the pattern means changing the
    // expected lists.
    void note(const QString &what, const void *view, bool readOnly)
    {
        lastView = view;
        s_calls.append(QStringLiteral("%1 to kind %2%3")
                           .arg(what)
                           .arg(int(m_kind))
                           .arg(readOnly ? QStringLiteral(" read-only") : QString()));
    }
    ManagerKind m_kind;
};

// Kinds that get a recording manager. Operations is not among them: initTestCase registers the
// real OperationManager for it.
const QList<ManagerKind> recordedKinds {ManagerKind::Edit,        ManagerKind::Camera,    ManagerKind::Animation,
                                        ManagerKind::Find,        ManagerKind::IdeaStatus, ManagerKind::DockWidgets,
                                        ManagerKind::PhraseBank,  ManagerKind::Spelling,  ManagerKind::References,
                                        ManagerKind::DocWindows};

// A view taking part in every feature, as the map view does in most.
class FullView : public QWidget,
                 public Orvan::OpMan::UndoView,
                 public Orvan::EditMan::EditView,
                 public Orvan::CameraMan::CameraView,
                 public Orvan::AnimMan::AnimView,
                 public Orvan::FindMan::FindView,
                 public Orvan::IdeaStatusMan::IdeaStatusView,
                 public Orvan::DockWidgetMan::DockView,
                 public Orvan::PhraseBankMan::PhraseBankView,
                 public Orvan::SpellMan::DictionaryView,
                 public Orvan::RefMan::RefView
{
    Q_OBJECT
public:
    // Each mixin gets the container separately, while QWidget gets no parent, so the view belongs
    // to whoever created it.
    explicit FullView(QObject *container)
        : UndoView(container), EditView(container), CameraView(container), AnimView(container),
          FindView(container), IdeaStatusView(container), DockView(container), PhraseBankView(container),
          DictionaryView(container), RefView(container) {}

    // From here on come neutral answers that satisfy the interfaces. The tests that use this view
    // look at the calls it passes on, not at these values.
    OperationStack *operationStack() const override { return nullptr; }
    void refreshDocument(int) override {}
    void clearOperationStack() override {}
    bool hasOwnUndo() const override { return false; }
    void ownUndo() override {}
    bool isAnimating() const override { return false; }
    void startAnimation() override {}
    void stopAnimation() override {}
    void autoArrange() override {}
    bool isContinuousAutoArrange() const override { return false; }
    void setContinuousAutoArrange(bool) override {}
    QString searchText() const override { return QString(); }
    bool canFind() const override { return false; }
    bool canReplace() const override { return false; }
    bool canFindBackward() const override { return true; }
    bool canMarkAll() const override { return true; }
    int find(const QString &, int) override { return 0; }
    void clearFind() override {}
    bool canInsertPhrase() const override { return false; }
    bool insertPhrase(const QString &, const QString &) override { return false; }
    void setPhrasePath(const QString &) override {}
    QString phrasePath() const override { return QString(); }
    bool canUseDictionary() const override { return false; }
    bool insertText(const QString &) override { return false; }
    QString selectedText() const override { return QString(); }

    // Records what the format setters receive.
    void setBold(bool on) override { formatCalls.append(QStringLiteral("bold %1").arg(on)); }
    // A bool is written as 1 or 0, so the log reads "italic 1".
    void setItalic(bool on) override { formatCalls.append(QStringLiteral("italic %1").arg(on)); }
    void setUnderlined(bool on) override { formatCalls.append(QStringLiteral("underlined %1").arg(on)); }
    using EditView::setBold;
    using EditView::setItalic;
    using EditView::setUnderlined;

    // What the reference operations were asked to do.
    QObject *currentIdea() const override { return idea; }
    // The three permissions are plain fields, so a test can set them apart from each other and see
    // which one ends up in which argument.
    bool canNewTable() const override { return newTableAllowed; }
    bool canNewImage() const override { return newImageAllowed; }
    bool canNewBibRef() const override { return newBibRefAllowed; }
    // The id is part of the entry, so a test sees that the right target was passed on and not just
    // the right kind of call.
    void refIdea(const QUuid &id) override { refCalls.append(QStringLiteral("refIdea ") + id.toString()); }
    void refBibRef(const QUuid &id) override { refCalls.append(QStringLiteral("refBibRef ") + id.toString()); }
    void refImage(const QUuid &id) override { refCalls.append(QStringLiteral("refImage ") + id.toString()); }
    void refTable(const QUuid &id) override { refCalls.append(QStringLiteral("refTable ") + id.toString()); }
    // The functions that create something log the bare name and return a null id, since nothing is
    // created here.
    QUuid newBibRef() override { refCalls.append(QStringLiteral("newBibRef")); return QUuid(); }
    QUuid newImage() override { refCalls.append(QStringLiteral("newImage")); return QUuid(); }
    QUuid newTable() override { refCalls.append(QStringLiteral("newTable")); return QUuid(); }

    QStringList formatCalls;
    QStringList refCalls;
    // Not owned. Null means there is no current idea, and addReference() then has nothing to work
    // on.
    QObject *idea = nullptr;
    bool newTableAllowed = false;
    bool newImageAllowed = false;
    bool newBibRefAllowed = false;
};

// An EditView that overrides nothing.
class PlainEditView : public Orvan::EditMan::EditView
{
public:
    // Passes no container, as the test reads nothing but the defaults.
    PlainEditView() : EditView(nullptr) {}
};

// Takes the place of the selection dialog: it stores the arguments and returns at once, so a test
// can check them without user input.
class RecordingOpener : public Orvan::RefMan::RefSelectionOpener
{
public:
    void openSelection(Orvan::RefMan::RefView *view, QWidget *parent, QObject *idea, int layer, bool newTable,
                       bool newImage, bool newBibRef) override
    {
        ++opened;
        lastView = view;
        lastParent = parent;
        lastIdea = idea;
        lastLayer = layer;
        // Order: table, image, bibliographic reference. The expected list in the test has to
        // follow it.
        lastFlags = {newTable, newImage, newBibRef};
    }
    int opened = 0;
    Orvan::RefMan::RefView *lastView = nullptr;
    QWidget *lastParent = nullptr;
    QObject *lastIdea = nullptr;
    // Starts at -1 so that the 0 expected later can only come from a real call.
    int lastLayer = -1;
    QList<bool> lastFlags;
};

// The smallest stack that can be created: it fills in the hook for index changes with nothing.
class ViewTestStack : public Orvan::OpMan::UndoStack
{
    Q_OBJECT
public:
    void afterIndexChange() override {}
};

// Declared ahead because the two types refer to each other: the document owns ideas, and an idea
// points back to its document.
class FakeIdea;

// The ideas of one document and its undo stack.
struct FakeDocument
{
    ViewTestStack stack;
    // Held by pointer so that ideas keep their address when the vector grows. Tests and editors
    // keep raw pointers to them while newBibRef() adds more.
    std::vector<std::unique_ptr<FakeIdea>> ideas;
};

class FakeIdea : public QObject, public IdeaNodeIF
{
    Q_OBJECT
public:
    // Does not enter itself in the document. An idea made directly by a test can use the
    // document's stack but is not found by id or title.
    FakeIdea(FakeDocument *document, int kind, const QString &title)
        : document(document), kind(kind), title(title), id(QUuid::createUuid()) {}

    int ideaKind() const override { return kind; }
    bool isAttachedToDocument() const override { return attached; }
    QString phrasePath() const override { return path; }
    void setPhrasePath(const QString &value) override { path = value; }
    OperationStack *documentOperationStack() const override { return &document->stack; }
    // Compares ids one by one and gives null for an unknown id, which an editor must take as
    // nothing to cite.
    QObject *findIdeaInDocument(const QUuid &wanted) const override
    {
        for (const auto &idea : document->ideas) {
            if (idea->id == wanted)
                return idea.get();
        }
        return nullptr;
    }
    // Kind and title must both match, so a text idea called "[Reference Title]" would not use up
    // that title for references.
    bool documentHasIdeaTitled(int wantedKind, const QString &wanted) const override
    {
        for (const auto &idea : document->ideas) {
            if (idea->kind == wantedKind && idea->title == wanted)
                return true;
        }
        return false;
    }
    QUuid addReferenceIdea(const QString &newTitle) override
    {
        // Recorded as a step, as the document records every new idea.
        document->stack.push(new QUndoCommand(QStringLiteral("add idea")));
        // The new idea goes to the end of the list, which is why the id can be read from back() in
        // the next line.
        document->ideas.push_back(std::make_unique<FakeIdea>(document, ReferenceKind, newTitle));
        return document->ideas.back()->id;
    }

    FakeDocument *document;
    int kind;
    QString title;
    QUuid id;
    QString path;
    // Set to false to play a deleted idea: the object still exists, but the editors must refuse to
    // work on it.
    bool attached = true;
};

// A real QTextEdit combined with the three text mixins, so the tests see the resulting text and
// cursor and not just recorded calls. The mixins get no container.
class TextEditor : public QTextEdit,
                   public Orvan::PhraseBankMan::IdeaNodeTextEditPhraseBankView,
                   public Orvan::SpellMan::IdeaNodeTextEditDictionaryView,
                   public Orvan::RefMan::IdeaNodeTextEditRefView
{
    Q_OBJECT
public:
    explicit TextEditor(QObject *idea)
        : IdeaNodeTextEditPhraseBankView(nullptr), IdeaNodeTextEditDictionaryView(nullptr),
          IdeaNodeTextEditRefView(nullptr), idea(idea) {}

    // The interface asks a const object for a changeable text edit, hence the cast. With
    // withTextEdit off it returns null, to test the way that stores just the path.
    QTextEdit *textEdit() const override { return withTextEdit ? const_cast<TextEditor *>(this) : nullptr; }
    // The two hooks are counted separately, so a test can tell a phrase insertion from a
    // dictionary one.
    void phraseInserted() override { ++phraseHooks; }
    void textInserted() override { ++textHooks; }
    // Both questions have the same answer, so whichever one a mixin asks, it works on the same
    // idea.
    QObject *ideaNode() const override { return idea; }
    QObject *currentIdea() const override { return idea; }
    int cursorPosition() const override { return textCursor().position(); }
    void setCursorPosition(int position) override
    {
        // textCursor() returns a copy; without setting it back the move would have no effect on
        // the editor.
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    void insertCitation(QObject *cited) override
    {
        // An object that is not a FakeIdea gives an empty title instead of a crash. The text goes
        // in at the cursor, which moves along, so a second citation lands right behind the first.
        auto *target = dynamic_cast<FakeIdea *>(cited);
        textCursor().insertText(QStringLiteral("[cite:%1]").arg(target ? target->title : QString()));
    }
    void setSafe() override {}

    QObject *idea;
    bool withTextEdit = true;
    int phraseHooks = 0;
    int textHooks = 0;
};

// Stands for a table editor. Whether a cell is current is fixed at construction, and cited ideas
// are collected without being owned.
class TableEditor : public Orvan::RefMan::IdeaNodeTableEditRefView
{
public:
    TableEditor(QObject *idea, bool cell) : IdeaNodeTableEditRefView(nullptr), idea(idea), cell(cell) {}
    QObject *currentIdea() const override { return idea; }
    bool hasCurrentCell() const override { return cell; }
    void insertCitation(QObject *cited) override { citations.append(cited); }
    void setSafe() override {}
    QObject *idea;
    bool cell;
    QList<QObject *> citations;
};

class TestFrame : public Orvan::DocWindowMan::DocViewFrame
{
    Q_OBJECT
public:
    // The name becomes the object name checked later; the last argument decides whether the frame
    // draws a border.
    TestFrame(QObject *container, bool framed) : DocViewFrame(nullptr, "testframe", {}, container, framed) {}
    void commitPendingEdits() override {}
    void setReadOnly(bool) override {}
    bool isEditBlocked() const override { return false; }
    QAbstractScrollArea *scrollArea() const override { return nullptr; }
    QString viewName() const override { return QStringLiteral("Test View"); }
    QPixmap viewPixmap() const override { return QPixmap(); }
    void setLogicalDpiScale(double) override {}
    // A small picture of known size and one colour, so the clipboard test can recognise it.
    QImage image() const override
    {
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        return picture;
    }
};

// The container's log target.
class LogTarget : public QObject
{
    Q_OBJECT
public:
    QStringList received;
public slots:
    // Joins level and text, so level 4 with "careful" is stored as "4 careful".
    void logMessage(int level, const QString &text) { received.append(QStringLiteral("%1 %2").arg(level).arg(text)); }
};

} // namespace

class tst_ViewInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void watchFocusReachesTheFeaturesManager_data();
    void watchFocusReachesTheFeaturesManager();
    void menusReachTheFeaturesManager();
    void withoutContainerNothingIsReached();
    void editViewDefaultsOfferNothing();
    void formatShortcutsSwitchOn();
    void refSelectionIsCarriedOut_data();
    void refSelectionIsCarriedOut();
    void addReferenceOpensTheSelectionForAnIdea();
    void phrasesGoIntoAttachedTextIdeasOnly_data();
    void phrasesGoIntoAttachedTextIdeasOnly();
    void dictionaryWorksOnAttachedTextIdeasOnly();
    void newBibliographicReferencesGetFreeTitles();
    void textEditorCitesIdeasOfItsDocument();
    void tableEditorNeedsATableIdeaAndACell_data();
    void tableEditorNeedsATableIdeaAndACell();
    void framedFrameIsSunkenWhileActive();
    void frameLogsToTheContainersTarget();
    void frameCopiesItsImage();

private:
    // The caller owns the view and has to wrap it, since it has no parent that would delete it.
    FullView *makeView() { return new FullView(m_container.get()); }
    // Gives null when the manager is of another class, as for Operations, so it is meant for the
    // kinds in recordedKinds.
    ViewRecordingManager *recorder(ManagerKind kind) const
    {
        return qobject_cast<ViewRecordingManager *>(m_container->manager(kind));
    }

    // Declared before the container, which is given its address: members are destroyed in reverse,
    // so the log target outlives the container.
    LogTarget m_log;
    std::unique_ptr<ContainerSDIImpl> m_container;
};

void tst_ViewInterfaces::initTestCase()
{
    // The factories have to be in place before init() calls createManagers(), as that is when the
    // container's managers are made.
    Orvan::OpMan::OperationManager::registerKind();
    for (ManagerKind kind : recordedKinds) {
        // The kind is captured by value because the factory runs long after this loop variable is
        // gone.
        ManagerFactoryTable::registerKind(kind, [kind](Orvan::OrvanBase::Container *c) {
            return new ViewRecordingManager(kind, c);
        });
    }
}

void tst_ViewInterfaces::init()
{
    s_calls.clear();
    // Qt Test calls init() before each row of a data test as well, so no row sees managers or
    // focus left by another.
    m_container = std::make_unique<ContainerSDIImpl>(&m_log);
    m_container->createManagers();
    // Drops what was logged while the managers were created; frameLogsToTheContainersTarget
    // expects an exact list.
    m_log.received.clear();
}

void tst_ViewInterfaces::cleanup()
{
    m_container.reset();
    // The openers are locals of the tests, so the static pointer would dangle once such a test
    // returns. Qt Test runs cleanup() after a failed test too, which is why the reset is here.
    Orvan::RefMan::RefSelectionOpener::setInstance(nullptr);
}

void tst_ViewInterfaces::cleanupTestCase()
{
    // Takes out the same kinds that initTestCase put in, Operations included, so the table holds
    // none of these factories afterwards. The two lists must stay in step.
    ManagerFactoryTable::unregisterKind(ManagerKind::Operations);
    for (ManagerKind kind : recordedKinds)
        ManagerFactoryTable::unregisterKind(kind);
}

void tst_ViewInterfaces::watchFocusReachesTheFeaturesManager_data()
{
    // The first number picks the case in the test's switch, the second is the manager expected to
    // hear of it. A new mixin needs a row and a case.
    QTest::addColumn<int>("mixin");
    QTest::addColumn<int>("kind");
    QTest::newRow("undo") << 0 << int(ManagerKind::Operations);
    QTest::newRow("edit") << 1 << int(ManagerKind::Edit);
    QTest::newRow("camera") << 2 << int(ManagerKind::Camera);
    QTest::newRow("animation") << 3 << int(ManagerKind::Animation);
    QTest::newRow("find") << 4 << int(ManagerKind::Find);
    QTest::newRow("idea status") << 5 << int(ManagerKind::IdeaStatus);
    QTest::newRow("dock") << 6 << int(ManagerKind::DockWidgets);
    QTest::newRow("phrase bank") << 7 << int(ManagerKind::PhraseBank);
    QTest::newRow("dictionary") << 8 << int(ManagerKind::Spelling);
    QTest::newRow("references") << 9 << int(ManagerKind::References);
}

void tst_ViewInterfaces::watchFocusReachesTheFeaturesManager()
{
    QFETCH(int, mixin);
    QFETCH(int, kind);
    std::unique_ptr<FullView> view(makeView());
    // Declared after the view and so destroyed before it, taking the switcher, its child, along.
    QWidget watched;
    // Every mixin has its own watchFocus(), so the call must name the base; without that it would
    // be ambiguous.
    switch (mixin) {
    case 0: view->UndoView::watchFocus(view.get(), &watched, true); break;
    case 1: view->EditView::watchFocus(view.get(), &watched, true); break;
    case 2: view->CameraView::watchFocus(view.get(), &watched, true); break;
    case 3: view->AnimView::watchFocus(view.get(), &watched, true); break;
    case 4: view->FindView::watchFocus(view.get(), &watched, true); break;
    case 5: view->IdeaStatusView::watchFocus(view.get(), &watched, true); break;
    case 6: view->DockView::watchFocus(view.get(), &watched, true); break;
    case 7: view->PhraseBankView::watchFocus(view.get(), &watched, true); break;
    case 8: view->DictionaryView::watchFocus(view.get(), &watched, true); break;
    // RefView takes the watched widget first and the view second, the other way round from the
    // nine cases above.
    case 9: view->RefView::watchFocus(&watched, view.get(), true); break;
    }

    // The switcher is found as a child of the watched widget, which shows that watchFocus()
    // installed one there. Calling activate() directly avoids depending on real window focus.
    auto *switcher = watched.findChild<Orvan::UIUtil::WidgetActivationSwitcher *>();
    QVERIFY(switcher);
    switcher->activate();
    // Only the feature's own manager hears of the view.
    for (Manager *manager : m_container->managers())
        QCOMPARE(manager->focusedObject() == view.get(), int(manager == m_container->manager(ManagerKind(kind))) == 1);
}

void tst_ViewInterfaces::menusReachTheFeaturesManager()
{
    std::unique_ptr<FullView> view(makeView());
    QMenu menu;
    QFont font(QStringLiteral("Liberation Serif"));
    view->EditView::addToContextMenu(&menu, false);
    // Compared as an EditView pointer because the manager was handed that part of the object,
    // whose address can differ from that of the whole view.
    QCOMPARE(recorder(ManagerKind::Edit)->lastView, static_cast<Orvan::EditMan::EditView *>(view.get()));
    // A null pie menu will do, since the recording manager does not look at it.
    view->EditView::addToPieMenu(nullptr, true);
    view->addFormatMenu(&menu, 16, &font);
    view->CameraView::addToContextMenu(&menu, true);
    QCOMPARE(recorder(ManagerKind::Camera)->lastView, static_cast<Orvan::CameraMan::CameraView *>(view.get()));
    view->CameraView::addToPieMenu(nullptr, false);
    view->AnimView::addToContextMenu(&menu, false);
    QCOMPARE(recorder(ManagerKind::Animation)->lastView, static_cast<Orvan::AnimMan::AnimView *>(view.get()));
    view->AnimView::addToPieMenu(nullptr, true);
    // Two frames, so that lastView shows which one made the call even though both reach the same
    // DocWindows manager.
    TestFrame frame(m_container.get(), true);
    frame.addToContextMenu(&menu, true);
    QCOMPARE(recorder(ManagerKind::DocWindows)->lastView, &frame);
    TestFrame other(m_container.get(), false);
    other.addWindowMenuEntries(&menu);
    QCOMPARE(recorder(ManagerKind::DocWindows)->lastView, &other);

    // One line per call above, in the same order. addFormatMenu(&menu, 16, &font) becomes "edit
    // format 16 Liberation Serif to kind 8", and the flag true adds " read-only". The numbers are
    // the ManagerKind values, so renumbering that enum breaks this list.
    const QStringList expected {
        QStringLiteral("edit context to kind 8"),
        QStringLiteral("edit pie to kind 8 read-only"),
        QStringLiteral("edit format 16 Liberation Serif to kind 8"),
        QStringLiteral("camera context to kind 7 read-only"),
        QStringLiteral("camera pie to kind 7"),
        QStringLiteral("anim context to kind 6"),
        QStringLiteral("anim pie to kind 6 read-only"),
        QStringLiteral("frame context to kind 3 read-only"),
        QStringLiteral("frame window entries to kind 3"),
    };
    QCOMPARE(s_calls, expected);
}

void tst_ViewInterfaces::withoutContainerNothingIsReached()
{
    std::unique_ptr<FullView> view(makeView());
    TestFrame frame(m_container.get(), false);
    // View and frame were made with a living container and now outlive it. Every call below has to
    // notice that and do nothing.
    m_container.reset();

    QMenu menu;
    QFont font;
    QWidget watched;
    view->EditView::addToContextMenu(&menu, false);
    view->EditView::addToPieMenu(nullptr, false);
    view->addFormatMenu(&menu, 16, &font);
    view->CameraView::addToContextMenu(&menu, false);
    view->AnimView::addToPieMenu(nullptr, false);
    view->FindView::watchFocus(view.get(), &watched, true);
    view->RefView::watchFocus(&watched, view.get(), true);
    frame.addToContextMenu(&menu, false);
    frame.addWindowMenuEntries(&menu);
    QVERIFY(s_calls.isEmpty());
    // Without a container there is no manager to report to, so watchFocus() must not install a
    // switcher either.
    QVERIFY(!watched.findChild<Orvan::UIUtil::WidgetActivationSwitcher *>());

    // Add Reference needs the container for the dialog's parent.
    RecordingOpener opener;
    Orvan::RefMan::RefSelectionOpener::setInstance(&opener);
    QObject idea;
    // With an idea set, the container is the one thing addReference() lacks, so a count of 0 can
    // be put down to it.
    view->idea = &idea;
    view->addReference();
    QCOMPARE(opener.opened, 0);
}

void tst_ViewInterfaces::editViewDefaultsOfferNothing()
{
    const PlainEditView view;
    // Gathered in one list so that a single true answer fails the check. A new query with a
    // default has to be added here to be covered.
    const QList<bool> queries {
        view.notifiesFontDialog(), view.canCopy(), view.canPaste(), view.canPasteAtPos(), view.canCut(),
        view.canDelete(), view.canExpand(), view.canShrink(), view.canSelectAll(), view.hasSelection(),
        view.canInsertMimeData(nullptr), view.canUseHighlighterPen(), view.canFitTitle(), view.canFormatText(),
        view.canApplyToSubtree(), view.canSetScript(), view.canAlignVertically(), view.canAlignHorizontally(),
        view.canSetListStyle(), view.canAddNote(), view.canGoToNextNote(), view.canGoToPreviousNote(),
        view.canShowParagraphStructure(), view.showsParagraphStructure()};
    QVERIFY(!queries.contains(true));
    // -1 stands for no known size, which cannot be mistaken for a real font size.
    QCOMPARE(view.currentFontSize(), -1);
    QCOMPARE(view.currentTextColor(), QColor(Qt::black));
    QCOMPARE(view.currentBackgroundColor(), QColor(Qt::transparent));
    // None of these may be set, so the sum is 0: three times false and the normal vertical
    // alignment.
    QCOMPARE(view.isBold() + view.isItalic() + view.isUnderlined() + view.verticalAlignment(), 0);
    QCOMPARE(view.alignment(), Qt::Alignment());
    QCOMPARE(view.listStyle(), QTextListFormat::ListStyleUndefined);

    // The camera and status interfaces are created directly, which also shows that they can be
    // used without a subclass or a container.
    const Orvan::CameraMan::CameraView camera(nullptr);
    QCOMPARE(camera.zoomFactor(), 1.0);
    QCOMPARE(camera.minimumZoomFactor(), 0.1);
    QCOMPARE(camera.maximumZoomFactor(), 10.0);
    QVERIFY(!camera.canZoom() && !camera.hasZoomFactor() && !camera.canEnableThreeD() && !camera.canAutoRotate());

    const Orvan::IdeaStatusMan::IdeaStatusView status(nullptr);
    // -1 means no status, leaving 0 free as a real value.
    QCOMPARE(status.currentStatus(), -1);
    QVERIFY(!status.canSetStatus());
    QVERIFY(!status.ideaMapStyle());
}

void tst_ViewInterfaces::formatShortcutsSwitchOn()
{
    std::unique_ptr<FullView> view(makeView());
    // Called through the base, as a menu or shortcut would see the view. The form without an
    // argument has to arrive in the override as true, and the explicit false below as "bold 0".
    Orvan::EditMan::EditView *edit = view.get();
    edit->setBold();
    edit->setItalic();
    edit->setUnderlined();
    edit->setBold(false);
    QCOMPARE(view->formatCalls, (QStringList {QStringLiteral("bold 1"), QStringLiteral("italic 1"),
                                              QStringLiteral("underlined 1"), QStringLiteral("bold 0")}));
}

void tst_ViewInterfaces::refSelectionIsCarriedOut_data()
{
    // A kind with an id refers to something that exists; a kind without one asks for something
    // new. An empty expectation means that no operation may be called, as for kind 2 or for a new
    // idea.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("idea") << 1 << true << QStringLiteral("refIdea");
    QTest::newRow("reference") << 16 << true << QStringLiteral("refBibRef");
    QTest::newRow("image") << 128 << true << QStringLiteral("refImage");
    QTest::newRow("table") << 32 << true << QStringLiteral("refTable");
    QTest::newRow("other kind") << 2 << true << QString();
    QTest::newRow("new reference") << 16 << false << QStringLiteral("newBibRef");
    QTest::newRow("new image") << 128 << false << QStringLiteral("newImage");
    QTest::newRow("new table") << 32 << false << QStringLiteral("newTable");
    QTest::newRow("new idea is not offered") << 1 << false << QString();
    QTest::newRow("nothing chosen") << -1 << false << QString();
}

void tst_ViewInterfaces::refSelectionIsCarriedOut()
{
    QFETCH(int, kind);
    QFETCH(bool, withId);
    QFETCH(QString, expected);
    std::unique_ptr<FullView> view(makeView());
    // A null id is how a selection says that the target has yet to be created.
    const QUuid id = withId ? QUuid::createUuid() : QUuid();
    view->applySelection(qMakePair(kind, id));
    // Holds one entry or none: "refIdea" plus a space and the id for an existing target, the bare
    // "newImage" for a new one. Comparing the whole list also catches a second call.
    QStringList calls;
    if (!expected.isEmpty())
        calls.append(withId ? expected + QLatin1Char(' ') + id.toString() : expected);
    QCOMPARE(view->refCalls, calls);
}

void tst_ViewInterfaces::addReferenceOpensTheSelectionForAnIdea()
{
    RecordingOpener opener;
    Orvan::RefMan::RefSelectionOpener::setInstance(&opener);
    QMainWindow window;
    // The opener needs a parent for its dialog, and the container's window is what it is expected
    // to get.
    m_container->setWindow(&window);
    std::unique_ptr<FullView> view(makeView());

    // Container, window and opener are ready, so the current idea is all that is lacking and
    // nothing may open.
    view->addReference();
    QCOMPARE(opener.opened, 0);

    QObject idea;
    view->idea = &idea;
    // Image is left at false between two true values, so the expected true, false, true would
    // expose a wrong order of the flags.
    view->newTableAllowed = true;
    view->newBibRefAllowed = true;
    view->addReference();
    QCOMPARE(opener.opened, 1);
    QCOMPARE(opener.lastView, static_cast<Orvan::RefMan::RefView *>(view.get()));
    QCOMPARE(opener.lastParent, &window);
    QCOMPARE(opener.lastIdea, &idea);
    QCOMPARE(opener.lastLayer, 0);
    QCOMPARE(opener.lastFlags, (QList<bool> {true, false, true}));
}

void tst_ViewInterfaces::phrasesGoIntoAttachedTextIdeasOnly_data()
{
    // A phrase is taken when there is an idea, it is attached and it is of the text kind. Each
    // failing row breaks exactly one of these conditions.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("withIdea");
    QTest::addColumn<bool>("taken");
    QTest::newRow("text idea") << int(IdeaNodeIF::TextKind) << true << true << true;
    QTest::newRow("deleted text idea") << int(IdeaNodeIF::TextKind) << false << true << false;
    QTest::newRow("table idea") << int(IdeaNodeIF::TableKind) << true << true << false;
    QTest::newRow("no idea") << int(IdeaNodeIF::TextKind) << true << false << false;
}

void tst_ViewInterfaces::phrasesGoIntoAttachedTextIdeasOnly()
{
    QFETCH(int, kind);
    QFETCH(bool, attached);
    QFETCH(bool, withIdea);
    QFETCH(bool, taken);

    FakeDocument document;
    // Made directly and not added to the document, which is enough here because phrases do not
    // look up ideas by id.
    FakeIdea idea(&document, kind, QStringLiteral("Idea"));
    idea.attached = attached;
    idea.path = QStringLiteral("old/path");
    TextEditor editor(withIdea ? &idea : nullptr);
    editor.setPlainText(QStringLiteral("Hello world"));
    QTextCursor cursor = editor.textCursor();
    // Behind "Hello", so the phrase must land in the middle of the text and not at its end.
    cursor.setPosition(5);
    editor.setTextCursor(cursor);

    Orvan::PhraseBankMan::PhraseBankView *view = &editor;
    QCOMPARE(view->canInsertPhrase(), taken);
    QCOMPARE(view->phrasePath(), taken ? QStringLiteral("old/path") : QString());
    // ", dear" has 6 characters, so the cursor moves from 5 to 11. The path passed along replaces
    // the idea's old one.
    QCOMPARE(view->insertPhrase(QStringLiteral(", dear"), QStringLiteral("greetings/warm")), taken);
    if (taken) {
        QCOMPARE(editor.toPlainText(), QStringLiteral("Hello, dear world"));
        QCOMPARE(editor.textCursor().position(), 11);
        QCOMPARE(editor.phraseHooks, 1);
        QCOMPARE(idea.path, QStringLiteral("greetings/warm"));
    } else {
        QCOMPARE(editor.toPlainText(), QStringLiteral("Hello world"));
        QCOMPARE(editor.phraseHooks, 0);
        // Setting the path alone is refused as well; otherwise a deleted idea or a table would
        // still be changed.
        view->setPhrasePath(QStringLiteral("ignored"));
        QCOMPARE(idea.path, QStringLiteral("old/path"));
    }

    // Without a text edit only the path is kept.
    editor.withTextEdit = false;
    // The call still succeeds for a fitting idea, but the hook count stays at 1 because no text
    // was inserted this time.
    QCOMPARE(view->insertPhrase(QStringLiteral("x"), QStringLiteral("only/path")), taken);
    QCOMPARE(idea.path, taken ? QStringLiteral("only/path") : QStringLiteral("old/path"));
    QCOMPARE(editor.phraseHooks, taken ? 1 : 0);
}

void tst_ViewInterfaces::dictionaryWorksOnAttachedTextIdeasOnly()
{
    FakeDocument document;
    FakeIdea idea(&document, IdeaNodeIF::TextKind, QStringLiteral("Idea"));
    TextEditor editor(&idea);
    editor.setPlainText(QStringLiteral("colour me"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(0);
    // Keeps the anchor at 0 and moves the position to 6, which selects "colour".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);

    Orvan::SpellMan::DictionaryView *view = &editor;
    QVERIFY(view->canUseDictionary());
    QCOMPARE(view->selectedText(), QStringLiteral("colour"));
    // The word replaces the selection, so "colour me" becomes "color me" and not "colorcolour me".
    QVERIFY(view->insertText(QStringLiteral("color")));
    QCOMPARE(editor.toPlainText(), QStringLiteral("color me"));
    QCOMPARE(editor.textHooks, 1);

    // The same editor must refuse as soon as its idea is detached, so the state has to be asked on
    // each call and not remembered.
    idea.attached = false;
    QVERIFY(!view->canUseDictionary());
    QVERIFY(view->selectedText().isEmpty());
    QVERIFY(!view->insertText(QStringLiteral("x")));
    QCOMPARE(editor.toPlainText(), QStringLiteral("color me"));
}

void tst_ViewInterfaces::newBibliographicReferencesGetFreeTitles()
{
    FakeDocument document;
    document.ideas.push_back(std::make_unique<FakeIdea>(&document, IdeaNodeIF::TextKind, QStringLiteral("Essay")));
    FakeIdea *essay = document.ideas.front().get();
    TextEditor editor(essay);
    editor.setPlainText(QStringLiteral("As shown ."));
    QTextCursor cursor = editor.textCursor();
    // Position 9 lies between the space and the full stop, so the citations must appear before the
    // stop.
    cursor.setPosition(9);
    editor.setTextCursor(cursor);

    Orvan::RefMan::RefView *view = static_cast<Orvan::RefMan::IdeaNodeTextEditRefView *>(&editor);
    QVERIFY(view->canNewBibRef());
    // The first call finds the plain title free. The second finds it taken by the first and moves
    // on to the one with (1).
    const QUuid first = view->newBibRef();
    const QUuid second = view->newBibRef();
    QVERIFY(!first.isNull() && !second.isNull() && first != second);

    auto *firstIdea = dynamic_cast<FakeIdea *>(essay->findIdeaInDocument(first));
    auto *secondIdea = dynamic_cast<FakeIdea *>(essay->findIdeaInDocument(second));
    QVERIFY(firstIdea && secondIdea);
    QCOMPARE(firstIdea->title, QStringLiteral("[Reference Title]"));
    QCOMPARE(secondIdea->title, QStringLiteral("[Reference Title (1)]"));
    QCOMPARE(firstIdea->kind, int(IdeaNodeIF::ReferenceKind));
    // Each is cited where the cursor was, and each is one named step.
    QCOMPARE(editor.toPlainText(), QStringLiteral("As shown [cite:[Reference Title]][cite:[Reference Title (1)]]."));
    // Two references make two steps. Their text is that of the operation and not the "add idea" of
    // the command pushed by addReferenceIdea, so the push must happen inside a handle.
    QCOMPARE(document.stack.count(), 2);
    QCOMPARE(document.stack.undoText(), QStringLiteral("Add Bibliographic Reference"));

    // A third one after the first was renamed takes the freed title again.
    firstIdea->title = QStringLiteral("Smith 2001");
    // The search starts at the plain title each time instead of counting on, so (2) is not used
    // although two references were made before.
    QCOMPARE(dynamic_cast<FakeIdea *>(essay->findIdeaInDocument(view->newBibRef()))->title,
             QStringLiteral("[Reference Title]"));

    // A deleted idea makes nothing.
    essay->attached = false;
    QVERIFY(view->newBibRef().isNull());
    // The essay and three references; the refused call added nothing.
    QCOMPARE(document.ideas.size(), std::size_t(4));
}

void tst_ViewInterfaces::textEditorCitesIdeasOfItsDocument()
{
    FakeDocument document;
    document.ideas.push_back(std::make_unique<FakeIdea>(&document, IdeaNodeIF::TextKind, QStringLiteral("Essay")));
    document.ideas.push_back(std::make_unique<FakeIdea>(&document, IdeaNodeIF::TableKind, QStringLiteral("Data")));
    FakeIdea *essay = document.ideas[0].get();
    FakeIdea *table = document.ideas[1].get();
    TextEditor editor(essay);
    Orvan::RefMan::RefView *view = static_cast<Orvan::RefMan::IdeaNodeTextEditRefView *>(&editor);

    QVERIFY(view->canRefIdea() && view->canRefBibRef() && view->canRefImage() && view->canRefTable());
    // The table is in the document and is cited by its title. The random id after it matches no
    // idea, so it must leave no text behind, not even an empty citation.
    view->refTable(table->id);
    view->refIdea(QUuid::createUuid());
    QCOMPARE(editor.toPlainText(), QStringLiteral("[cite:Data]"));

    // The editor itself is the same class with a working text edit; only the kind of its idea is
    // wrong.
    TextEditor tableEditor(table);
    Orvan::RefMan::RefView *wrongKind = static_cast<Orvan::RefMan::IdeaNodeTextEditRefView *>(&tableEditor);
    QVERIFY(!wrongKind->canRefIdea() && !wrongKind->canNewBibRef());
    // The essay's id is valid in this document, so an empty editor afterwards shows that the
    // refusal comes from the table idea being edited.
    wrongKind->refIdea(essay->id);
    QVERIFY(tableEditor.toPlainText().isEmpty());
}

void tst_ViewInterfaces::tableEditorNeedsATableIdeaAndACell_data()
{
    // The last column is the answer expected from the four canRef queries. They need both a table
    // idea and a current cell.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cell");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("table idea with a cell") << int(IdeaNodeIF::TableKind) << true << true;
    QTest::newRow("table idea without a cell") << int(IdeaNodeIF::TableKind) << false << false;
    QTest::newRow("text idea") << int(IdeaNodeIF::TextKind) << true << false;
}

void tst_ViewInterfaces::tableEditorNeedsATableIdeaAndACell()
{
    QFETCH(int, kind);
    QFETCH(bool, cell);
    QFETCH(bool, allowed);
    FakeDocument document;
    document.ideas.push_back(std::make_unique<FakeIdea>(&document, kind, QStringLiteral("Data")));
    document.ideas.push_back(std::make_unique<FakeIdea>(&document, IdeaNodeIF::ReferenceKind, QStringLiteral("Ref")));
    TableEditor editor(document.ideas[0].get(), cell);

    QCOMPARE(editor.canRefIdea(), allowed);
    QCOMPARE(editor.canRefBibRef(), allowed);
    QCOMPARE(editor.canRefImage(), allowed);
    QCOMPARE(editor.canRefTable(), allowed);
    // Creating a bibliographic reference is not offered here even in the row where citing is
    // allowed.
    QVERIFY(!editor.canNewBibRef());
    editor.refBibRef(document.ideas[1]->id);
    // Unlike the queries, refBibRef() is expected to go by the idea's kind alone: a table idea
    // without a cell still records one citation, a text idea none. Callers therefore have to ask
    // canRefBibRef() first.
    QCOMPARE(editor.citations.size(), kind == IdeaNodeIF::TableKind ? 1 : 0);
}

void tst_ViewInterfaces::framedFrameIsSunkenWhileActive()
{
    TestFrame framed(m_container.get(), true);
    QCOMPARE(framed.objectName(), QStringLiteral("testframe"));
    QCOMPARE(framed.frameShape(), QFrame::Panel);
    QCOMPARE(framed.frameShadow(), QFrame::Raised);
    QCOMPARE(framed.lineWidth(), 2);
    QCOMPARE(framed.focusPolicy(), Qt::ClickFocus);
    // Watched from before the switcher is used, so exactly one signal is expected for each change
    // of state.
    QSignalSpy activated(&framed, &TestFrame::activated);
    QSignalSpy deactivated(&framed, &TestFrame::deactivated);

    // The frame installs the switcher on itself when constructed, so no watchFocus() call is
    // needed. Using it drives the same path as real focus.
    auto *switcher = framed.findChild<Orvan::UIUtil::WidgetActivationSwitcher *>();
    QVERIFY(switcher);
    switcher->activate();
    QVERIFY(framed.isActive());
    QCOMPARE(framed.frameShadow(), QFrame::Sunken);
    QCOMPARE(activated.count(), 1);
    // The signal carries the frame as a QObject pointer, so a receiver can tell which frame became
    // active.
    QCOMPARE(activated.first().first().value<QObject *>(), &framed);

    switcher->deactivate();
    QVERIFY(!framed.isActive());
    QCOMPARE(framed.frameShadow(), QFrame::Raised);
    QCOMPARE(deactivated.count(), 1);

    TestFrame plain(m_container.get(), false);
    // A frame without a border still becomes active but must not gain a shape by it.
    plain.setActive(true);
    QVERIFY(plain.isActive());
    QCOMPARE(plain.frameShape(), QFrame::NoFrame);
    // Both frames have the same object name, so the id is what tells them apart.
    QVERIFY(plain.id() != framed.id());
}

void tst_ViewInterfaces::frameLogsToTheContainersTarget()
{
    TestFrame frame(m_container.get(), false);
    frame.connectLogMessages();
    // Connecting a second time must not double the delivery: one message is expected to arrive
    // once.
    frame.connectLogMessages();
    frame.emitLogMessage(4, QStringLiteral("careful"));
    QCOMPARE(m_log.received, QStringList {QStringLiteral("4 careful")});

    // Without a container there is no target. Connecting and logging must still work, and the
    // count stays at 1 from the first frame.
    TestFrame orphan(nullptr, false);
    orphan.connectLogMessages();
    orphan.emitLogMessage(3, QStringLiteral("lost"));
    QCOMPARE(m_log.received.size(), 1);
}

void tst_ViewInterfaces::frameCopiesItsImage()
{
    TestFrame frame(m_container.get(), false);
    frame.copyImageToClipboard();
    // Read back through the application's clipboard, so this covers the whole way from image().
    // Size 4 by 3 and a red pixel identify the picture made by TestFrame.
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(4, 3));
    QCOMPARE(copied.pixelColor(0, 0), QColor(Qt::red));
}

TW_TEST_MAIN(tst_ViewInterfaces)
#include "tst_viewinterfaces.moc"
