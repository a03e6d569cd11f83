// The clip-art icon view and the panel around it: labels, the files never shown, zip and tar
// archives (written here with KArchive), what a drag or copy carries, zoom steps, history,
// favourites and the folder restriction, used through the panel's buttons and the view.
#include "core/SpecialFolders.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "media/clipart/ClipartIconView.h"
#include "media/clipart/ClipartIconViewItem.h"
#include "media/clipart/ClipartViewWidget.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <KTar>
#include <KZip>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::ClipartView::ClipartIconView;
using Orvan::ClipartView::ClipartIconViewItem;
using Orvan::ClipartView::ClipartViewWidget;
using Orvan::OrvanBase::AppEnv;

namespace {

// Encodes a one-colour square in memory. PNG loses nothing, so tests can compare single pixels
// with the exact colour after the picture was stored, read and drawn again.
QByteArray pngBytes(const QColor &colour, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Also the expected value in archivePictureData(), which compares byte for byte.
const QByteArray svgBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                          "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>");

// Creates the missing parent folders and replaces an existing file. The file is closed when the
// function ends, so the content is on disk before a panel reads the folder.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failing QVERIFY in a helper marks the test as failed but returns from the helper only; the
    // calling test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Collects the labels in view order, so comparing the list checks the sorting as well as the
// texts.
QStringList labelsOf(const QListWidget *view)
{
    QStringList labels;
    for (int i = 0; i < view->count(); ++i)
        labels.append(view->item(i)->text());
    return labels;
}

// Finds an item by the last part of its path, since labels may be shortened or empty. Returns null
// when nothing matches. Items are looked up again after each navigation, because the view then
// holds other ones.
ClipartIconViewItem *itemNamed(const QListWidget *view, const QString &fileName)
{
    for (int i = 0; i < view->count(); ++i) {
        auto *item = dynamic_cast<ClipartIconViewItem *>(view->item(i));
        // At the root of an archive a path like "tar:Red_dot.png" has no slash, so fileName()
        // would return it whole. Removing the prefix leaves "Red_dot.png", and one search works
        // for disk folders and archives.
        const QString path = item ? item->filePath().remove(QRegularExpression(QStringLiteral("^tar:"))) : QString();
        if (item && QFileInfo(path).fileName() == fileName)
            return item;
    }
    return nullptr;
}

void doubleClick(QListWidget *view, QListWidgetItem *item)
{
    QVERIFY(item);
    // visualItemRect() is given in viewport coordinates, so the events go to the viewport and not
    // to the view itself.
    const QPoint at = view->visualItemRect(item).center();
    // Qt's item views take a double click as one only if the same item was pressed before, hence
    // the single click first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// An archive with a picture at its root and the folders sub/inner holding one more.
void writeArchive(KArchive *archive)
{
    // The caller chooses zip or tar by the type of object passed in, and the file name is taken
    // from that object.
    QDir().mkpath(QFileInfo(archive->fileName()).absolutePath());
    QVERIFY(archive->open(QIODevice::WriteOnly));
    QVERIFY(archive->writeFile(QStringLiteral("Red_dot.png"), pngBytes(Qt::red)));
    QVERIFY(archive->writeFile(QStringLiteral("badge.svg"), svgBytes));
    // The folders "sub" and "inner" exist only as parts of this path; no entries are written for
    // them, yet the tests expect the view to show both.
    QVERIFY(archive->writeFile(QStringLiteral("sub/inner/blue.png"), pngBytes(Qt::blue)));
    QVERIFY(archive->writeFile(QStringLiteral("sub/notes.txt"), QByteArray("hello")));
    // A zip gets its table of contents on closing, so the file cannot be read as an archive before
    // this succeeds.
    QVERIFY(archive->close());
}

} // namespace

// Each test builds its own files under a temporary folder and then drives one real panel, shown on
// screen, through its buttons, its view and its public methods. The panel, the folder and the
// settings are new for each test and each data row.
class tst_ClipartView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labels_data();
    void labels();
    void labelsOfAFolder();
    void ownFilesNeverShow();
    void shapeFilesAreDrawn();
    void folderTiles_data();
    void folderTiles();
    void loneArchiveOpens_data();
    void loneArchiveOpens();
    void archiveUpAndOut();
    void dragAndCopyData();
    void archivePictureData();
    void unreadableArchiveWarns();
    void zoomSteps();
    void backRestoresTopRow();
    void newNavigationEmptiesForward();
    void fixedFavourites();
    void restriction();
    void titles_data();
    void titles();
    void keyCopiesPicture();

private:
    // Turns a relative name into an absolute path in this test's temporary folder. It does not
    // create anything.
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared last so that it is destroyed first, as in cleanup(): the panel uses the services,
    // the settings and the files.
    std::unique_ptr<ClipartViewWidget> m_panel;
};

