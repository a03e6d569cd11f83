/*
 * Tests SVG icons from the search in a theme to the drawn pixels. IconThemeLocator finds a picture
 * file by name and size in a theme or its parent, SVGIconEngine draws a base file with an optional
 * overlay and keeps the result in Qt's pixmap cache, and SVGIconDatabase turns the program's icon
 * names into icons made from theme pictures. initTestCase writes a fixture theme of plain red and
 * blue squares, so the colour of a pixel tells which file was drawn. cleanup destroys the
 * singletons and empties the pixmap cache after each test. The last test holds the name table
 * against the program's own theme instead of the fixture.
 */
#include "framework/icons/IconDatabases.h"
#include "framework/icons/IconNameTable.h"
#include "framework/icons/IconThemeLocator.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/icons/SVGIconEngine.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace Orvan::IconDB;

namespace {

// The rectangle covers the whole view box, so the picture has no margin at any size and every
// pixel can be checked.
QString solidSvg(const char *colour)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                          "<rect width=\"16\" height=\"16\" fill=\"%1\"/></svg>")
        .arg(QLatin1String(colour));
}

// Makes missing parent folders and reports failure to the caller, which wraps the call in QVERIFY.
// The file is closed, and so written out, on return.
bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Counts the pixels inside `area` that are not exactly `colour`.
int pixelsOtherThan(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside, hence <=. QRect(25, 17, 22, 14)
    // runs over x 25 to 46 and y 17 to 30.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != colour ? 1 : 0;
    return count;
}

// qRgb sets alpha to 255, as does pixel() on a Format_RGB32 image; most tests convert to that
// format before comparing.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

} // namespace

class tst_IconEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void locatorPicksNearestSize_data();
    void locatorPicksNearestSize();
    void locatorFallsBackOnParentTheme();
    void locatorRefusesPathsAndUnknownThemes();

    void overlayCoversLowerRightQuarter();
    void baseAloneFillsTheImage();
    void secondRequestComesFromPixmapCache();
    void picturesNeverMeetQtsOwnSvgIcons();
    void addingFileRenewsSerial();
    void otherModesFallBackOnNormalOn();
    void exactAddedPixmapWins();
    void unreadableSvgLeavesIconNull();
    void engineBasics();

    void iconIsBuiltOnceAndShared();
    void unknownNameGivesNullIcon();
    void emptyOverlayPartIsSkipped();
    void missingThemePictureGivesPlaceholder();
    void pixmapByNameLowerCasesAtDefaultSize();
    void eachSizeDrawsTheThemesPictureForIt_data();
    void eachSizeDrawsTheThemesPictureForIt();
    void iconSizeFollowsButtonSize_data();
    void iconSizeFollowsButtonSize();
    void fallbacksAreAlwaysNull();
    void processWideDatabaseOnlyForSvgButtonSet();

    void everyTableNameHasThemePicture();

private:
    IconThemeLocator fixtureTheme() const;

    QTemporaryDir m_dir;
};

