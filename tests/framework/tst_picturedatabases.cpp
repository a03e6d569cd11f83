/*
 * Exercises the pixmap, marker, cursor and SVG picture databases through their public lookups, and
 * the start-up code that creates them. A test either builds a database of its own on the stack or
 * goes through the shared instance, and the shared ones are torn down after each test so that none
 * leaks into the next. Expected warnings are registered before the call that emits them. Qt Test
 * fails a test when a registered message does not arrive, so those lines are checks in their own
 * right and must stay ahead of the call.
 */
#include "core/Settings.h"
#include "framework/icons/CursorDatabaseImpl.h"
#include "framework/icons/IconDatabases.h"
#include "framework/icons/IconNameTable.h"
#include "framework/icons/IconThemeLocator.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QPicture>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace Orvan::IconDB;

namespace {

// Succeeds only if the file opens and takes the whole array. An empty array writes 0 bytes, which
// equals its size, so it yields true and leaves an empty file behind. The file is flushed and
// closed when the local QFile goes out of scope, so the caller can hand the path on at once.
bool writePictureFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a square of one colour, so that a single pixel read back later tells which picture a
// database returned, even after scaling.
QPixmap solid(const QColor &colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

// Qt Test pairs each function with the one of the same name ending in _data and runs it once per
// row. A renamed test therefore needs its data function renamed with it.
class tst_PictureDatabases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pixmapNamesWithBlanksFindEntryWithout_data();
    void pixmapNamesWithBlanksFindEntryWithout();
    void pixmapUnknownNameWarns();
    void pixmapFailedLoadLeavesEmptyEntry();
    void pixmapSizesAndInsert();
    void pixmapInstanceWarnsWhenMissing();
    void everyPictureLoads();
    void pictureMissingFromThemeGetsPlaceholder();

    void markerFoundInAnyCaseAndWithBlanks_data();
    void markerFoundInAnyCaseAndWithBlanks();
    void markerFallsBackOnPixmapDatabase();
    void markerUnknownNameWarns();
    void markerInsertAlsoStoresFirstPart();
    void markerFailedLoadLeavesEmptyEntry();
    void markerSizes();

    void cursorsHaveTheirHotSpots_data();
    void cursorsHaveTheirHotSpots();
    void cursorLookupIsExact();
    void cursorWithoutPictureWarns();

    void splashPictureKeepsViewBox();
    void pictureLookupIgnoresCase();
    void addPictureFailures();

    void startUpCreatesDatabases_data();
    void startUpCreatesDatabases();

private:
    // Holds the SVG files written by addPictureFailures() and doubles as a search path in which no
    // icon theme exists.
    QTemporaryDir m_dir;
    TestSupport::SettingsSandbox m_sandbox;
};

// Runs once, before the first test. If a check fails here Qt Test runs none of the test functions,
// so none of them has to test the directory or the sandbox again. The resources are set up here
// because the databases load pictures from ":/" paths.
void tst_PictureDatabases::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("PictureTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
    IconDatabases::initResources();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_sandbox.isValid());
}

// Runs after every test function and after every data row. Feature switches left in the user
// settings would change the next start-up row, and a surviving instance would suppress the "making
// instance" warnings that some tests wait for.
void tst_PictureDatabases::cleanup()
{
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_PictureDatabases::pixmapNamesWithBlanksFindEntryWithout_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "layoutstar" << true;
    QTest::newRow("one blank") << "layout star" << true;
    // With all blanks dropped, leading, doubled and trailing ones, this becomes "layoutstar".
    QTest::newRow("several blanks") << " layout  star " << true;
    // Dropping the blank gives "LayoutStar", which still differs from "layoutstar" in its
    // capitals, so nothing is found.
    QTest::newRow("letter case must match") << "Layout Star" << false;
}