void tst_ClipartView::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
    // The icon databases are made before the panel, using the icon size from the services started
    // above.
    Orvan::IconDB::IconDatabases::createAll(AppEnv::instance()->iconSize());
    m_panel = std::make_unique<ClipartViewWidget>(nullptr, Qt::BottomDockWidgetArea);
    m_panel->resize(600, 400);
    m_panel->show();
    m_panel->setAutoRefresh(true);
    // The tests click at item positions and read the scroll bar, which needs a window that is
    // really laid out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void tst_ClipartView::cleanup()
{
    // The panel goes first, while the services and the folder it shows still exist. The temporary
    // folder is deleted last.
    m_panel.reset();
    // The clipboard outlives the panel, so a picture copied by one test would otherwise be found
    // by the next.
    QApplication::clipboard()->clear();
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

void tst_ClipartView::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rendered");
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("extensions");
    QTest::addColumn<QString>("label");
    // Underscores and dashes become spaces in the label of a rendered picture: "My_cat-2" reads
    // "My cat 2".
    QTest::newRow("picture, extensions hidden") << "My_cat-2.png" << true << true << false << "My cat 2";
    QTest::newRow("picture, extensions shown") << "My_cat-2.png" << true << true << true << "My cat 2.png";
    QTest::newRow("picture, names hidden") << "My_cat-2.png" << true << false << false << "";
    // A file that is not drawn as a picture keeps its full name even with names hidden, since
    // nothing else would tell it apart.
    QTest::newRow("sound, names hidden") << "song.mp3" << false << false << false << "song.mp3";
    // The name is cut at the first dot, while the extension is what follows the last. "my.cat.png"
    // thus gives "my" and "png", and the middle part appears in neither label.
    QTest::newRow("two dots") << "my.cat.png" << true << true << false << "my";
    QTest::newRow("two dots, extensions shown") << "my.cat.png" << true << true << true << "my.png";
}

// labelFor() takes all it needs as arguments, so the rules are tested without files or a loaded
// folder.
void tst_ClipartView::labels()
{
    QFETCH(QString, name);
    QFETCH(bool, rendered);
    QFETCH(bool, names);
    QFETCH(bool, extensions);
    QFETCH(QString, label);
    QCOMPARE(ClipartIconView::labelFor(name, rendered, names, extensions), label);
}

void tst_ClipartView::labelsOfAFolder()
{
    writeFile(path(QStringLiteral("art/My_cat-2.png")), pngBytes(Qt::green));
    writeFile(path(QStringLiteral("art/song.mp3")), QByteArray("ID3"));
    ClipartIconView *view = m_panel->iconView();
    m_panel->setShowFileExtensions(false);
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    // The sound file keeps ".mp3" although extensions are hidden, because it is not a rendered
    // picture.
    QCOMPARE(labelsOf(view), (QStringList{"My cat 2", "song.mp3"}));
    // The folder is not set again: the switch has to relabel the items already shown.
    m_panel->setShowFileNames(false);
    QCOMPARE(labelsOf(view), (QStringList{"", "song.mp3"}));
}

