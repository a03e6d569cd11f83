/*
 * Checks the word counts an idea keeps for itself and for its subtree, and the spreading of
 * required counts over children. Stored subtree counts follow edits, linking, undo and redo;
 * computeSubtreeWordCount derives the same number from scratch, and mismatch compares the two.
 * That comparison carries the random tests, while the small ones state their numbers outright. The
 * fixture supplies ideas and links, and init replaces it for every test function and data row.
 */
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdPairList;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

class tst_IdeaWords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wordsAreCountedAtTheirEnds_data();
    void wordsAreCountedAtTheirEnds();
    void eachKindCountsItsOwnParts();
    void subtreeCountsAddUpTheTree();
    void editsKeepCountsInStepWithARecount();
    void linkingAndUnlinkingRecountTheTrees();
    void structureChangesKeepCountsInStepWithARecount();
    void aConvertedKindCountsItsOwnParts();
    void aNewCentralIdeaCountsEachWordOnce();
    void aNewLayerCountsEachIdeaAlone_data();
    void aNewLayerCountsEachIdeaAlone();
    void countingACycleThrowsAndTheRecountStops();
    void requiredCountsAreSpreadToAHundred_data();
    void requiredCountsAreSpreadToAHundred();
    void onlyACentralIdeasChildrenAreSpread();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at, int kind = Kinds::Text)
    {
        return m_map->idea(title, at, kind);
    }
    LinkNode *link(IdeaNode *from, IdeaNode *to) { return m_map->link(from, to); }
    // Reads an element into the idea as a document reader would.
    void read(IdeaNode *idea, const QString &xml);
    // Every idea's stored subtree count against a fresh count of its subtree.
    QString mismatch(const QList<IdeaNode *> &ideas) const;
    DocumentObj *doc() const { return m_map->doc(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_IdeaWords::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_IdeaWords::cleanup()
{
    m_map.reset();
}

// The idea exists already, so it keeps its title and kind and takes the caption and body from the
// element. The callers then run updateWordCount before they look at the counts.
void tst_IdeaWords::read(IdeaNode *idea, const QString &xml)
{
    QDomDocument dom;
    QVERIFY(dom.setContent(xml));
    IdPairList ids;
    idea->readXML(dom.documentElement(), ids, false, false, false);
}

// Returns at the first idea that differs, with its title and both numbers; an empty string means
// they agree. A corrupt structure makes the count throw, which a caller has to expect.
QString tst_IdeaWords::mismatch(const QList<IdeaNode *> &ideas) const
{
    for (const IdeaNode *node : ideas) {
        // A new set for each idea, because the listed ideas can lie in each other's subtrees and
        // the count takes an idea it has already visited as a corrupt structure.
        QSet<QUuid> visited;
        const int counted = node->computeSubtreeWordCount(0, visited);
        if (counted != node->subtreeWordCount(0))
            return QStringLiteral("%1 holds %2, counts %3")
                .arg(node->title())
                .arg(node->subtreeWordCount(0))
                .arg(counted);
    }
    return QString();
}

void tst_IdeaWords::wordsAreCountedAtTheirEnds_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    // In these rows a word behaves as a run of letters or digits: don't gives don and t, and pi is
    // 3.14 gives pi, is, 3 and 14.
    QTest::newRow("two words") << "two words" << 2;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("spaces and punctuation only") << "  -- ! " << 0;
    QTest::newRow("apostrophe splits") << "don't" << 2;
    QTest::newRow("decimal point splits") << "pi is 3.14" << 4;
    // Qt Test turns the char literal into a QString from UTF-8, so the source has to be saved in
    // that encoding.
    QTest::newRow("letters beyond ASCII") << "Größe über Maß" << 3;
}

void tst_IdeaWords::wordsAreCountedAtTheirEnds()
{
    QFETCH(QString, title);
    QFETCH(int, count);
    IdeaNode *node = idea(title, Vec2D(0, 0));
    QCOMPARE(node->titleWordCount(), count);
    QCOMPARE(node->wordCount(), count);
}

void tst_IdeaWords::eachKindCountsItsOwnParts()
{
    // One element with a caption of five words and a body of three is read into ideas of three
    // kinds, and the title adds one word to each. Text gives 1 + 3, the image 1 + 5, and the
    // hyperlink just 1.
    const QString content = QStringLiteral(
        "<text caption=\"a caption of five words\">"
        "<RTFText><![CDATA[<p>three body words</p>]]></RTFText></text>");

    IdeaNode *text = idea(QStringLiteral("one"), Vec2D(0, 0));
    // Connected before the read, so the single signal expected below covers the read and the
    // update together. The second update finds the count unchanged and stays silent.
    QSignalSpy counted(text, &IdeaNode::wordCountChanged);
    read(text, content);
    text->updateWordCount(false);
    QCOMPARE(text->bodyWordCount(), 3);
    QCOMPARE(text->captionWordCount(), 0);
    QCOMPARE(text->wordCount(), 4);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.last().at(1).toInt(), 4);
    text->updateWordCount(false);
    QCOMPARE(counted.size(), 1);

    IdeaNode *image = idea(QStringLiteral("one"), Vec2D(100, 0), Kinds::Image);
    read(image, content);
    image->updateWordCount(false);
    QCOMPARE(image->bodyWordCount(), 0);
    QCOMPARE(image->captionWordCount(), 5);
    QCOMPARE(image->wordCount(), 6);

    IdeaNode *hyperlink = idea(QStringLiteral("one"), Vec2D(200, 0), Kinds::Hyperlink);
    read(hyperlink, content);
    hyperlink->updateWordCount(false);
    QCOMPARE(hyperlink->wordCount(), 1);
}

