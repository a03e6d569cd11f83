/*
 * Drives ShapeClient, which puts a Shape together with a matrix, a zoom, a title, its font and a
 * title location, through ownership, layout and painting. A new client has no size yet, so many
 * tests call refresh() first and then read sizes or paint into a QImage and look at its pixels.
 * Where no fixed numbers would do, two pictures are compared: a changed client against a newly
 * made one, a selection against a dotted pen, or one shape over two backgrounds. Shapes given to a
 * client stay with the test, which has to keep them alive as long as they are needed.
 */
#include "shapes/client/ShapeClient.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/outlines/ShapeRounded.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Orvan::ShapeLib;

class tst_ShapeClient : public QObject
{
    Q_OBJECT

private slots:
    void titleBesideTheShapeIsCutAtItsEnd_data();
    void titleBesideTheShapeIsCutAtItsEnd();
    void ownsOnlyItsPlaceholder();
    void zeroZoomIgnored();
    void titleFontFollowsTheZoomInQuarterPoints_data();
    void titleFontFollowsTheZoomInQuarterPoints();
    void refreshLaysTheTitleOut();
    void unchangedValuesDoNotRefit();
    void invisibleTitleReservesEditorRect();
    void selectionFrames_data();
    void selectionFrames();
    void selectionDotsFollowTheSize_data();
    void selectionDotsFollowTheSize();
    void unboundClientIsNeutral();
    void titleDrawnAgainFollowsItsChanges_data();
    void titleDrawnAgainFollowsItsChanges();
    void titleBesideTheShapeFollowsItsChanges_data();
    void titleBesideTheShapeFollowsItsChanges();
    void wholeFillRectIsFilledWhole_data();
    void wholeFillRectIsFilledWhole();
};

namespace {

// Sizes and pictures depend on the font, so family and point size are fixed here. Expected values
// elsewhere count on the 10 points, such as 15 at a zoom of 1.5.
QFont clientFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    return font;
}

// The client paints round the origin, which is why the painter is moved to the middle of the image
// first. A shape 150 wide then spans 5 to 155 of the 160 pixels. Comparisons need both pictures to
// come from here, with the same size, background and smoothing.
QImage paintedClient(ShapeClient &client)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(80, 80);
    client.paint(&painter, false, false, 1.0, 1.0);
    return image;
}

// Turns a row's shape name into a new shape owned by the caller. A name that is not listed ends as
// a polygon: the "polygon" row relies on that, but a misspelt name would land there as well.
std::unique_ptr<Shape> outlineShape(const QString &name)
{
    if (name == QLatin1String("circle"))
        return std::make_unique<ShapeCircle>();
    if (name == QLatin1String("ellipse"))
        return std::make_unique<ShapeEllipse>();
    if (name == QLatin1String("bubble"))
        return std::make_unique<ShapeBubble>();
    if (name == QLatin1String("ellipsoid"))
        return std::make_unique<ShapeEllipsoid>();
    if (name == QLatin1String("square"))
        return std::make_unique<ShapeSquare>();
    if (name == QLatin1String("rectangle"))
        return std::make_unique<ShapeRectangle>();
    if (name == QLatin1String("box"))
        return std::make_unique<ShapeBox>();
    if (name == QLatin1String("cube"))
        return std::make_unique<ShapeCube>();
    if (name == QLatin1String("rounded square"))
        return std::make_unique<ShapeRoundedSquare>();
    if (name == QLatin1String("rounded square gradient"))
        return std::make_unique<ShapeRoundedSquareGradient>();
    if (name == QLatin1String("rounded rectangle"))
        return std::make_unique<ShapeRoundedRect>();
    if (name == QLatin1String("rounded box"))
        return std::make_unique<ShapeRoundedBox>();
    if (name == QLatin1String("rounded cube"))
        return std::make_unique<ShapeRoundedCube>();
    return std::make_unique<ShapePolygon>();
}

} // namespace

