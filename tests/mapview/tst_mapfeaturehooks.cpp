// What the window's feature managers get from the map frame: the selected ideas' status,
// the paint window's and the webcam's pictures, reference ideas, tool bars and the find bar.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QTextEdit>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Enums = Orvan::Global::Enums;

// Checks what the frame answers and changes when other parts of the window ask it about the
// selected ideas. Each case, and each data row, begins with init, which builds a fresh tree of
// four linked ideas in a shown frame, and ends with cleanup. A test then sets the selection, calls
// the frame, and reads the result back from the ideas, the undo stack or the returned value. The
// node pointers are shared by init and the tests and hold only for the running case. Tests that
// expect a refusal note the idea count or step count beforehand and compare it afterwards.
class tst_MapFeatureHooks : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the shapes exist before any idea is made.
    void initTestCase() { createShapes(); }
    void init();
    // Qt Test calls this after a failed case too, so a map left read-only or partly selected does
    // not reach the next one.
    void cleanup() { dropFramedMap(); }

    void statusOverTheSelection_data();
    void statusOverTheSelection();
    void statusIsSetOnEverySelectedIdea();

    void paintedPictureWithTwoIdeasChangesNothing();
    void paintedPictureBecomesTheIdeasShape();
    void paintedPictureWithoutSelectionBecomesANewIdea();
    void paintedPictureIsRefusedWhileReadOnly();
    void pictureForPainting();
    void webcamPictureBecomesANewIdea();

    void referenceIdeaBesideTheSelection();
    void referenceIdeaRefusedWhileReadOnly();
    void toolBarsOfTheMap();

    void titleMatches_data();
    void titleMatches();
    void findNextWalksTheOutlineAndStops();
    void findPreviousWalksBack();
    void findAllKeepsTheSelection();
    void searchTextIsTheFirstSelectedTitle();

    void spellingAndSpeechWithoutSelection();
    void spellingAndSpeechOfTheSelection();
    void titlesAreHandedOutInTurn();

private:
    // Looks at the direct children of the document node only. The isLive test leaves out ideas
    // that are still in the list but deleted, and the type test leaves out links and other nodes.
    int ideaCount() const
    {
        int count = 0;
        // The null test has to stand first, as the two calls after it use the child.
        for (Orvan::Document::Node *child : docNode()->children())
            count += child && child->isLive() && child->isOfType(Orvan::Document::Node::IdeaNodeType) ? 1 : 0;
        return count;
    }
    // The titles of the selected ideas, in outline order.
    QStringList selectedIdeas() const
    {
        QStringList found;
        // The order comes from this fixed list and not from the order of selecting. An idea made
        // during a test is not in the list, so it never shows up here.
        for (IdeaNode *idea : {m_root, m_cat, m_scar, m_dog})
            if (idea->isSelected())
                found.append(idea->title());
        return found;
    }
    static QImage picture(int w, int h)
    {
        // QImage leaves new pixels uninitialised, hence the fill below. The tests use unequal
        // sides such as 40 by 30, so a swapped width and height would show.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    }

    // These point at nodes the map made and are set anew by init. None of them may be used once
    // its idea is deleted, as happens to dog in the last test.
    IdeaNode *m_root = nullptr;
    IdeaNode *m_cat = nullptr;
    IdeaNode *m_scar = nullptr;
    IdeaNode *m_dog = nullptr;
    // The one link that is kept, root to Cat, so that tests can put a link into a selection beside
    // ideas.
    LinkNode *m_catLink = nullptr;
};

// root → Cat → Scar, root → dog: outline order root, Cat, Scar, dog.
void tst_MapFeatureHooks::init()
{
    // Has to come first, as the ideas and links below are made through the map it sets up.
    newFramedMap();
    m_root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    m_cat = m_map->idea(QStringLiteral("Cat"), Vec2D(200, 0));
    m_scar = m_map->idea(QStringLiteral("Scar"), Vec2D(400, 0));
    m_dog = m_map->idea(QStringLiteral("dog"), Vec2D(0, 200));
    // The first argument is the parent end. These links make the tree that folding and the outline
    // search rely on; the positions do not.
    m_catLink = m_map->link(m_root, m_cat);
    m_map->link(m_cat, m_scar);
    m_map->link(m_root, m_dog);
    // A failure here ends init, and Qt Test then skips the test function.
    QVERIFY(showFrame());
}