void tst_IconEngine::initTestCase()
{
    IconDatabases::initResources();
    QVERIFY(m_dir.isValid());
    // Themes lie below this folder, one subfolder each; "parent" in the Inherits line is the name
    // of such a subfolder.
    const QString root = m_dir.path() + QLatin1String("/icons");
    // A theme with a small fixed size, a toolbar size and a scalable range, inheriting a
    // parent that alone has "parent-only".
    QVERIFY(writeFile(root + QLatin1String("/fixture/index.theme"),
                      QStringLiteral("[Icon Theme]\nName=Fixture\nInherits=parent\n"
                                     "Directories=actions/16,actions/22,actions/32,actions/16@2x\n\n"
                                     "[actions/16]\nSize=16\nType=Fixed\n\n"
                                     "[actions/22]\nSize=22\nType=Fixed\n\n"
                                     "[actions/32]\nSize=32\nType=Scalable\nMinSize=32\nMaxSize=256\n\n"
                                     "[actions/16@2x]\nSize=16\nScale=2\nType=Fixed\n")));
    // The same name in all four folders leaves only the size to decide. The 16@2x folder also has
    // Size=16, but its scale is 2, so a plain request for 16 must not end there.
    for (const char *dir : {"16", "22", "32", "16@2x"})
        QVERIFY(writeFile(root + QLatin1String("/fixture/actions/") + QLatin1String(dir) + QLatin1String("/edit-undo.svg"),
                          solidSvg("#ff0000")));
    // No other folder has this name, so even a request for 256 can only be met from here.
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/16/only-small.svg"), solidSvg("#ff0000")));
    // A picture the theme draws apart for its small size, as real themes do.
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/16/edit-copy.svg"), solidSvg("#0000ff")));
    // Blue at 16 above and red at 32 here: eachSizeDrawsTheThemesPictureForIt tells the two
    // drawings apart by colour.
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/32/edit-copy.svg"), solidSvg("#ff0000")));
    // Two red base pictures and a blue overlay for emptyOverlayPartIsSkipped. No edit-redo is
    // written anywhere, and missingThemePictureGivesPlaceholder depends on its absence.
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/22/text-x-bibtex.svg"), solidSvg("#ff0000")));
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/22/format-text-blockquote.svg"), solidSvg("#ff0000")));
    QVERIFY(writeFile(root + QLatin1String("/fixture/actions/22/emblem-added.svg"), solidSvg("#0000ff")));
    QVERIFY(writeFile(root + QLatin1String("/parent/index.theme"),
                      QStringLiteral("[Icon Theme]\nName=Parent\nDirectories=apps/48\n\n[apps/48]\nSize=48\nType=Fixed\n")));
    QVERIFY(writeFile(root + QLatin1String("/parent/apps/48/parent-only.svg"), solidSvg("#0000ff")));
    // These files lie beside the icons folder, not in a theme; the engine tests hand them over by
    // path.
    QVERIFY(writeFile(m_dir.path() + QLatin1String("/red.svg"), solidSvg("#ff0000")));
    QVERIFY(writeFile(m_dir.path() + QLatin1String("/blue.svg"), solidSvg("#0000ff")));
    // The text breaks off inside a tag, so the file can be opened but not parsed.
    QVERIFY(writeFile(m_dir.path() + QLatin1String("/broken.svg"), QStringLiteral("<svg><rect")));
}

void tst_IconEngine::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
    // The cache is shared by the whole process, and secondRequestComesFromPixmapCache needs its
    // key to be absent at the start.
    QPixmapCache::clear();
}

IconThemeLocator tst_IconEngine::fixtureTheme() const
{
    // The theme is picked by its folder name, "fixture", not by the Name=Fixture in its index
    // file.
    return IconThemeLocator(QStringLiteral("fixture"), {m_dir.path() + QLatin1String("/icons")});
}

void tst_IconEngine::locatorPicksNearestSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("folder");

    // The distance to each folder's size decides: 18 is 2 from 16 and 4 from 22; 24 is 2 from 22
    // and 8 from 32; 27 is 5 from both 22 and 32, and the larger wins. 200 lies within MinSize 32
    // to MaxSize 256, so its distance to that folder is 0.
    QTest::newRow("tiny") << 16 << "actions/16";
    QTest::newRow("between 16 and 22, nearer 16") << 18 << "actions/16";
    QTest::newRow("toolbar") << 24 << "actions/22";
    QTest::newRow("tie between 22 and 32 takes the larger") << 27 << "actions/32";
    QTest::newRow("inside the scalable range") << 200 << "actions/32";
}

void tst_IconEngine::locatorPicksNearestSize()
{
    QFETCH(int, size);
    QFETCH(QString, folder);
    const IconThemeLocator theme = fixtureTheme();
    QVERIFY(theme.isValid());
    const QString path = theme.filePath(QStringLiteral("edit-undo"), size);
    // The slash right after the folder name matters: for "actions/16" it rules out a picture from
    // actions/16@2x.
    QVERIFY2(path.endsWith(QLatin1String("/fixture/") + folder + QLatin1String("/edit-undo.svg")), qPrintable(path));
    QVERIFY(QFileInfo(path).isAbsolute());
}

