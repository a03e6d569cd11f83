/*
 * Exercises the action classes and the image helpers beside them: shortcuts and names, silent
 * checking, an icon animated frame by frame, painted colour icons, fading, colour replacement and
 * descriptive texts. Qt Test calls init() before and cleanup() after a test function, and again
 * for its data rows, so an option changed by one test is gone in the next. The two animation tests
 * build the icon databases before they construct an action, then drive it by calling tick()
 * themselves, which keeps the results free of any timer.
 */
#include "framework/icons/IconDatabases.h"
#include "framework/icons/SVGIconDatabase.h"
#include "tests/support/TestRegistry.h"
#include "tests/widgets/OptionsFixture.h"
#include "richtext/NamedColors.h"
#include "widgets/controls/Action.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/HighlighterPenAction.h"
#include "widgets/controls/ImageUtils.h"
#include "widgets/controls/TextColorAction.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>

using Orvan::OrvanWidgets::Action;
using Orvan::OrvanWidgets::AnimatedAction;
using Orvan::OrvanWidgets::HighlighterPenAction;
using Orvan::OrvanWidgets::TextColorAction;
using namespace Orvan::UIUtil;

namespace {

// Counts the calls a slot receives.
class SlotCounter : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void hit() { ++calls; }
};

// The canvas side of a frame icon.
int frameSide(const QIcon &frame)
{
    // Only pixmaps stored for the On state count here, the state of a checked action. An icon that
    // has none gives side 0, which fails the caller's comparison instead of reading from an empty
    // list.
    const QList<QSize> sizes = frame.availableSizes(QIcon::Normal, QIcon::On);
    return sizes.isEmpty() ? 0 : sizes.first().width();
}

} // namespace

// Private slots are run by Qt Test as tests, apart from the set-up slots and those ending in
// _data, which supply rows to their namesake. Q_OBJECT inside a .cpp file needs the .moc include
// at the end, or the class does not link.
class tst_Actions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructorsSetShortcutAndName();
    void checkedSilently();
    void frameSizes_data();
    void frameSizes();
    void animationRunsUpAndDown();
    void animationSwitchedOffWhileRunning();
    void textColorIcon();
    void highlighterPen();
    void fadeImage_data();
    void fadeImage();
    void replaceColorExactOnly();
    void formatTexts_data();
    void formatTexts();
    void movieFrames();

private:
    // Lives as long as the test object, so one sandbox serves the whole run and only its contents
    // are emptied between tests.
    WidgetTest::OptionsFixture m_options;
};

void tst_Actions::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the test functions, so nothing is stored
    // without a valid sandbox.
    QVERIFY(m_options.isValid());
}

void tst_Actions::init()
{
    // Needed before each test, because the reset() after the previous one tore the environment
    // down.
    m_options.start();
}

void tst_Actions::cleanup()
{
    // Qt Test calls cleanup() after a failed test as well, so a broken test does not leave its
    // options to the next one.
    m_options.reset();
}