void tst_ClipartView::ownFilesNeverShow()
{
    writeFile(path(QStringLiteral("art/a.png")), pngBytes(Qt::red));
    // The last two names also create the folder "box", which then holds nothing but files the view
    // leaves out.
    for (const char *name : {"art/names.ts", "art/names.qm", "art/thumbs.db", "art/box/x.ts", "art/box/y.qm"})
        writeFile(path(QLatin1String(name)), QByteArray("x"));
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    ClipartIconView *view = m_panel->iconView();
    // The folder and the one picture; its tile holds no picture, so it is the plain folder picture.
    QCOMPARE(view->count(), 2);
    QVERIFY(itemNamed(view, QStringLiteral("a.png")));
    QVERIFY(itemNamed(view, QStringLiteral("box")));
    const QImage tile = itemNamed(view, QStringLiteral("box"))->icon().pixmap(view->fileIconSize()).toImage();
    QVERIFY(tile.pixelColor(1, 1) != QColor(Qt::white) || tile.pixelColor(0, 0).alpha() == 0);
}

void tst_ClipartView::shapeFilesAreDrawn()
{
    // Needed before the folder is read, because shape files are drawn with the help of the shape
    // library.
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    const QByteArray wedge = "<shape><meta><name>Wedge</name></meta><connections><point x=\"0\" y=\"0\"/>"
                             "<point x=\"4\" y=\"2\"/></connections><svg:polygon points=\"0,0 1,0 1,1\"/></shape>";
    writeFile(path(QStringLiteral("art/wedge.shape")), wedge);
    // The root element is never closed, so no shape can be read from this file.
    writeFile(path(QStringLiteral("art/broken.shape")), QByteArray("<shape><name>x</name>"));
    KZip zip(path(QStringLiteral("art/more.zip")));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    QVERIFY(zip.writeFile(QStringLiteral("wedge.shape"), wedge));
    QVERIFY(zip.close());
    // With names hidden an empty label is proof that a file was drawn, which saves comparing
    // pixels.
    m_panel->setShowFileNames(false);
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    ClipartIconView *view = m_panel->iconView();
    // A drawn shape is a rendered picture, so it has no label with file names hidden; a file
    // that holds no shape keeps its name under the plain document picture.
    QCOMPARE(itemNamed(view, QStringLiteral("wedge.shape"))->text(), QString());
    QCOMPARE(itemNamed(view, QStringLiteral("broken.shape"))->text(), QStringLiteral("broken.shape"));
    // The folder holds other files beside the archive, so it does not open by itself as in
    // loneArchiveOpens() and needs the double click.
    doubleClick(view, itemNamed(view, QStringLiteral("more.zip")));
    QVERIFY(view->isArchiveOpen());
    QCOMPARE(itemNamed(view, QStringLiteral("wedge.shape"))->text(), QString());
}

// The limit counts the cells used. With four, the last cell is filled and framed; with three it
// stays empty; with none the tile has no frames at all.
void tst_ClipartView::folderTiles_data()
{
    QTest::addColumn<int>("maxImages");
    QTest::addColumn<bool>("fourthFrame");
    QTest::addColumn<bool>("framed");
    QTest::newRow("four pictures") << 4 << true << true;
    QTest::newRow("three pictures") << 3 << false << true;
    QTest::newRow("no pictures") << 0 << false << false;
}

// Reads single pixels of the folder tile. At 64 pixels it is a grid of two by two cells of 32
// each: cell 0 at the top left, cell 1 to its right, cells 2 and 3 below.
void tst_ClipartView::folderTiles()
{
    QFETCH(int, maxImages);
    QFETCH(bool, fourthFrame);
    QFETCH(bool, framed);
    // A text file first, then three pictures: the text file's document picture takes cell 0.
    writeFile(path(QStringLiteral("art/box/a notes.txt")), QByteArray("x"));
    for (const char *name : {"art/box/b.png", "art/box/c.png", "art/box/d.png"})
        writeFile(path(QLatin1String(name)), pngBytes(Qt::red));
    // Size and limit are set before the folder is opened, so the tile is already made with them on
    // the first load.
    m_panel->setFileIconSize(64);
    m_panel->setMaxNoImages(maxImages);
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    ClipartIconView *view = m_panel->iconView();
    const QImage tile = itemNamed(view, QStringLiteral("box"))->icon().pixmap(QSize(64, 64)).toImage();
    // An icon may hand out a pixmap smaller than requested, and the pixel positions below hold
    // only for 64 by 64.
    QCOMPARE(tile.size(), QSize(64, 64));
    // The right edge of the fourth cell's frame, and the top edge of the first.
    QCOMPARE(tile.pixelColor(63, 48) == QColor(Qt::black), fourthFrame);
    QCOMPARE(tile.pixelColor(16, 0) == QColor(Qt::black), framed);
    // Point 48,16 is the middle of cell 1, which spans 32 to 63 across and 0 to 31 down. It shows
    // the red b.png, because "a notes.txt" sorts first and fills cell 0.
    if (framed)
        QCOMPARE(tile.pixelColor(48, 16), QColor(Qt::red));
}