// The first status goes to Cat and the second to Scar. The answer -1 serves both for differing
// statuses and for no selected idea.
void tst_MapFeatureHooks::statusOverTheSelection_data()
{
    QTest::addColumn<QVector<int>>("statuses");
    QTest::addColumn<bool>("withLink");
    QTest::addColumn<int>("answer");
    QTest::newRow("2 and 2") << QVector<int>{2, 2} << false << 2;
    QTest::newRow("2 and 3") << QVector<int>{2, 3} << false << -1;
    QTest::newRow("nothing selected") << QVector<int>{} << false << -1;
    QTest::newRow("a link beside is skipped") << QVector<int>{4} << true << 4;
}

void tst_MapFeatureHooks::statusOverTheSelection()
{
    QFETCH(QVector<int>, statuses);
    QFETCH(bool, withLink);
    QFETCH(int, answer);
    docNode()->clearSelection();
    // Bounds the rows: a row may give at most two statuses, as at() has no idea for a third.
    const QVector<IdeaNode *> ideas{m_cat, m_scar};
    for (int i = 0; i < statuses.size(); ++i) {
        ideas.at(i)->setStatus(statuses.at(i));
        ideas.at(i)->setSelected(true);
    }
    if (withLink)
        m_catLink->setSelected(true);
    QCOMPARE(frame()->currentStatus(), answer);
    // Setting is allowed even where the status is mixed: the row with 2 and 3 answers -1 above and
    // true here.
    QCOMPARE(frame()->canSetStatus(), !statuses.isEmpty() || withLink);
}

void tst_MapFeatureHooks::statusIsSetOnEverySelectedIdea()
{
    // The link is selected as well, to show that it neither stops the command nor spoils the
    // common status read afterwards.
    select({m_cat, m_dog, m_catLink});
    frame()->setStatus(3);
    QCOMPARE(m_cat->status(), 3);
    QCOMPARE(m_dog->status(), 3);
    // Scar was not selected and still has the status 0 it started with.
    QCOMPARE(m_scar->status(), 0);
    QCOMPARE(frame()->currentStatus(), 3);

    // A read-only map keeps its marks.
    frame()->setReadOnly(true);
    // Uses 1 rather than the 3 already set, so a call that got through would be seen.
    frame()->setStatus(1);
    QCOMPARE(m_cat->status(), 3);
}

// With two ideas selected there is no single idea to take the picture, so setImage answers false
// and leaves no step, no new idea and no changed shape.
void tst_MapFeatureHooks::paintedPictureWithTwoIdeasChangesNothing()
{
    select({m_cat, m_scar});
    // The shape pointers are kept, so replacing a shape by an equal copy would count as a change
    // too.
    Orvan::ShapeLib::Shape *catShape = m_cat->shape();
    Orvan::ShapeLib::Shape *scarShape = m_scar->shape();
    const int steps = stack()->count();
    const int ideas = ideaCount();

    QVERIFY(!frame()->setImage(picture(40, 30)));
    QCOMPARE(stack()->count(), steps);
    QCOMPARE(ideaCount(), ideas);
    QCOMPARE(m_cat->shape(), catShape);
    QCOMPARE(m_scar->shape(), scarShape);
    QVERIFY(frame()->image(QSize(64, 64)).isNull());
}