void tst_IconEngine::locatorFallsBackOnParentTheme()
{
    const IconThemeLocator theme = fixtureTheme();
    // Only a far size in the theme still beats the parent.
    QVERIFY(theme.filePath(QStringLiteral("only-small"), 256).endsWith(QLatin1String("/actions/16/only-small.svg")));
    // The fixture lacks this name, so the parent is searched, and its only size, 48, is taken for
    // a request of 22.
    QVERIFY(theme.filePath(QStringLiteral("parent-only"), 22).endsWith(QLatin1String("/parent/apps/48/parent-only.svg")));
    QVERIFY(theme.filePath(QStringLiteral("in-no-theme"), 22).isEmpty());
}

void tst_IconEngine::locatorRefusesPathsAndUnknownThemes()
{
    const IconThemeLocator theme = fixtureTheme();
    // Read from the fixture's own folder, this path leads to a picture that exists. It is refused
    // because the argument is a name, not a path.
    QVERIFY(theme.filePath(QStringLiteral("../parent/apps/48/parent-only"), 48).isEmpty());
    QVERIFY(theme.filePath(QString(), 48).isEmpty());

    // Must stand before the constructor, which gives the warning. QTest fails the test if an
    // announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Icon theme \"nosuchtheme\" not found")));
    const IconThemeLocator missing(QStringLiteral("nosuchtheme"), {m_dir.path() + QLatin1String("/icons")});
    QVERIFY(!missing.isValid());
    QVERIFY(missing.filePath(QStringLiteral("edit-undo"), 22).isEmpty());
}

void tst_IconEngine::overlayCoversLowerRightQuarter()
{
    // QIcon takes ownership of the engine, so it must come from new and is not deleted here.
    auto *engine = new SVGIconEngine(QStringLiteral("fixture"));
    // Added for On, while QIcon::pixmap asks for Off by default: the drawing below already relies
    // on the fallback that otherModesFallBackOnNormalOn tests.
    engine->addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    engine->addOverlayFile(m_dir.path() + QLatin1String("/blue.svg"), QSize(), QIcon::Normal, QIcon::On);
    const QIcon icon(engine);

    const QImage image = icon.pixmap(QSize(48, 32)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(48, 32));
    // The base is stretched over the whole image; the overlay sits at half size in the
    // lower-right quarter. One pixel of each edge is left for antialiasing.
    QCOMPARE(pixelsOtherThan(image, QRect(25, 17, 22, 14), Blue), 0);
    // Rows 0 to 14 over the full width, then columns 0 to 22 over the full height: together all of
    // the base except the seam before the overlay.
    QCOMPARE(pixelsOtherThan(image, QRect(0, 0, 48, 15), Red), 0);
    QCOMPARE(pixelsOtherThan(image, QRect(0, 0, 23, 32), Red), 0);
}

void tst_IconEngine::baseAloneFillsTheImage()
{
    auto *engine = new SVGIconEngine;
    engine->addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    // The temporary icon owns the engine and deletes it at the end of this statement, so the
    // engine can't be used afterwards. The square picture must fill 20 x 36 without a margin, so
    // it is stretched rather than fitted.
    const QImage image = QIcon(engine).pixmap(QSize(20, 36)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(20, 36));
    QCOMPARE(pixelsOtherThan(image, image.rect(), Red), 0);
}

void tst_IconEngine::secondRequestComesFromPixmapCache()
{
    // On the stack, so no QIcon may take this engine: it would delete it.
    SVGIconEngine engine;
    engine.addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    const QString key = engine.pixmapCacheKey(QSize(24, 24), QIcon::Normal, QIcon::Off);
    // The serial number stands in the key in hexadecimal between underscores, 26 as "_1a_". This
    // is what lets a change of serial put old pictures out of reach.
    QVERIFY(key.contains(QLatin1Char('_') + QString::number(engine.serialNum(), 16) + QLatin1Char('_')));
    QPixmap cached;
    QVERIFY(!QPixmapCache::find(key, &cached));

    const QPixmap first = engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off);
    QVERIFY(QPixmapCache::find(key, &cached));
    const QPixmap second = engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off);
    // Equal cache keys mean the same pixmap data; a second drawing would have a key of its own
    // even with the same pixels.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    // The size belongs to the key too, so another size is drawn afresh.
    QVERIFY(engine.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).cacheKey() != first.cacheKey());
}

