/*
 * Exercises the per-layer values of a document's canvas node: what a layer reads as when it is
 * present, new or absent, and how undo, signals, XML, cloning and creation ops treat those values.
 * Each test starts from a fresh default document with an empty undo stack, so command counts begin
 * at zero. The setters without a suffix are checked against that stack, while those ending in _p
 * are called directly to watch signals or prepare a layer.
 */
#include "document/model/CanvasNode.h"
#include "document/model/CanvasNodeOps.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "richtext/TextForms.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::CanvasNode;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdPairList;
using Orvan::Document::Node;

class tst_CanvasNode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // a data table, so rows cannot see each other's changes.
    void init();
    void cleanup();

    void layerDefaults_data();
    void layerDefaults();
    void outOfRangeValueRecordsNothing();
    void changeGrowsEveryListAndUndoes();
    void undoOfMissingLayerStoresTheOutOfRangeValue();
    void liveSettersSignalWithTheirMasks();
    void unchangedRotationCentreIsAnnouncedAgain();
    void readingChoosesListsOrSingles_data();
    void readingChoosesListsOrSingles();
    void backgroundImagesAreReadPerLayer();
    void cloneKeepsEveryValue();
    void creationOpsRebuildEveryValue();
    void layerSwitchSignalsOnlyDifferences();

private:
    // Goes through m_doc on each call, so it may only be used between init() and cleanup().
    CanvasNode *canvas() const { return m_doc->canvasNode(); }
    void readCanvas(const QString &xml, bool perLayer);

    // The members are declared in the order they are created. Should cleanup() not run, they are
    // still destroyed in reverse: document, services, then sandbox.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_CanvasNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    // Building the default structure must not count as an undoable step, since several tests
    // compare the absolute number of commands on the stack.
    m_doc->clearUndoStack();
    QVERIFY(canvas());
}

void tst_CanvasNode::cleanup()
{
    m_doc.reset();
    // Objects released with deleteLater() are destroyed here, while the services still exist.
    // Without this they could outlive the services and the sandbox reset below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// Feeds the root element of the XML to the live canvas. A failed QVERIFY here returns only from
// this helper: the test is marked as failed, but the calling function carries on with a canvas
// that was never read.
void tst_CanvasNode::readCanvas(const QString &xml, bool perLayer)
{
    QDomDocument dom;
    QVERIFY(dom.setContent(xml));
    IdPairList ids;
    canvas()->readXML(dom.documentElement(), ids, false, perLayer, false);
}

void tst_CanvasNode::layerDefaults_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("grown");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("gridVisibility");
    QTest::addColumn<int>("gridLineWidth");
    QTest::addColumn<int>("gridLineDistance");
    QTest::addColumn<QColor>("gridColor");
    QTest::addColumn<QColor>("color");
    // The first layer, a layer added later, and a layer that does not exist differ.
    QTest::newRow("first layer") << 0 << false << 2 << 2 << 2 << 100 << QColor(0xc0, 0xc0, 0xc0)
                                 << QColor(Qt::white);
    // The default canvas holds one layer, so without growing it layer 1 has no entry and the
    // getters answer with fallback values. Line width tells the cases apart: 5 for a missing
    // layer, 2 for a new one. Line distance 100 and the white colour are the same in all three
    // rows.
    QTest::newRow("missing layer") << 1 << false << 1 << 1 << 5 << 100 << QColor(Qt::blue)
                                   << QColor(Qt::white);
    QTest::newRow("new layer") << 1 << true << 0 << 2 << 2 << 100 << QColor(0xc0, 0xc0, 0xc0)
                               << QColor(Qt::white);
}

void tst_CanvasNode::layerDefaults()
{
    QFETCH(int, layer);
    QFETCH(bool, grown);
    if (grown)
        canvas()->ensureLayerCount(2);
    QTEST(canvas()->imageAlignment(layer), "alignment");
    QTEST(canvas()->gridVisibility(layer), "gridVisibility");
    QTEST(canvas()->gridLineWidth(layer), "gridLineWidth");
    QTEST(canvas()->gridLineDistance(layer), "gridLineDistance");
    QTEST(canvas()->gridColor(layer), "gridColor");
    QTEST(canvas()->color(layer), "color");
    // These three values are the same in every row, so they have no column.
    QVERIFY(!canvas()->snapToGrid(layer));
    QVERIFY(canvas()->rotationCenterIdeaId(layer).isNull());
    QVERIFY(canvas()->image(layer).isNull());
}

void tst_CanvasNode::outOfRangeValueRecordsNothing()
{
    // A missing layer already reads as width 5, so storing 5 in layer 3 counts as no change: no
    // command is recorded and the lists stay at one entry.
    canvas()->setGridLineWidth(3, 5);
    QCOMPARE(m_doc->undoStack()->count(), 0);
    QCOMPARE(canvas()->layerValueCount(), 1);
}