void tst_PictureDatabases::pixmapNamesWithBlanksFindEntryWithout()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);
    PixmapDatabaseImpl database;
    // Registered for the failing row only, because in the other rows the message would never come
    // and the test would fail. The text holds the name as it was asked for, blanks and capitals
    // included.
    if (!found)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("PixmapDatabase Internal: Failed to find pixmap %1.").arg(asked)));
    const QPixmap pixmap = database.pixmap(asked);
    QCOMPARE(!pixmap.isNull(), found);
    // A non-null result could still be the wrong picture, so the pixels are compared with those
    // found under the plain name.
    if (found)
        QCOMPARE(pixmap.toImage(), database.pixmap(QStringLiteral("layoutstar")).toImage());
}

// Each registered message covers one warning, so it is registered again for the overload that
// takes a size. The last check shows that two failed lookups have not added an entry under the
// name.
void tst_PictureDatabases::pixmapUnknownNameWarns()
{
    PixmapDatabaseImpl database;
    QTest::ignoreMessage(QtWarningMsg, "PixmapDatabase Internal: Failed to find pixmap nosuchpicture.");
    QVERIFY(database.pixmap(QStringLiteral("nosuchpicture")).isNull());
    QTest::ignoreMessage(QtWarningMsg, "PixmapDatabase Internal: Failed to find pixmap nosuchpicture.");
    QVERIFY(database.pixmap(QStringLiteral("nosuchpicture"), 16).isNull());
    QVERIFY(!database.contains(QStringLiteral("nosuchpicture")));
}

// A failed load still records the name. Later lookups then report an entry without a picture,
// which is a different warning from the one for a name that was never added.
void tst_PictureDatabases::pixmapFailedLoadLeavesEmptyEntry()
{
    PixmapDatabaseImpl database;
    QTest::ignoreMessage(QtWarningMsg, "PixmapDatabaseImpl::addPixmap() failed to find pixmap \":/Images/none.png\"");
    database.addPixmap(QStringLiteral("none"), QStringLiteral(":/Images/none.png"));
    QVERIFY(database.contains(QStringLiteral("none")));
    QTest::ignoreMessage(QtWarningMsg, "PixmapDatabase Internal: Found has entry but no map for pixmap none.");
    QVERIFY(database.pixmap(QStringLiteral("none")).isNull());
}

void tst_PictureDatabases::pixmapSizesAndInsert()
{
    PixmapDatabaseImpl database;
    QCOMPARE(database.pixmap(QStringLiteral("folder"), 20).size(), QSize(20, 20));
    // The aspect ratio is not kept.
    QCOMPARE(database.pixmap(QStringLiteral("layoutsandwich"), QSize(40, 10)).size(), QSize(40, 10));

    // The pixmap is created on the heap and handed over; the test neither keeps nor deletes it.
    database.insert(QStringLiteral("red"), new QPixmap(solid(Qt::red, 8)));
    // qRgb() yields full opacity, so this comparison checks alpha as well as colour.
    QCOMPARE(database.pixmap(QStringLiteral("red"), 8).toImage().pixel(3, 3), qRgb(255, 0, 0));
    QCOMPARE(database.pixmap(QStringLiteral("red"), 16).size(), QSize(16, 16));
    // Inserting under a taken name replaces the picture, also a drawn one.
    database.insert(QStringLiteral("layoutstar"), new QPixmap(solid(Qt::blue, 8)));
    // Pixel 8,8 lies in the middle of the 16 by 16 result, and solid blue there shows that nothing
    // of the earlier drawing is left.
    QCOMPARE(database.pixmap(QStringLiteral("layoutstar"), 16).toImage().pixel(8, 8), qRgb(0, 0, 255));
    // The returned picture is a copy: painting on it leaves the stored one alone.
    QPixmap copy = database.pixmap(QStringLiteral("red"));
    copy.fill(Qt::green);
    QCOMPARE(database.pixmap(QStringLiteral("red")).toImage().pixel(3, 3), qRgb(255, 0, 0));
}