void tst_ShapeClient::ownsOnlyItsPlaceholder()
{
    // A QPointer turns null when its object is destroyed, so it can tell after the client is gone
    // whether the client deleted the shape.
    QPointer<Shape> placeholder;
    {
        // Given no shape, the client makes a placeholder of its own and is responsible for
        // deleting it.
        ShapeClient client(nullptr, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("t"), clientFont(), 0);
        QVERIFY(client.ownsShape());
        placeholder = client.shape();
        QVERIFY(dynamic_cast<ShapeImageDummy *>(placeholder.data()));
    }
    QVERIFY(!placeholder);

    // This shape lives on the stack outside the inner block. A client that deleted it would free
    // memory that did not come from new.
    ShapeCircle documentShape;
    QPointer<Shape> ownPlaceholder;
    {
        ShapeClient client(nullptr, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("t"), clientFont(), 0);
        ownPlaceholder = client.shape();
        // Taking a shape from outside deletes the placeholder at once, not when the client ends.
        client.setShapeTarget(&documentShape);
        QVERIFY(!ownPlaceholder);
        QVERIFY(!client.ownsShape());
        QCOMPARE(client.shape(), &documentShape);
        // Setting the same shape again must not be treated as replacing and deleting it. Setting
        // null afterwards brings the client back to a shape of its own.
        client.setShapeTarget(&documentShape);
        client.setShapeTarget(nullptr);
        QVERIFY(client.ownsShape());
        // The client ends while wearing the outside shape, so its destructor is tested with a
        // shape it does not own.
        client.setShapeTarget(&documentShape);
    }
    // The document's shape outlives every client that wore it.
    QCOMPARE(documentShape.name(), QStringLiteral("circle"));
}

void tst_ShapeClient::zeroZoomIgnored()
{
    ShapeCircle circle;
    ShapeClient client(&circle, QMatrix(100, 0, 0, 100, 0, 0), 2.0, QStringLiteral("t"), clientFont(), 0);
    // A zoom of 0 is refused and the old one kept; shape size and font are both multiplied by the
    // zoom and would collapse to nothing.
    client.setZoom(0);
    QCOMPARE(client.zoom(), 2.0);
    client.setZoom(1.5);
    QCOMPARE(client.zoom(), 1.5);
    // Matrix and item font are the unzoomed values: 100 * 1.5 gives 150 and 10 * 1.5 gives 15. The
    // earlier zoom of 2 leaves no trace.
    QCOMPARE(client.shapeSize(), QSizeF(150, 150));
    QCOMPARE(client.baseFont().pointSizeF(), 15.0);
}

void tst_ShapeClient::titleFontFollowsTheZoomInQuarterPoints_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("titlePoints");
    // At a zoom of 1 the font is taken as it is. Rounding 10.3 to quarters would give 10.25.
    QTest::newRow("unzoomed keeps its size") << 10.3 << 1.0 << 10.3;
    // 10 * 1.01 is 10.1, whose nearest quarter is 10. The next row reaches 10.2, which is nearer
    // to 10.25.
    QTest::newRow("a little larger stays") << 10.0 << 1.01 << 10.0;
    QTest::newRow("larger by a quarter point") << 10.0 << 1.02 << 10.25;
    QTest::newRow("doubled") << 10.0 << 2.0 << 20.0;
    // 10 * 0.01 is 0.1 and would round to 0, which is no usable font size, so a quarter point is
    // the least.
    QTest::newRow("far away stays shown") << 10.0 << 0.01 << 0.25;
}

void tst_ShapeClient::titleFontFollowsTheZoomInQuarterPoints()
{
    QFETCH(double, points);
    QFETCH(double, zoom);
    QFETCH(double, titlePoints);
    QFont font = clientFont();
    font.setPointSizeF(points);
    ShapeBox box;
    ShapeClient client(&box, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("t"), font, 0);
    client.refresh();
    client.setZoom(zoom);
    QCOMPARE(client.baseFont().pointSizeF(), titlePoints);
    // The shape itself follows the zoom exactly.
    QCOMPARE(client.shapeSize().width(), 100 * zoom);
    // Another item font at the same zoom is taken, though the zoom stays.
    font.setPointSizeF(2 * points);
    client.setItemFont(font, false);
    // Rounding to the nearest quarter moves a size by at most half a step, 0.125.
    QVERIFY(qAbs(client.baseFont().pointSizeF() - 2 * points * zoom) <= 0.125);
    client.setZoom(1.0);
    // The size must be worked out from the item font, not from the last rounded one. In the 0.01
    // row 20 points became 0.25, and scaling that back by 100 would give 25.
    QCOMPARE(client.baseFont().pointSizeF(), 2 * points);
}

