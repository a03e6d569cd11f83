#include "core/Enums.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <iterator>
#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace LayoutPositionsTest {

// The number of children of idea i, repeating: families of every width, leaves among them.
const int FamilySizes[] = {5, 3, 0, 2, 4, 1, 0, 3, 2, 0, 1, 0, 6, 0, 2, 0, 0, 1};
constexpr int IdeaCount = 90;

// Below zero: each family takes its layout by its parent's number from this row, so that
// blocks of other layouts nest in each other, as in a real map.
const int MixedLayouts[] = {0, 1, 7, 8, 0, 3, 9, 2, 5, 4, 6};

struct Arrangement
{
    int layout;
    bool titledAndFolded;
    // Titles on many bent links, deep in nested blocks, each laid out one of the ways a title
    // can be: the blocks' boxes take them in where the links end as the blocks are arranged.
    bool titledThroughout;
};

QString fixturePath()
{
    return qEnvironmentVariable("TW_LAYOUT_FIXTURES") + QStringLiteral("/layoutpositions.txt");
}

// Every recorded position: "row idea x y", keyed by row name, one point per idea.
QHash<QString, QVector<Vec2D>> readFixture()
{
    QHash<QString, QVector<Vec2D>> rows;
    QFile file(fixturePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() != 4)
            continue;
        QVector<Vec2D> &points = rows[fields.at(0)];
        const int index = fields.at(1).toInt();
        if (points.size() <= index)
            points.resize(index + 1);
        points[index] = Vec2D(fields.at(2).toDouble(), fields.at(3).toDouble());
    }
    return rows;
}

} // namespace LayoutPositionsTest

using namespace LayoutPositionsTest;

// Every layout kind arranges one fixed map (families of uneven widths, four levels deep) to
// the very positions recorded in a fixture, so that work on how the engines get there cannot
// move an idea. With TW_RECORD_LAYOUT_POSITIONS set the test writes the fixture instead.
class tst_LayoutPositions : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_map = std::make_unique<IdeaMapFixture>(); }
    void cleanup() { m_map.reset(); }

    void arrangementsKeepTheirPositions_data();
    void arrangementsKeepTheirPositions();
    void writeRecordedPositions();

private:
    QVector<IdeaNode *> buildMap(const Arrangement &arrangement);

    std::unique_ptr<IdeaMapFixture> m_map;
    // Filled while recording, written at the end.
    QStringList m_recorded;
};

QVector<IdeaNode *> tst_LayoutPositions::buildMap(const Arrangement &arrangement)
{
    QVector<IdeaNode *> ideas;
    int parent = 0;
    int taken = 0;
    for (int i = 0; i < IdeaCount; ++i) {
        // A grid, so that every engine moves every idea from where it starts.
        ideas.append(m_map->idea(QStringLiteral("I%1").arg(i), Vec2D((i % 10) * 130, (i / 10) * 70)));
        if (i == 0)
            continue;
        while (taken >= FamilySizes[parent % int(std::size(FamilySizes))]) {
            ++parent;
            taken = 0;
        }
        m_map->link(ideas.at(parent), ideas.last());
        ++taken;
    }
    for (int i = 0; i < ideas.size(); ++i) {
        const int layout = arrangement.layout >= 0
            ? arrangement.layout
            : MixedLayouts[i % int(std::size(MixedLayouts))];
        ideas.at(i)->setSubtreeLayoutList(QVector<int>{layout});
    }
    if (arrangement.titledAndFolded) {
        ideas.at(7)->upLink(0)->setTitle(QStringLiteral("because"));
        ideas.at(2)->upLink(0)->setTitle(QStringLiteral("and so"));
        ideas.at(4)->setCollapsed(0, true);
        ideas.at(13)->setCollapsed(0, true);
    }
    if (arrangement.titledThroughout) {
        using namespace Orvan::Global::Enums;
        const int locations[] = {LinkTitleLocationCenter, LinkTitleLocationAlong,
                                 LinkTitleLocationEnd, LinkTitleLocationOffLink};
        for (int i = 3; i < ideas.size(); i += 4) {
            Orvan::Document::LinkNode *up = ideas.at(i)->upLink(0);
            up->setTitle(QStringLiteral("title %1").arg(i));
            up->setTitleLocation(locations[(i / 4) % int(std::size(locations))]);
            // A bend: the title stands on the link's last stretch.
            Orvan::UIUtil::Vec2DList bent;
            bent.append(Vec2D(0, 0));
            bent.append(Vec2D(0.25, 0.5));
            bent.append(Vec2D(0, 1));
            up->setPoints(bent);
        }
    }
    return ideas;
}

