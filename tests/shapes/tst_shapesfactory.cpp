/*
 * Checks how ShapesFactory fills its registry and how it names, finds, creates and serialises
 * shapes. The factory is a singleton that takes its folder when it is first created, so tests
 * about folders write their files before they ask for the instance. After each test the singletons
 * are destroyed, and the next one starts from a fresh registry. Shapes returned by shape() are
 * shared registry entries, while those from the create, read and new functions belong to the
 * caller and are held in unique pointers.
 */
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Orvan::ShapeLib;

class tst_ShapesFactory : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void builtInKeys();
    void folderShapesReplaceBuiltIns();
    void shapeFileFormat();
    void unreadableFilesAreReportedAndSkipped();
    void svgxFilesAreDecoded();
    void freeNames();
    void lookups();
    void everyClassSurvivesItsStringList_data();
    void everyClassSurvivesItsStringList();
    void imageFromStringList();
    void defaultTitleLocation();
};

namespace {

// Returns void because QVERIFY leaves the function with a plain return; a failure marks the test
// as failed but ends just this helper. The QFile destructor closes the file, so the bytes are on
// disk before a factory reads the folder.
void writeFactoryFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A valid picture shared by the folder tests. svgxFilesAreDecoded() looks for its viewBox text, so
// the two have to change together.
const QByteArray factorySquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" "
    "style=\"fill:#00ff00\"/></svg>";

} // namespace

// Qt Test calls this after each test function and each data row, also after a failure. Without it
// a later instance() call would hand back the old factory with the previous test's folder and
// added shapes.
void tst_ShapesFactory::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_ShapesFactory::builtInKeys()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    const QStringList expected{QStringLiteral("bubble"), QStringLiteral("ellipsoid"), QStringLiteral("circle"),
                               QStringLiteral("ellipse"), QStringLiteral("rectangle"), QStringLiteral("square"),
                               QStringLiteral("text"), QStringLiteral("image"), QStringLiteral("roundedrectangle"),
                               QStringLiteral("roundedsquare"), QStringLiteral("roundedsquaregradient"),
                               QStringLiteral("diamond"), QStringLiteral("star"), QStringLiteral("hexagon"),
                               QStringLiteral("parallelogram"), QStringLiteral("toc"),
                               QStringLiteral("bibref"), QStringLiteral("bib"), QStringLiteral("listofimagerefs"),
                               QStringLiteral("table"), QStringLiteral("listoftablerefs"),
                               QStringLiteral("hyperlink")};
    // Compares the order as well as the names, so a new built-in shape needs its place in the list
    // above.
    QCOMPARE(factory->keys(), expected);
    QCOMPARE(factory->shape(QStringLiteral("image"))->typeName(), QStringLiteral("ShapeImageDummy"));
    // The idea-kind pictures take the idea's colour.
    auto *toc = dynamic_cast<ShapePicture *>(factory->shape(QStringLiteral("toc")));
    QVERIFY(toc && toc->isRecolourable());
    // Exactly one registered shape is kept out of the listed ones: 22 keys give 21 entries.
    QCOMPARE(factory->listedShapes().size(), expected.size() - 1);
    const auto *star = dynamic_cast<ShapePolygon *>(factory->shape(QStringLiteral("star")));
    QVERIFY(star);
    QCOMPARE(star->points().count(), 10);
    // Once a factory exists, createInstance() returns it and doesn't build a second one for the
    // new path.
    QCOMPARE(ShapesFactory::createInstance(QStringLiteral("/elsewhere")), factory);
}

// A picture file named like a built-in key takes that key over, and other pictures add keys of
// their own. The text file must neither be registered nor load when asked for directly.
void tst_ShapesFactory::folderShapesReplaceBuiltIns()
{
    QTemporaryDir folder;
    writeFactoryFile(folder.filePath(QStringLiteral("circle.svg")), factorySquareSvg);
    // The capitals test two things: the extension is matched in any case, and the key and display
    // name come out in lower case.
    writeFactoryFile(folder.filePath(QStringLiteral("Leaf.SVG")), factorySquareSvg);
    writeFactoryFile(folder.filePath(QStringLiteral("notes.txt")), "not a shape");
    ShapesFactory *factory = ShapesFactory::instance(folder.path());
    QCOMPARE(factory->shape(QStringLiteral("circle"))->typeName(), QStringLiteral("ShapePicture"));
    QVERIFY(factory->shape(QStringLiteral("leaf")));
    QCOMPARE(factory->shape(QStringLiteral("leaf"))->displayName(), QStringLiteral("leaf"));
    QVERIFY(!factory->shape(QStringLiteral("notes")));
    QVERIFY(!factory->loadShapeFile(folder.filePath(QStringLiteral("notes.txt"))));
    QVERIFY(!factory->loadShapeFile(folder.filePath(QStringLiteral("missing.svg"))));
}