void tst_IdeaWords::subtreeCountsAddUpTheTree()
{
    IdeaNode *c = idea(QStringLiteral("central idea"), Vec2D(0, 0));
    IdeaNode *a = idea(QStringLiteral("a a a"), Vec2D(0, -200));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *a1 = idea(QStringLiteral("a1 a1 a1 a1"), Vec2D(0, -400));
    link(c, a);
    link(c, b);
    link(a, a1);
    // Own words are c 2, a 3, b 1 and a1 4. So a holds 3 + 4 = 7 and c holds 2 + 7 + 1 = 10.
    c->recalculateTreeWordCount(0);
    QCOMPARE(a1->subtreeWordCount(0), 4);
    QCOMPARE(a->subtreeWordCount(0), 7);
    QCOMPARE(c->subtreeWordCount(0), 10);

    // An edit passes up to the central idea and nowhere else.
    QSignalSpy bSpy(b, &IdeaNode::subtreeWordCountChanged);
    // a1 drops from four words to one, so a and c both lose three, giving 4 and 7.
    a1->setTitle(QStringLiteral("short"));
    QCOMPARE(a->subtreeWordCount(0), 4);
    QCOMPARE(c->subtreeWordCount(0), 7);
    QCOMPARE(bSpy.size(), 0);

    // A title hidden from the text view no longer counts there; the body would.
    a->setShowTitleInTextView(0, false);
    // The three title words of a go, leaving the one of a1; c has its own two, this one and the
    // one of b, which makes 4.
    QCOMPARE(a->subtreeWordCount(0), 1);
    QCOMPARE(c->subtreeWordCount(0), 4);
    doc()->undoStack()->undo();
    QCOMPARE(c->subtreeWordCount(0), 7);

    // Asked of any idea, the recount starts at the tree's central idea.
    a1->recalculateTreeWordCount(0);
    QCOMPARE(c->subtreeWordCount(0), 7);

    // A count for a layer the idea has no entry for is dropped.
    a1->setSubtreeWordCount(5, 12);
    QCOMPARE(a1->subtreeWordCount(5), 0);
}

void tst_IdeaWords::editsKeepCountsInStepWithARecount()
{
    // Random edits, undos and redos on a fixed tree; after every step each idea's stored
    // count equals a fresh count of its subtree.
    QRandomGenerator random(20240611);
    QList<IdeaNode *> ideas{idea(QStringLiteral("root"), Vec2D(0, 0))};
    for (int i = 1; i < 40; ++i) {
        // Picking the parent among the ideas made so far keeps this a tree: the child is always
        // new, so no link closes a circle.
        IdeaNode *parent = ideas.at(random.bounded(ideas.size()));
        IdeaNode *child = idea(QStringLiteral("idea %1").arg(i),
                               Vec2D(random.bounded(2000) - 1000, random.bounded(2000) - 1000));
        QVERIFY(link(parent, child));
        ideas.append(child);
    }
    ideas.first()->recalculateTreeWordCount(0);
    QCOMPARE(mismatch(ideas), QString());
    // Undo reaches back to the edits only: the tree's structure stays as built.
    doc()->clearUndoStack();

    const QStringList words{QStringLiteral("alpha"), QStringLiteral("beta"),
                            QStringLiteral("gamma")};
    for (int step = 0; step < 300; ++step) {
        IdeaNode *node = ideas.at(random.bounded(ideas.size()));
        switch (random.bounded(5)) {
        case 0: {
            QStringList title;
            for (int n = random.bounded(6); n > 0; --n)
                title.append(words.at(random.bounded(words.size())));
            node->setTitle(title.join(QLatin1Char(' ')));
            break;
        }
        case 1:
            node->setShowTitleInTextView(0, !node->showTitleInTextView(0));
            break;
        case 2:
            node->setShowInTextView(0, !node->showInTextView(0));
            break;
        case 3:
            doc()->undoStack()->undo();
            break;
        default:
            doc()->undoStack()->redo();
            break;
        }
        const QString wrong = mismatch(ideas);
        // The seed is fixed, so the step named in a failure can be reached again by running the
        // test.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(wrong)));
    }
}