// With exactly one idea selected the picture replaces its shape in a single step, and the number
// of ideas stays as it was.
void tst_MapFeatureHooks::paintedPictureBecomesTheIdeasShape()
{
    select({m_cat});
    const int steps = stack()->count();
    const int ideas = ideaCount();

    QVERIFY(frame()->setImage(picture(40, 30)));
    QCOMPARE(stack()->count(), steps + 1);
    QCOMPARE(ideaCount(), ideas);
    // The cast gives null for any other kind of shape, so it is verified before the picture is
    // read through it.
    auto *shape = dynamic_cast<Orvan::ShapeLib::ShapeImage *>(m_cat->shape());
    QVERIFY(shape);
    QCOMPARE(shape->image().size(), QSize(40, 30));
    // What the paint window gets back is that picture.
    QCOMPARE(frame()->image(QSize(64, 64)).size(), QSize(40, 30));

    stack()->undo();
    // The shape is fetched from the idea again, because the undo may have put another object in
    // place of the one held above.
    QVERIFY(!dynamic_cast<Orvan::ShapeLib::ShapeImage *>(m_cat->shape()));
}

void tst_MapFeatureHooks::paintedPictureWithoutSelectionBecomesANewIdea()
{
    // The selection decides where the picture goes: one selected idea would take it as its shape,
    // and only an empty selection leads to a new idea.
    docNode()->clearSelection();
    const int ideas = ideaCount();
    QVERIFY(frame()->setImage(picture(40, 30)));
    QCOMPARE(ideaCount(), ideas + 1);
}

void tst_MapFeatureHooks::paintedPictureIsRefusedWhileReadOnly()
{
    // Takes the route that would otherwise add an idea, so the refusal can come from the read-only
    // mode alone.
    docNode()->clearSelection();
    frame()->setReadOnly(true);
    const int ideas = ideaCount();
    QVERIFY(!frame()->setImage(picture(40, 30)));
    QCOMPARE(ideaCount(), ideas);
}

void tst_MapFeatureHooks::pictureForPainting()
{
    // An image idea gives its own picture, unscaled.
    IdeaNode *image = IdeaNode::addImageIdea(docNode(), 0, Vec2D(600, 0), picture(300, 200), QStringLiteral("pic"));
    QVERIFY(image);
    select({image});
    QCOMPARE(frame()->image(QSize(64, 64)).size(), QSize(300, 200));

    // Any other idea gives its shape, square at the width asked for.
    select({m_cat});
    // Width and height differ on purpose: a picture drawn to the height of 48 would fail the width
    // check.
    const QImage drawn = frame()->image(QSize(64, 48));
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.width(), 64);

    docNode()->clearSelection();
    QVERIFY(frame()->image(QSize(64, 64)).isNull());
}

void tst_MapFeatureHooks::webcamPictureBecomesANewIdea()
{
    QVERIFY(frame()->canInsertImage());
    const int ideas = ideaCount();
    // The test gets nothing back from this call, so the count of ideas is what shows that it
    // worked.
    frame()->insertImage(picture(40, 30));
    QCOMPARE(ideaCount(), ideas + 1);
}

void tst_MapFeatureHooks::referenceIdeaBesideTheSelection()
{
    select({m_dog});
    QVERIFY(frame()->canNewBibRef());
    // The id is looked up in the document below, so the test fails if the frame returns an id
    // without having added the idea.
    const QUuid id = frame()->newBibRef();
    QVERIFY(!id.isNull());
    auto *made = qobject_cast<IdeaNode *>(Orvan::Document::Node::findNodeById(docNode(), id));
    QVERIFY(made);
    QCOMPARE(made->ideaType(), int(Kinds::BibRef));
    QCOMPARE(made->title(), QStringLiteral("[Reference Title]"));
    QVERIFY(made->isSelected());
}

void tst_MapFeatureHooks::referenceIdeaRefusedWhileReadOnly()
{
    frame()->setReadOnly(true);
    const int ideas = ideaCount();
    QVERIFY(!frame()->canNewBibRef());
    // A refused call answers with a null id, which callers can test without searching the
    // document.
    QVERIFY(frame()->addReferenceIdea().isNull());
    QCOMPARE(ideaCount(), ideas);
}

