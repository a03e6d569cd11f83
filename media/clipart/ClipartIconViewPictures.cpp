// The pictures of the clip-art view: each entry's picture, the folder tiles and the items.
#include "media/clipart/ClipartIconView.h"

#include "core/FileUtils.h"
#include "media/clipart/ClipartIconViewItem.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapePolygon.h"

#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace Orvan {
namespace ClipartView {

namespace {

// Names the kind picture for files that are not drawn from their content. The table is built on
// the first call and its keys are upper case, so a suffix must be upper-cased before it is looked
// up.
const QHash<QString, QString> &kindBySuffix()
{
    static const QHash<QString, QString> kinds = [] {
        QHash<QString, QString> table;
        for (const char *suffix : {"WAV", "AU"})
            table.insert(QLatin1String(suffix), QStringLiteral("audiodoc"));
        for (const char *suffix : {"MP3", "AAC", "WAF", "WMV"})
            table.insert(QLatin1String(suffix), QStringLiteral("musicdoc"));
        for (const char *suffix : {"AVI", "MPG", "MNG", "MPEG", "QT"})
            table.insert(QLatin1String(suffix), QStringLiteral("moviedoc"));
        for (const char *suffix : {"RTF", "DOC", "WRI"})
            table.insert(QLatin1String(suffix), QStringLiteral("textdoc"));
        for (const char *suffix : {"HTM", "HTML", "SHTML"})
            table.insert(QLatin1String(suffix), QStringLiteral("webdoc"));
        table.insert(QStringLiteral("OVK"), QStringLiteral("ovkdoc"));
        table.insert(QStringLiteral("OVT"), QStringLiteral("ovtdoc"));
        return table;
    }();
    return kinds;
}

// Takes ownership of the shape and frees it after drawing. A null shape gives a null image, which
// the caller takes as a failed read.
QImage shapePicture(ShapeLib::Shape *shape, int side)
{
    std::unique_ptr<ShapeLib::Shape> owned(shape);
    return owned ? owned->iconImage(side) : QImage();
}

} // namespace

// An empty path selects the bytes as the source. The size is asked for before any pixels are
// decoded, so a picture past the limit is refused without the cost of decoding it.
QImage ClipartIconView::readCheckedImage(const QString &path, const QByteArray &bytes, int side)
{
    // Declared before the reader so that it is destroyed after it: the reader keeps a pointer to
    // this buffer.
    QBuffer buffer;
    QImageReader reader;
    if (path.isEmpty()) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    } else {
        reader.setFileName(path);
    }
    // With side 50, a 4000 by 3000 photo passes the limit, exceeds 100 and is decoded at 100 by
    // 75. An invalid size skips the scaling.
    const QSize size = reader.size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return QImage();
    // A large photo is decoded at about the size it is shown at.
    if (side > 0 && size.isValid() && (size.width() > 2 * side || size.height() > 2 * side))
        reader.setScaledSize(size.scaled(2 * side, 2 * side, Qt::KeepAspectRatio));
    return reader.read();
}

// An unknown name gives a null image, and an entry whose picture is null is left out of the view.
QImage ClipartIconView::kindPicture(const QString &name) const
{
    return m_kindPictures.value(name);
}

// Chooses the picture by suffix alone. An empty diskPath means an archive entry, and only then is
// bytes called, in the branches that need content; a disk file may therefore pass an empty
// function, which would throw if called.
ClipartIconView::Picture ClipartIconView::pictureBySuffix(const QString &name, double scale,
                                                          const std::function<QByteArray()> &bytes,
                                                          const QString &diskPath) const
{
    // The blank picture stays for unknown suffixes and for shape files that cannot be drawn, so
    // those files still get an item. A raster picture that fails to decode replaces it with a null
    // image, and its entry is skipped.
    Picture picture{kindPicture(QStringLiteral("blankdoc")), false};
    // Only the part after the last dot counts: "a.tar.gz" gives "GZ", and a name without a dot
    // gives an empty suffix.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    // An icon height of 50 gives 50 for an item at scale 1.0 and 25 for a tile picture at scale
    // 0.5.
    const int side = int(m_iconSize.height() * scale);
    if (suffix == QLatin1String("SVG")) {
        picture = {diskPath.isEmpty() ? UIUtil::imageFromSvgData(bytes(), unsigned(side))
                                      : UIUtil::imageFromSvgFile(diskPath, unsigned(side)),
                   true};
    } else if (suffix == QLatin1String("SVGX")) {
        picture = {diskPath.isEmpty() ? UIUtil::imageFromSvgxData(bytes(), unsigned(side))
                                      : UIUtil::imageFromSvgxFile(diskPath, unsigned(side)),
                   true};
    } else if (m_imageFormats.contains(suffix)) {
        // Tested before the kind table, so a suffix found in both is drawn from its content. The
        // format list must hold upper-case names to match.
        picture = {readCheckedImage(diskPath, diskPath.isEmpty() ? bytes() : QByteArray(), side), true};
    } else if (kindBySuffix().contains(suffix)) {
        picture.image = kindPicture(kindBySuffix().value(suffix));
    } else if (suffix == QLatin1String("SHAPE")) {
        if (ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance()) {
            const QImage drawn = diskPath.isEmpty() ? shapePicture(factory->readShapeFile(name, bytes()), side)
                                                    : shapePicture(factory->loadShapeFile(diskPath), side);
            if (!drawn.isNull())
                picture = {drawn, true};
        }
    }
    return picture;
}

