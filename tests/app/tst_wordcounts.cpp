#include "app/properties/DocumentPropertiesWidget.h"
#include "app/properties/IdeaWordCountTreeWidgetItem.h"
#include "app/properties/WordCountOutline.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "framework/settings/FeatureIds.h"
#include "tests/app/PropertiesFixture.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using Orvan::DocMan::IdeaWordCountTreeWidgetItem;
using Orvan::DocMan::WordCountSections;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
using TestSupport::PropertiesDialogDriver;
namespace IdeaKinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Gives the idea a body of filler words, so that title and body hold count words.
IdeaNode *withWords(IdeaNode *idea, int count)
{
    idea->setText(QStringLiteral("<p>%1</p>").arg(QStringLiteral("w ").repeated(count - idea->titleWordCount())));
    return idea;
}

// The sections as an outline, each idea by its title with the sections under it in
// brackets: two lists that render alike list the same sections under the same parents in
// the same order.
QString outlineText(const WordCountSections &sections)
{
    QVector<QVector<int>> below(sections.size());
    QVector<int> tops;
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).parent < 0)
            tops.append(i);
        else
            below[sections.at(i).parent].append(i);
    }
    QString text;
    const std::function<void(int)> render = [&](int section) {
        text += sections.at(section).idea->title();
        if (below.at(section).isEmpty())
            return;
        text += QLatin1Char('(');
        for (int child : below.at(section)) {
            render(child);
            text += QLatin1Char(' ');
        }
        text += QLatin1Char(')');
    };
    for (int top : tops) {
        render(top);
        text += QLatin1Char('\n');
    }
    return text;
}

QTreeWidgetItem *rowOf(QTreeWidget *tree, const QString &title)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(title, Qt::MatchEndsWith | Qt::MatchRecursive, IdeaWordCountTreeWidgetItem::SectionColumn);
    return found.size() == 1 ? found.first() : nullptr;
}

// Double-clicks a cell, as a person starts editing it.
void doubleClickCell(QTreeWidget *tree, QTreeWidgetItem *row, int column)
{
    // Scrolled to first, as a person would when the column is out of sight.
    tree->horizontalScrollBar()->setValue(tree->header()->sectionPosition(column));
    const int x = tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column) / 2;
    const QPoint at(x, tree->visualItemRect(row).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Types a number into the open editor and commits it with Return; false without an editor or
// when the editor stays open.
bool typeIntoEditor(int value)
{
    QPointer<QSpinBox> spinBox = qobject_cast<QSpinBox *>(QApplication::focusWidget());
    if (!spinBox)
        return false;
    spinBox->selectAll();
    QTest::keyClicks(spinBox, QString::number(value));
    QTest::keyClick(spinBox, Qt::Key_Return);
    // The view commits and closes the editor from the event loop.
    return QTest::qWaitFor([&spinBox] { return spinBox.isNull(); });
}

} // namespace

class tst_WordCounts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void walkListsWhatEachSectionsSearchFinds();
    void rowsShowWordsAndShares_data();
    void rowsShowWordsAndShares();
    void otherKindsAreLeftOutWithWhatIsBelowThem();
    void requiredCountIsEditedInPlace();
    void sharesTypedForSectionsAddUpToAHundredOnApply();
    void requiredColumnsNeedTheirSwitch();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at, int kind = IdeaKinds::Text)
    {
        return m_map->idea(title, at, kind);
    }
    // A child placed clockwise after the ones before it, so the outline keeps creation order.
    IdeaNode *child(IdeaNode *parent, const QString &title, int place, int kind = IdeaKinds::Text)
    {
        const Orvan::UIUtil::Vec2D at = parent->position(0);
        IdeaNode *made = idea(title, Vec2D(at.x + 100 * place, at.y - 400 + 100 * place), kind);
        m_map->link(parent, made);
        return made;
    }
    QTreeWidget *wordCounts(PropertiesDialogDriver &driver)
    {
        driver.showPage("IdeaWordCountTab");
        return driver.find<QTreeWidget>("ideaWordCountTW");
    }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_WordCounts::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_WordCounts::cleanup()
{
    m_map.reset();
}