void tst_MapFeatureHooks::toolBarsOfTheMap()
{
    const QList<Enums::ToolBarKey> expected{
        Enums::ToolBarMenu,        Enums::ToolBarFile,         Enums::ToolBarEdit,
        Enums::ToolBarEditResize,  Enums::ToolBarMindMap,      Enums::ToolBarIdeaShapeSettings,
        Enums::ToolBarLinkSettings, Enums::ToolBarTiltWheel,   Enums::ToolBarRotateWheel,
        Enums::ToolBarZoom,        Enums::ToolBarOperation,    Enums::ToolBarView,
        Enums::ToolBarHelp,        Enums::ToolBarTools};
    // The list is compared whole, so a changed order fails as much as a missing or an added bar.
    QCOMPARE(frame()->toolBars(), expected);
}

void tst_MapFeatureHooks::titleMatches_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("matches");
    QTest::newRow("wildcard Cat") << "Cat" << "ca*" << 0 << true;
    // The text may match anywhere in a title: in Scar the match begins at the second letter, as
    // case is ignored without 0x2.
    QTest::newRow("wildcard inside Scar") << "Scar" << "ca*" << 0 << true;
    QTest::newRow("wildcard case sensitive") << "Cat" << "ca*" << 0x2 << false;
    QTest::newRow("wildcard no match") << "dog" << "ca*" << 0 << false;
    QTest::newRow("whole word") << "the cat sat" << "cat" << 0x1 << true;
    // The same title and text match in the next row with flags 0; here the letters on both sides
    // of cat rule it out.
    QTest::newRow("whole word inside") << "concatenate" << "cat" << 0x1 << false;
    QTest::newRow("inside") << "concatenate" << "cat" << 0 << true;
    QTest::newRow("case sensitive") << "Cat" << "cat" << 0x2 << false;
    QTest::newRow("special characters stand for themselves") << "a+b" << "a+*" << 0 << true;
}

void tst_MapFeatureHooks::titleMatches()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, matches);
    // The matcher is static and gets all it needs as arguments, so neither the selection nor the
    // map plays a part.
    QCOMPARE(MindmapViewImpl::titleMatches(title, text, flags), matches);
}

void tst_MapFeatureHooks::findNextWalksTheOutlineAndStops()
{
    docNode()->clearSelection();
    QVERIFY(frame()->canFind());
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0x4), 1);
    QCOMPARE(selectedIdeas(), QStringList{"Cat"});
    // The same call as before gives another answer because the search goes on from the idea it
    // selected last, Cat.
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0x4), 1);
    QCOMPARE(selectedIdeas(), QStringList{"Scar"});
    // No wrapping round: past the last match nothing is selected.
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0x4), 0);
    QVERIFY(selectedIdeas().isEmpty());
    // An empty search text finds nothing rather than matching every title.
    QCOMPARE(frame()->find(QString(), 0x4), 0);
}

void tst_MapFeatureHooks::findPreviousWalksBack()
{
    select({m_dog});
    // Without 0x4 the search runs backwards, so from dog it meets Scar before Cat.
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0), 1);
    QCOMPARE(selectedIdeas(), QStringList{"Scar"});
    // From the beginning the selection is not the start.
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0x4 | 0x10), 1);
    // Cat is found although Scar was selected, and Scar stays selected. The parentheses keep the
    // macro from splitting the braces at the comma.
    QCOMPARE(selectedIdeas(), (QStringList{"Cat", "Scar"}));
}

void tst_MapFeatureHooks::findAllKeepsTheSelection()
{
    m_catLink->setTitle(QStringLiteral("scary"));
    select({m_dog});
    // The three are Cat, Scar and the link titled scary. The count takes in links, while
    // selectedIdeas lists ideas only, so the link is checked by itself.
    QCOMPARE(frame()->find(QStringLiteral("ca*"), 0xC), 3);
    QCOMPARE(selectedIdeas(), (QStringList{"Cat", "Scar", "dog"}));
    QVERIFY(m_catLink->isSelected());
}

