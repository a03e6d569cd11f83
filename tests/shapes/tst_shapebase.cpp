/*
 * Exercises the behaviour that shapes share: the attribute and XML forms they are read from,
 * default sizes, borders, bounding values, image sizes and cloning. Concrete outlines such as
 * ShapeCircle and ShapeSquare stand on one side, and a ShapeDrawData carries size, offset and
 * title location into the geometry calls. A slot ending in _data fills a table, and Qt Test runs
 * the slot of the same name once per row, which picks its values up with QFETCH. The slots build
 * their own objects, so their order does not matter.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapePolygon.h"
#include "tests/shapes/ShapeTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QFont>
#include <QTest>

#include <memory>

using namespace Orvan::ShapeLib;

class tst_ShapeBase : public QObject
{
    Q_OBJECT

private slots:
    void attributeList();
    void setAttributesReadsKnownPairs();
    void readXmlAttributes();
    void defaultSize_data();
    void defaultSize();
    void itemBorderByTitleLocation_data();
    void itemBorderByTitleLocation();
    void imageSizes();
    void boundingValues();
    void centredRectTruncates();
    void shadowTransformKeepsBottom();
    void cloneCopiesBaseWithNewIdentity();
    void cloneMatchesOriginal_data();
    void cloneMatchesOriginal();
};

void tst_ShapeBase::attributeList()
{
    ShapeCircle circle;
    // Emptied names still take their place in the list. Were an empty value dropped, the keys
    // after it would slide into value positions and the pairs could no longer be read back.
    circle.setDisplayName(QString());
    circle.setLongName(QString());
    QCOMPARE(circle.attributes(), (QStringList{QStringLiteral("type"), QStringLiteral("circle"),
                                               QStringLiteral("disp"), QString(), QStringLiteral("long"),
                                               QString(), QStringLiteral("txtl"), QStringLiteral("0"),
                                               QStringLiteral("init"), QStringLiteral("1")}));
    ShapePolygon polygon;
    const QStringList list = polygon.attributes();
    QCOMPARE(list.size(), 12);
    // The five shared pairs fill indices 0 to 9, so the polygon's own key stands at 10 and its
    // value at 11, which makes 12 strings.
    QCOMPARE(list.at(10), QStringLiteral("points"));
}

void tst_ShapeBase::setAttributesReadsKnownPairs()
{
    ShapeCircle circle;
    // Pairs may come in an order other than the one attributes() writes. The unknown "colour" is
    // passed over together with its value; if the key alone were skipped, "red" would be taken for
    // a key and "long" behind it would be missed.
    circle.setAttributes({QStringLiteral("txtl"), QStringLiteral("2"), QStringLiteral("colour"),
                          QStringLiteral("red"), QStringLiteral("long"), QStringLiteral("Big Circle"),
                          QStringLiteral("type"), QStringLiteral("Round"), QStringLiteral("init"),
                          QStringLiteral("0"), QStringLiteral("disp")});
    QCOMPARE(circle.titleLocation(), 2);
    // Names are lowered when they are read, so text comparisons on them must use lower case.
    QCOMPARE(circle.longName(), QStringLiteral("big circle"));
    QCOMPARE(circle.name(), QStringLiteral("round"));
    QVERIFY(!circle.isInitialised());
    // The trailing "disp" has no value and is ignored.
    QCOMPARE(circle.displayName(), QStringLiteral("circle"));

    // A location that is not a number becomes 0; the 2 set above is not kept.
    circle.setAttributes({QStringLiteral("txtl"), QStringLiteral("left")});
    QCOMPARE(circle.titleLocation(), 0);
}

void tst_ShapeBase::readXmlAttributes()
{
    QDomDocument doc;
    // The names are in mixed case to show the lowering, and "colour" is an attribute the shape
    // does not know. The connections text ends with a blank, which must not produce a third point.
    QVERIFY(doc.setContent(QStringLiteral(
        "<ShapeCircle id=\"{6f1c1b8e-2b1a-4c55-9d2e-0c8f8f0a1b2c}\" name=\"Moon\" longname=\"Full Moon\" "
        "dispname=\"MOON\" connections=\"0,0.5 0.5,0 \" colour=\"blue\"/>")));
    ShapeCircle circle;
    circle.readXML(doc.documentElement());
    QCOMPARE(circle.id(), QUuid(QStringLiteral("{6f1c1b8e-2b1a-4c55-9d2e-0c8f8f0a1b2c}")));
    QCOMPARE(circle.name(), QStringLiteral("moon"));
    QCOMPARE(circle.longName(), QStringLiteral("full moon"));
    QCOMPARE(circle.displayName(), QStringLiteral("moon"));
    QCOMPARE(circle.connections().count(), 2);
    // Points are counted from 0, so point(1) is the second one, "0.5,0", and its x is 0.5.
    QCOMPARE(circle.connections().point(1).x, 0.5);
}

void tst_ShapeBase::defaultSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("circle") << QStringLiteral("circle") << QSize(100, 100);
    // The width stays at 100 and the ratio divides the height: 100 / 2 gives 50.
    QTest::newRow("ellipse, ratio 2") << QStringLiteral("ellipse") << QSize(100, 50);
    QTest::newRow("rectangle, ratio 2") << QStringLiteral("rectangle") << QSize(100, 50);
}

void tst_ShapeBase::defaultSize()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    std::unique_ptr<Shape> shape;
    // The last branch takes whatever kind is left over. A new row needs a branch of its own, or it
    // would quietly measure a rectangle.
    if (kind == QLatin1String("circle"))
        shape.reset(new ShapeCircle);
    else if (kind == QLatin1String("ellipse"))
        shape.reset(new ShapeEllipse);
    else
        shape.reset(new ShapeRectangle);
    QCOMPARE(shape->defaultSize(), size);
}

void tst_ShapeBase::itemBorderByTitleLocation_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPointF>("crossing");
    // A square shape 100 x 100 inside an item 100 x 140 whose title sits underneath.
    QTest::newRow("ontop: the shape's own border") << 0 << true << QPointF(0, 50);
    QTest::newRow("invisible: the shape's own border") << 5 << true << QPointF(0, 50);
    // The line comes up x = 0 from y = 200. The shape's own border lies at half its height, 100 /
    // 2 = 50, and the border of the whole item at 140 / 2 = 70, so the crossing tells which of the
    // two was used.
    QTest::newRow("underneath: the whole item") << 1 << true << QPointF(0, 70);
    QTest::newRow("above: the whole item") << 2 << true << QPointF(0, 70);
    QTest::newRow("left: none") << 3 << false << QPointF();
    QTest::newRow("right: none") << 4 << false << QPointF();
}

void tst_ShapeBase::itemBorderByTitleLocation()
{
    QFETCH(int, location);
    QFETCH(bool, hits);
    QFETCH(QPointF, crossing);
    ShapeSquare square;
    ShapeDrawData d;
    d.setTextFlags(location);
    d.setShapeSize(QSizeF(100, 100));
    d.setSize(QSizeF(100, 140));
    QPointF out;
    // Both sizes differ on purpose: with equal heights the shape's border and the item's border
    // would give the same crossing. The crossing is compared just for the rows that expect a hit.
    QCOMPARE(square.intersectItemBorder(QPointF(0, 200), QPointF(0, 0), QPointF(0, 0), 1.0, &d, out), hits);
    if (hits)
        QVERIFY2(ShapeTests::nearPoint(out, crossing, 1e-6),
                 qPrintable(QStringLiteral("%1,%2").arg(out.x()).arg(out.y())));
    // Without draw data there is no size to cut against, so the answer is no hit, whatever
    // location the row gives.
    QVERIFY(!square.intersectItemBorder(QPointF(200, 0), QPointF(0, 0), QPointF(0, 0), 1.0, nullptr, out));
}

void tst_ShapeBase::imageSizes()
{
    ShapeCircle circle;
    // An edge of 40 is asked for and 32 comes back, so a caller must read the size from the image
    // and not assume its request.
    QCOMPARE(circle.iconImage(40).size(), QSize(32, 32));
    QCOMPARE(circle.thumbnail().size(), QSize(128, 128));
    ShapeDrawData empty;
    QVERIFY(circle.renderImage(empty).isNull());
}

void tst_ShapeBase::boundingValues()
{
    ShapeCircle circle;
    ShapeDrawData d;
    d.setSize(QSizeF(30, 40));
    d.setShapeOffset(QPointF(5, -5));
    // The radius is half the diagonal: for 30 x 40 that is the root of 15² + 20², which is 25. The
    // offset does not change it, but it moves the rectangle: x runs from 5 - 15 = -10 to 20 and y
    // from -5 - 20 = -25 to 15.
    QCOMPARE(circle.boundingRadius(&d), 25.0);
    QCOMPARE(circle.boundingRect(&d), QRectF(QPointF(-10, -25), QPointF(20, 15)));
    // Null draw data is allowed and gives a zero radius and a null rectangle.
    QCOMPARE(circle.boundingRadius(nullptr), 0.0);
    QVERIFY(circle.boundingRect(nullptr).isNull());
}

void tst_ShapeBase::centredRectTruncates()
{
    // Half extents are whole numbers with the fraction cut off, not rounded: 255.9 gives 127 where
    // rounding 127.95 would give 128, and 127.9 gives 63.
    QCOMPARE(centredRect(QPointF(0, 0), QSizeF(255.9, 127.9)), QRectF(QPointF(-127, -63), QPointF(127, 63)));
    QCOMPARE(centredRect(QPointF(10, 10), QSizeF(256, 128)), QRectF(QPointF(-118, -54), QPointF(138, 74)));
}

void tst_ShapeBase::shadowTransformKeepsBottom()
{
    const QTransform t = shadowTransform(QSizeF(256, 256), 0.5);
    // A height of 256 runs from -128 to 128. The bottom edge is the fixed line, so at factor 0.5
    // the top lands at 128 - 0.5 * 256 = 0. Scaling about the centre would lift the bottom to 64
    // instead.
    QCOMPARE(t.map(QPointF(0, 128)), QPointF(0, 128));
    QCOMPARE(t.map(QPointF(0, -128)), QPointF(0, 0));
    QVERIFY(shadowTransform(QSizeF(256, 256), 1).isIdentity());
}

void tst_ShapeBase::cloneCopiesBaseWithNewIdentity()
{
    ShapeSquare square;
    square.setTitleLocation(2);
    square.setName(QStringLiteral("Mine"));
    // clone() hands over a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Shape> copy(square.clone());
    QVERIFY(dynamic_cast<ShapeSquare *>(copy.get()));
    QVERIFY(copy->id() != square.id());
    QCOMPARE(copy->name(), QStringLiteral("mine"));
    QCOMPARE(copy->titleLocation(), 2);
    // The two ids differ, as checked above, so equality must leave the id out.
    QVERIFY(copy->isEqual(&square));
}

// The rows come from the factory's own list of class names, so a class added there is tested in
// both states without a change here.
void tst_ShapeBase::cloneMatchesOriginal_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<bool>("changed");
    // The outline classes: pictures and images carry data of their own, compared in their tests.
    for (const QString &typeName : ShapesFactory::shapeClassNames()) {
        if (typeName.startsWith(QLatin1String("ShapePicture")) || typeName.startsWith(QLatin1String("ShapeImage")))
            continue;
        QTest::newRow(qPrintable(typeName + QStringLiteral(" as made"))) << typeName << false;
        QTest::newRow(qPrintable(typeName + QStringLiteral(" changed"))) << typeName << true;
    }
}

// A clone must be the original in everything saved, compared and laid out; only the identity
// is its own.
void tst_ShapeBase::cloneMatchesOriginal()
{
    QFETCH(QString, typeName);
    QFETCH(bool, changed);
    const std::unique_ptr<Shape> original(ShapesFactory::newShapeOfClass(typeName));
    QVERIFY(original);
    // A clone that merely built a new shape of the same class would pass the "as made" rows. Here
    // values are moved off their defaults, so such a clone fails. The empty long name shows that a
    // default does not creep back in.
    if (changed) {
        original->setName(QStringLiteral("Mine"));
        original->setDisplayName(QStringLiteral("Shown Name"));
        original->setLongName(QString());
        original->setTitleLocation(2);
        original->setConnections(Connections(QStringLiteral("0,-0.5 0.5,0 ")));
        original->setAttributes({QStringLiteral("init"), QStringLiteral("0")});
    }
    const std::unique_ptr<Shape> copy(original->clone());
    QVERIFY(copy);
    QVERIFY(!copy->id().isNull());
    QVERIFY(copy->id() != original->id());
    QCOMPARE(copy->typeName(), original->typeName());
    QCOMPARE(copy->name(), original->name());
    QCOMPARE(copy->displayName(), original->displayName());
    QCOMPARE(copy->longName(), original->longName());
    // Two empty names would also compare equal, so an untouched shape must really have a display
    // name for the comparison above to mean something.
    QVERIFY(!copy->displayName().isEmpty() || changed);
    QCOMPARE(copy->titleLocation(), original->titleLocation());
    QCOMPARE(copy->connections(), original->connections());
    QCOMPARE(copy->isInitialised(), original->isInitialised());
    QCOMPARE(copy->attributes(), original->attributes());
    QCOMPARE(ShapesFactory::shapeToStringList(copy.get()), ShapesFactory::shapeToStringList(original.get()));
    QVERIFY(copy->isEqual(original.get()));
    // Equality is asked from both sides, as each object runs its own isEqual() and one could
    // accept what the other refuses.
    QVERIFY(original->isEqual(copy.get()));
    QCOMPARE(copy->hasFixedAspectRatio(), original->hasFixedAspectRatio());
    QCOMPARE(copy->aspectRatio(nullptr), original->aspectRatio(nullptr));
    QCOMPARE(copy->defaultSize(), original->defaultSize());

    ShapeDrawData d(QMatrix(), QStringLiteral("A title of several words"), QFont(), original->titleLocation());
    d.setSize(QSizeF(120, 80));
    d.setShapeSize(QSizeF(120, 80));
    QSizeF itemSize;
    QSizeF copyItemSize;
    QPointF offset;
    QPointF copyOffset;
    QSizeF shapeSize;
    QSizeF copyShapeSize;
    // layoutTitle() returns one result and writes three more through its reference arguments. The
    // comparisons below read what these two calls stored, so they must stay after them.
    QCOMPARE(copy->layoutTitle(1.0, &d, copyItemSize, copyOffset, copyShapeSize),
             original->layoutTitle(1.0, &d, itemSize, offset, shapeSize));
    QCOMPARE(copyItemSize, itemSize);
    QCOMPARE(copyOffset, offset);
    QCOMPARE(copyShapeSize, shapeSize);
}

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it for its
// meta-object to be defined.
TW_TEST_MAIN(tst_ShapeBase)
#include "tst_shapebase.moc"