// Works only if no instance exists on entry, which cleanup() sees to. The first call warns and
// creates the instance, and later calls, also through createPixmapDatabase(), return that same
// object. After the explicit destruction the order is reversed: createPixmapDatabase() makes the
// new instance and Instance() finds it.
void tst_PictureDatabases::pixmapInstanceWarnsWhenMissing()
{
    QTest::ignoreMessage(QtWarningMsg, "PixmapDatabaseImpl::Instance(): making instance (should be there already)");
    PixmapDatabaseImpl *made = PixmapDatabaseImpl::Instance();
    QVERIFY(made);
    QCOMPARE(PixmapDatabaseImpl::Instance(), made);
    QCOMPARE(createPixmapDatabase(), made);
    PixmapDatabaseImpl::destroyInstance();

    QVERIFY(createPixmapDatabase());
    QCOMPARE(PixmapDatabaseImpl::Instance(), createPixmapDatabase());
}

void tst_PictureDatabases::everyPictureLoads()
{
    PixmapDatabaseImpl pictures;
    // The pixmaps are a fixed selection of names, while the markers below come from the database's
    // own file list. Each must load at the standard size, and the name is passed as the failure
    // message to show which one did not.
    for (const char *name : {"audiodoc", "layoutstar", "chainalternating", "ovkdoc", "webdoc", "rotateclockwise",
                             "filelink", "weblink", "maillink", "hyperlink", "mindmap", "launch"}) {
        const QPixmap pixmap = pictures.pixmap(QString::fromLatin1(name));
        QVERIFY2(!pixmap.isNull(), name);
        QCOMPARE(pixmap.size(), QSize(PixmapDatabaseImpl::PictureSize, PixmapDatabaseImpl::PictureSize));
    }
    MarkerDatabaseImpl markers;
    for (const QString &file : MarkerDatabaseImpl::markerFiles()) {
        // Keeps the text before the first dot, so "Ghost.png" is looked up as "Ghost".
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        QVERIFY2(!markers.pixmap(name).isNull(), qPrintable(name));
    }
}

// Builds a pixmap database on a theme that cannot be found. All warnings are registered ahead of
// the constructor, since that is where the pictures are loaded.
void tst_PictureDatabases::pictureMissingFromThemeGetsPlaceholder()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Icon theme \"absent\" not found")));
    const IconThemeLocator absent(QStringLiteral("absent"), {m_dir.path()});
    // A row whose file starts with ":/" comes from the built-in resources and does not depend on
    // the theme, so a warning is expected just for the other rows.
    for (const IconNameRow &row : IconNameTable::pictureRows()) {
        if (!QString::fromLatin1(row.files).startsWith(QLatin1String(":/")))
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("PixmapDatabaseImpl: the icon theme has no picture \"%1\" for \"%2\"")
                                                              .arg(QLatin1String(row.files), QLatin1String(row.name))));
    }
    PixmapDatabaseImpl pictures(absent);
    // Without the theme every name still has a picture: ours, or a drawn placeholder.
    for (const IconNameRow &row : IconNameTable::pictureRows()) {
        const QImage image = pictures.pixmap(QString::fromLatin1(row.name)).toImage();
        QVERIFY2(!image.isNull(), row.name);
        // A pixmap that is wholly transparent is not null, so the pixels are searched for one with
        // some alpha. Both loops test the flag and stop at the first hit.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(drawn, row.name);
    }
}

void tst_PictureDatabases::markerFoundInAnyCaseAndWithBlanks_data()
{
    QTest::addColumn<QString>("asked");
    QTest::newRow("as in the file") << "Bug";
    QTest::newRow("lower case") << "bug";
    QTest::newRow("upper case") << "BUG";
    // Unlike the pixmap database, the marker database has to ignore letter case, and it drops
    // blanks too: "B ug" must find the same picture as "Bug".
    QTest::newRow("blank inside") << "B ug";
    QTest::newRow("underscore name") << "flag_red";
}

void tst_PictureDatabases::markerFoundInAnyCaseAndWithBlanks()
{
    QFETCH(QString, asked);
    MarkerDatabaseImpl markers;
    const QPixmap pixmap = markers.pixmap(asked);
    QVERIFY(!pixmap.isNull());
    // The flag row is compared with "Flag_Red" and the others with "Bug", both spelled in capitals
    // and small letters.
    const QString reference = asked.startsWith(QLatin1String("flag")) ? QStringLiteral("Flag_Red") : QStringLiteral("Bug");
    QCOMPARE(pixmap.toImage(), markers.pixmap(reference).toImage());
    // Blanks are taken out before contains() is asked, so "B ug" goes in as "Bug" and this line
    // tests letter case alone.
    QVERIFY(markers.contains(asked.trimmed().remove(QLatin1Char(' '))));
}