void tst_ClipartView::loneArchiveOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("pack.zip") << "pack.zip" << true;
    // A real zip with its ending in capitals. It stays closed because of its name, not because of
    // its content.
    QTest::newRow("PACK.ZIP") << "PACK.ZIP" << false;
    QTest::newRow("pack.tar") << "pack.tar" << true;
}

void tst_ClipartView::loneArchiveOpens()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    QDir().mkpath(path(QStringLiteral("box")));
    const QString file = path(QStringLiteral("box/") + name);
    // "PACK.ZIP" does not end in ".tar", so it is written as a zip like "pack.zip".
    std::unique_ptr<KArchive> archive;
    if (name.endsWith(QLatin1String(".tar")))
        archive = std::make_unique<KTar>(file);
    else
        archive = std::make_unique<KZip>(file);
    writeArchive(archive.get());
    // Showing the folder is enough: an archive that is alone in it opens without a click.
    m_panel->setDirPath(path(QStringLiteral("box")), false);
    ClipartIconView *view = m_panel->iconView();
    QCOMPARE(view->isArchiveOpen(), opens);
    if (opens) {
        // The prefix "tar:" marks a path inside an archive of either kind, zip included. With
        // nothing after it, it means the root.
        QCOMPARE(view->dirPath(), QStringLiteral("tar:"));
        QVERIFY(itemNamed(view, QStringLiteral("Red_dot.png")));
        QVERIFY(itemNamed(view, QStringLiteral("sub")));
    } else {
        QCOMPARE(view->dirPath(), path(QStringLiteral("box")));
    }
}

void tst_ClipartView::archiveUpAndOut()
{
    // The temporary archive object lives until the end of this statement, so the file is written
    // and closed before the panel looks at the folder.
    writeArchive(std::make_unique<KZip>(path(QStringLiteral("box/pack.zip"))).get());
    m_panel->setDirPath(path(QStringLiteral("box")), false);
    ClipartIconView *view = m_panel->iconView();
    QVERIFY(view->isArchiveOpen());
    doubleClick(view, itemNamed(view, QStringLiteral("sub")));
    QCOMPARE(view->dirPath(), QStringLiteral("tar:sub"));
    doubleClick(view, itemNamed(view, QStringLiteral("inner")));
    QCOMPARE(view->dirPath(), QStringLiteral("tar:sub/inner"));
    QVERIFY(itemNamed(view, QStringLiteral("blue.png")));
    QToolButton *up = m_panel->button(ClipartViewWidget::UpFolder);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(view->dirPath(), QStringLiteral("tar:sub"));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(view->dirPath(), QStringLiteral("tar:"));
    // From the root, Up leaves the archive for the folder that holds it. That folder contains just
    // this archive, and it must not open again at once, or the user could never get out.
    QTest::mouseClick(up, Qt::LeftButton);
    // Both sides are resolved to canonical paths, so a different spelling of the same folder does
    // not fail the test.
    QCOMPARE(QDir(view->dirPath()).canonicalPath(), QDir(path(QStringLiteral("box"))).canonicalPath());
    QVERIFY(!view->isArchiveOpen());
    // Back from the disk folder to an archive path opens the last archive at its root.
    QTest::mouseClick(m_panel->button(ClipartViewWidget::Back), Qt::LeftButton);
    QVERIFY(view->isArchiveOpen());
    QCOMPARE(view->dirPath(), QStringLiteral("tar:"));
}

