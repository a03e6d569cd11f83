#pragma once

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/WidgetActivationSwitcher.h"
#include "framework/views/EditView.h"
#include "editors/ideaeditor/IdeaEditorWidget.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/ribbon/SettingsFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace IdeaEditorTest {

// A new live idea of the kind at the position, central until something links it.
inline Orvan::Document::IdeaNode *addIdea(Orvan::Document::DocumentObj *doc, const QString &title,
                                          const Orvan::UIUtil::Vec2D &at,
                                          int kind = Orvan::Document::IdeaNodeTypes::Text)
{
    auto *idea = Orvan::Document::IdeaNode::addIdea(kind, doc->documentNode(), 0, at);
    idea->setTitle(title);
    return idea;
}

// A new idea linked below the parent on layer 0, as the map makes children.
inline Orvan::Document::IdeaNode *addChild(Orvan::Document::DocumentObj *doc, Orvan::Document::IdeaNode *parent,
                                           const QString &title, int kind = Orvan::Document::IdeaNodeTypes::Text)
{
    const Orvan::UIUtil::Vec2D at = parent->position(0);
    Orvan::Document::IdeaNode *child = addIdea(doc, title, Orvan::UIUtil::Vec2D(at.x + 300, at.y + 100), kind);
    Orvan::Document::addLink(doc->documentNode(), 0, parent->id(), child->id(), Orvan::UIUtil::Vec2DList(),
                             parent->id());
    return child;
}

inline Orvan::Document::TextViewStyle *textViewStyleOf(Orvan::Document::DocumentObj *doc)
{
    return doc->documentSettings()->textViewStyle();
}

// Clicks into the part's text (its own text edit unless another is named), which takes the
// keyboard; true once the part holds the activation.
inline bool clickInto(Orvan::TView::IdeaEditorWidget *part, QTextEdit *edit = nullptr)
{
    if (!edit)
        edit = part->textEdit();
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    return QTest::qWaitFor([part]() { return part->isActivated(); });
}