void tst_CanvasNode::changeGrowsEveryListAndUndoes()
{
    canvas()->setGridLineWidth(3, 4);
    QCOMPARE(m_doc->undoStack()->count(), 1);
    QCOMPARE(canvas()->gridLineWidth(3), 4);
    // Index 3 needs four entries, so the lists grow from one to four, including those whose values
    // were not set.
    QCOMPARE(canvas()->layerValueCount(), 4);
    QCOMPARE(canvas()->colorList().size(), 4);
    QCOMPARE(canvas()->snapToGridList().size(), 4);
    QCOMPARE(canvas()->rotationCenterIdeaIdList().size(), 4);
    // Layers the change reached in passing hold new-layer values.
    QCOMPARE(canvas()->gridLineWidth(2), 2);

    // The layer had no entry: undo stores what a missing layer reads as.
    m_doc->undoStack()->undo();
    // The old value was 5, read before the list grew. Undo brings that back, not the 2 that a new
    // layer would hold.
    QCOMPARE(canvas()->gridLineWidth(3), 5);
    m_doc->undoStack()->redo();
    QCOMPARE(canvas()->gridLineWidth(3), 4);
}

void tst_CanvasNode::undoOfMissingLayerStoresTheOutOfRangeValue()
{
    canvas()->setGridLineDistance(1, 40);
    QCOMPARE(canvas()->gridLineDistance(1), 40);
    m_doc->undoStack()->undo();
    // Reads the list itself, because the getter would also answer 100 for an absent entry.
    // value(1) gives 0 when the list is too short, so 100 shows that the entry survives the undo.
    QCOMPARE(canvas()->gridLineDistanceList().value(1), 100);
}

void tst_CanvasNode::liveSettersSignalWithTheirMasks()
{
    m_doc->setState(2);
    QSignalSpy nodeChanged(canvas(), &Node::nodeChanged);
    QSignalSpy snap(canvas(), &CanvasNode::snapToGridChanged);
    QSignalSpy color(canvas(), &CanvasNode::colorChanged);
    QSignalSpy rect(canvas(), &CanvasNode::rectChanged);

    canvas()->setSnapToGrid_p(0, true);
    QCOMPARE(snap.count(), 1);
    // The first argument of nodeChanged is a bit mask. takeLast() looks at the newest emission
    // only, so earlier ones do not disturb the check.
    QCOMPARE(nodeChanged.takeLast().at(0).toInt(), 0x100);

    canvas()->setColor_p(0, Qt::red);
    QCOMPARE(color.count(), 1);
    // 0x5100 is 0x4000, 0x1000 and 0x100 together, so a colour change carries the bit of the snap
    // change and two more.
    QCOMPARE(nodeChanged.takeLast().at(0).toInt(), 0x5100);

    // Drops emissions left over from the setters above, so that the zero below speaks for
    // setRect() alone.
    nodeChanged.clear();
    canvas()->setRect(0, QRectF(0, 0, 10, 10));
    QCOMPARE(rect.count(), 1);
    QCOMPARE(nodeChanged.count(), 0);
    // A null rectangle is not mistaken for an unchanged one.
    canvas()->setRect(0, QRectF());
    QCOMPARE(rect.count(), 2);
}

void tst_CanvasNode::unchangedRotationCentreIsAnnouncedAgain()
{
    const QUuid idea = QUuid::createUuid();
    canvas()->setRotationCenterIdeaId(0, idea);
    m_doc->setState(2);
    // The first call was a real change and may have left a command. Clearing it makes the final
    // count of zero concern the repeated call only.
    m_doc->clearUndoStack();
    QSignalSpy spy(canvas(), &CanvasNode::rotationCenterIdeaIdChanged);
    canvas()->setRotationCenterIdeaId(0, idea);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(2).value<QUuid>(), idea);
    QCOMPARE(m_doc->undoStack()->count(), 0);
}

void tst_CanvasNode::readingChoosesListsOrSingles_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("perLayer");
    QTest::addColumn<QColor>("color0");
    QTest::addColumn<int>("gridLineWidth0");

    // One list attribute is enough to turn off the singles, even for values that have no list of
    // their own: width 9 is ignored and layer 0 keeps its default of 2.
    QTest::newRow("lists win over singles")
        << "<Canvas colorv=\"#ff0000;#00ff00\" color=\"#0000ff\" gridlinewidth=\"9\"/>" << true
        << QColor(Qt::red) << 2;
    QTest::newRow("singles without lists")
        << "<Canvas color=\"#0000ff\" gridlinewidth=\"9\" snaptogrid=\"1\"/>" << true
        << QColor(Qt::blue) << 9;
    QTest::newRow("lists ignored without the option")
        << "<Canvas colorv=\"#ff0000;#00ff00\" color=\"#0000ff\"/>" << false << QColor(Qt::blue)
        << 2;
}