void tst_ClipartView::dragAndCopyData()
{
    writeFile(path(QStringLiteral("art/a.png")), pngBytes(Qt::red));
    QDir().mkpath(path(QStringLiteral("art/folder")));
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    ClipartIconView *view = m_panel->iconView();
    // The announced types are the same list for the whole view and do not depend on what an item
    // can deliver.
    QCOMPARE(view->mimeTypes(), (QStringList{"text/uri-list", "image/*"}));
    // A folder cannot be dragged or copied, which mimeDataOf() reports with a null pointer. The
    // caller owns the data otherwise.
    std::unique_ptr<QMimeData> folder(view->mimeDataOf({itemNamed(view, QStringLiteral("folder"))}));
    QVERIFY(!folder);
    std::unique_ptr<QMimeData> file(view->mimeDataOf({itemNamed(view, QStringLiteral("a.png"))}));
    QVERIFY(file);
    // A file on disk travels as its address, so the receiver loads it itself.
    QCOMPARE(file->urls(), (QList<QUrl>{QUrl::fromLocalFile(itemNamed(view, QStringLiteral("a.png"))->filePath())}));
}

// An entry of an archive has no address of its own on disk, so its content is carried: a bitmap as
// an image, an SVG as its original bytes.
void tst_ClipartView::archivePictureData()
{
    writeArchive(std::make_unique<KTar>(path(QStringLiteral("box/pack.tar"))).get());
    m_panel->setDirPath(path(QStringLiteral("box")), false);
    ClipartIconView *view = m_panel->iconView();
    QVERIFY(view->isArchiveOpen());
    std::unique_ptr<QMimeData> picture(view->mimeDataOf({itemNamed(view, QStringLiteral("Red_dot.png"))}));
    QVERIFY(picture && picture->hasImage());
    const QImage image = qvariant_cast<QImage>(picture->imageData());
    // The title is the file name without its extension but otherwise unchanged: "Red_dot", where
    // the label would read "Red dot". The second text marks the image as clip art for whoever
    // receives it.
    QCOMPARE(image.text(QStringLiteral("Title")), QStringLiteral("Red_dot"));
    QCOMPARE(image.text(QStringLiteral("Clipart")), QStringLiteral("yes"));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
    std::unique_ptr<QMimeData> svg(view->mimeDataOf({itemNamed(view, QStringLiteral("badge.svg"))}));
    QCOMPARE(svg->data(QStringLiteral("image/svg")), svgBytes);
    QCOMPARE(svg->text(), QStringLiteral("badge"));
}

void tst_ClipartView::unreadableArchiveWarns()
{
    // This second file keeps the broken archive from being alone in the folder, so it is opened by
    // the double click and not while the folder loads.
    writeFile(path(QStringLiteral("box/a.png")), pngBytes(Qt::red));
    writeFile(path(QStringLiteral("box/broken.zip")), QByteArray("this is no zip archive at all"));
    m_panel->setDirPath(path(QStringLiteral("box")), false);
    ClipartIconView *view = m_panel->iconView();
    // Attached after the folder was loaded, so the lines collected belong to the attempt to open
    // the archive.
    QSignalSpy log(m_panel.get(), &ClipartViewWidget::logMessage);
    doubleClick(view, itemNamed(view, QStringLiteral("broken.zip")));
    QVERIFY(!view->isArchiveOpen());
    QCOMPARE(view->dirPath(), path(QStringLiteral("box")));
    QStringList lines;
    // Joins the number and the text of each message, as in "4 Failed to open" and the path, so
    // that both can be checked in one comparison.
    for (const QList<QVariant> &line : qAsConst(log))
        lines.append(line.at(0).toString() + QLatin1Char(' ') + line.at(1).toString());
    // The path is taken from the item, so it is spelled as in the messages.
    const QString file = itemNamed(view, QStringLiteral("broken.zip"))->filePath();
    QVERIFY2(lines.contains(QStringLiteral("4 Failed to open ") + file), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.contains(QStringLiteral("3 Failed to open archive file ") + file));
}