// The pixmap database is created first so that the fallback has an instance to ask. contains()
// answers for the markers' own entries, which is why it says no to "folder" although pixmap() then
// returns a picture for it.
void tst_PictureDatabases::markerFallsBackOnPixmapDatabase()
{
    createPixmapDatabase();
    MarkerDatabaseImpl markers;
    QVERIFY(!markers.contains(QStringLiteral("folder")));
    const QPixmap folder = markers.pixmap(QStringLiteral("folder"));
    QVERIFY(!folder.isNull());
    QCOMPARE(folder.toImage(), PixmapDatabaseImpl::Instance()->pixmap(QStringLiteral("folder")).toImage());
    // Asked with a size, the same picture is scaled.
    QCOMPARE(markers.pixmap(QStringLiteral("folder"), 20).size(), QSize(20, 20));
}

// With the pixmap database present, the name is unknown in both places before the warning comes.
// The warning quotes it as asked, with its blank and capitals.
void tst_PictureDatabases::markerUnknownNameWarns()
{
    createPixmapDatabase();
    MarkerDatabaseImpl markers;
    QTest::ignoreMessage(QtWarningMsg, "MarkerDatabase Internal: Failed to find pixmap \"No Such\".");
    QVERIFY(markers.pixmap(QStringLiteral("No Such")).isNull());
}

// One insert fills two keys, the whole name and the part before the dot, so "Star.PNG" is found as
// "star.png" and as "star".
void tst_PictureDatabases::markerInsertAlsoStoresFirstPart()
{
    MarkerDatabaseImpl markers;
    markers.insert(QStringLiteral("Star.PNG"), new QPixmap(solid(Qt::red, 8)));
    QVERIFY(markers.contains(QStringLiteral("star.png")));
    QVERIFY(markers.contains(QStringLiteral("Star")));
    QCOMPARE(markers.pixmap(QStringLiteral("STAR")).toImage().pixel(1, 1), qRgb(255, 0, 0));
    // Replacing one key leaves the picture alive under the other.
    markers.insert(QStringLiteral("star"), new QPixmap(solid(Qt::blue, 8)));
    // If replacing "star" destroyed the old pixmap outright, "star.png" would be left pointing at
    // freed memory. Both keys are read back to show that red and blue now live side by side.
    QCOMPARE(markers.pixmap(QStringLiteral("star.png")).toImage().pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(markers.pixmap(QStringLiteral("star")).toImage().pixel(1, 1), qRgb(0, 0, 255));
}

// addMarker() takes a bare file name, looks for it under ":/Markers/" and stores it without the
// extension even when loading fails. The second warning quotes the name in the spelling of the
// lookup, "GHOST", not in that of the file.
void tst_PictureDatabases::markerFailedLoadLeavesEmptyEntry()
{
    MarkerDatabaseImpl markers;
    QTest::ignoreMessage(QtWarningMsg, "MarkerDatabaseImpl::addPixmap() failed to find pixmap \":/Markers/Ghost.png\"");
    markers.addMarker(QStringLiteral("Ghost.png"));
    QVERIFY(markers.contains(QStringLiteral("Ghost")));
    QTest::ignoreMessage(QtWarningMsg, "MarkerDatabase Internal: Found entry but no pixmap for pixmap \"GHOST\".");
    QVERIFY(markers.pixmap(QStringLiteral("GHOST")).isNull());
}

// A single number gives a square, while a QSize is taken exactly, here 64 by 32, even if that
// distorts the picture.
void tst_PictureDatabases::markerSizes()
{
    MarkerDatabaseImpl markers;
    QCOMPARE(markers.pixmap(QStringLiteral("Heart"), 16).size(), QSize(16, 16));
    QCOMPARE(markers.pixmap(QStringLiteral("heart"), QSize(64, 32)).size(), QSize(64, 32));
}

void tst_PictureDatabases::cursorsHaveTheirHotSpots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("pencil") << "pencil" << QPoint(3, 29);
    QTest::newRow("eraser") << "eraser" << QPoint(10, 22);
    QTest::newRow("linkstart") << "linkstart" << QPoint(2, 2);
    // This point sits one pixel from the lower right corner of a 32 by 32 cursor, whose
    // coordinates run from 0 to 31.
    QTest::newRow("linkend") << "linkend" << QPoint(30, 30);
    QTest::newRow("rotateandtilt") << "rotateandtilt" << QPoint(15, 15);
}