// Qt draws the theme's SVG icons it is asked for itself (a text field's Cut, Copy and Paste)
// and keeps their pictures in the same pixmap cache, numbered from 0 as ours are: every icon
// keeps its own picture whatever Qt drew before it. A map button once showed Qt's scissors.
void tst_IconEngine::picturesNeverMeetQtsOwnSvgIcons()
{
    const QString blue = m_dir.path() + QLatin1String("/blue.svg");
    const QString red = m_dir.path() + QLatin1String("/red.svg");
    const QSize size(24, 24);
    // Every serial number: an icon given its file twice takes one more number.
    for (int i = 0; i < 300; ++i) {
        // This icon is drawn by Qt's own engine, which leaves a blue picture in the cache.
        QIcon qts(blue);
        if (i % 2)
            qts.addFile(blue);
        QVERIFY(!qts.pixmap(size).isNull());
    }
    int otherPictures = 0;
    // Built in the same pattern and asked for at the same size as Qt's icons above. If the two
    // kinds of key could be equal, a blue picture would be found here instead of a red one drawn.
    for (int i = 0; i < 300; ++i) {
        auto *engine = new SVGIconEngine(QStringLiteral("red"));
        engine->addFile(red, QSize(), QIcon::Normal, QIcon::On);
        if (i % 2)
            engine->addFile(red, QSize(), QIcon::Normal, QIcon::On);
        const QImage drawn = QIcon(engine).pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
        // Counts icons, not pixels: one wrong pixel is enough to count an icon once.
        otherPictures += pixelsOtherThan(drawn, drawn.rect(), Red) > 0 ? 1 : 0;
    }
    QCOMPARE(otherPictures, 0);
}

void tst_IconEngine::addingFileRenewsSerial()
{
    SVGIconEngine engine;
    const int before = engine.serialNum();
    const QString oldKey = engine.pixmapCacheKey(QSize(16, 16), QIcon::Normal, QIcon::Off);
    engine.addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    QVERIFY(engine.serialNum() > before);
    // Pictures drawn before the change can no longer be found.
    QVERIFY(engine.pixmapCacheKey(QSize(16, 16), QIcon::Normal, QIcon::Off) != oldKey);

    // A copy keeps the old record when the original changes.
    SVGIconEngine copy(engine);
    // A copy starts with the serial of its original; only the engine that is changed gets a new
    // one.
    QCOMPARE(copy.serialNum(), engine.serialNum());
    // The pixmap's content is left unset, which does no harm as it is never drawn.
    engine.addPixmap(QPixmap(4, 4), QIcon::Active, QIcon::Off);
    QVERIFY(copy.serialNum() != engine.serialNum());
}

void tst_IconEngine::otherModesFallBackOnNormalOn()
{
    auto *engine = new SVGIconEngine;
    engine->addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    const QIcon icon(engine);
    // Four modes by two states: only Normal with On has a file, so the other seven must borrow it.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) {
        for (QIcon::State state : {QIcon::On, QIcon::Off})
            QVERIFY2(!icon.pixmap(QSize(16, 16), mode, state).isNull(), qPrintable(QString::number(mode)));
    }
}

