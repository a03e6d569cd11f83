// The font and size commands of the map through its frame: the state the ribbon reads, one
// step per command on the selected ideas and links, the defaults of every idea kind without a
// selection, and the re-arrangement a size change brings while the map is kept arranged.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LinkNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/mapview/MapCommandFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFont>
#include <QTest>

#include <functional>
#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

using Command = std::function<void(MindmapViewImpl *)>;
// Whether a default font became what the command makes of the one it was.
using Check = std::function<bool(const QFont &, const QFont &)>;

// The kinds whose default fonts are compared when nothing is selected. A kind added here must
// follow each command in that test's rows.
const QList<int> kKinds{Kinds::Text, Kinds::Hyperlink, Kinds::BibRef, Kinds::Table, Kinds::Image};

// Sets family and size only, so comparing with it also checks that weight, italic and underline
// are at their plain values.
QFont arial(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}

} // namespace

// Qt Test passes column values through the meta-type system, so both function types need declaring
// before addColumn and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Check)

class tst_MapFonts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the fixtures, which are made anew for each case.
    void initTestCase() { TestSupport::MapCommandFixture::createShapes(); }
    void init() { m_f = std::make_unique<TestSupport::MapCommandFixture>(); }
    // Destroys the fixture after each data row, also when a check failed midway, so no undo steps
    // carry over.
    void cleanup() { m_f.reset(); }

    void mixedSelectionAnswersMixed();
    void fontSizeKeepsEachFamilyInOneStep();
    void sameFamilyRecordsNothing();
    void withoutSelectionEveryKindsDefaultChanges_data();
    void withoutSelectionEveryKindsDefaultChanges();
    void textColourLeavesTheAutomaticColour();
    void enlargingPastTheLargestStandardSize();
    void aSelectedLinkTakesPart();
    void sizeChangesRearrangeWhenAnimated_data();
    void sizeChangesRearrangeWhenAnimated();
    void fitTitleIsUndoneAsShrink();
    void editBlockedCommandsChangeNothing();

private:
    // Empty between cases; only code running between init and cleanup may use it.
    std::unique_ptr<TestSupport::MapCommandFixture> m_f;
};

// Covers the three kinds of answer: -1 where the selected ideas differ, 0 or 1 where they agree,
// and the text default where nothing is selected.
void tst_MapFonts::mixedSelectionAnswersMixed()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->map->idea(QStringLiteral("b"), Vec2D(300, 0));
    a->setFont(arial(12));
    QFont bold = arial(14);
    // 75 is also the weight that the bold command gives, as the bold row further down checks.
    bold.setWeight(75);
    b->setFont(bold);
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    b->setSelected(true);

    // Starts at the value not expected, so the call must write it. With differing fonts it answers
    // the first idea's font and sets this to false.
    bool same = true;
    QCOMPARE(map->currentFont(same), arial(12));
    QVERIFY(!same);
    // Sizes 12 and 14 have no common value. The family below is shared, so it is answered although
    // the sizes and weights differ.
    QCOMPARE(map->currentFontSize(), -1);
    QCOMPARE(map->currentFontFamily(), QStringLiteral("Arial"));
    QCOMPARE(map->isFontBold(), -1);
    QCOMPARE(map->isFontItalic(), 0);
    // The edit manager reads the same answers.
    QCOMPARE(map->isBold(), -1);

    b->setSelected(false);
    QCOMPARE(map->currentFontSize(), 12);
    QCOMPARE(map->isFontBold(), 0);
    // Nothing selected: the default font of text ideas.
    a->setSelected(false);
    QCOMPARE(map->currentFont(same), m_f->style()->defaultIdeaFont(Kinds::Text));
    QVERIFY(same);
}

void tst_MapFonts::fontSizeKeepsEachFamilyInOneStep()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->map->idea(QStringLiteral("b"), Vec2D(300, 0));
    a->setFont(arial(12));
    b->setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    b->setSelected(true);

    // Each idea keeps its own family and takes only the size: 12 and 14 both become 16, in one
    // step that a single undo takes back.
    map->setItemsFontSize(16);
    // The fonts set before the frame was asked for do not count here; the command's step is the
    // only one.
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("change font size"));
    QCOMPARE(a->font(), arial(16));
    QCOMPARE(b->font(), QFont(QStringLiteral("DejaVu Serif"), 16));
    QCOMPARE(map->currentFontSize(), 16);
    m_f->stack()->undo();
    QCOMPARE(a->font().pointSize(), 12);
    QCOMPARE(b->font().pointSize(), 14);
}