void tst_IdeaWords::linkingAndUnlinkingRecountTheTrees()
{
    IdeaNode *c = idea(QStringLiteral("central idea"), Vec2D(0, 0));
    IdeaNode *a = idea(QStringLiteral("a a a"), Vec2D(0, -200));
    IdeaNode *branch = idea(QStringLiteral("b b"), Vec2D(300, 0));
    IdeaNode *leaf = idea(QStringLiteral("l l l l"), Vec2D(500, 0));
    link(c, a);
    link(branch, leaf);
    c->recalculateTreeWordCount(0);
    branch->recalculateTreeWordCount(0);
    QCOMPARE(c->subtreeWordCount(0), 5);
    QCOMPARE(branch->subtreeWordCount(0), 6);
    doc()->clearUndoStack();

    // A whole tree linked under another idea adds its words to every idea above.
    LinkNode *joined = link(a, branch);
    QVERIFY(joined);
    // a grows by the 6 of branch to 9, and c from 5 to 11. What hangs below branch has not
    // changed, so its count stays.
    QCOMPARE(a->subtreeWordCount(0), 9);
    QCOMPARE(c->subtreeWordCount(0), 11);
    QCOMPARE(branch->subtreeWordCount(0), 6);

    // Deleting the link takes them away again; undo and redo follow.
    Orvan::Document::deleteLinkNode(joined);
    QCOMPARE(a->subtreeWordCount(0), 3);
    QCOMPARE(c->subtreeWordCount(0), 5);
    QCOMPARE(branch->subtreeWordCount(0), 6);
    doc()->undoStack()->undo();
    QCOMPARE(c->subtreeWordCount(0), 11);
    doc()->undoStack()->redo();
    QCOMPARE(c->subtreeWordCount(0), 5);

    // Deleting an idea leaves its parent without its words.
    IdeaNode::deleteIdea(a);
    // c keeps its own two words. The undo brings back a together with its link to c, and so the
    // sum of 5.
    QCOMPARE(c->subtreeWordCount(0), 2);
    doc()->undoStack()->undo();
    QCOMPARE(c->subtreeWordCount(0), 5);
}

void tst_IdeaWords::structureChangesKeepCountsInStepWithARecount()
{
    // Random links and deletions of links between random ideas, with undos and redos;
    // after every step each idea's stored count equals a fresh count of its subtree. A redo
    // of a link once gave an idea two parents here, and a later step found a loop.
    QRandomGenerator random(20261215);
    QList<IdeaNode *> ideas;
    for (int i = 0; i < 25; ++i) {
        // The title gives two words plus i % 4 single letters: idea 7 becomes idea 7 w w w and
        // counts five. Uneven sizes help to show a count booked on the wrong idea.
        ideas.append(idea(QStringLiteral("idea %1").arg(i) + QStringLiteral(" w").repeated(i % 4),
                          Vec2D(random.bounded(2000) - 1000, random.bounded(2000) - 1000)));
    }
    for (IdeaNode *node : qAsConst(ideas))
        node->recalculateTreeWordCount(0);
    QCOMPARE(mismatch(ideas), QString());
    doc()->clearUndoStack();

    for (int step = 0; step < 2000; ++step) {
        switch (random.bounded(4)) {
        case 0:
        case 1: {
            // Half the steps try a link. The pair is not checked for being joined already: link()
            // has to cope with two ideas of the same tree, where it makes a reference link.
            IdeaNode *from = ideas.at(random.bounded(ideas.size()));
            IdeaNode *to = ideas.at(random.bounded(ideas.size()));
            if (from != to)
                link(from, to);
            break;
        }
        case 2: {
            const QVector<Orvan::Document::Node *> children = doc()->documentNode()->children();
            // Collected afresh from the document because undo and redo add and remove links, so
            // pointers kept from earlier steps could be stale. Reference links are not filtered
            // out.
            QVector<LinkNode *> links;
            for (Orvan::Document::Node *child : children) {
                if (LinkNode *found = LinkNode::toLinkNode(child))
                    links.append(found);
            }
            if (!links.isEmpty())
                Orvan::Document::deleteLinkNode(links.at(random.bounded(links.size())));
            break;
        }
        default:
            if (random.bounded(2))
                doc()->undoStack()->undo();
            else
                doc()->undoStack()->redo();
            break;
        }
        QString wrong;
        // A loop makes the count throw. Caught here, it becomes a message like any other mismatch,
        // so the failure still names the step.
        try {
            wrong = mismatch(ideas);
        } catch (const Orvan::Util::Exception &) {
            wrong = QStringLiteral("corrupt");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(wrong)));
    }
}

