/*
 * Checks ShapeText, whose item is as large as its title and which has no body. The tests measure
 * the laid-out size, the aspect ratio and the painted pixels. Layout resets the shape offset, so a
 * test that needs an offset for painting sets it afterwards.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/ShapeText.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace Orvan::ShapeLib;

class tst_TextShape : public QObject
{
    Q_OBJECT

private slots:
    void itemIsTheTitleBox();
    void aspectRatioIsWhole();
    void paintsBackgroundOrMarker();
};

namespace {

ShapeDrawData textShapeData(const QString &title)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return ShapeDrawData(QMatrix(100, 0, 0, 100, 0, 0), title, font, 0);
}

} // namespace

void tst_TextShape::itemIsTheTitleBox()
{
    ShapeText text;
    QVERIFY(!text.hasBody());
    ShapeDrawData d = textShapeData(QString());
    // A non-zero offset to start with, so the check below proves that layout clears it.
    d.setShapeOffset(QPointF(4, 4));
    text.applyTitleLayout(3.0, &d);
    const QFontMetrics metrics(d.font());
    const int fourSpaces = metrics.size(Qt::TextSingleLine, QStringLiteral("    ")).width();
    // An empty title still gets a box four spaces wide. The height is 1.1 times the font height,
    // cut to a whole number: 14 would give 15.4 and so 15. The factor 3.0 passed to the layout
    // doesn't enlarge it.
    QCOMPARE(d.size(), QSizeF(fourSpaces, int(metrics.height() * 1.1)));
    QCOMPARE(d.shapeSize(), d.size());
    QCOMPARE(d.shapeOffset(), QPointF(0, 0));

    ShapeDrawData titled = textShapeData(QStringLiteral("A title"));
    text.applyTitleLayout(1.0, &titled);
    QVERIFY(titled.size().width() > d.size().width());
    QCOMPARE(titled.size().height(), d.size().height());
}

void tst_TextShape::aspectRatioIsWhole()
{
    ShapeText text;
    // Without draw data there is no title to measure, and the ratio falls back to 1.
    QCOMPARE(text.aspectRatio(nullptr), 1.0);
    const ShapeDrawData d = textShapeData(QStringLiteral("A long title written on one line"));
    const double ratio = text.aspectRatio(&d);
    QCOMPARE(ratio, std::floor(ratio));
    QVERIFY(ratio > 5);
    // One narrow character is lower than it is wide: still a ratio of at least 1, never 0.
    const ShapeDrawData narrow = textShapeData(QStringLiteral("i"));
    QVERIFY(text.aspectRatio(&narrow) >= 1.0);
    QCOMPARE(text.defaultSize().width(), 100);
}

void tst_TextShape::paintsBackgroundOrMarker()
{
    ShapeText text;
    ShapeDrawData d = textShapeData(QStringLiteral("Title"));
    text.applyTitleLayout(1.0, &d);
    const QSizeF item = d.size();
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QColor(Qt::green));
    // Set after the layout, which would have put it back to 0,0.
    d.setShapeOffset(QPointF(100, 100));
    text.paintShape(&painter, QSizeF(128, 128), &d, 1.0, false, false, false, false, 1.0);
    painter.end();
    QCOMPARE(QColor(image.pixel(100, 100)), QColor(Qt::green));
    // Three pixels above the title box must be white. A background drawn to the 128 by 128 size
    // passed in would reach up to y = 36 and colour this point.
    QCOMPARE(QColor(image.pixel(100, int(100 - item.height() / 2 - 3))), QColor(Qt::white));

    // The preview shows a black "TXT" instead of the background.
    QImage preview(200, 200, QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::white);
    QPainter previewPainter(&preview);
    previewPainter.setBrush(QColor(Qt::green));
    // Draw data without title or layout; the sixth argument of paintShape(), true this time, asks
    // for the preview.
    ShapeDrawData unit;
    unit.setShapeOffset(QPointF(100, 100));
    text.paintShape(&previewPainter, QSizeF(128, 128), &unit, 1.0, false, true, false, false, 1.0);
    previewPainter.end();
    int dark = 0;
    int green = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Each comparison adds 0 or 1, so the sums count pixels. The marker needs more than
            // 200 dark ones, and the green brush must leave no trace.
            dark += qGray(preview.pixel(x, y)) < 60;
            green += QColor(preview.pixel(x, y)) == QColor(Qt::green);
        }
    }
    QVERIFY(dark > 200);
    QCOMPARE(green, 0);
}

TW_TEST_MAIN(tst_TextShape)
#include "tst_textshape.moc"