void tst_ClipartView::zoomSteps()
{
    auto *options = static_cast<Orvan::ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *>(AppEnv::instance());
    QToolButton *in = m_panel->button(ClipartViewWidget::ZoomIn);
    QToolButton *out = m_panel->button(ClipartViewWidget::ZoomOut);
    QList<int> sizes;
    for (int i = 0; i < 11; ++i) {
        QTest::mouseClick(in, Qt::LeftButton);
        sizes.append(options->fileIconSize());
    }
    // Each click multiplies by 1.1 and drops the fraction: 121 gives 133.1, so 133. The tenth
    // reaches 256, the upper limit, and the eleventh changes nothing.
    QCOMPARE(sizes, (QList<int>{110, 121, 133, 146, 160, 176, 193, 212, 233, 256, 256}));
    QVERIFY(!in->isEnabled());
    options->setFileIconSize(100);
    sizes.clear();
    for (int i = 0; i < 16; ++i) {
        QTest::mouseClick(out, Qt::LeftButton);
        sizes.append(options->fileIconSize());
    }
    // Going out multiplies by 0.9 in the same way: 81 gives 72.9, so 72. The last step from 17
    // would be 15.3 and is held at 16, the lower limit for this button.
    QCOMPARE(sizes, (QList<int>{90, 81, 72, 64, 57, 51, 45, 40, 36, 32, 28, 25, 22, 19, 17, 16}));
    QVERIFY(!out->isEnabled());
    QVERIFY(in->isEnabled());
    // The option itself accepts 9, below what the button can reach. A plain step would give 9.9,
    // cut to 9, and stick there; one click has to bring it to 10.
    options->setFileIconSize(9);
    QTest::mouseClick(in, Qt::LeftButton);
    QCOMPARE(options->fileIconSize(), 10);
    // The view ignores a size below 10.
    m_panel->setFileIconSize(9);
    QVERIFY(m_panel->iconView()->fileIconSize() != QSize(9, 9));
}

void tst_ClipartView::backRestoresTopRow()
{
    // The numbers are padded to two digits, p00 to p79, so that sorting by name follows the
    // number.
    for (int i = 0; i < 80; ++i)
        writeFile(path(QStringLiteral("many/p%1.png").arg(i, 2, 10, QLatin1Char('0'))), pngBytes(Qt::green, 8));
    QDir().mkpath(path(QStringLiteral("other")));
    ClipartIconView *view = m_panel->iconView();
    // Small icons, but eighty of them do not fit in the panel of 600 by 400, so there is something
    // to scroll.
    m_panel->setFileIconSize(40);
    m_panel->setDirPath(path(QStringLiteral("many")), false);
    QVERIFY(view->count() == 80);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // The item at the top left corner of the viewport is what the history remembers. It has to be
    // past item 0, or returning to the start of the list would pass as well.
    const int top = view->row(view->itemAt(0, 0));
    QVERIFY(top > 0);
    m_panel->setDirPath(path(QStringLiteral("other")), false);
    // Leaving a folder stores its top row along with its path; the newest entry is the last.
    QCOMPARE(m_panel->backRows().last(), top);
    QTest::mouseClick(m_panel->button(ClipartViewWidget::Back), Qt::LeftButton);
    QCOMPARE(view->dirPath(), path(QStringLiteral("many")));
    QVERIFY(view->itemAt(0, 0));
    // The remembered item is back in the top row of the view.
    QCOMPARE(view->visualItemRect(view->item(top)).top(), view->visualItemRect(view->itemAt(0, 0)).top());
}