// Right-clicks the edit and chooses the entry of its context menu, as a person does.
inline void chooseFromContextMenu(QTextEdit *edit, const QString &entry)
{
    EditorTest::answerNextModal([entry](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QAction *action = menu ? EditorTest::menuAction(menu, entry) : nullptr;
        if (!action) {
            popup->close();
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(edit->viewport(), &event);
}

// Style changes become undo steps once the document's settings were read, as they are in
// every document opened from a file.
inline void recordStyleChanges(Orvan::Document::DocumentObj *doc)
{
    QDomDocument xml;
    xml.setContent(QStringLiteral("<documentsettings/>"));
    doc->documentSettings()->readXML(xml.documentElement(), Orvan::Document::DocumentSettings::All);
    doc->clearUndoStack();
}

// A window of its own (or a pane of a document window) in which the parts of idea editors stand one under the other, as the
// text view stacks them, with a line edit below them where the focus goes when a part is left:
// a view of its own, as the map is, whose activation the parts hear of.
class PartsColumn
{
public:
    PartsColumn(Orvan::OrvanBase::Container *container, Orvan::Document::DocumentObj *doc)
        : m_container(container)
        , m_doc(doc)
        , m_window(new QWidget)
        , m_box(new QVBoxLayout(m_window))
        , m_elsewhere(new QLineEdit(m_window))
    {
        new Orvan::UIUtil::WidgetActivationSwitcher(m_elsewhere, m_elsewhere);
        m_box->setContentsMargins(4, 4, 4, 4);
        m_box->addWidget(m_elsewhere);
        m_box->addStretch(1);
        m_window->resize(520, 400);
    }
    ~PartsColumn() { delete m_window.data(); }
    PartsColumn(const PartsColumn &) = delete;
    PartsColumn &operator=(const PartsColumn &) = delete;

    // A part of the idea's editor, placed above the line edit.
    template <class Part>
    Part *add(const QUuid &ideaId, int layer = 0)
    {
        auto *part = new Part(m_window, m_container, m_doc, m_doc->documentNode(), ideaId, layer);
        m_box->insertWidget(m_box->count() - 2, part);
        return part;
    }
    template <class Part>
    Part *add(const Orvan::Document::IdeaNode *idea, int layer = 0)
    {
        return add<Part>(idea->id(), layer);
    }

    QWidget *window() const { return m_window.data(); }
    QLineEdit *elsewhere() const { return m_elsewhere; }

    // Stands in the pane of a document window instead of a window of its own.
    void embedIn(QSplitter *pane) { pane->addWidget(m_window); }

    // Shown in the active window, as a person has it.
    bool show()
    {
        m_window->show();
        QWidget *top = m_window->window();
        QApplication::setActiveWindow(top);
        return QTest::qWaitForWindowActive(top);
    }
    // The focus leaves the parts for the line edit.
    void leave() { m_elsewhere->setFocus(Qt::MouseFocusReason); }

private:
    Orvan::OrvanBase::Container *m_container;
    Orvan::Document::DocumentObj *m_doc;
    QPointer<QWidget> m_window;
    QVBoxLayout *m_box;
    QLineEdit *m_elsewhere;
};

// The edit manager still to come, as far as its Bold command: Ctrl+B sets bold on the focused
// view, or takes it away when the view is bold already.
// (No Q_OBJECT: a test header has no moc run; find it with dynamic_cast.)
class FakeEditManager : public Orvan::OrvanBase::Manager
{
public:
    explicit FakeEditManager(QObject *container)
        : Manager(0, container)
        , m_bold(new QAction(QStringLiteral("Bold")))
    {
        m_bold->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
        QObject::connect(m_bold, &QAction::triggered, m_bold, [this]() {
            if (auto *view = dynamic_cast<Orvan::EditMan::EditView *>(focusedObject()))
                view->setBold(view->isBold() != 1);
        });
    }
    ~FakeEditManager() override { delete m_bold.data(); }

    static void registerKind()
    {
        Orvan::OrvanBase::ManagerFactoryTable::registerKind(
            Orvan::OrvanBase::ManagerKind::Edit,
            [](Orvan::OrvanBase::Container *container) { return new FakeEditManager(container); });
    }
    static FakeEditManager *of(Orvan::OrvanBase::Container *container)
    {
        return dynamic_cast<FakeEditManager *>(
            Orvan::OrvanBase::managerOfKind(container, Orvan::OrvanBase::ManagerKind::Edit));
    }

    QAction *boldAction() const { return m_bold.data(); }

    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Edit"); }
    void updateButtons() override {}

private:
    QPointer<QAction> m_bold;
};

// Registered before any window is made, unregistered after the last one is gone.
struct FakeEditManagerKind
{
    FakeEditManagerKind() { FakeEditManager::registerKind(); }
    ~FakeEditManagerKind()
    {
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit);
    }
};

// A document window with the ribbon, the settings commands and the stand-in edit manager, its
// document, and a column of parts that reach the managers through the window's container.
class WindowFixture : private FakeEditManagerKind, public TestSupport::SettingsWindowFixture
{
public:
    WindowFixture()
        : SettingsWindowFixture(true)
        , m_window(openActiveWindow())
        , m_column(container(), doc())
    {
        // The parts stand where the text view will, and the command's shortcut works there.
        m_column.embedIn(qobject_cast<QSplitter *>(m_window->centralWidget()));
        m_column.window()->addAction(FakeEditManager::of(container())->boldAction());
    }

    Orvan::DocWindowMan::DocWindow *window() const { return m_window; }
    Orvan::OrvanBase::Container *container() const { return m_window->container(); }
    Orvan::Document::DocumentObj *doc() const
    {
        return Orvan::Document::DocumentObj::toDocumentObj(m_window->document());
    }
    Orvan::RibbonMan::RibbonManager *ribbon() const { return ribbonOf(m_window); }
    PartsColumn &column() { return m_column; }

private:
    Orvan::DocWindowMan::DocWindow *m_window;
    PartsColumn m_column;
};

} // namespace IdeaEditorTest