void tst_MapFeatureHooks::searchTextIsTheFirstSelectedTitle()
{
    QCOMPARE(frame()->searchText(), QString());
    m_catLink->setTitle(QStringLiteral("link"));
    // A link's title serves as search text just as an idea's does, and here it goes before dog.
    select({m_catLink, m_dog});
    QCOMPARE(frame()->searchText(), QStringLiteral("link"));
}

void tst_MapFeatureHooks::spellingAndSpeechWithoutSelection()
{
    // Scar is folded away below Cat; dog has no title.
    m_cat->collapseSubtree(0, true);
    m_dog->setTitle(QString());
    docNode()->clearSelection();
    QVERIFY(!frame()->canStartTextRun());

    // -1 is the place before the first idea; asking for the next chunk moves on from there.
    QCOMPARE(frame()->firstSpellPosition().toInt(), -1);
    QCOMPARE(frame()->spellCheckIdeaIds(), (QVector<QUuid>{m_root->id(), m_cat->id()}));
    QCOMPARE(frame()->spellChunkCount(), 2);
    frame()->firstSpeechPosition();
    // Four ids against two for spelling: reading aloud keeps the folded Scar and the untitled dog,
    // which the spelling check passes over.
    QCOMPARE(frame()->speechIdeaIds(), (QVector<QUuid>{m_root->id(), m_cat->id(), m_scar->id(), m_dog->id()}));

    // Reading aloud leaves out only what is hidden.
    m_dog->setVisible(0, false);
    // The run is started again after the change, so that the ids read next belong to the new
    // state.
    frame()->firstSpeechPosition();
    QCOMPARE(frame()->speechIdeaIds(), (QVector<QUuid>{m_root->id(), m_cat->id(), m_scar->id()}));
}

void tst_MapFeatureHooks::spellingAndSpeechOfTheSelection()
{
    m_dog->setTitle(QString());
    // The link gives no id to either run, and the untitled dog is left to reading aloud.
    select({m_catLink, m_scar, m_dog});
    QVERIFY(frame()->canStartTextRun());
    frame()->firstSpellPosition();
    QCOMPARE(frame()->spellCheckIdeaIds(), QVector<QUuid>{m_scar->id()});
    frame()->firstSpeechPosition();
    QCOMPARE(frame()->speechIdeaIds(), (QVector<QUuid>{m_scar->id(), m_dog->id()}));
}

void tst_MapFeatureHooks::titlesAreHandedOutInTurn()
{
    // Dog is put before Cat, against the outline order, and the chunks follow the selection.
    select({m_dog, m_cat});
    QVariant position = frame()->firstSpeechPosition();
    QVariant next;
    // The position goes from -1 to 0 to 1, naming the idea just handed out. After the last one the
    // widget is null and the position invalid, which is how a caller knows to stop.
    QTextEdit *text = frame()->nextSpeechChunk(position, &next);
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("dog"));
    QCOMPARE(next.toInt(), 0);
    text = frame()->nextSpeechChunk(next, &next);
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("Cat"));
    QCOMPARE(next.toInt(), 1);
    QVERIFY(!frame()->nextSpeechChunk(next, &next));
    QVERIFY(!next.isValid());

    // An idea gone meanwhile ends the run.
    position = frame()->firstSpellPosition();
    m_map->doc()->documentNode()->clearSelection();
    // The run was started while dog and Cat were selected, so dog is still its first entry.
    // Meeting the deleted idea ends the run and does not skip ahead to Cat. m_dog must not be used
    // after this.
    IdeaNode::deleteIdea(m_dog);
    QVERIFY(!frame()->nextSpellChunk(position, &next));
    QVERIFY(!next.isValid());
}

// The include below brings in the meta-object code that Q_OBJECT needs, as the class is declared
// in a .cpp file.
TW_TEST_MAIN(tst_MapFeatureHooks)
#include "tst_mapfeaturehooks.moc"