void tst_ClipartView::newNavigationEmptiesForward()
{
    for (const char *folder : {"a", "b", "c"})
        QDir().mkpath(path(QLatin1String(folder)));
    m_panel->setDirPath(path(QStringLiteral("a")), false);
    m_panel->setDirPath(path(QStringLiteral("b")), false);
    QToolButton *back = m_panel->button(ClipartViewWidget::Back);
    QToolButton *forward = m_panel->button(ClipartViewWidget::Forward);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(m_panel->dirPath(), path(QStringLiteral("a")));
    // Going back moves the folder being left to the forward list.
    QCOMPARE(m_panel->forwardList(), QStringList{path(QStringLiteral("b"))});
    QVERIFY(forward->isEnabled());
    m_panel->setDirPath(path(QStringLiteral("c")), false);
    QVERIFY(m_panel->forwardList().isEmpty());
    QVERIFY(!forward->isEnabled());
    // The same folder twice in a row is remembered once.
    const int size = m_panel->backList().size();
    // Called directly with the newest entry, because this asks about the list and not about
    // navigation.
    m_panel->addBack(m_panel->backList().last());
    QCOMPARE(m_panel->backList().size(), size);
}

void tst_ClipartView::fixedFavourites()
{
    AppEnv *env = AppEnv::instance();
    // Switched off so that the three folders set next are used in place of the program's own.
    env->setUseDefaultProgramFolders(false);
    static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(env)->setShapesFolder(path(QStringLiteral("shapes")));
    static_cast<Orvan::ScribbleOptionsUI::ScribbleSettingsContainer *>(env)->setFolderName(path(QStringLiteral("icons")));
    static_cast<Orvan::ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *>(env)->setClipartViewFolder(path(QStringLiteral("clip-art")));
    // The five folders are created before a panel is built, so that each favourite leads to a
    // folder that exists.
    for (const QString &folder : {path(QStringLiteral("shapes")), path(QStringLiteral("icons")), path(QStringLiteral("clip-art")),
                                  Orvan::Util::picturesFolderPath(), Orvan::Util::documentsFolderPath()})
        QVERIFY(QDir().mkpath(folder));
    // A new panel, because m_panel was built in init(), before these folders were set.
    ClipartViewWidget panel(nullptr, Qt::LeftDockWidgetArea);
    // The names of these two folders depend on the system and its language, so they are read from
    // the paths.
    const QString documents = QFileInfo(Orvan::Util::documentsFolderPath()).fileName();
    const QString pictures = QFileInfo(Orvan::Util::picturesFolderPath()).fileName();
    QCOMPARE(panel.favouriteTitles(), (QStringList{"clip-art", documents, "icons", pictures, "shapes"}));
    QStringList texts;
    for (QAction *action : panel.favouritesMenu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Without favourites of the user's there is no second separator.
    QCOMPARE(texts, (QStringList{"Add to favourites...", "Clear favourites", "-", "clip-art", documents, "icons", pictures, "shapes"}));

    env->addFavouriteClipartFolder(path(QStringLiteral("a")), QStringLiteral("Mine"));
    ClipartViewWidget again(nullptr, Qt::LeftDockWidgetArea);
    // Two commands, a separator and five folders take the places 0 to 7, so place 8 is where the
    // user's own favourites are divided off.
    QCOMPARE(again.favouritesMenu()->actions().at(8)->isSeparator(), true);
    QCOMPARE(again.favouritesMenu()->actions().last()->text(), QStringLiteral("Mine"));
    again.clearFavouritesMenu();
    // Clearing removes the user's favourites from the menu and from the settings; the five given
    // by the program stay.
    QCOMPARE(again.favouriteTitles().size(), 5);
    QVERIFY(env->favouriteClipartFolders().isEmpty());
}

void tst_ClipartView::restriction()
{
    for (const char *folder : {"Docs", "Docs/sub", "Docs2", "Clip"})
        QDir().mkpath(path(QLatin1String(folder)));
    // The list alone restricts nothing yet, so "Docs2" can still be opened on the next line.
    m_panel->setAllowedFolders({path(QStringLiteral("Docs")), path(QStringLiteral("Clip"))});
    m_panel->setDirPath(path(QStringLiteral("Docs2")), false);
    QCOMPARE(m_panel->dirPath(), path(QStringLiteral("Docs2")));
    // Switched on while a folder outside is shown: the first allowed folder.
    m_panel->setRestrictFolder(true);
    QCOMPARE(m_panel->dirPath(), path(QStringLiteral("Docs")));
    // A folder whose name only begins like an allowed one lies outside it.
    m_panel->setDirPath(path(QStringLiteral("Docs2")), false);
    QCOMPARE(m_panel->dirPath(), path(QStringLiteral("Docs")));
    m_panel->setDirPath(path(QStringLiteral("Docs/sub")), false);
    QCOMPARE(m_panel->dirPath(), path(QStringLiteral("Docs/sub")));
    QTest::mouseClick(m_panel->button(ClipartViewWidget::UpFolder), Qt::LeftButton);
    QCOMPARE(QDir(m_panel->dirPath()).canonicalPath(), QDir(path(QStringLiteral("Docs"))).canonicalPath());
    // Up from an allowed root is refused.
    QTest::mouseClick(m_panel->button(ClipartViewWidget::UpFolder), Qt::LeftButton);
    QCOMPARE(QDir(m_panel->dirPath()).canonicalPath(), QDir(path(QStringLiteral("Docs"))).canonicalPath());
    // A favourite outside the allowed folders is refused too, and so is a link leading out.
    QAction favourite(QStringLiteral("out"));
    // The target is read from the data of the action; its text is just what the menu shows.
    favourite.setData(path(QStringLiteral("Docs2")));
    m_panel->openFavourite(&favourite);
    QCOMPARE(QDir(m_panel->dirPath()).canonicalPath(), QDir(path(QStringLiteral("Docs"))).canonicalPath());
    QVERIFY(QFile::link(path(QStringLiteral("Docs2")), path(QStringLiteral("Docs/way-out"))));
    // By its spelling the link lies inside "Docs", so the answer has to depend on where it leads,
    // which is "Docs2".
    QVERIFY(!m_panel->isAllowed(path(QStringLiteral("Docs/way-out"))));
}

void tst_ClipartView::titles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    // Inside the clip-art folder the title starts at that folder's own name and leaves out what
    // comes before it.
    QTest::newRow("inside") << "/prog/Resources/Clipart/Animals" << "Clipart/Animals";
    QTest::newRow("clip-art folder") << "/prog/Resources/Clipart" << "Clipart";
    // The parent folder is titled like the clip-art folder itself and not by its own path.
    QTest::newRow("its parent") << "/prog/Resources" << "Clipart";
    QTest::newRow("elsewhere") << "/home/u/Pictures" << "/home/u/Pictures";
    QTest::newRow("archive") << "tar:sub/inner" << "tar:sub/inner";
}

