// The floating editors of ideas, opened from the map in a document window as a person opens
// them: two clicks on the idea.

#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "editors/bibref/IdeaBibRefEditSubWindowWidget.h"
#include "editors/hyperlink/HyperlinkIdeaEditSubWindowWidget.h"
#include "editors/image/IdeaImageEditSubWindowWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using Orvan::DocUI::DocUISubWindowWidget;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::MindmapViewImpl;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// m_map and m_idea stay null until windowWithIdea() has succeeded, and item() and clickTwice() use
// them unchecked, so that call has to come first. The fixture only points at the map and the idea;
// it deletes neither.
class EditorWindowFixture : public TestSupport::DocWindowFixture
{
public:
    EditorWindowFixture()
    {
        setShowRibbon(false);
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::MMView::MindmapViewManager::registerKind();
    }
    ~EditorWindowFixture()
    {
        // A derived destructor runs before its base's, so the map kind leaves the table while the
        // base fixture's members still exist. Each fixture registers the kind anew, which lets
        // every data row start alike.
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::MapView);
    }

    // A shown window whose map holds one idea of the kind, the map alone or beside the text.
    DocWindow *windowWithIdea(int kind, bool mapOnly)
    {
        DocWindow *window = openWindow();
        window->resize(1000, 700);
        window->show();
        // A window that never gets exposed ends the setup here with both pointers still null.
        // Callers therefore check the returned window before they touch item().
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        // The layout decides which editor answers an edit request: with the map alone a text idea
        // gets a floating editor, beside the text view it does not.
        if (mapOnly)
            window->maximiseMindmapView();
        else
            window->splitEvenly();
        m_map = qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
        DocumentObj *document = DocumentObj::toDocumentObj(window->document());
        m_idea = IdeaNode::addIdea(kind, document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
        m_idea->setTitle(QStringLiteral("Plan"));
        return window;
    }
    CanvasIdeaNode *item() const { return m_map->canvas()->canvasIdeaNodeFor(m_idea); }
    // Two clicks on the idea's lower part, clear of its title.
    void clickTwice()
    {
        // The window's first fit animates its zoom: aim where the idea finally stands.
        QTRY_VERIFY(!m_map->canvas()->isAnimating());
        // When the wait above times out it returns from this helper only, without a click. The
        // test itself goes on and fails at its own wait for the editor.
        QWidget *viewport = m_map->canvasView()->viewport();
        // For a bounding rectangle 100 high this aims 45 below pos(). With the item's origin in
        // its middle the lower edge lies at 50, so the point is low but still inside.
        const QPointF lower = item()->pos() + QPointF(0, item()->boundingRect().height() * 0.45);
        const QPoint at = m_map->canvasView()->mapFromScene(lower);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    MindmapViewImpl *m_map = nullptr;
    IdeaNode *m_idea = nullptr;
};

// A failed dynamic_cast gives null, which becomes false, and so does a null editor. A kind without
// a case here is false too, so a new data row needs its own case.
bool isEditorOfKind(DocUISubWindowWidget *editor, int kind)
{
    switch (kind) {
    case Kinds::Text: return dynamic_cast<Orvan::DocUI::IdeaTextEditSubWindowWidget *>(editor);
    case Kinds::Hyperlink: return dynamic_cast<Orvan::DocUI::HyperlinkIdeaEditSubWindowWidget *>(editor);
    case Kinds::BibRef: return dynamic_cast<Orvan::DocUI::IdeaBibRefEditSubWindowWidget *>(editor);
    case Kinds::Image: return dynamic_cast<Orvan::DocUI::IdeaImageEditSubWindowWidget *>(editor);
    case Kinds::Table: return dynamic_cast<Orvan::DocUI::IdeaTableEditSubWindowWidget *>(editor);
    default: return false;
    }
}

} // namespace

// Each test builds its fixture as a local variable, so the window and the registered kind go away
// at the end of the function, even when a failed check returns early.
class tst_IdeaEditorWindows : public QObject
{
    Q_OBJECT
private slots:
    void actionOpensTheKindsEditor_data();
    void actionOpensTheKindsEditor();
    void textViewTakesTextIdeas_data();
    void textViewTakesTextIdeas();
    void newKindClosesTheEditor();
};