void tst_ShapeClient::refreshLaysTheTitleOut()
{
    ShapeEllipse ellipse;
    ShapeClient client(&ellipse, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("t"), clientFont(), 0);
    // Nothing is laid out at construction.
    QCOMPARE(client.size(), QSizeF(0, 0));
    client.refresh();
    // The ellipse has a ratio of 2, so a width of 100 gives a height of 50, and the item rectangle
    // lies evenly round the origin.
    QCOMPARE(client.size(), QSizeF(100, 50));
    QCOMPARE(client.itemRect(), QRectF(-50, -25, 100, 50));
    client.setMatrix(QMatrix(200, 0, 0, 200, 0, 0));
    // Once the client is laid out, a new matrix takes effect by itself: the size is right without
    // another refresh().
    QCOMPARE(client.size(), QSizeF(200, 100));
    QCOMPARE(client.outlinePolygon(QPointF(0, 0)).size(), 13);
    QPointF out;
    QVERIFY(client.borderPoint(QPointF(500, 0), QPointF(0, 0), QPointF(0, 0), out));
    // The line runs in along y = 0 from the right, so it meets the border at half the width, 200 /
    // 2.
    QVERIFY(qAbs(out.x() - 100) < 1e-6);
}

// The title is too long for the circle, so a setter that refitted it would enlarge the matrix. The
// matrix staying at 100 shows that equal values return before any fitting.
void tst_ShapeClient::unchangedValuesDoNotRefit()
{
    ShapeCircle circle;
    const QString title = QStringLiteral("A title long enough to make the circle grow a lot");
    ShapeClient client(&circle, QMatrix(100, 0, 0, 100, 0, 0), 1.0, title, clientFont(), 0);
    client.setTitle(title, true);
    client.setItemFont(clientFont(), true);
    client.setTitleLocation(0, true);
    QCOMPARE(client.matrix(), QMatrix(100, 0, 0, 100, 0, 0));

    // The same call with a really different title does grow the shape, which shows that the title
    // used above was able to cause growth.
    client.setTitle(title + QStringLiteral(" and more"), true);
    QVERIFY(client.matrix().m11() > 100);
    QVERIFY(client.titleFits(1.0));
}

void tst_ShapeClient::invisibleTitleReservesEditorRect()
{
    ShapeCircle circle;
    ShapeClient client(&circle, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("Hidden"), clientFont(), 5);
    client.refresh();
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(60, 60);
    client.setFillColor(QColor(Qt::yellow));
    client.paint(&painter, false, false, 1.0, 1.0);
    painter.end();
    // The reserved rectangle is half as wide and high as the shape, centred: 100 / 2 = 50, from
    // -25 to 25. It is there although no title is drawn.
    QCOMPARE(client.titleRect(), QRectF(-25, -25, 50, 50));
    // No title text: the middle is plain fill.
    for (int y = 45; y < 75; ++y) {
        for (int x = 45; x < 75; ++x)
            QCOMPARE(QColor(image.pixel(x, y)), QColor(Qt::yellow));
    }
}

void tst_ShapeClient::selectionFrames_data()
{
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("highlighted: solid highlight colour") << true << QColor(Qt::red);
    QTest::newRow("selected: selection colour") << false << QColor(Qt::blue);
}