void tst_IconEngine::exactAddedPixmapWins()
{
    auto *engine = new SVGIconEngine;
    engine->addFile(m_dir.path() + QLatin1String("/red.svg"), QSize(), QIcon::Normal, QIcon::On);
    QPixmap green(10, 10);
    green.fill(Qt::green);
    // Belongs to Normal and Off, which is what pixmap() asks for by default, while the SVG stands
    // under On. The size therefore decides: 10 x 10 gives the green pixmap, 12 x 12 the red SVG.
    engine->addPixmap(green, QIcon::Normal, QIcon::Off);
    const QIcon icon(engine);

    QCOMPARE(icon.pixmap(QSize(10, 10)).toImage().pixel(5, 5), qRgb(0, 255, 0));
    QCOMPARE(icon.actualSize(QSize(10, 10)), QSize(10, 10));
    // Any other size is drawn from the SVG.
    QCOMPARE(icon.pixmap(QSize(12, 12)).toImage().pixel(6, 6), Red);
}

void tst_IconEngine::unreadableSvgLeavesIconNull()
{
    // One message is awaited for the file that can't be parsed and one for the file that isn't
    // there; none for the empty name.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot read file .*broken.svg")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open file .*missing.svg")));
    auto *engine = new SVGIconEngine;
    engine->addFile(m_dir.path() + QLatin1String("/broken.svg"), QSize(), QIcon::Normal, QIcon::On);
    engine->addFile(m_dir.path() + QLatin1String("/missing.svg"), QSize(), QIcon::Normal, QIcon::On);
    engine->addFile(QString(), QSize(), QIcon::Normal, QIcon::On);
    const QIcon icon(engine);
    // Files that can't be used leave the engine as if none had been added, so QIcon reports itself
    // null.
    QVERIFY(icon.isNull());
}

void tst_IconEngine::engineBasics()
{
    SVGIconEngine engine(QStringLiteral("undo"));
    QCOMPARE(engine.key(), QStringLiteral("svg"));
    QCOMPARE(engine.name(), QStringLiteral("undo"));
    // The mode lies above the lowest four bits, the state within them: Selected is 3 and Off is 1,
    // so the key is 3 * 16 + 1 = 49. Without the shift, different pairs could share one key.
    QCOMPARE(SVGIconEngine::modeStateKey(QIcon::Selected, QIcon::Off), (int(QIcon::Selected) << 4) | int(QIcon::Off));
    QVERIFY(SVGIconEngine::modeStateKey(QIcon::Normal, QIcon::On) != SVGIconEngine::modeStateKey(QIcon::Normal, QIcon::Off));
    QByteArray bytes;
    // Opened for both directions, so a false answer below comes from the engine and not from a
    // stream that can't be used.
    QDataStream stream(&bytes, QIODevice::ReadWrite);
    QVERIFY(!engine.write(stream));
    QVERIFY(!engine.read(stream));
    // clone() hands ownership to the caller.
    std::unique_ptr<QIconEngine> clone(engine.clone());
    QCOMPARE(static_cast<SVGIconEngine *>(clone.get())->name(), QStringLiteral("undo"));
    QVERIFY(QIcon(new SVGIconEngine).isNull());
}

void tst_IconEngine::iconIsBuiltOnceAndShared()
{
    SVGIconDatabase database(1, fixtureTheme());
    const QIcon first = database.icon(QStringLiteral("undo"));
    const QIcon second = database.icon(QStringLiteral("undo"));
    QVERIFY(!first.isNull());
    // Equal keys show that the second call answers the stored icon and doesn't build another.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    // Size index 1 stands for 24 pixels, and of the fixture's folders 22 is nearest.
    QVERIFY(database.filePath(QStringLiteral("undo")).endsWith(QLatin1String("/actions/22/edit-undo.svg")));
}

void tst_IconEngine::unknownNameGivesNullIcon()
{
    // A name the database doesn't know gives null everywhere, with no placeholder. That is kept
    // for known names whose picture the theme lacks, as in missingThemePictureGivesPlaceholder.
    SVGIconDatabase database(1, fixtureTheme());
    QVERIFY(database.icon(QStringLiteral("nosuchicon")).isNull());
    QVERIFY(database.pixmap(QStringLiteral("nosuchicon"), 16).isNull());
    QVERIFY(!database.hasIcon(QStringLiteral("nosuchicon")));
    QVERIFY(database.filePath(QStringLiteral("nosuchicon")).isEmpty());
    // Names are exact: a capital letter is another name.
    QVERIFY(database.icon(QStringLiteral("Undo")).isNull());
}