// A caption counts for a picture and not for the text idea it becomes: the sums above follow
// the change of kind, and its undo.
void tst_IdeaWords::aConvertedKindCountsItsOwnParts()
{
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0));
    IdeaNode *picture = idea(QStringLiteral("picture"), Vec2D(200, 0), Kinds::Image);
    link(root, picture);
    picture->setCaption(QStringLiteral("three caption words"));
    // The root holds its own word, the picture's title and the caption: 1 + 1 + 3 = 5. As a text
    // idea the picture loses the caption words, which leaves 2.
    QCOMPARE(root->subtreeWordCount(0), 5);
    picture->convertTo(Kinds::Text);
    QCOMPARE(mismatch({root, picture}), QString());
    QCOMPARE(root->subtreeWordCount(0), 2);
    doc()->undoStack()->undo();
    QCOMPARE(picture->ideaType(), int(Kinds::Image));
    QCOMPARE(mismatch({root, picture}), QString());
    QCOMPARE(root->subtreeWordCount(0), 5);
}

void tst_IdeaWords::aNewCentralIdeaCountsEachWordOnce()
{
    // Making the child central turns the link round: b's subtree now holds a, and a's no
    // longer holds b.
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(100, 0));
    link(a, b);
    b->setIsCentral(0, true);
    QVERIFY(!a->isCentral(0));
    QCOMPARE(a->upIdea(0), b);
    QCOMPARE(b->subtreeWordCount(0), 2);
    QCOMPARE(a->subtreeWordCount(0), 1);
    QCOMPARE(mismatch({a, b}), QString());

    doc()->undoStack()->undo();
    QCOMPARE(a->subtreeWordCount(0), 2);
    QCOMPARE(b->subtreeWordCount(0), 1);
    doc()->undoStack()->redo();
    QCOMPARE(mismatch({a, b}), QString());
}

void tst_IdeaWords::aNewLayerCountsEachIdeaAlone_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("empty layer") << false;
    QTest::newRow("copied layer") << true;
}

void tst_IdeaWords::aNewLayerCountsEachIdeaAlone()
{
    // No link is shown on a new layer: there every idea is a tree of its own.
    QFETCH(bool, copy);
    IdeaNode *a = idea(QStringLiteral("one two"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("three"), Vec2D(100, 0));
    link(a, b);
    // The copied row passes layer 0 as the one to copy; the empty row passes -1 and sets the
    // second flag. The new layer gets index 1, next to the existing 0.
    m_map->docNode()->addLayer(copy ? 0 : -1, !copy);
    QCOMPARE(m_map->docNode()->noOfLayers(), 2);
    QCOMPARE(a->subtreeWordCount(0), 3);
    for (IdeaNode *node : {a, b}) {
        QSet<QUuid> visited;
        QCOMPARE(node->subtreeWordCount(1), node->computeSubtreeWordCount(1, visited));
    }
    // Without links the subtree is the idea itself, so the stored count has to match the words it
    // shows on that layer.
    QCOMPARE(a->subtreeWordCount(1), a->shownWordCount(1));
}

void tst_IdeaWords::countingACycleThrowsAndTheRecountStops()
{
    // Two tree links between the same pair: the walk meets b twice.
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(100, 0));
    m_map->rawLink(a, b, false);
    m_map->rawLink(a, b, false);
    b->setIsCentral(0, false);

    QSet<QUuid> visited;
    try {
        a->computeSubtreeWordCount(0, visited);
        QFAIL("a counting cycle was followed");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("Document structure corrupt, cannot continue."));
    }

    // This must stand before the call, and Qt Test reports a failure if the warning does not come.
    // As no try surrounds the call, the recount has to deal with the exception itself. It is asked
    // of b but starts at a, the central idea.
    QTest::ignoreMessage(QtWarningMsg, "recalculateTreeWordCount aborted");
    b->recalculateTreeWordCount(0);
}