// Selected is true in both rows, so the first one also shows that the highlight takes the place of
// the selection frame when both apply.
void tst_ShapeClient::selectionFrames()
{
    QFETCH(bool, highlighted);
    QFETCH(QColor, frame);
    ShapeCircle circle;
    ShapeClient client(&circle, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QString(), clientFont(), 0);
    client.refresh();
    // Fill and background are both white, so a pixel that is not white in the scanned row can come
    // from nothing but the frame.
    client.setFillColor(QColor(Qt::white));
    client.setSelectionColor(QColor(Qt::blue));
    client.setHighlightColor(QColor(Qt::red));
    client.setSelectionLineWidth(2);
    client.setHighlightLineWidth(2);
    QImage image(140, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(70, 70);
    client.paint(&painter, true, highlighted, 1.0, 1.0);
    painter.end();
    int framePixels = 0;
    int otherPixels = 0;
    // The shape's top edge is at 70 - 50 = 20 and the frame is 2 wide, so row 21 runs inside it.
    // Columns 25 to 114 stay clear of the corners at 20 and 120 and make 90 pixels.
    for (int x = 25; x < 115; ++x) {
        const QColor colour(image.pixel(x, 21));
        framePixels += colour == frame;
        // Smoothing is off, so pixels have the frame colour or white and no blends. A mixture of
        // both frames would be counted here.
        otherPixels += colour != frame && colour != QColor(Qt::white);
    }
    QCOMPARE(otherPixels, 0);
    // A solid line fills all 90 pixels. A dotted one leaves gaps, so its count has to lie between,
    // neither nearly empty nor full.
    if (highlighted)
        QCOMPARE(framePixels, 90);
    else
        QVERIFY(framePixels > 20 && framePixels < 90);
}

void tst_ShapeClient::selectionDotsFollowTheSize_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("one unit") << 1 << true;
    QTest::newRow("three units") << 3 << true;
    QTest::newRow("three units, not smoothed") << 3 << false;
}

// Two pictures are made with one lambda: with true the client draws its own selection, with false
// it draws just the shape and a QPen adds the dotted frame to compare with.
void tst_ShapeClient::selectionDotsFollowTheSize()
{
    // The selection's dots look as a dotted pen round the idea draws them, also after the
    // idea has changed its size.
    QFETCH(int, lineWidth);
    QFETCH(bool, smooth);
    ShapeBox box;
    ShapeClient client(&box, QMatrix(100, 0, 0, 60, 0, 0), 1.0, QString(), clientFont(), 0);
    client.refresh();
    client.setFillColor(QColor(Qt::white));
    client.setSelectionColor(QColor(Qt::blue));
    client.setSelectionLineWidth(lineWidth);
    const auto painted = [&](bool selected) {
        QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        painter.translate(100, 80);
        client.paint(&painter, selected, false, 1.0, 1.0);
        if (!selected) {
            // The frame as the dotted pen strokes it.
            const int w = int(client.size().width());
            const int h = int(client.size().height());
            // These are integers on purpose, so the halves below drop their fractions. For a pen
            // of 3 and a width of 100 the frame runs from 1 - 50 = -49 to 50 - 1 = 49; for a pen
            // of 1 it runs from -50 to 50.
            const int p = lineWidth;
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QBrush(Qt::blue), p, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawRect(QRectF(QPointF(p / 2 - w / 2, p / 2 - h / 2), QPointF(w / 2 - p / 2, h / 2 - p / 2)));
        }
        return image;
    };
    // Counts pixels in which red, green or blue differs by more than 48 of 255. Slight differences
    // in smoothed edges do not count, while a dot in another place does.
    const auto differing = [](const QImage &a, const QImage &b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QColor p(a.pixel(x, y));
                const QColor q(b.pixel(x, y));
                count += qAbs(p.red() - q.red()) > 48 || qAbs(p.green() - q.green()) > 48 || qAbs(p.blue() - q.blue()) > 48;
            }
        }
        return count;
    };
    QVERIFY(differing(painted(true), painted(false)) <= 4);
    // The client has already painted dots for the first size. Anything it kept from them has to be
    // made again now, or the second comparison fails.
    client.setMatrix(QMatrix(140, 0, 0, 90, 0, 0));
    client.refresh();
    QVERIFY(differing(painted(true), painted(false)) <= 4);
}