void tst_IconEngine::emptyOverlayPartIsSkipped()
{
    SVGIconDatabase database(1, fixtureTheme());
    // Without an overlay the base must cover all 32 x 32 pixels; a blue or blank quarter would
    // show in the count.
    const QImage plain = database.pixmap(QStringLiteral("textref"), 32).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixelsOtherThan(plain, plain.rect(), Red), 0);

    const QImage withOverlay =
        database.pixmap(QStringLiteral("addreference"), 32).toImage().convertToFormat(QImage::Format_RGB32);
    // At 32 the overlay starts at (16, 16). Pixels 17 to 30 both ways are checked, again leaving
    // one at each edge.
    QCOMPARE(pixelsOtherThan(withOverlay, QRect(17, 17, 14, 14), Blue), 0);
    QCOMPARE(pixelsOtherThan(withOverlay, QRect(0, 0, 32, 15), Red), 0);
}

void tst_IconEngine::missingThemePictureGivesPlaceholder()
{
    SVGIconDatabase database(1, fixtureTheme());
    // Given as a plain string, the expected message must match in full, both names included.
    QTest::ignoreMessage(QtWarningMsg,
                         "SVGIconDatabase: the icon theme has no picture \"edit-redo\" for the icon \"redo\"");
    const QIcon redo = database.icon(QStringLiteral("redo"));
    QVERIFY(!redo.isNull());
    const QImage image = redo.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // Something is drawn in the middle: never an empty picture.
    QVERIFY(qAlpha(image.pixel(16, 16)) > 0 || qAlpha(image.pixel(4, 16)) > 0);
    // The placeholder comes from no theme file, so the path is empty although the icon can be
    // drawn.
    QVERIFY(database.filePath(QStringLiteral("redo")).isEmpty());
}

void tst_IconEngine::pixmapByNameLowerCasesAtDefaultSize()
{
    // Index 3 means 48 pixels, the size used when pixmap() is given none. An explicit 20 overrides
    // it.
    SVGIconDatabase database(3, fixtureTheme());
    // Lookup by pixmap() ignores case, whereas icon() takes names exactly:
    // unknownNameGivesNullIcon gets nothing for "Undo".
    const QPixmap pixmap = database.pixmap(QStringLiteral("UnDo"));
    QCOMPARE(pixmap.size(), QSize(48, 48));
    QCOMPARE(database.pixmap(QStringLiteral("undo"), 20).size(), QSize(20, 20));
}

void tst_IconEngine::eachSizeDrawsTheThemesPictureForIt_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::newRow("small icons") << 1;
    QTest::newRow("large icons") << 3;
    QTest::newRow("huge icons") << 4;
}

// The icon size setting makes icons larger; it never swaps a small button's picture for the
// theme's drawing of another size.
void tst_IconEngine::eachSizeDrawsTheThemesPictureForIt()
{
    QFETCH(int, sizeIndex);
    SVGIconDatabase database(sizeIndex, fixtureTheme());
    const QIcon copy = database.icon(QStringLiteral("copy"));
    // 16 must give the blue drawing from actions/16 and 32 the red one from actions/32, with the
    // database set to 24, 48 or 64 pixels alike. The requested size picks the file, not the
    // setting.
    const QImage small = copy.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage large = copy.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixelsOtherThan(small, small.rect(), Blue), 0);
    QCOMPARE(pixelsOtherThan(large, large.rect(), Red), 0);
}

void tst_IconEngine::iconSizeFollowsButtonSize_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<int>("pixels");
    QTest::newRow("tiny") << 0 << 16;
    QTest::newRow("small") << 1 << 24;
    QTest::newRow("normal") << 2 << 32;
    QTest::newRow("large") << 3 << 48;
    QTest::newRow("huge") << 4 << 64;
    // An index outside 0 to 4 is answered with the size of index 2.
    QTest::newRow("out of range") << 7 << 32;
    QTest::newRow("negative") << -1 << 32;
}