void tst_ClipartView::titles()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);
    // Only the expected text is converted, so titleFor() itself has to return native separators.
    QCOMPARE(ClipartViewWidget::titleFor(folder, QStringLiteral("/prog/Resources/Clipart")), QDir::toNativeSeparators(title));
}

void tst_ClipartView::keyCopiesPicture()
{
    writeFile(path(QStringLiteral("art/a.png")), pngBytes(Qt::red));
    QDir().mkpath(path(QStringLiteral("art/folder")));
    m_panel->setDirPath(path(QStringLiteral("art")), false);
    ClipartIconView *view = m_panel->iconView();
    // Key events go to the view, which has to hold the focus and a current item for a copy.
    view->setFocus();
    view->setCurrentItem(itemNamed(view, QStringLiteral("a.png")));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->urls().size(), 1);
    view->setCurrentItem(itemNamed(view, QStringLiteral("folder")));
    // The picture's address is still on the clipboard at this point. A folder yields no data, and
    // the check below expects the earlier address to be gone.
    QTest::keyClick(view, Qt::Key_C);
    // Asked for again, since the pointer from before may no longer be valid once the clipboard has
    // changed.
    copied = QApplication::clipboard()->mimeData();
    QVERIFY(!copied || copied->urls().isEmpty());
}

TW_TEST_MAIN(tst_ClipartView)
#include "tst_clipartview.moc"