void tst_ShapeClient::unboundClientIsNeutral()
{
    // Made with new so that it can be deleted while the client is still using it, as when a shape
    // goes away before its client.
    auto *circle = new ShapeCircle;
    ShapeClient client(circle, QMatrix(100, 0, 0, 100, 0, 0), 1.0, QStringLiteral("t"), clientFont(), 0);
    delete circle;
    // The client notices that its shape is gone and reports null. The calls below then answer with
    // false or something empty, and do not reach for the deleted object.
    QVERIFY(!client.shape());
    QVERIFY(!client.titleFits(1.0));
    QVERIFY(client.thumbnail().isNull());
    QVERIFY(client.outlinePolygon(QPointF(0, 0)).isEmpty());
    QPointF out;
    QVERIFY(!client.borderPoint(QPointF(1, 1), QPointF(0, 0), QPointF(0, 0), out));
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // No pixel is looked at, which is why the image is not filled. The point is that painting
    // without a shape returns normally.
    client.paint(&painter, true, false, 1.0, 1.0);
}

void tst_ShapeClient::titleDrawnAgainFollowsItsChanges_data()
{
    QTest::addColumn<QString>("change");
    // A null change stands for none: it matches no branch in the test, and isEmpty() is true for
    // it.
    QTest::newRow("nothing") << QString();
    QTest::newRow("its text") << QStringLiteral("text");
    QTest::newRow("its font") << QStringLiteral("font");
    QTest::newRow("its shape") << QStringLiteral("shape");
}

void tst_ShapeClient::titleDrawnAgainFollowsItsChanges()
{
    // A title is laid out once and drawn again as it was, until what it was laid out from
    // changes: then it shows what a client made with the change shows.
    QFETCH(QString, change);
    ShapeCircle circle;
    // Both shapes are declared before the client, so they are destroyed after it, whichever of
    // them it wears at the end.
    ShapeRectangle rectangle;
    const QString title = QStringLiteral("A title of several words");
    QFont bigger = clientFont();
    bigger.setPointSizeF(13);
    const QMatrix matrix(120, 0, 0, 120, 0, 0);

    ShapeClient client(&circle, matrix, 1.0, title, clientFont(), 0);
    client.refresh();
    // This painting has to come before the change. Without it the client would lay its title out
    // for the first time afterwards and could not show an outdated one.
    const QImage first = paintedClient(client);
    QString expectedTitle = title;
    QFont expectedFont = clientFont();
    Shape *expectedShape = &circle;
    if (change == QLatin1String("text")) {
        expectedTitle = QStringLiteral("Another");
        client.setText(expectedTitle);
    } else if (change == QLatin1String("font")) {
        expectedFont = bigger;
        client.setItemFont(bigger, false);
    } else if (change == QLatin1String("shape")) {
        expectedShape = &rectangle;
        client.setShapeTarget(&rectangle);
    }
    // There is no refresh() in between: the client itself has to notice that the title it has laid
    // out no longer fits.
    const QImage again = paintedClient(client);

    ShapeClient fresh(expectedShape, matrix, 1.0, expectedTitle, expectedFont, 0);
    fresh.refresh();
    const QImage expected = paintedClient(fresh);
    QCOMPARE(again, expected);
    QCOMPARE(client.titleRect(), fresh.titleRect());
    // The picture must differ from the first for each real change. If a change did not show, the
    // comparison with the fresh client would prove nothing.
    QCOMPARE(again == first, change.isEmpty());
}

void tst_ShapeClient::titleBesideTheShapeFollowsItsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing") << QString();
    QTest::newRow("its text") << QStringLiteral("text");
    QTest::newRow("its width") << QStringLiteral("width");
    QTest::newRow("its font") << QStringLiteral("font");
    QTest::newRow("the zoom") << QStringLiteral("zoom");
}