void tst_PictureDatabases::cursorsHaveTheirHotSpots()
{
    QFETCH(QString, name);
    QFETCH(QPoint, hotSpot);
    const QCursor cursor = CursorDatabaseImpl::Instance()->cursor(name);
    // A failed lookup returns an arrow cursor, so the shape is checked before the hot spot and the
    // pixmap are.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), hotSpot);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    // The hot spot lies on the drawing, not on empty ground.
    const QImage image = cursor.pixmap().toImage();
    int opaqueNear = 0;
    // Counts pixels that are more than half opaque in a 5 by 5 window around the hot spot. Near an
    // edge the window leaves the image: for 30,30 it reaches 32, past the last column 31. The
    // bounds test comes first in the condition so that pixel() is never asked for such a point.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            opaqueNear += image.rect().contains(hotSpot + QPoint(dx, dy))
                              && qAlpha(image.pixel(hotSpot + QPoint(dx, dy))) > 128;
    QVERIFY(opaqueNear > 0);
}

// "Pencil" does not match "pencil", and the caller gets a usable arrow cursor instead of an error
// value.
void tst_PictureDatabases::cursorLookupIsExact()
{
    QTest::ignoreMessage(QtWarningMsg, "CursorDatabase Internal: Failed to find cursor Pencil.");
    const QCursor cursor = CursorDatabaseImpl::Instance()->cursor(QStringLiteral("Pencil"));
    QCOMPARE(cursor.shape(), Qt::ArrowCursor);
}

// Loading a missing file gives a null pointer. Storing null under a name makes an entry without
// data, which has its own warning and also falls back on the arrow. A later insert under that name
// replaces the null, and the lookup then succeeds.
void tst_PictureDatabases::cursorWithoutPictureWarns()
{
    CursorDatabaseImpl cursors;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open file ':/Cursors/None.svg'")));
    QVERIFY(!CursorDatabaseImpl::loadCursor(QStringLiteral(":/Cursors/None.svg"), 0, 0));
    cursors.insert(QStringLiteral("none"), nullptr);
    QTest::ignoreMessage(QtWarningMsg, "CursorDatabase Internal: Failed to find cursor data none.");
    QCOMPARE(cursors.cursor(QStringLiteral("none")).shape(), Qt::ArrowCursor);
    cursors.insert(QStringLiteral("none"), new QCursor(Qt::CrossCursor));
    QCOMPARE(cursors.cursor(QStringLiteral("none")).shape(), Qt::CrossCursor);
}

// The warning is expected because cleanup() has removed any earlier instance.
void tst_PictureDatabases::splashPictureKeepsViewBox()
{
    QTest::ignoreMessage(QtWarningMsg, "SVGDatabaseImpl::Instance(): making instance (should be there already)");
    SVGDatabaseImpl *pictures = SVGDatabaseImpl::Instance();
    const QPicture splash = pictures->picture(QStringLiteral("SplashPicture.svg"));
    QVERIFY(!splash.isNull());
    QCOMPARE(splash.boundingRect(), QRect(0, 0, 480, 300));
}

// Case is ignored in the extension as well as in the name. An unknown name gives a null picture.
void tst_PictureDatabases::pictureLookupIgnoresCase()
{
    SVGDatabaseImpl pictures;
    QVERIFY(pictures.contains(QStringLiteral("splashpicture.SVG")));
    QVERIFY(!pictures.picture(QStringLiteral("SPLASHPICTURE.svg")).isNull());
    QVERIFY(pictures.picture(QStringLiteral("nosuch.svg")).isNull());
    QVERIFY(!pictures.contains(QStringLiteral("nosuch.svg")));
}