void tst_CanvasNode::readingChoosesListsOrSingles()
{
    QFETCH(QString, xml);
    QFETCH(bool, perLayer);
    readCanvas(xml, perLayer);
    QTEST(canvas()->color(0), "color0");
    QTEST(canvas()->gridLineWidth(0), "gridLineWidth0");
}

void tst_CanvasNode::backgroundImagesAreReadPerLayer()
{
    m_doc->documentNode()->addLayer(0);
    QCOMPARE(canvas()->layerValueCount(), 2);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString payload = Orvan::UIUtil::imageToBase64Compressed(picture, "PNG");
    // arg() replaces each %1, so all three elements carry the same picture and differ only in name
    // and layer number.
    readCanvas(QStringLiteral("<Canvas colorv=\"#ffffff;#ffffff\">"
                              "<PNGImageZ64 layer=\"1\"><![CDATA[%1]]></PNGImageZ64>"
                              "<PNGImageZ64><![CDATA[%1]]></PNGImageZ64>"
                              "<pngimagez64 layer=\"7\"><![CDATA[%1]]></pngimagez64>"
                              "</Canvas>")
                   .arg(payload),
               true);
    // The element without a layer number does not fall back to layer 0, and the one naming layer 7
    // does not make the lists grow.
    QVERIFY(canvas()->image(0).isNull());
    QCOMPARE(canvas()->image(1).pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(canvas()->layerValueCount(), 2);
}

void tst_CanvasNode::cloneKeepsEveryValue()
{
    canvas()->setSnapToGrid(0, true);
    canvas()->setGridColor(0, Qt::darkRed);
    // The values set here differ from the first layer's defaults (no snapping, grey grid,
    // alignment 2), so a clone that merely started afresh would fail.
    canvas()->setImageAlignment(0, 3);
    std::unique_ptr<Node> copy(canvas()->clone());
    auto *cloned = Orvan::Document::toCanvasNode(copy.get());
    QVERIFY(cloned);
    QVERIFY(cloned->snapToGrid(0));
    QCOMPARE(cloned->gridColor(0), QColor(Qt::darkRed));
    QCOMPARE(cloned->imageAlignment(0), 3);
}

void tst_CanvasNode::creationOpsRebuildEveryValue()
{
    canvas()->setSnapToGrid(0, true);
    canvas()->setGridLineDistance(0, 33);
    QVector<Orvan::Document::NodeOp *> ops;
    canvas()->appendCreationOps(ops);
    CanvasNode target;
    int applied = 0;
    for (Orvan::Document::NodeOp *op : qAsConst(ops)) {
        if (dynamic_cast<Orvan::Document::CanvasNodeSnapToGridOp *>(op)
            || dynamic_cast<Orvan::Document::CanvasNodeGridLineDistanceOp *>(op)) {
            // redo_p() writes to the node it is given, which lets ops made from one canvas fill
            // another that belongs to no document.
            op->redo_p(&target);
            ++applied;
        }
    }
    // The ops were never pushed on an undo stack, so the test has to delete them. It does so
    // before the comparisons, because a failed one returns at once.
    qDeleteAll(ops);
    QCOMPARE(applied, 2);
    QVERIFY(target.snapToGrid(0));
    QCOMPARE(target.gridLineDistance(0), 33);
}

void tst_CanvasNode::layerSwitchSignalsOnlyDifferences()
{
    canvas()->ensureLayerCount(2);
    // A new layer starts with alignment 0. Setting 2 makes it equal to layer 0, so the switch has
    // no alignment change to announce.
    canvas()->setImageAlignment_p(1, 2);
    canvas()->setSnapToGrid_p(1, true);
    QSignalSpy alignment(canvas(), &CanvasNode::imageAlignmentChanged);
    QSignalSpy snap(canvas(), &CanvasNode::snapToGridChanged);
    QSignalSpy rotation(canvas(), &CanvasNode::rotationCenterIdeaIdChanged);
    QSignalSpy color(canvas(), &CanvasNode::colorChanged);
    canvas()->emitLayerSwitch(0, 1);
    QCOMPARE(alignment.count(), 0);
    QCOMPARE(snap.count(), 0);
    QCOMPARE(color.count(), 0);
    // Both layers have a null rotation centre, yet the switch announces it once, as the setter
    // does for an unchanged centre.
    QCOMPARE(rotation.count(), 1);
}

TW_TEST_MAIN(tst_CanvasNode)
#include "tst_canvasnode.moc"