void tst_ShapeClient::titleBesideTheShapeFollowsItsChanges()
{
    // A title beside the shape is cut to the shape's width once and drawn again as cut, until
    // its text, the width or the font changes: then it shows what a client made with the
    // change shows. The word is wider than the narrow shape and narrower than the wide one.
    QFETCH(QString, change);
    ShapeCircle circle;
    const QString title = QStringLiteral("a Misunderstanding");
    QFont bigger = clientFont();
    // The item font is 10 points, so this one is smaller, and more of the word fits into the same
    // width.
    bigger.setPointSizeF(7);
    QMatrix matrix(60, 0, 0, 60, 0, 0);
    double zoom = 1.0;

    // Location 1 puts the title underneath the shape, so the room for it is the shape's width.
    ShapeClient client(&circle, matrix, zoom, title, clientFont(), 1);
    client.refresh();
    const QImage first = paintedClient(client);
    QString expectedTitle = title;
    QFont expectedFont = clientFont();
    if (change == QLatin1String("text")) {
        expectedTitle = QStringLiteral("an Understanding");
        client.setTitle(expectedTitle, false);
    } else if (change == QLatin1String("width")) {
        // At 60 the word has to be cut and at 150 it fits, so a cut text kept from the first
        // painting would still show its ellipsis.
        matrix = QMatrix(150, 0, 0, 150, 0, 0);
        client.setMatrix(matrix);
    } else if (change == QLatin1String("font")) {
        expectedFont = bigger;
        client.setItemFont(bigger, false);
    } else if (change == QLatin1String("zoom")) {
        // The zoom changes width and font together: 60 becomes 30 and 10 points become 5.
        zoom = 0.5;
        client.setZoom(zoom);
    }
    const QImage again = paintedClient(client);

    ShapeClient fresh(&circle, matrix, zoom, expectedTitle, expectedFont, 1);
    fresh.refresh();
    QCOMPARE(again, paintedClient(fresh));
    QCOMPARE(client.titleRect(), fresh.titleRect());
    QCOMPARE(again == first, change.isEmpty());
}

void tst_ShapeClient::wholeFillRectIsFilledWhole_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<bool>("turned");
    // How many rectangles the shape fills whole: none when what lies under it may show.
    QTest::addColumn<int>("parts");
    const QColor red(200, 30, 40);
    // The name is both the row's tag and the key that outlineShape() looks up, so it has to be
    // spelt as it is there. Round outlines give three rectangles, the box-like ones below give
    // one.
    for (const char *name : {"circle", "ellipse"})
        QTest::newRow(name) << QString::fromLatin1(name) << red << 0 << false << 3;
    for (const char *name : {"square", "rectangle", "box", "cube", "rounded square", "rounded rectangle",
                             "rounded box", "rounded cube"})
        QTest::newRow(name) << QString::fromLatin1(name) << red << 0 << false << 1;
    QTest::newRow("circle in a gradient") << QStringLiteral("circle") << red << int(ShapeDrawData::FillStyleRadialGradient)
                                          << false << 3;
    for (const char *name : {"bubble", "ellipsoid", "rounded square gradient", "polygon"})
        QTest::newRow(name) << QString::fromLatin1(name) << red << 0 << false << 0;
    // An alpha of 128 lets the background through in the whole fill, so no rectangle may be
    // promised, though the same circle gives three when opaque.
    QTest::newRow("see-through") << QStringLiteral("circle") << QColor(200, 30, 40, 128) << 0 << false << 0;
    QTest::newRow("outline only") << QStringLiteral("circle") << red << int(ShapeDrawData::FillStyleOutlineOnly)
                                  << false << 0;
    QTest::newRow("turned") << QStringLiteral("square") << red << 0 << true << 0;
}