ClipartIconView::Picture ClipartIconView::imageForFile(const QString &path, double scale) const
{
    const QFileInfo fi(path);
    if (fi.isDir())
        return {kindPicture(QStringLiteral("folder")), false};
    // No byte source is needed, because a non-empty path makes every branch read from disk.
    return pictureBySuffix(fi.fileName(), scale, {}, path);
}

ClipartIconView::Picture ClipartIconView::imageForArchiveEntry(const KArchiveEntry *entry, double scale) const
{
    if (!entry)
        return {kindPicture(QStringLiteral("blankdoc")), false};
    if (entry->isDirectory())
        return {kindPicture(QStringLiteral("folder")), false};
    // The cast holds because directories have returned above, and an archive entry is either a
    // directory or a file.
    const auto *file = static_cast<const KArchiveFile *>(entry);
    // The data is read only if the chosen branch asks for it, so a file shown by its kind costs no
    // unpacking. An entry over the size limit yields empty bytes instead of being loaded.
    return pictureBySuffix(entry->name(), scale,
                           [file]() { return file->size() > MaxEntryBytes ? QByteArray() : file->data(); },
                           QString());
}

// --- labels and items

QString ClipartIconView::labelFor(const QString &name, bool rendered, bool showFileNames, bool showFileExtensions)
{
    // For "red.car.png" the base name is "red" and the suffix "png", so the title is made from
    // "red.png", or from "red" for a rendered picture with extensions hidden.
    const QFileInfo fi(name);
    QString label;
    if (showFileNames || !rendered) {
        label = fi.baseName();
        if ((showFileExtensions || !rendered) && !fi.suffix().isEmpty())
            label += QLatin1Char('.') + fi.suffix();
        label = Util::titleFromFileName(label, true);
    }
    return label;
}

void ClipartIconView::addItem(const QString &name, const QString &path, const Picture &picture, bool isFolder)
{
    const QFileInfo fi(name);
    const QString label = labelFor(name, picture.rendered, m_showFileNames, m_showFileExtensions);
    QIcon icon;
    if (isFolder) {
        if (fi.fileName() == QLatin1String(".") || fi.fileName() == QLatin1String(".."))
            return;
        // The cast relies on isFolder having been taken from the entry's own isDirectory(). A null
        // entry stays null and ends as the plain folder picture.
        const QImage tile = isArchiveOpen()
                                ? archiveFolderTile(static_cast<const KArchiveDirectory *>(archiveEntry(name)))
                                : diskFolderTile(path);
        icon = QIcon(QPixmap::fromImage(tile));
    } else {
        icon = QIcon(QPixmap::fromImage(picture.image.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::FastTransformation)));
    }
    auto *item = new ClipartIconViewItem(this, label, icon, path);
    // Replaces the tooltip set by the constructor, since the label may be empty or retitled while
    // this is the real file name.
    item->setToolTip(fi.fileName());
}

void ClipartIconView::addFileItem(const QString &name)
{
    const QFileInfo fi(name);
    if (isHiddenSuffix(fi.suffix()))
        return;
    const Picture picture = imageForFile(name, 1.0);
    if (picture.image.isNull())
        return;
    addItem(name, fi.absoluteFilePath(), picture, fi.isDir() || fi.isSymLink());
}

void ClipartIconView::addArchiveItem(const QString &name)
{
    const QFileInfo fi(name);
    if (isHiddenSuffix(fi.suffix()))
        return;
    const KArchiveEntry *entry = archiveEntry(name);
    if (!entry)
        return;
    const Picture picture = imageForArchiveEntry(entry, 1.0);
    if (picture.image.isNull())
        return;
    const QString prefix = archivePrefix();
    // At the root, "tar:" and "birds" give "tar:birds"; one level down, "owl.png" gives
    // "tar:birds/owl.png". The slash is left out only at the root.
    const QString path = m_dirPath + (m_dirPath == prefix ? QString() : QStringLiteral("/")) + entry->name();
    addItem(entry->name(), path, picture, entry->isDirectory());
}