void tst_WordCounts::walkListsWhatEachSectionsSearchFinds()
{
    // Random maps of several trees and idea kinds, grown, cut, converted and stepped back
    // and forth; after every step the walk through each tree lists the sections that each
    // section's own search of its subtree finds.
    QRandomGenerator random(20250214);
    QList<IdeaNode *> ideas;
    const int kinds[] = {IdeaKinds::Text, IdeaKinds::Text, IdeaKinds::Text, IdeaKinds::Hyperlink, IdeaKinds::Table};
    int made = 0;
    for (int step = 0; step < 400; ++step) {
        const int action = ideas.size() < 3 ? 0 : int(random.bounded(10));
        if (action < 5) {
            const int kind = kinds[random.bounded(int(sizeof kinds / sizeof *kinds))];
            IdeaNode *added = idea(QStringLiteral("i%1").arg(++made),
                                   Vec2D(random.bounded(4000) - 2000, random.bounded(4000) - 2000), kind);
            // Now and then a tree of its own.
            if (!ideas.isEmpty() && random.bounded(8) != 0)
                m_map->link(ideas.at(random.bounded(ideas.size())), added);
            ideas.append(added);
        } else if (action == 5) {
            IdeaNode::deleteIdea(ideas.takeAt(random.bounded(ideas.size())));
        } else if (action == 6) {
            IdeaNode *changed = ideas.at(random.bounded(ideas.size()));
            changed->convertTo(changed->ideaType() == IdeaKinds::Text ? IdeaKinds::Hyperlink : IdeaKinds::Text);
        } else if (action == 7) {
            m_map->doc()->undoStack()->undo();
        } else {
            m_map->doc()->undoStack()->redo();
        }
        // Undo and redo bring ideas back as new objects: take the live ones afresh.
        ideas.clear();
        for (Orvan::Document::Node *node : m_map->docNode()->childrenOfType(Orvan::Document::Node::IdeaNodeType))
            ideas.append(IdeaNode::castFromNode(node));

        const QString walked = outlineText(Orvan::DocMan::wordCountSections(m_map->doc()));
        const QString searched = outlineText(Orvan::DocMan::wordCountSectionsBySubtreeSearch(m_map->doc()));
        QVERIFY2(walked == searched, qPrintable(QStringLiteral("step %1:\n%2\nagainst\n%3").arg(step).arg(walked, searched)));
    }
    // The maps grew deep enough to mean something.
    QVERIFY(Orvan::DocMan::wordCountSections(m_map->doc()).size() > 20);
}

void tst_WordCounts::rowsShowWordsAndShares_data()
{
    QTest::addColumn<int>("required");
    QTest::addColumn<QStringList>("shares");
    // Columns 1 and 3 of the central idea, the first-level sections Alpha and Beta and the
    // deeper Alpha one.
    QTest::newRow("a thousand words required")
        << 1000 << QStringList({"20.00%", "5.00%", "5.00%", QString()});
    QTest::newRow("nothing required") << 0 << QStringList({QString(), QString(), QString(), QString()});
}

void tst_WordCounts::rowsShowWordsAndShares()
{
    QFETCH(int, required);
    QFETCH(QStringList, shares);
    IdeaNode *plan = withWords(idea(QStringLiteral("Plan"), Vec2D(0, 0)), 100);
    IdeaNode *alpha = withWords(child(plan, QStringLiteral("Alpha"), 0), 30);
    withWords(child(alpha, QStringLiteral("Deeper"), 0), 20);
    withWords(child(plan, QStringLiteral("Beta"), 1), 50);
    plan->setRequiredWordCount(0, required);

    PropertiesDialogDriver driver(m_map->doc());
    QTreeWidget *tree = wordCounts(driver);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *planRow = tree->topLevelItem(0);
    QTreeWidgetItem *alphaRow = planRow->child(0);
    QTreeWidgetItem *betaRow = planRow->child(1);
    QTreeWidgetItem *deeperRow = alphaRow->child(0);
    QVERIFY(alphaRow && betaRow && deeperRow);
    QVERIFY(deeperRow->isExpanded() || deeperRow->childCount() == 0);
    QVERIFY(alphaRow->isExpanded());

    QCOMPARE(planRow->text(0), QStringLiteral("Plan"));
    QCOMPARE(alphaRow->text(0), QStringLiteral("1. Alpha"));
    QCOMPARE(deeperRow->text(0), QStringLiteral("1.1. Deeper"));
    QCOMPARE(betaRow->text(0), QStringLiteral("2. Beta"));

    QCOMPARE(planRow->text(1), QStringLiteral("200\t(100.00%)"));
    QCOMPARE(alphaRow->text(1), QStringLiteral("50\t(25.00%)"));
    QCOMPARE(deeperRow->text(1), QStringLiteral("20\t(10.00%)"));
    QCOMPARE(betaRow->text(1), QStringLiteral("50\t(25.00%)"));
    QCOMPARE(planRow->text(2), QString::number(required));
    QCOMPARE(alphaRow->text(2), QString());
    QCOMPARE(QStringList({planRow->text(3), alphaRow->text(3), betaRow->text(3), deeperRow->text(3)}), shares);
}