void tst_IconEngine::iconSizeFollowsButtonSize()
{
    QFETCH(int, sizeIndex);
    QFETCH(int, pixels);
    SVGIconDatabase database(sizeIndex, fixtureTheme());
    QCOMPARE(database.iconSize(), pixels);
    QCOMPARE(database.toolButtonIconSize(), pixels);
}

void tst_IconEngine::fallbacksAreAlwaysNull()
{
    SVGIconDatabase database(1, fixtureTheme());
    QVERIFY(database.fallbackPixmap(QStringLiteral("undo")).isNull());
    QVERIFY(database.fallbackPixmap(QStringLiteral("undo"), 16).isNull());
    // Both names are known, and each would give an icon if asked for alone; the form with a
    // fallback name still answers null.
    QVERIFY(database.icon(QStringLiteral("undo"), QStringLiteral("addreference"), 16).isNull());
}

void tst_IconEngine::processWideDatabaseOnlyForSvgButtonSet()
{
    // Holds only if no earlier test has left an instance behind, which cleanup sees to.
    QVERIFY(!SVGIconDatabase::instance());
    QVERIFY(svgIconFilePath(QStringLiteral("undo")).isEmpty());
    // A button set other than SVGButtonSet makes nothing, and instance() stays null.
    QVERIFY(!createSVGIconDatabase(1, 0));
    QVERIFY(!SVGIconDatabase::instance());

    SVGIconDatabase *database = createSVGIconDatabase(2, SVGButtonSet);
    QVERIFY(database);
    QCOMPARE(SVGIconDatabase::instance(), database);
    // Created once: a later call keeps the first size.
    QCOMPARE(createSVGIconDatabase(4, SVGButtonSet), database);
    // Still 32, from index 2 of the first call; index 4 of the second would have given 64.
    QCOMPARE(database->iconSize(), 32);
    QCOMPARE(QIcon::themeName(), IconThemeLocator::programThemeName());

    SVGIconDatabase::destroyInstance();
    QVERIFY(!SVGIconDatabase::instance());
}

void tst_IconEngine::everyTableNameHasThemePicture()
{
    // Built without a folder list, so this is the program's installed theme and not the fixture.
    const IconThemeLocator theme(IconThemeLocator::programThemeName());
    if (!theme.isValid())
        QSKIP("The icon theme is not installed");
    // Failures are collected and reported together at the end, so that one run names every faulty
    // row.
    QStringList missing;
    QSet<QString> seen;
    for (const IconNameRow &row : IconNameTable::iconRows()) {
        const QString name = QString::fromLatin1(row.name);
        if (seen.contains(name))
            missing << name + QLatin1String(" (twice)");
        seen.insert(name);
        // A row lists its pictures separated by commas, and an empty part stands for a picture
        // left out.
        const QStringList parts = QString::fromLatin1(row.files).split(QLatin1Char(','));
        for (const QString &part : parts) {
            if (part.isEmpty())
                continue;
            // A part starting with ":/" is a path into Qt's resources and must exist as a file;
            // any other is a theme name. The 24 only steers the choice, as the locator also
            // accepts a far size.
            const bool found = part.startsWith(QLatin1String(":/")) ? QFile::exists(part)
                                                                     : !theme.filePath(part, 24).isEmpty();
            if (!found)
                missing << name + QLatin1String(": ") + part;
        }
    }
    // These rows name a single source, so nothing is split here.
    for (const IconNameRow &row : IconNameTable::pictureRows()) {
        const QString source = QString::fromLatin1(row.files);
        const bool found = source.startsWith(QLatin1String(":/")) ? QFile::exists(source)
                                                                   : !theme.filePath(source, 48).isEmpty();
        if (!found)
            missing << QString::fromLatin1(row.name) + QLatin1String(": ") + source;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

TW_TEST_MAIN(tst_IconEngine)
#include "tst_iconengine.moc"
