// The angle a tree below a list is turned by orders its children; it is worked out from what
// the document stores, so a document read back or a step redone orders them as the open map
// did.

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/model/ModelInvariants.h"

#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeNeighbourIterator;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
using TestSupport::ModelInvariants;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

class tst_LayoutAngle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readBackOrdersATreeBelowAListAsTheMapDid_data();
    void readBackOrdersATreeBelowAListAsTheMapDid();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at);
    LinkNode *link(IdeaNode *from, IdeaNode *to);
    QStringList childTitles(IdeaNode *parent) const;
    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_LayoutAngle::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    m_doc->clearUndoStack();
}

void tst_LayoutAngle::cleanup()
{
    m_doc.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

IdeaNode *tst_LayoutAngle::idea(const QString &title, const Vec2D &at)
{
    IdeaNode *node = IdeaNode::addIdea(Kinds::Text, docNode(), 0, at);
    node->setTitle(title);
    return node;
}

LinkNode *tst_LayoutAngle::link(IdeaNode *from, IdeaNode *to)
{
    return Orvan::Document::addLink(docNode(), 0, from->id(), to->id(), Vec2DList(), from->id());
}

QStringList tst_LayoutAngle::childTitles(IdeaNode *parent) const
{
    QStringList titles;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(parent, 0); !it.atEnd(); it.next())
        titles.append(it.current()->title());
    return titles;
}

void tst_LayoutAngle::readBackOrdersATreeBelowAListAsTheMapDid_data()
{
    QTest::addColumn<Vec2D>("offset");
    // Where the new child lands, from the tree's top.
    QTest::newRow("below left") << Vec2D(-150, 120);
    QTest::newRow("below right") << Vec2D(150, 120);
}

void tst_LayoutAngle::readBackOrdersATreeBelowAListAsTheMapDid()
{
    QFETCH(Vec2D, offset);
    IdeaNode *list = idea(QStringLiteral("list"), Vec2D(0, 0));
    IdeaNode *tree = idea(QStringLiteral("tree"), Vec2D(300, 200));
    link(list, tree);
    tree->setSubtreeLayout(0, 4, false);
    link(tree, idea(QStringLiteral("a"), Vec2D(100, 150)));
    link(tree, idea(QStringLiteral("b"), Vec2D(100, 250)));
    link(tree, idea(QStringLiteral("c"), Vec2D(100, 350)));
    // The list arranges its items and the right-to-left tree below, turned towards the list.
    list->changeSubtreeLayout(0, 6, false);
    QCOMPARE(tree->subtreeLayout(0), 4);
    link(tree, idea(QStringLiteral("new"), tree->position(0) + offset));

    QCOMPARE(ModelInvariants::violation(m_doc.get(), ModelInvariants::SavedForm), QString());
}

TW_TEST_MAIN(tst_LayoutAngle)
#include "tst_layoutangle.moc"