void tst_IdeaWords::requiredCountsAreSpreadToAHundred_data()
{
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QVector<int>>("after");
    QTest::addColumn<bool>("recorded");
    // 30 of 90 is 33.3 percent, rounded to 33; three of them make 99, and the missing 1 goes to
    // the first of the largest, giving 34.
    QTest::newRow("30 30 30") << QVector<int>{30, 30, 30} << QVector<int>{34, 33, 33} << true;
    QTest::newRow("1 1 1") << QVector<int>{1, 1, 1} << QVector<int>{34, 33, 33} << true;
    // With a sum of 7, a 2 becomes 28.57, rounded to 29, and the 1 becomes 14.29, rounded to 14.
    // That adds up to 101, so the rest is -1 and the first 29 drops to 28.
    QTest::newRow("first of the largest takes the rest") << QVector<int>{2, 2, 2, 1}
                                                         << QVector<int>{28, 29, 29, 14} << true;
    QTest::newRow("already a hundred") << QVector<int>{50, 50} << QVector<int>{50, 50} << false;
    // With a sum of zero there is nothing to scale by, so the counts stay and no step is recorded.
    QTest::newRow("all zero") << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0} << false;
}

void tst_IdeaWords::requiredCountsAreSpreadToAHundred()
{
    QFETCH(QVector<int>, before);
    QFETCH(QVector<int>, after);
    QFETCH(bool, recorded);
    IdeaNode *c = idea(QStringLiteral("c"), Vec2D(0, 0));
    QList<IdeaNode *> children;
    for (int i = 0; i < before.size(); ++i) {
        // Placed clockwise from above, so the neighbour order is the creation order.
        IdeaNode *child = idea(QString::number(i), Vec2D(100 * i, -400 + 100 * i));
        link(c, child);
        child->setRequiredWordCount(0, before.at(i));
        children.append(child);
    }
    // The rows are matched by position, so the order of the children in the map has to be the
    // order of the list.
    QCOMPARE(c->subtreeIdeas(0, true), children);
    const int steps = doc()->undoStack()->count();

    c->normalizeRequiredWordCounts(0);
    QVector<int> result;
    for (const IdeaNode *child : qAsConst(children))
        result.append(child->requiredWordCount(0));
    QCOMPARE(result, after);
    // Setting the counts may have recorded steps, hence the difference. However many children
    // change, the adjustment is one step.
    QCOMPARE(doc()->undoStack()->count(), steps + (recorded ? 1 : 0));
    if (recorded) {
        QCOMPARE(doc()->undoStack()->undoText(), QStringLiteral("adjust required number of words"));
        doc()->undoStack()->undo();
        QCOMPARE(children.first()->requiredWordCount(0), before.first());
    }
}

void tst_IdeaWords::onlyACentralIdeasChildrenAreSpread()
{
    IdeaNode *c = idea(QStringLiteral("c"), Vec2D(0, 0));
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, -200));
    IdeaNode *a1 = idea(QStringLiteral("a1"), Vec2D(0, -400));
    IdeaNode *a2 = idea(QStringLiteral("a2"), Vec2D(100, -400));
    link(c, a);
    link(a, a1);
    link(a, a2);
    a->setRequiredWordCount(0, 40);
    a1->setRequiredWordCount(0, 30);
    a2->setRequiredWordCount(0, 30);

    // The grandchildren are not spread by their non-central parent.
    a->normalizeRequiredWordCounts(0);
    QCOMPARE(a1->requiredWordCount(0), 30);
    // Nor by the central idea, whose only level-2 child is a.
    c->normalizeRequiredWordCounts(0);
    // a is the only child to share the hundred, so its 40 becomes 100, while the grandchild keeps
    // its 30.
    QCOMPARE(a->requiredWordCount(0), 100);
    QCOMPARE(a1->requiredWordCount(0), 30);
}

TW_TEST_GUILESS_MAIN(tst_IdeaWords)
#include "tst_ideawords.moc"