void tst_MapFonts::sameFamilyRecordsNothing()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    a->setFont(arial(12));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    map->setItemsFontFamily(QStringLiteral("Arial"));
    // The count includes undone steps as well, so 0 means that nothing was recorded at all.
    QCOMPARE(m_f->stack()->count(), 0);
    map->setItemsFontFamily(QStringLiteral("DejaVu Sans"));
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("set font family"));
    QCOMPARE(a->font().family(), QStringLiteral("DejaVu Sans"));
    // Changing the family leaves the size alone.
    QCOMPARE(a->font().pointSize(), 12);
}

// Each row pairs a command with its undo text and a check that gets the font before and after it,
// so the one test body serves them all.
void tst_MapFonts::withoutSelectionEveryKindsDefaultChanges_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("stepName");
    QTest::addColumn<Check>("changed");
    QTest::newRow("bold") << Command([](MindmapViewImpl *m) { m->setItemsFontBold(true); })
                          << QStringLiteral("set bold")
                          << Check([](const QFont &, const QFont &now) { return now.weight() == 75; });
    QTest::newRow("italic") << Command([](MindmapViewImpl *m) { m->setItemsFontItalic(true); })
                            << QStringLiteral("set italic")
                            << Check([](const QFont &, const QFont &now) { return now.italic(); });
    QTest::newRow("enlarge") << Command([](MindmapViewImpl *m) { m->enlargeFont(); }) << QStringLiteral("enlarge font")
                             << Check([](const QFont &was, const QFont &now) {
                                    // The tolerance leaves room for rounding to whole points: 12
                                    // should become 13.2, and 13 is only 0.2 away.
                                    return qAbs(now.pointSizeF() - was.pointSizeF() * 1.1) < 0.51;
                                });
    QTest::newRow("shrink") << Command([](MindmapViewImpl *m) { m->shrinkFont(); }) << QStringLiteral("shrink font")
                            << Check([](const QFont &was, const QFont &now) {
                                   // Measured like the row above with a factor of 0.9: 20 should
                                   // become 18, and 12 should become 10.8, which 11 meets.
                                   return qAbs(now.pointSizeF() - was.pointSizeF() * 0.9) < 0.51;
                               });
}

void tst_MapFonts::withoutSelectionEveryKindsDefaultChanges()
{
    QFETCH(Command, command);
    QFETCH(QString, stepName);
    QFETCH(Check, changed);
    IdeaNode *idea = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    // Kept to show that changing the defaults leaves the font of an idea already on the map alone.
    const QFont ideaFont = idea->font();
    QFont text = m_f->style()->defaultIdeaFont(Kinds::Text);
    text.setPointSize(20);
    m_f->style()->setDefaultIdeaFont(text);
    // Filled only after the text default has become 20, so each kind is measured from the font the
    // command really found.
    QMap<int, QFont> before;
    for (int kind : kKinds)
        before.insert(kind, m_f->style()->defaultIdeaFont(kind));
    MindmapViewImpl *map = m_f->frame();

    command(map);
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), stepName);
    // The message carries the kind's number, as a bare failure in the loop would not tell which
    // default was missed.
    for (int kind : kKinds)
        QVERIFY2(changed(before.value(kind), m_f->style()->defaultIdeaFont(kind)), qPrintable(QString::number(kind)));
    // No idea is touched.
    QCOMPARE(idea->font(), ideaFont);
    m_f->stack()->undo();
    QCOMPARE(m_f->style()->defaultIdeaFont(Kinds::Text), before.value(Kinds::Text));
}

void tst_MapFonts::textColourLeavesTheAutomaticColour()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    a->setAutomaticTextColor(true);
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    // Empties the history so that the index below counts the colour command alone.
    m_f->stack()->clear();

    map->setItemsTextColor(QColor(10, 200, 30));
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("change text color"));
    // Giving a colour also switches the automatic colour off. Both belong to one step, so the
    // single undo below brings the automatic colour back.
    QVERIFY(!a->useAutomaticTextColor());
    QCOMPARE(a->textColor(), QColor(10, 200, 30));
    bool same = false;
    QCOMPARE(map->currentTextColor(same), QColor(10, 200, 30));
    QVERIFY(same);
    m_f->stack()->undo();
    QVERIFY(a->useAutomaticTextColor());
}

// A selected idea's size goes from 72 to 90 and back. Ten percent, as used for the defaults, would
// give 79.2, so the two routes must not be merged.
void tst_MapFonts::enlargingPastTheLargestStandardSize()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    a->setFont(arial(72));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    map->enlargeFont();
    QCOMPARE(a->font().pointSizeF(), 90.0);
    map->shrinkFont();
    QCOMPARE(a->font().pointSizeF(), 72.0);
    QCOMPARE(m_f->stack()->index(), 2);
}

