#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/Deadline.h"
#include "tests/support/TestRegistry.h"

#include <QStringList>
#include <QTest>

#include <cmath>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

// Tree links that run in a circle before the structure is repaired (a damaged tree met by a
// live edit): every arrangement stops at an idea it has placed already and finishes, leaving
// every idea where a finite number can say.
class tst_LayoutCircles : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_map = std::make_unique<IdeaMapFixture>(); }
    void cleanup() { m_map.reset(); }

    void arrangementsFinishOnACircle_data();
    void arrangementsFinishOnACircle();
    // A new layout spans the ancestors that have it too: the climb up to them must end
    // when the up links above the idea run in a circle.
    void layoutChangeBelowACircleFinishes();

private:
    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_LayoutCircles::arrangementsFinishOnACircle_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<int>("layout");
    const char *names[] = {"star", "topdown", "bottomup", "lefttoright", "righttoleft",
                           "simplelistleft", "simplelistright", "simplelistalternating",
                           "sideways", "sandwich"};
    const QList<QPair<const char *, QStringList>> maps{
        {"two below each other", {"A B", "B C", "C B"}},
        {"circle of three", {"A B", "B C", "C D", "D B"}},
        {"circle through the central idea", {"A B", "B C", "C A"}},
        // More links than the arrangement sets room aside for by the map's size.
        {"parallel links into a circle", QStringList{"A B"} + QVector<QString>(30, QStringLiteral("B C")).toList() + QStringList{"C B"}},
    };
    for (const auto &map : maps) {
        for (int layout = 0; layout < 10; ++layout)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(map.first), QLatin1String(names[layout]))))
                << map.second << layout;
    }
}

void tst_LayoutCircles::arrangementsFinishOnACircle()
{
    QFETCH(QStringList, links);
    QFETCH(int, layout);
    QHash<QString, IdeaNode *> named;
    const auto ideaNamed = [&](const QString &name) {
        if (!named.contains(name)) {
            IdeaNode *idea = m_map->idea(name, Vec2D(100 * named.size(), 30 * named.size()));
            idea->setIsCentral(0, name == QLatin1String("A"));
            named.insert(name, idea);
        }
        return named.value(name);
    };
    for (const QString &link : qAsConst(links)) {
        const QStringList ends = link.split(QLatin1Char(' '));
        m_map->rawLink(ideaNamed(ends.at(0)), ideaNamed(ends.at(1)), false);
    }
    // From the top and from every idea on the circle, where a walk meets it at once.
    {
        const TestSupport::Deadline deadline(std::chrono::seconds(10), "the arrangement");
        named.value(QStringLiteral("A"))->autoArrange(0, layout, false, 0);
        for (IdeaNode *idea : qAsConst(named))
            idea->autoArrange(0, layout, true, 0);
    }
    for (IdeaNode *idea : qAsConst(named)) {
        const Vec2D at = idea->position(0);
        QVERIFY2(std::isfinite(at.x) && std::isfinite(at.y), qPrintable(idea->title()));
    }
}

void tst_LayoutCircles::layoutChangeBelowACircleFinishes()
{
    QVector<IdeaNode *> ring;
    for (const char *name : {"B", "C", "D"}) {
        ring.append(m_map->idea(QLatin1String(name), Vec2D(100 * ring.size(), 0)));
        ring.last()->setIsCentral(0, false);
        ring.last()->setSubtreeLayout(0, 1, false);
    }
    for (int i = 0; i < 3; ++i)
        m_map->rawLink(ring.at(i), ring.at((i + 1) % 3), false);
    IdeaNode *below = m_map->idea(QStringLiteral("E"), Vec2D(100, 100));
    below->setIsCentral(0, false);
    m_map->rawLink(ring.at(1), below, false);
    QCOMPARE(below->upIdea(0), ring.at(1));

    {
        const TestSupport::Deadline deadline(std::chrono::seconds(10), "the layout change");
        below->changeSubtreeLayout(0, 1, false);
    }
    QCOMPARE(below->subtreeLayout(0), 1);
    const Vec2D at = below->position(0);
    QVERIFY(std::isfinite(at.x) && std::isfinite(at.y));
}

TW_TEST_MAIN(tst_LayoutCircles)
#include "tst_layoutcircles.moc"