void tst_LayoutPositions::arrangementsKeepTheirPositions_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("skipCollapsed");
    QTest::addColumn<bool>("titledAndFolded");
    QTest::addColumn<bool>("titledThroughout");
    const char *names[] = {"star", "topdown", "bottomup", "lefttoright", "righttoleft",
                           "simplelistleft", "simplelistright", "simplelistalternating",
                           "sideways", "sandwich"};
    for (int layout = 0; layout < 10; ++layout)
        QTest::newRow(names[layout]) << layout << false << false << false;
    QTest::newRow("mixed nested blocks") << -1 << false << false << false;
    QTest::newRow("mixed, titles and folds") << -1 << true << true << false;
    QTest::newRow("star, titles and folds") << 0 << true << true << false;
    QTest::newRow("topdown, titles and folds") << 1 << true << true << false;
    QTest::newRow("sandwich, titles and folds") << 9 << true << true << false;
    QTest::newRow("mixed, titles throughout") << -1 << false << false << true;
    QTest::newRow("star, titles throughout") << 0 << false << false << true;
    QTest::newRow("lefttoright, titles throughout") << 3 << false << false << true;
}

void tst_LayoutPositions::arrangementsKeepTheirPositions()
{
    QFETCH(int, layout);
    QFETCH(bool, skipCollapsed);
    QFETCH(bool, titledAndFolded);
    QFETCH(bool, titledThroughout);
    const QVector<IdeaNode *> ideas = buildMap({layout, titledAndFolded, titledThroughout});
    ideas.first()->autoArrange(0, -1, skipCollapsed, 0);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (qEnvironmentVariableIsSet("TW_RECORD_LAYOUT_POSITIONS")) {
        for (int i = 0; i < ideas.size(); ++i) {
            const Vec2D at = ideas.at(i)->position(0);
            m_recorded << QStringLiteral("%1\t%2\t%3\t%4").arg(row).arg(i)
                              .arg(at.x, 0, 'g', 17).arg(at.y, 0, 'g', 17);
        }
        return;
    }
    static const QHash<QString, QVector<Vec2D>> fixture = readFixture();
    QVERIFY2(!fixture.isEmpty(), qPrintable(QStringLiteral("no positions in ") + fixturePath()));
    const QVector<Vec2D> expected = fixture.value(row);
    QCOMPARE(expected.size(), ideas.size());
    for (int i = 0; i < ideas.size(); ++i) {
        const Vec2D at = ideas.at(i)->position(0);
        const Vec2D want = expected.at(i);
        QVERIFY2(std::abs(at.x - want.x) <= 1e-6 && std::abs(at.y - want.y) <= 1e-6,
                 qPrintable(QStringLiteral("idea %1 stands at %2, %3 instead of %4, %5")
                                .arg(i).arg(at.x).arg(at.y).arg(want.x).arg(want.y)));
    }
}

void tst_LayoutPositions::writeRecordedPositions()
{
    if (m_recorded.isEmpty())
        QSKIP("positions are compared, not recorded");
    QFile file(fixturePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&file);
    for (const QString &line : qAsConst(m_recorded))
        out << line << '\n';
}

TW_TEST_MAIN(tst_LayoutPositions)
#include "tst_layoutpositions.moc"