void tst_Actions::constructorsSetShortcutAndName()
{
    Action full(QIcon(), QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")), nullptr, "fileopen");
    QCOMPARE(full.shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(full.objectName(), QStringLiteral("fileopen"));
    QObject owner;
    // Allocated without a delete, since the owner on the stack deletes it as its child.
    auto *plain = new Action(QStringLiteral("&Close"), &owner);
    QCOMPARE(plain->parent(), &owner);
    QVERIFY(plain->shortcut().isEmpty());
}

void tst_Actions::checkedSilently()
{
    Action action(QStringLiteral("Bold"), nullptr);
    action.setCheckable(true);
    SlotCounter counter;
    connect(&action, &QAction::toggled, &counter, &SlotCounter::hit);
    // The state has to change while toggled stays unheard, and the signal block used for that must
    // be lifted again afterwards.
    Orvan::OrvanWidgets::setActionCheckedSilently(&action, true);
    QVERIFY(action.isChecked());
    QCOMPARE(counter.calls, 0);
    QVERIFY(!action.signalsBlocked());

    // Signals the caller blocked stay blocked.
    action.blockSignals(true);
    // A helper that simply unblocked at the end would pass the first half and fail here; the
    // earlier block state has to be put back.
    Orvan::OrvanWidgets::setActionCheckedSilently(&action, false);
    QVERIFY(action.signalsBlocked());
    // A null action must be tolerated; there is nothing to compare, the call only has to return.
    Orvan::OrvanWidgets::setActionCheckedSilently(nullptr, true);
}

void tst_Actions::frameSizes_data()
{
    QTest::addColumn<int>("buttonSize");
    QTest::addColumn<QList<int>>("sizes");
    // The sizes fit an even spread from 3/4 to 5/4 of the button size, one frame for each 4
    // pixels, cut to whole numbers. For 32 that is 8 frames from 24 to 40 in steps of 16/7: 24,
    // 26.3, 28.6, 30.9, 33.1, 35.4, 37.7, 40.
    QTest::newRow("32") << 32 << QList<int>{24, 26, 28, 30, 33, 35, 37, 40};
    QTest::newRow("16") << 16 << QList<int>{12, 14, 17, 20};
    // One frame leaves no range to spread over, and the upper end is the one kept: 4 * 5/4 = 5.
    QTest::newRow("single frame") << 4 << QList<int>{5};
    // Whole division 3 / 4 gives no frame, so the list is empty.
    QTest::newRow("none") << 3 << QList<int>();
}

void tst_Actions::frameSizes()
{
    QFETCH(int, buttonSize);
    QFETCH(QList<int>, sizes);
    QCOMPARE(AnimatedAction::frameSizes(buttonSize), sizes);
}

void tst_Actions::animationRunsUpAndDown()
{
    // Button size 32 is size number 2.
    Orvan::IconDB::IconDatabases::createAll(2);
    QCOMPARE(Orvan::IconDB::SVGIconDatabase::instance()->iconSize(), 32);
    AnimatedAction action("listbulletdisc", QStringLiteral("Rotate"), QKeySequence(), nullptr, "rotate");
    action.setCheckable(true);
    QCOMPARE(action.frames().size(), 8);
    // The smallest picture, 24 pixels, already sits on the 40 pixel canvas of the largest, so the
    // icon's side does not change from frame to frame.
    QCOMPARE(frameSide(action.frames().first()), 40);
    // Frame 4 is the one of size 33, the nearest to the button size 32.
    QCOMPARE(action.restIndex(), 4);
    QCOMPARE(action.frameIndex(), 0);

    action.setChecked(true);
    QVERIFY(action.isAnimating());
    QList<int> shown;
    // The index is read before tick(), because tick() shows the current frame and then moves the
    // index on. The icon is therefore compared with the index noted before the call.
    for (int i = 0; i < 16; ++i) {
        shown.append(action.frameIndex());
        action.tick();
        QCOMPARE(action.icon().cacheKey(), action.frames().at(shown.last()).cacheKey());
    }
    // The run turns at both ends without showing an end frame twice, so a full round takes 14
    // ticks; 16 ticks also cover the start of the second round.
    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1}));

    action.setChecked(false);
    QVERIFY(!action.isAnimating());
    // Unchecking moves the index to the rest frame, and checking again goes on from there, not
    // from frame 0.
    QCOMPARE(action.frameIndex(), 4);
    action.setChecked(true);
    action.tick();
    QCOMPARE(action.icon().cacheKey(), action.frames().at(4).cacheKey());
}

