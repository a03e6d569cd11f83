// How selected ideas look over time in the view a person uses: a few pulse, more than a person
// can follow show their frames steady and leave the window idle, and a selection ended leaves
// the view as a map built afresh shows it.

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace {

// Counts the paintings a widget is asked for.
class PaintsAskedFor : public QObject
{
public:
    explicit PaintsAskedFor(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void letWindowRun(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class tst_SelectionPulse : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init() { newMap(); }
    void cleanup() { dropView(); }

    void aClickedIdeaPulses();
    void manySelectedIdeasShowSteadyFrames();
    void fewLeftInViewPulseAgain();

private:
    QVector<IdeaNode *> grid(int count);
    QImage picture() const { return m_view->viewport()->grab().toImage(); }
    QRect shownRect(const IdeaNode *idea) const
    {
        return m_view->mapFromScene(itemOf(idea)->sceneBoundingRect()).boundingRect();
    }
    // Whether the view, left alone, soon asks for no painting for a good while.
    bool viewRests() const;
    // The picture once the ideas' fades have ended: two looks a tenth of a second apart agree.
    QImage settledPicture() const;
    // The view of a map built afresh from the same document, at the same size and place.
    QImage freshPicture() const;
};

QVector<IdeaNode *> tst_SelectionPulse::grid(int count)
{
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < count; ++i)
        ideas << m_map->idea(QStringLiteral("idea %1").arg(i), Vec2D(120 * (i % 10), 110 * (i / 10)));
    return ideas;
}

bool tst_SelectionPulse::viewRests() const
{
    PaintsAskedFor paints(viewport());
    for (int look = 0; look < 8; ++look) {
        paints.count = 0;
        letWindowRun(600);
        if (paints.count == 0)
            return true;
    }
    return false;
}

QImage tst_SelectionPulse::settledPicture() const
{
    QImage last = picture();
    for (int look = 0; look < 50; ++look) {
        letWindowRun(100);
        QImage now = picture();
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

QImage tst_SelectionPulse::freshPicture() const
{
    Canvas fresh(nullptr, m_map->docNode(), nullptr, QUuid::createUuid());
    fresh.setDocumentNode(m_map->docNode());
    CanvasView view(&fresh);
    view.resize(m_view->size());
    view.setTransform(m_view->transform());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    view.centerOn(m_view->mapToScene(m_view->viewport()->rect().center()));
    QImage last = view.viewport()->grab().toImage();
    for (int look = 0; look < 50; ++look) {
        letWindowRun(100);
        QImage now = view.viewport()->grab().toImage();
        if (now == last)
            break;
        last = now;
    }
    return last;
}

// One selected idea pulses: its pixels change over time while the idea beside it stays as it
// was; a click on the empty map deselects it, and the view shows what a fresh map shows.
void tst_SelectionPulse::aClickedIdeaPulses()
{
    const QVector<IdeaNode *> ideas = grid(3);
    QVERIFY(showView());
    const QImage before = settledPicture();
    const QRect chosen = shownRect(ideas.at(0));
    const QRect beside = shownRect(ideas.at(1));
    ideas.at(0)->setSelected(true);
    const QImage selected = picture();
    QTRY_VERIFY(picture().copy(chosen) != selected.copy(chosen));
    QCOMPARE(picture().copy(beside), before.copy(beside));

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, m_view->mapFromScene(emptySpotNear(QPointF(500, 300))));
    QVERIFY(!ideas.at(0)->isSelected());
    QTRY_COMPARE(settledPicture(), freshPicture());
}

// More selected ideas in view than a person follows one by one show their frames at full
// strength, and the window paints nothing more while they sit still; deselected, no frame
// is left.
void tst_SelectionPulse::manySelectedIdeasShowSteadyFrames()
{
    const QVector<IdeaNode *> ideas = grid(100);
    QVERIFY(showView(QSize(1200, 800)));
    m_view->fitToWindow();
    const QImage unselected = settledPicture();
    QList<QUuid> ids;
    for (IdeaNode *idea : ideas)
        ids << idea->id();
    m_map->docNode()->selectNodes(ids, true);
    // The frames show, and then hold still.
    QTRY_VERIFY(picture() != unselected);
    QVERIFY(viewRests());
    const QImage steady = picture();
    QVERIFY(steady != unselected);
    for (IdeaNode *idea : ideas)
        QCOMPARE(itemOf(idea)->selectionOpacity(), 1.0);

    m_map->docNode()->clearSelection();
    QTRY_COMPARE(settledPicture(), freshPicture());
}

// Zoomed in until few of a large selection are in view, they pulse again; zoomed out,
// they hold steady once more.
void tst_SelectionPulse::fewLeftInViewPulseAgain()
{
    const QVector<IdeaNode *> ideas = grid(100);
    QVERIFY(showView(QSize(1200, 800)));
    m_view->fitToWindow();
    QList<QUuid> ids;
    for (IdeaNode *idea : ideas)
        ids << idea->id();
    m_map->docNode()->selectNodes(ids, true);
    QTRY_COMPARE(itemOf(ideas.last())->selectionOpacity(), 1.0);
    QVERIFY(viewRests());

    m_view->resetTransform();
    m_view->scale(3, 3);
    m_view->centerOn(itemOf(ideas.at(0))->sceneBoundingRect().center());
    const QRect chosen = shownRect(ideas.at(0));
    QVERIFY(m_view->viewport()->rect().contains(chosen));
    QTRY_VERIFY(itemOf(ideas.at(0))->selectionOpacity() < 0.9);
    const QImage now = picture();
    QTRY_VERIFY(picture().copy(chosen) != now.copy(chosen));
}

TW_TEST_MAIN(tst_SelectionPulse)
#include "tst_selectionpulse.moc"