// --- folder tiles

QImage ClipartIconView::folderTile(const QStringList &candidates,
                                   const std::function<Picture(const QString &, double)> &pictureOf) const
{
    const int s = m_iconSize.width();
    QImage tile(s, s, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    const double scale = m_maxImages == 1 ? 0.8 : 0.5;
    // Counts pictures placed, not candidates tried, so skipped entries leave no gap. Pictures are
    // made one at a time and the loop ends at the limit, which keeps large folders cheap.
    int placed = 0;
    for (const QString &candidate : candidates) {
        if (placed >= m_maxImages)
            break;
        if (candidate.isEmpty())
            continue;
        const Picture picture = pictureOf(candidate, scale);
        if (picture.image.isNull())
            continue;
        // Stays invalid from the fifth picture on when the limit is above four; such pictures are
        // counted but not drawn.
        QRect cell;
        if (m_maxImages == 1) {
            painter.drawImage(QRect(0, 0, s, s), kindPicture(QStringLiteral("folder")));
            // For s = 50 the picture covers 30 by 30 pixels from (9, 15), just inside the frame
            // drawn from (8, 14).
            cell = QRect(3 * s / 16, 5 * s / 16, 10 * s / 16 - 1, 10 * s / 16 - 1);
        } else if (m_maxImages == 2) {
            cell = placed == 0 ? QRect(1, 1, s / 2 - 2, s - 2) : QRect(s / 2 + 1, 1, s / 2 - 2, s - 2);
        } else if (placed < 4) {
            const int x = placed % 2 == 0 ? 1 : s / 2 + 1;
            const int y = placed < 2 ? 1 : s / 2 + 1;
            cell = QRect(x, y, s / 2 - 2, s / 2 - 2);
        }
        if (cell.isValid())
            painter.drawImage(cell, picture.image);
        ++placed;
    }
    // Reached for an empty folder, one without drawable files, or a limit of zero.
    if (placed == 0) {
        painter.end();
        return kindPicture(QStringLiteral("folder")).scaled(m_iconSize, Qt::KeepAspectRatio);
    }
    drawTileFrames(painter, s, m_maxImages);
    return tile;
}

// Frames follow the limit, not the number of pictures placed, so a folder with a single picture
// still shows each cell. With a one-pixel pen drawRect reaches one pixel past its width and
// height, hence the -1 at the right and bottom edges.
void ClipartIconView::drawTileFrames(QPainter &painter, int s, int maxImages)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    if (maxImages == 1) {
        painter.drawRect(3 * s / 16 - 1, 5 * s / 16 - 1, 10 * s / 16, 10 * s / 16);
    } else if (maxImages == 2) {
        painter.drawRect(0, 0, s / 2, s - 1);
        painter.drawRect(s / 2, 0, s / 2 - 1, s - 1);
    } else {
        painter.drawRect(0, 0, s / 2, s / 2);
        painter.drawRect(s / 2, 0, s / 2 - 1, s / 2);
        painter.drawRect(0, s / 2, s / 2, s / 2 - 1);
        if (maxImages == 4)
            painter.drawRect(s / 2, s / 2, s / 2 - 1, s / 2 - 1);
    }
}

QImage ClipartIconView::diskFolderTile(const QString &folder) const
{
    // Rejected names become empty strings, which folderTile skips. Subfolders are rejected too, so
    // a tile never descends further.
    QStringList candidates;
    const QString sep = QDir::separator();
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QFileInfo fi(folder + sep + name);
        // Only files count; the viewer's own files never show.
        candidates.append(fi.isFile() && !isHiddenSuffix(fi.suffix()) ? fi.filePath() : QString());
    }
    return folderTile(candidates, [this](const QString &path, double scale) { return imageForFile(path, scale); });
}

QImage ClipartIconView::archiveFolderTile(const KArchiveDirectory *folder) const
{
    QStringList candidates;
    if (folder) {
        for (const QString &name : folder->entries()) {
            const KArchiveEntry *entry = folder->entry(name);
            candidates.append(entry && entry->isFile() && !isHiddenSuffix(QFileInfo(name).suffix()) ? name : QString());
        }
    }
    // Names are looked up in this folder rather than the one shown, because the tile belongs to a
    // folder not yet entered.
    return folderTile(candidates, [this, folder](const QString &name, double scale) {
        return imageForArchiveEntry(folder ? folder->entry(name) : nullptr, scale);
    });
}

} // namespace ClipartView
} // namespace Orvan