void tst_Actions::animationSwitchedOffWhileRunning()
{
    Orvan::IconDB::IconDatabases::createAll(2);
    AnimatedAction action("listbulletdisc", QStringLiteral("Rotate"), QKeySequence(), nullptr, "rotate");
    action.setCheckable(true);
    action.setChecked(true);
    action.tick();
    action.tick();
    // The option is changed behind the action's back, while it is checked and two ticks into its
    // run.
    m_options.options()->setAnimateActionButtons(false);
    QVERIFY(!action.animationEnabled());
    // The change takes effect at the next tick, which sends the index to rest and replaces the
    // animated icon.
    action.tick();
    QCOMPARE(action.frameIndex(), action.restIndex());
    const qint64 restored = action.icon().cacheKey();
    // The cache keys tell that the restored icon is a separate one, not the frame at the rest
    // index.
    for (const QIcon &frame : action.frames())
        QVERIFY(frame.cacheKey() != restored);
    action.tick();
    QCOMPARE(action.icon().cacheKey(), restored);
    // Turning the option off does not end the animation state; further ticks just leave the icon
    // alone.
    QVERIFY(action.isAnimating());
}

void tst_Actions::textColorIcon()
{
    const QImage red = TextColorAction::iconPixmap(Qt::red, 32).toImage();
    QCOMPARE(red.size(), QSize(32, 32));
    // The swatch fills the lower half below its black outline.
    QCOMPARE(red.pixelColor(16, 26), QColor(Qt::red));
    // rgb() drops the alpha value, so an outline pixel that is not fully opaque still counts as
    // black.
    QCOMPARE(red.pixelColor(16, 16).rgb(), QColor(Qt::black).rgb());

    // Transparent: an outline with the word "none" inside, nothing filled behind it.
    const QImage none = TextColorAction::iconPixmap(Qt::transparent, 32).toImage();
    int inked = 0;
    for (int y = 18; y < 32; ++y) {
        for (int x = 4; x < 30; ++x)
            inked += none.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    QVERIFY(inked > 0);
    // The scanned area is 26 by 14 pixels, 364 in all; a filled swatch would ink nearly the whole
    // of it, while outline and word must stay below 182.
    QVERIFY(inked < 26 * 14 / 2);

    TextColorAction action(QStringLiteral("Text Colour"), nullptr, 32);
    QCOMPARE(action.textColor(), QColor(Qt::black));
    action.setTextColor(Qt::blue);
    QCOMPARE(action.textColor(), QColor(Qt::blue));
    // Read at the swatch pixel used above, which proves that setting the colour repaints the icon
    // too.
    QCOMPARE(action.icon().pixmap(32, 32).toImage().pixelColor(16, 26), QColor(Qt::blue));
}

void tst_Actions::highlighterPen()
{
    HighlighterPenAction pen(nullptr, 16);
    QCOMPARE(pen.color(), QColor(Qt::transparent));
    QCOMPARE(pen.text(), QStringLiteral("none"));
    QCOMPARE(pen.toolTip(), QStringLiteral("Text Highlighter"));

    pen.setColor(QColor(0, 255, 0));
    QCOMPARE(pen.text(), Orvan::UIUtil::colorToText(QColor(0, 255, 0)));
    // The overload is spelled out because QAction has a triggered(bool) of the same name; the one
    // watched here carries the colour.
    QSignalSpy triggered(&pen, QOverload<const QColor &>::of(&HighlighterPenAction::triggered));
    pen.trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().value<QColor>(), QColor(0, 255, 0));

    pen.setTitle(QStringLiteral("Reset all..."));
    // Once a title is set it wins: a later colour change no longer rewrites the text.
    pen.setColor(Qt::yellow);
    QCOMPARE(pen.text(), QStringLiteral("Reset all..."));
}

void tst_Actions::fadeImage_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QColor>("expected");
    // Halfway from 0 to 255 is 127.5, cut to 127, and the alpha of 200 stays as it was.
    QTest::newRow("black half way") << QColor(0, 0, 0, 200) << 0.5 << QColor(127, 127, 127, 200);
    QTest::newRow("none") << QColor(10, 20, 30) << 0.0 << QColor(10, 20, 30);
    QTest::newRow("all the way") << QColor(10, 20, 30) << 1.0 << QColor(255, 255, 255);
    // At 1.5 a channel of 0 would reach 382, whose low byte is 126; the expected 255 demands a cap
    // instead of a wrap.
    QTest::newRow("past white is kept to 8 bits") << QColor(100, 0, 0) << 1.5 << QColor(255, 255, 255);
}