void tst_MapFonts::aSelectedLinkTakesPart()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(a, QStringLiteral("b"), Vec2D(300, 0));
    // The link came into being when b was made a child of a, so it is looked up here and not
    // created.
    LinkNode *link = TestSupport::MapCommandFixture::linkBetween(a, b);
    MindmapViewImpl *map = m_f->frame();
    link->setSelected(true);
    map->setItemsFontUnderline(true);
    QVERIFY(link->font().underline());
    // Only the link is selected, so the ideas at its ends keep their fonts.
    QVERIFY(!a->font().underline());
    QCOMPARE(map->isFontUnderline(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("set underlined"));
}

// Commands that can change the size of a title are expected to re-arrange the map; bold is the one
// that must not.
void tst_MapFonts::sizeChangesRearrangeWhenAnimated_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("rearranges");
    QTest::newRow("font size") << Command([](MindmapViewImpl *m) { m->setItemsFontSize(30); }) << true;
    QTest::newRow("font") << Command([](MindmapViewImpl *m) { m->setItemsFont(QFont(QStringLiteral("Arial"), 30)); })
                          << true;
    QTest::newRow("enlarge") << Command([](MindmapViewImpl *m) { m->enlargeFont(); }) << true;
    QTest::newRow("bold") << Command([](MindmapViewImpl *m) { m->setItemsFontBold(true); }) << false;
}

void tst_MapFonts::sizeChangesRearrangeWhenAnimated()
{
    QFETCH(Command, command);
    QFETCH(bool, rearranges);
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(a, QStringLiteral("b"), Vec2D(300, 0));
    m_f->child(a, QStringLiteral("c"), Vec2D(300, 100));
    MindmapViewImpl *map = m_f->frame();
    map->setAnimated(true);
    // Pushed out of its arranged place; an arrangement brings it back.
    b->setPosition(0, Vec2D(5000, 5000), false, false);
    b->setSelected(true);
    // Leaves the history empty, so that pushing b away is not counted with the command.
    m_f->stack()->clear();

    command(map);
    // The font change and the arrangement it brings make a single step, so one undo would take
    // back both.
    QCOMPARE(m_f->stack()->index(), 1);
    // An arrangement moves b off 5000, 5000, while without one it stays exactly there. The test
    // asks only whether it moved, not where to.
    QCOMPARE(pointOf(b->position(0)) != QPointF(5000, 5000), rearranges);
}

void tst_MapFonts::fitTitleIsUndoneAsShrink()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a title long enough to fit"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    map->editExpand();
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Expand items"));
    // A shape far larger than its title is what fitting shrinks.
    a->scaleWMatrix(4.0);
    // Drops the expand and scale steps, so the index of 1 belongs to the fitting.
    m_f->stack()->clear();
    map->editFitTitle();
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Shrink items"));
    // Nothing selected: no step.
    a->setSelected(false);
    // The index stays at the 1 left by the fitting, as there is no idea to shrink.
    map->editShrink();
    QCOMPARE(m_f->stack()->index(), 1);
}

void tst_MapFonts::editBlockedCommandsChangeNothing()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    a->setFont(arial(12));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    // Locked only after the font is set and the idea selected, since the test needs both in place.
    m_f->map->doc()->setLocked(true);
    const QVector<Command> commands{
        [](MindmapViewImpl *m) { m->setItemsFont(arial(20)); },
        [](MindmapViewImpl *m) { m->setItemsFontFamily(QStringLiteral("DejaVu Sans")); },
        [](MindmapViewImpl *m) { m->setItemsFontBold(true); },
        [](MindmapViewImpl *m) { m->setItemsFontItalic(true); },
        [](MindmapViewImpl *m) { m->setItemsFontUnderline(true); },
        [](MindmapViewImpl *m) { m->setItemsFontSize(30); },
        [](MindmapViewImpl *m) { m->setItemsTextColor(Qt::red); },
        [](MindmapViewImpl *m) { m->enlargeFont(); },
        [](MindmapViewImpl *m) { m->shrinkFont(); },
        [](MindmapViewImpl *m) { m->editExpand(); },
        [](MindmapViewImpl *m) { m->editShrink(); },
        [](MindmapViewImpl *m) { m->editFitTitle(); },
    };
    for (const Command &command : commands)
        command(map);
    // One check after all the commands is enough: one that got through would leave a step, even
    // where it changes the colour or the shape and not the font.
    QCOMPARE(a->font(), arial(12));
    QCOMPARE(m_f->stack()->count(), 0);
    // The queries still answer.
    QCOMPARE(map->currentFontSize(), 12);
    // Tells the caller that formatting is off, though the size can still be read.
    QVERIFY(!map->canFormatText());
}

TW_TEST_MAIN(tst_MapFonts)
#include "tst_mapfonts.moc"