void tst_ShapeClient::wholeFillRectIsFilledWhole()
{
    // What a shape says it fills whole hides what lies under it: painted over two different
    // backgrounds, every pixel inside each of its rectangles comes out the same.
    QFETCH(QString, shape);
    QFETCH(QColor, fill);
    QFETCH(int, fillStyle);
    QFETCH(bool, turned);
    QFETCH(int, parts);
    const std::unique_ptr<Shape> outline = outlineShape(shape);
    // The rotation comes on top of the scaling, so the square stands at an angle of 20 degrees,
    // and the row expects no rectangle for it.
    QMatrix matrix(100, 0, 0, 100, 0, 0);
    if (turned)
        matrix.rotate(20);
    ShapeClient client(outline.get(), matrix, 1.0, QString(), clientFont(), 0);
    client.refresh();
    client.setFillColor(fill);
    client.setFillStyle(fillStyle);
    const QVector<QRectF> rects = client.wholeFillRects();
    QCOMPARE(rects.size(), parts);
    // value(0) gives a null rectangle for an empty list, so this line also checks that the
    // single-rectangle call answers with null when nothing is filled whole.
    QCOMPARE(client.wholeFillRect(), rects.value(0));
    if (parts == 0)
        return;
    // Paints the same client over a given colour. With green and blue behind it, a pixel that lets
    // some background through comes out different in the two pictures.
    const auto paintedOver = [&client](const QColor &background) {
        QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(80, 80);
        client.paint(&painter, false, false, 1.0, 1.0);
        return image;
    };
    const QImage overGreen = paintedOver(Qt::green);
    const QImage overBlue = paintedOver(Qt::blue);
    for (const QRectF &rect : rects) {
        // Moves the rectangle into image coordinates, widens it to whole pixels and takes one off
        // at each side, as border pixels may be covered in part. A left edge at 44.6 becomes 44
        // and then 45, the first pixel that lies fully inside.
        const QRect inside = rect.translated(80, 80).toAlignedRect().adjusted(1, 1, -1, -1);
        // A tiny or empty rectangle would leave the loop little or nothing to compare and pass
        // unnoticed.
        QVERIFY(inside.width() > 10 && inside.height() > 10);
        int showingThrough = 0;
        // bottom() and right() of a QRect name the last pixel inside, hence the comparison with
        // <=.
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                showingThrough += overGreen.pixel(x, y) != overBlue.pixel(x, y);
        }
        QCOMPARE(showingThrough, 0);
    }
}

void tst_ShapeClient::titleBesideTheShapeIsCutAtItsEnd_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("kept");
    // The last column holds the part that must stay untouched before the cut word. When it equals
    // the title, nothing may be cut.
    QTest::newRow("fits") << QStringLiteral("Ivanov 2020") << 200.0 << QStringLiteral("Ivanov 2020");
    // Words that fit wrap as they do; only a word wider than the room is cut.
    QTest::newRow("words wrap") << QStringLiteral("a b c d e f") << 20.0 << QStringLiteral("a b c d e f");
    QTest::newRow("one long tag") << QStringLiteral("\u0418\u0432\u0430\u043d\u043e\u0432\u0421\u0435\u043c\u0451\u043d\u043e\u0432\u0438\u0447\u041f\u0435\u0442\u0440\u043e\u0432\u04312020")
                                  << 60.0 << QString();
    // The short word fits and stays whole with its blank; the cut falls in the long word after it.
    QTest::newRow("long word after a short") << QStringLiteral("see Supercalifragilisticexpialidocious") << 60.0
                                             << QStringLiteral("see ");
}

void tst_ShapeClient::titleBesideTheShapeIsCutAtItsEnd()
{
    QFETCH(QString, title);
    QFETCH(double, width);
    QFETCH(QString, kept);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const QFontMetricsF metrics(font);
    const QString shown = ShapeClient::cutToWidth(title, metrics, width);
    // With nothing to cut, the text comes back unchanged and without an ellipsis, so the checks
    // below would not apply.
    if (kept == title) {
        QCOMPARE(shown, title);
        return;
    }
    QVERIFY2(shown.startsWith(kept) && shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // Without the ellipsis the text must be the beginning of the title: letters are dropped from
    // the end and none are changed.
    QVERIFY(title.startsWith(shown.left(shown.size() - 1)));
    // Just the cut word, ellipsis included, is measured. The words before it can wrap onto another
    // line, so the whole text may be wider than the room.
    QVERIFY(metrics.horizontalAdvance(shown.mid(kept.size())) <= width);
}

TW_TEST_MAIN(tst_ShapeClient)
#include "tst_shapeclient.moc"