void tst_Actions::fadeImage()
{
    QFETCH(QColor, colour);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.fill(colour);
    QFETCH(double, fraction);
    const QImage faded = Orvan::UIUtil::fadeImage(image, fraction);
    QCOMPARE(faded.format(), QImage::Format_ARGB32);
    QFETCH(QColor, expected);
    // The second pixel is read, so a loop that stops after the first one is caught.
    QCOMPARE(faded.pixelColor(1, 0), expected);
}

void tst_Actions::replaceColorExactOnly()
{
    // One exact match, one that differs only in alpha and one that is off by a single red step;
    // just the first may change.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(1, 0, QColor(255, 0, 0, 128));
    image.setPixelColor(2, 0, QColor(254, 0, 0));
    const QImage result = replaceColor(image, QColor(255, 0, 0), QColor(0, 0, 255));
    QCOMPARE(result.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(result.pixelColor(1, 0), QColor(255, 0, 0, 128));
    QCOMPARE(result.pixelColor(2, 0), QColor(254, 0, 0));
}

void tst_Actions::formatTexts_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid") << int(QImage::Format_Invalid) << "invalid image format";
    QTest::newRow("mono lsb") << int(QImage::Format_MonoLSB) << "monochrome";
    QTest::newRow("argb premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << "rgb 32 bits + alpha";
    QTest::newRow("4444") << int(QImage::Format_ARGB4444_Premultiplied) << "rgb + alpha 16 bits (4-4-4-4)";
    QTest::newRow("rgbx 8888") << int(QImage::Format_RGBX8888) << "rgb 32 bits";
    QTest::newRow("grey") << int(QImage::Format_Grayscale8) << "grayscale 8 bits";
    // This format occupies 64 bits a pixel, yet the text counts its three used channels, unlike
    // the 32-bit RGBX row above, where the padding is included.
    QTest::newRow("16-bit colour") << int(QImage::Format_RGBX64) << "rgb 48 bits (16-16-16)";
    QTest::newRow("16-bit with alpha") << int(QImage::Format_RGBA64_Premultiplied)
                                       << "rgb + alpha 64 bits (16-16-16-16)";
    QTest::newRow("last") << int(QImage::Format_BGR888) << "rgb 24 bits (8-8-8)";
}

void tst_Actions::formatTexts()
{
    QFETCH(int, format);
    QImage image;
    // For the invalid format the image stays null, and the size and byte checks below are skipped.
    if (format != int(QImage::Format_Invalid))
        image = QImage(4, 3, QImage::Format(format));
    QFETCH(QString, text);
    QCOMPARE(imageFormatText(image), text);
    if (!image.isNull()) {
        QCOMPARE(imageSizeText(image), QStringLiteral("4x3"));
        // The byte count includes line padding: 4 monochrome pixels take a 4 byte line, so 4x3
        // gives 12 bytes.
        QCOMPARE(imageByteCountText(image), QStringLiteral("%1 bytes").arg(image.sizeInBytes()));
    }
}

void tst_Actions::movieFrames()
{
    // Qt writes no GIF, so the animated case reads frames the test builds in a MNG-free way:
    // a single PNG is one frame and never animated.
    QByteArray png;
    // The buffer writes straight into png, which is declared first and so outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    image.save(&buffer, "PNG");
    QCOMPARE(movieFrameCount(png, QStringLiteral("png")), 1);
    QVERIFY(!isAnimatedImageData(png, QStringLiteral("png")));
    QCOMPARE(imageFromMovieData(png, QStringLiteral("png")).pixelColor(0, 0), QColor(Qt::green));
    // Without a movie both texts must come back empty.
    QVERIFY(movieFramesText(nullptr).isEmpty());
    QVERIFY(movieFormatText(nullptr).isEmpty());
}

TW_TEST_MAIN(tst_Actions)
#include "tst_actions.moc"