// Walks through the three ways a file can fail: it cannot be opened, it holds no bytes, or the
// renderer rejects it. None of them leaves an entry, in contrast to the pixmap and marker
// databases, which keep an empty one.
void tst_PictureDatabases::addPictureFailures()
{
    SVGDatabaseImpl pictures;
    const QString missing = m_dir.path() + QLatin1String("/missing.svg");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SVGDatabaseImpl::addPicture() failed to open \"%1\"").arg(missing)));
    pictures.addPicture(QStringLiteral("a"), missing);

    const QString empty = m_dir.path() + QLatin1String("/empty.svg");
    QVERIFY(writePictureFile(empty, QByteArray()));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SVGDatabaseImpl::addPicture() \"%1\" is empty").arg(empty)));
    pictures.addPicture(QStringLiteral("b"), empty);

    const QString broken = m_dir.path() + QLatin1String("/broken.svg");
    // The text breaks off inside the rect tag, so the file opens and is not empty, yet the XML
    // cannot be parsed.
    QVERIFY(writePictureFile(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SVGDatabaseImpl::addPicture() failed to load \"%1\" into renderer").arg(broken)));
    pictures.addPicture(QStringLiteral("c"), broken);

    for (const char *name : {"a", "b", "c"})
        QVERIFY(!pictures.contains(QString::fromLatin1(name)));

    const QString good = m_dir.path() + QLatin1String("/good.svg");
    // Three sizes compete here: the nominal 10 by 10, the view box of 40 by 20 and the drawn 4 by
    // 4 square. They all differ, so the comparison below shows which one was used.
    QVERIFY(writePictureFile(good, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 40 20\">"
                            "<rect x=\"10\" y=\"5\" width=\"4\" height=\"4\" fill=\"red\"/></svg>"));
    pictures.addPicture(QStringLiteral("Good"), good);
    // The bounding rectangle is the whole view box, not just the drawn square.
    QCOMPARE(pictures.picture(QStringLiteral("good")).boundingRect(), QRect(0, 0, 40, 20));
}

void tst_PictureDatabases::startUpCreatesDatabases_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("iconSize"); // 0: no SVG icon database

    QTest::newRow("size from the option") << QString() << QString() << 3 << 48;
    QTest::newRow("unknown option size") << QString() << QString() << -1 << 32;
    // Option 3 alone gives 48, as in the first row, so a result of 16 can come only from the
    // switch.
    QTest::newRow("fixed size switch wins") << QStringLiteral("ButtonSize16Only") << QString() << 3 << 16;
    // The 64 switch wins although it stands first in the list, so being written last is not what
    // decides.
    QTest::newRow("last fixed size switch wins")
        << QStringLiteral("ButtonSize64Only;ButtonSize24Only") << QString() << 0 << 64;
    QTest::newRow("without the flat button set") << QString() << QStringLiteral("ButtonsSVG") << 1 << 0;
}

// The order of steps matters: the feature lists are stored first, then the feature manager is
// created, and only then the databases, whose icon size depends on the switches.
void tst_PictureDatabases::startUpCreatesDatabases()
{
    QFETCH(QString, enabled);
    QFETCH(QString, disabled);
    QFETCH(int, option);
    QFETCH(int, iconSize);
    QSettings *user = Orvan::Util::Settings::userSettings();
    QVERIFY(user);
    user->setValue(QStringLiteral("EnabledFeatures"), enabled);
    user->setValue(QStringLiteral("DisabledFeatures"), disabled);
    Orvan::FeatureMan::FeatureManager::create();

    IconDatabases::createAll(option);
    QVERIFY(PixmapDatabaseImpl::Instance());
    QVERIFY(MarkerDatabaseImpl::Instance());
    SVGIconDatabase *icons = SVGIconDatabase::instance();
    // A missing icon database counts as size 0, which lets one column cover both outcomes.
    QCOMPARE(icons ? icons->iconSize() : 0, iconSize);
}

TW_TEST_MAIN(tst_PictureDatabases)
#include "tst_picturedatabases.moc"