void tst_IdeaEditorWindows::actionOpensTheKindsEditor_data()
{
    QTest::addColumn<int>("kind");
    // The row tags become part of the picture's file name, so they have to be unique and fit for a
    // file name.
    QTest::newRow("text") << int(Kinds::Text);
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink);
    QTest::newRow("reference") << int(Kinds::BibRef);
    QTest::newRow("image") << int(Kinds::Image);
    QTest::newRow("table") << int(Kinds::Table);
}

void tst_IdeaEditorWindows::actionOpensTheKindsEditor()
{
    QFETCH(int, kind);
    EditorWindowFixture fixture;
    // The map stands alone because text and hyperlink ideas open no floating editor beside the
    // text view.
    DocWindow *docWindow = fixture.windowWithIdea(kind, true);
    QVERIFY(docWindow);
    // A hyperlink's action follows its link; its editor opens through the edit request.
    if (kind == Kinds::Hyperlink)
        fixture.item()->editAction();
    else
        fixture.clickTwice();
    QTRY_VERIFY(fixture.item()->floatingEditor());
    DocUISubWindowWidget *editor = fixture.item()->floatingEditor();
    QVERIFY(isEditorOfKind(editor, kind));
    QCOMPARE(editor->parentWindow(), docWindow);
    QCOMPARE(editor->editedIdea(), fixture.m_idea);
    QTRY_VERIFY(editor->isVisible());
    // A picture of the window beside the test, to look at.
    const QString shot = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("idea-editor-%1.png").arg(QLatin1String(QTest::currentDataTag())));
    // save() returns false when the file can't be written, so the test needs a writable
    // application directory. The table row writes idea-editor-table.png, and a later run
    // overwrites it.
    QVERIFY(editor->grab().save(shot));

    // Opening it again shows the same window, even once it was hidden.
    editor->hide();
    fixture.item()->editAction();
    QCOMPARE(fixture.item()->floatingEditor(), editor);
    // There is no wait here, so the hidden editor has to be shown again within the call itself.
    QVERIFY(editor->isVisible());

    // Another view's request is not this map's to answer.
    editor->hide();
    // A newly created id matches no existing view. The editor was hidden first, so an answer to
    // this request would show.
    fixture.m_idea->editAction(0, QUuid::createUuid());
    QVERIFY(editor->isHidden());
}

void tst_IdeaEditorWindows::textViewTakesTextIdeas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("floats");
    QTest::addColumn<int>("bodyRequests");
    // A text idea asks for its body to be edited, once; a hyperlink idea beside the text neither
    // floats an editor nor sends that request.
    QTest::newRow("text") << int(Kinds::Text) << false << 1;
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink) << false << 0;
    QTest::newRow("reference") << int(Kinds::BibRef) << true << 0;
    QTest::newRow("image") << int(Kinds::Image) << true << 0;
    // The text view shows the table in place, but the map still opens the full editor.
    QTest::newRow("table") << int(Kinds::Table) << true << 0;
}

void tst_IdeaEditorWindows::textViewTakesTextIdeas()
{
    QFETCH(int, kind);
    QFETCH(bool, floats);
    QFETCH(int, bodyRequests);
    EditorWindowFixture fixture;
    QVERIFY(fixture.windowWithIdea(kind, false));
    // The spy is attached after the window is set up and before the action, so it counts only
    // requests that the action causes.
    QSignalSpy body(fixture.m_idea, &IdeaNode::editBodyTextActionSignal);

    fixture.item()->editAction();
    QCOMPARE(bool(fixture.item()->floatingEditor()), floats);
    QCOMPARE(body.count(), bodyRequests);
}

void tst_IdeaEditorWindows::newKindClosesTheEditor()
{
    EditorWindowFixture fixture;
    QVERIFY(fixture.windowWithIdea(Kinds::Text, true));
    fixture.item()->editAction();
    // QPointer turns null when its object is destroyed, so the last check tells a deleted editor
    // from a hidden one. It has to be set at first, or that check would pass without proving
    // anything.
    QPointer<DocUISubWindowWidget> editor = fixture.item()->floatingEditor();
    QVERIFY(editor);
    fixture.m_idea->convertTo(Kinds::BibRef);
    // Waiting keeps the event loop turning, so a deletion put off to the loop is seen as well.
    QTRY_VERIFY(!editor);
}

TW_TEST_MAIN(tst_IdeaEditorWindows)
#include "tst_ideaeditorwindows.moc"