void tst_ShapesFactory::shapeFileFormat()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    // The data strays from the plain form on purpose: the svg: prefix is never declared, and the
    // point list ends in "x 2", which is no coordinate pair.
    const QByteArray shapeFile =
        "<shape><meta><name>Wedge</name></meta><connections><point x=\"0\" y=\"0\"/><point x=\"4\" y=\"2\"/>"
        "</connections><svg:polygon points=\"0,0 1,0 1,1 x 2\"/></shape>";
    const std::unique_ptr<ShapePolygon> polygon(factory->readShapeFile(QStringLiteral("wedge.shape"), shapeFile));
    QVERIFY(polygon);
    // The name comes out in lower case although the name element says "Wedge".
    QCOMPARE(polygon->name(), QStringLiteral("wedge"));
    // The three readable points survive and are moved from the range 0 to 1 into -0.5 to 0.5, so
    // 0,0 becomes -0.5,-0.5. The text form writes a space after each point, the last included.
    QCOMPARE(polygon->points().toString(), QStringLiteral("-0.5,-0.5 0.5,-0.5 0.5,0.5 "));
    // Each axis is scaled by its own extent: x runs to 4 and y to 2, yet the far point becomes
    // 0.5,0.5.
    QCOMPARE(polygon->connections().toString(), QStringLiteral("-0.5,-0.5 0.5,0.5 "));

    // Well-formed XML without a polygon gives null, and so does a path that can't be opened when
    // the function has to read the file itself.
    QVERIFY(!factory->readShapeFile(QStringLiteral("x.shape"), "<shape><name>none</name></shape>"));
    QVERIFY(!factory->readShapeFile(QStringLiteral("/no/such/file.shape")));
}

// Both broken files leave an element unclosed. Each must cost one warning and nothing more: the
// good picture beside them still loads.
void tst_ShapesFactory::unreadableFilesAreReportedAndSkipped()
{
    QTemporaryDir folder;
    writeFactoryFile(folder.filePath(QStringLiteral("broken.shape")), "<shape><name>x</name>");
    writeFactoryFile(folder.filePath(QStringLiteral("broken.svg")), "<svg><g></svg>");
    writeFactoryFile(folder.filePath(QStringLiteral("good.svg")), factorySquareSvg);
    // Expected warnings have to be announced before the factory is created, since that is when the
    // folder is read. Qt Test also fails the test if an announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^broken\\.shape: .*, line \\d+, column \\d+$")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^broken\\.svg: .*, line \\d+, column \\d+$")));
    ShapesFactory *factory = ShapesFactory::instance(folder.path());
    QVERIFY(factory->shape(QStringLiteral("good")));
    QVERIFY(!factory->shape(QStringLiteral("broken")));
    // The name inside the broken file was readable before the error, and it must not be registered
    // either.
    QVERIFY(!factory->shape(QStringLiteral("x")));
}

void tst_ShapesFactory::svgxFilesAreDecoded()
{
    QTemporaryDir folder;
    writeFactoryFile(folder.filePath(QStringLiteral("Fern.svgx")), Orvan::UIUtil::encodeSvgx(factorySquareSvg));
    // Plain SVG bytes under the .svgx extension: the content has to be encoded, and the extension
    // alone isn't enough.
    writeFactoryFile(folder.filePath(QStringLiteral("junk.svgx")), factorySquareSvg);
    QTest::ignoreMessage(QtWarningMsg, "junk.svgx: not an SVGX picture");
    ShapesFactory *factory = ShapesFactory::instance(folder.path());
    auto *fern = dynamic_cast<ShapePicture *>(factory->shape(QStringLiteral("fern")));
    QVERIFY(fern);
    // The decoded picture is the one written, made recolourable as ".svg" pictures are.
    QVERIFY(fern->svgText().contains(QStringLiteral("viewBox=\"0 0 10 10\"")));
    QVERIFY(fern->isRecolourable());
    QCOMPARE(fern->displayName(), QStringLiteral("fern"));
    QVERIFY(!factory->shape(QStringLiteral("junk")));
}