void tst_WordCounts::otherKindsAreLeftOutWithWhatIsBelowThem()
{
    {
        PropertiesDialogDriver driver(m_map->doc());
        QCOMPARE(wordCounts(driver)->topLevelItemCount(), 0);
    }
    IdeaNode *plan = idea(QStringLiteral("Plan"), Vec2D(0, 0));
    child(plan, QStringLiteral("Text"), 0);
    IdeaNode *link = child(plan, QStringLiteral("Link"), 1, IdeaKinds::Hyperlink);
    child(link, QStringLiteral("Below the link"), 0);
    child(plan, QStringLiteral("Table"), 2, IdeaKinds::Table);
    // A central idea of any kind heads its own tree.
    IdeaNode *table = idea(QStringLiteral("Own table"), Vec2D(3000, 0), IdeaKinds::Table);
    child(table, QStringLiteral("Under the table"), 0);

    PropertiesDialogDriver driver(m_map->doc());
    QTreeWidget *tree = wordCounts(driver);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("1. Text"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Own table"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
}

void tst_WordCounts::requiredCountIsEditedInPlace()
{
    IdeaNode *plan = withWords(idea(QStringLiteral("Plan"), Vec2D(0, 0)), 150);
    withWords(child(plan, QStringLiteral("Alpha"), 0), 50);

    PropertiesDialogDriver driver(m_map->doc());
    QTreeWidget *tree = wordCounts(driver);
    QTreeWidgetItem *planRow = tree->topLevelItem(0);
    QTreeWidgetItem *alphaRow = planRow->child(0);

    // The word counts themselves are not edited.
    doubleClickCell(tree, planRow, IdeaWordCountTreeWidgetItem::WordCountColumn);
    QVERIFY(!qobject_cast<QSpinBox *>(QApplication::focusWidget()));

    const int steps = m_map->doc()->undoStack()->count();
    doubleClickCell(tree, planRow, IdeaWordCountTreeWidgetItem::RequiredColumn);
    auto *editor = qobject_cast<QSpinBox *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->maximum(), 1000000);
    QVERIFY(typeIntoEditor(1000));
    QCOMPARE(plan->requiredWordCount(0), 1000);
    QCOMPARE(planRow->text(2), QStringLiteral("1000"));
    // The share below follows the new total at once.
    QCOMPARE(alphaRow->text(3), QStringLiteral("5.00%"));
    // One step per value the spin box took on the way: 1, 10, 100, 1000.
    QCOMPARE(m_map->doc()->undoStack()->count(), steps + 4);
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("set required word count to 1000"));

    // The page's edits reach the document at once: Cancel keeps them.
    driver.press(QDialogButtonBox::Cancel);
    QCOMPARE(plan->requiredWordCount(0), 1000);
}

void tst_WordCounts::sharesTypedForSectionsAddUpToAHundredOnApply()
{
    IdeaNode *plan = idea(QStringLiteral("Plan"), Vec2D(0, 0));
    QList<IdeaNode *> sections;
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        sections.append(child(plan, QLatin1String(name), sections.size()));
    IdeaNode *deeper = child(sections.first(), QStringLiteral("Deeper"), 0);

    PropertiesDialogDriver driver(m_map->doc());
    QTreeWidget *tree = wordCounts(driver);
    // A deeper section has no share to set.
    doubleClickCell(tree, rowOf(tree, QStringLiteral("Deeper")), IdeaWordCountTreeWidgetItem::RequiredShareColumn);
    QVERIFY(!qobject_cast<QSpinBox *>(QApplication::focusWidget()));
    QCOMPARE(deeper->requiredWordCount(0), 0);

    const int shares[] = {50, 30, 30};
    for (int i = 0; i < 3; ++i) {
        doubleClickCell(tree, rowOf(tree, sections.at(i)->title()), IdeaWordCountTreeWidgetItem::RequiredShareColumn);
        auto *editor = qobject_cast<QSpinBox *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->maximum(), 100);
        QVERIFY(typeIntoEditor(shares[i]));
        QCOMPARE(sections.at(i)->requiredWordCount(0), shares[i]);
    }
    driver.press(QDialogButtonBox::Apply);
    QCOMPARE(QList<int>({sections.at(0)->requiredWordCount(0), sections.at(1)->requiredWordCount(0),
                         sections.at(2)->requiredWordCount(0)}),
             QList<int>({46, 27, 27}));
}

void tst_WordCounts::requiredColumnsNeedTheirSwitch()
{
    m_map.reset();
    const TestSupport::SwitchedOffDocument program({Orvan::FeatureMan::RequiredWordCount});
    IdeaNode::addIdea(IdeaKinds::Text, program.doc()->documentNode(), 0, Vec2D(0, 0));
    PropertiesDialogDriver driver(program.doc());
    QTreeWidget *tree = wordCounts(driver);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QVERIFY(!tree->isColumnHidden(IdeaWordCountTreeWidgetItem::WordCountColumn));
    QVERIFY(tree->isColumnHidden(IdeaWordCountTreeWidgetItem::RequiredColumn));
    QVERIFY(tree->isColumnHidden(IdeaWordCountTreeWidgetItem::RequiredShareColumn));
}

TW_TEST_MAIN(tst_WordCounts)
#include "tst_wordcounts.moc"