// addShape() doesn't refuse a taken name. It renames the shape itself with the first free number,
// so with "star" built in the next two become "star (1)" and "star (2)", and the built-in one
// keeps its key.
void tst_ShapesFactory::freeNames()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    auto *first = new ShapePolygon;
    first->setName(QStringLiteral("star"));
    factory->addShape(first);
    QCOMPARE(first->name(), QStringLiteral("star (1)"));
    auto *second = new ShapePolygon;
    second->setName(QStringLiteral("star"));
    factory->addShape(second);
    QCOMPARE(second->name(), QStringLiteral("star (2)"));
    QCOMPARE(factory->shape(QStringLiteral("star (2)")), second);
    QCOMPARE(factory->shape(QStringLiteral("star"))->typeName(), QStringLiteral("ShapePolygon"));
    // A registered shape deleted elsewhere answers as absent.
    delete first;
    QVERIFY(!factory->shape(QStringLiteral("star (1)")));
}

// Covers the ways to reach a shape. Lookups by name and id give the registered object itself,
// while creation gives a new one.
void tst_ShapesFactory::lookups()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    Shape *circle = factory->shape(QStringLiteral("circle"));
    QCOMPARE(shapeByName(QStringLiteral("circle")), circle);
    QCOMPARE(shapeById(circle->id()), circle);
    QVERIFY(!shapeById(QUuid::createUuid()));
    // The class name is matched without regard to case, and the result is a separate object that
    // the caller has to delete.
    const std::unique_ptr<Shape> byClass(factory->createShape(QStringLiteral("shapecircle")));
    QVERIFY(byClass);
    QCOMPARE(byClass->typeName(), QStringLiteral("ShapeCircle"));
    QVERIFY(byClass.get() != circle);
    const std::unique_ptr<Shape> fallback(factory->createDefaultShape());
    QCOMPARE(fallback->name(), QStringLiteral("circle"));
    // Unknown names, an empty list and an unknown class give null, and a null shape gives an empty
    // list, so callers have to test the result.
    QVERIFY(!factory->createShape(QStringLiteral("nothing")));
    QVERIFY(!factory->createShapeFromStringList({}));
    QVERIFY(!factory->createShapeFromStringList({QStringLiteral("ShapeUnknown")}));
    QVERIFY(ShapesFactory::shapeToStringList(nullptr).isEmpty());
}

// Makes one row for each class name the factory reports, so a newly added class is tested without
// a change here.
void tst_ShapesFactory::everyClassSurvivesItsStringList_data()
{
    QTest::addColumn<QString>("typeName");
    for (const QString &name : ShapesFactory::shapeClassNames())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_ShapesFactory::everyClassSurvivesItsStringList()
{
    QFETCH(QString, typeName);
    ShapesFactory *factory = ShapesFactory::instance(QString());
    const std::unique_ptr<Shape> original(ShapesFactory::newShapeOfClass(typeName));
    QVERIFY(original);
    QCOMPARE(original->typeName(), typeName);
    // Differs from the 0 a built-in shape starts with, so a location lost on the way would show.
    original->setTitleLocation(2);
    // Gives polygons, and classes derived from them, a known triangle, so that their points take
    // part in the round trip.
    if (auto *polygon = dynamic_cast<ShapePolygon *>(original.get()))
        polygon->setPoints(Orvan::UIUtil::Vec2DList(QStringLiteral("0,-0.5 0.5,0.5 -0.5,0.5")));
    const QStringList list = ShapesFactory::shapeToStringList(original.get());
    // The class name must come first, as it tells createShapeFromStringList() what to build.
    QCOMPARE(list.first(), typeName);
    const std::unique_ptr<Shape> copy(factory->createShapeFromStringList(list));
    QVERIFY(copy);
    QCOMPARE(copy->typeName(), typeName);
    QCOMPARE(copy->titleLocation(), 2);
    // Serialising the copy again compares the whole list, which also covers values not checked one
    // by one above.
    QCOMPARE(ShapesFactory::shapeToStringList(copy.get()), list);
}

void tst_ShapesFactory::imageFromStringList()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    ShapeImage image;
    QImage pixels(10, 5, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    image.setImage(pixels);
    // The image itself has to travel in the list: the copy can have a 10 by 5 thumbnail only if
    // the picture was restored.
    const std::unique_ptr<Shape> copy(factory->createShapeFromStringList(ShapesFactory::shapeToStringList(&image)));
    QCOMPARE(copy->name(), QStringLiteral("image"));
    QCOMPARE(copy->thumbnail().size(), QSize(10, 5));
}

void tst_ShapesFactory::defaultTitleLocation()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    QCOMPARE(factory->shape(QStringLiteral("circle"))->titleLocation(), 0);
    // The new default reaches shapes that are already registered, not just those added later.
    factory->setDefaultTitleLocation(1);
    for (Shape *shape : factory->allShapes())
        QCOMPARE(shape->titleLocation(), 1);
}

TW_TEST_MAIN(tst_ShapesFactory)
#include "tst_shapesfactory.moc"
