/*
 * Fills an icon list from a disk folder or from a folder inside a tar or zip archive, and hands
 * the chosen item on by double click or drag. setDirPath decides between the two sources:
 * listFolder gathers full paths from disk, setArchivePath gathers bare entry names, and both leave
 * them in m_fileNames for refresh to turn into items. Loading pumps the event loop, so slots can
 * run in the middle of it, and m_stop is the flag that ends it early. An open archive is described
 * by m_archive, m_archiveFolder and m_dirPath together, where m_dirPath then starts with the
 * archive prefix.
 */
#include "media/clipart/ClipartIconView.h"

#include "core/FileUtils.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "media/clipart/ClipartIconViewItem.h"
#include "richtext/UrlOpening.h"

#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KTar>
#include <KZip>

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QScroller>
#include <QUrl>

namespace Orvan {
namespace ClipartView {

namespace {

constexpr int ViewWarningLevel = 4;
constexpr int ViewInfoLevel = 3;

// Each name is both the lookup name in the pixmap database and the key under which the constructor
// stores the picture in m_kindPictures.
const char *const kindPictureNames[] = {"folder",   "moviedoc", "musicdoc", "audiodoc", "textdoc",
                                        "blankdoc", "webdoc",   "ovkdoc",   "ovtdoc"};

} // namespace

ClipartIconView::ClipartIconView(QWidget *parent, const QString &language)
    : QListWidget(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("clipartIconView"));
    setViewMode(QListView::IconMode);
    setIconSize(m_iconSize);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Must follow setMovement: QListView turns dragging off when the movement is set to Static.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    setDirPath(QString(), false);
    connect(this, &QListWidget::itemDoubleClicked, this, &ClipartIconView::handleDoubleClicked);
    connect(this, &QListWidget::itemActivated, this, &ClipartIconView::handleDoubleClicked);

    // Kept in upper case because isImageKind compares case-sensitively and its callers pass an
    // upper-case suffix.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        m_imageFormats.append(QString::fromLatin1(format).toUpper());
    m_imageFormats << QStringLiteral("JPG") << QStringLiteral("PNG") << QStringLiteral("PCT");
    IconDB::PixmapDatabaseImpl *pixmaps = IconDB::PixmapDatabaseImpl::Instance();
    for (const char *name : kindPictureNames) {
        const QString key = QLatin1String(name);
        // Without a pixmap database a null image is stored, so every kind name still has an entry.
        m_kindPictures.insert(key, pixmaps ? pixmaps->pixmap(key).toImage() : QImage());
    }
}

ClipartIconView::~ClipartIconView() = default;

// The compound ending needs its own test, since "gz" alone does not make a name a tar archive.
bool ClipartIconView::isTarArchiveName(const QString &name)
{
    const QString suffix = Util::fileSuffix(name);
    return suffix == QLatin1String("tar") || suffix == QLatin1String("tgz") || name.endsWith(QLatin1String(".tar.gz"));
}

bool ClipartIconView::isZipArchiveName(const QString &name)
{
    return Util::fileSuffix(name) == QLatin1String("zip");
}

bool ClipartIconView::isHiddenSuffix(const QString &suffix)
{
    return suffix == QLatin1String("ts") || suffix == QLatin1String("qm") || suffix == QLatin1String("db");
}

// The suffix must already be in upper case: "PNG" matches, "png" does not.
bool ClipartIconView::isImageKind(const QString &upperSuffix) const
{
    return m_imageFormats.contains(upperSuffix) || upperSuffix == QLatin1String("SHAPE");
}

bool ClipartIconView::folderAllowed(const QString &path) const
{
    // With no filter set, every folder is allowed.
    return !m_folderFilter || m_folderFilter(path);
}

// --- the file list and the items

void ClipartIconView::clear()
{
    // Drops the names along with the items. Code that rebuilds the items from the names, such as
    // refresh, calls QListWidget::clear() directly so that the names survive.
    QListWidget::clear();
    m_fileNames.clear();
}

// Has an effect only on a load in progress: the loops of listFolder and refresh read the flag
// after pumping events, and both methods reset it when they start.
void ClipartIconView::stopRefresh()
{
    m_stop = true;
}

void ClipartIconView::setFileIconSize(const QSize &size)
{
    // Sizes below 10 pixels in either direction are ignored, so 9x40 leaves the icons as they
    // were.
    if (size == m_iconSize || size.width() < 10 || size.height() < 10)
        return;
    m_iconSize = size;
    setIconSize(size);
    if (m_autoRefresh)
        refresh();
}

void ClipartIconView::setFileNames(const QStringList &names)
{
    // The comparison depends on order, and refresh may have sorted m_fileNames in place. The same
    // names in another order therefore count as a change and load again.
    if (names == m_fileNames)
        return;
    m_fileNames = names;
    refresh();
}

// Adds one item without rebuilding the list, then lets pending events run so that it can appear.
// Handlers may thus run before this returns, which is why no member is touched afterwards.
void ClipartIconView::addFileName(const QString &name)
{
    m_fileNames.append(name);
    if (isArchiveOpen())
        addArchiveItem(name);
    else
        addFileItem(name);
    QCoreApplication::processEvents();
}

void ClipartIconView::setMaxNoImages(int count)
{
    if (count == m_maxImages)
        return;
    m_maxImages = count;
    // With automatic refresh off, the new value is just stored and shows at the next refresh.
    if (m_autoRefresh)
        refresh();
}

void ClipartIconView::setMaxTextLength(int length)
{
    if (length == m_maxTextLength)
        return;
    m_maxTextLength = length;
    if (m_autoRefresh)
        refresh();
}

void ClipartIconView::setShowFileNames(bool on)
{
    if (on == m_showFileNames)
        return;
    m_showFileNames = on;
    if (m_autoRefresh)
        refresh();
}

void ClipartIconView::setShowFileExtensions(bool on)
{
    if (on == m_showFileExtensions)
        return;
    m_showFileExtensions = on;
    if (m_autoRefresh)
        refresh();
}

// Rebuilds all items from m_fileNames. On a hidden view it does nothing and emits no signals; the
// names stay stored for a later call.
void ClipartIconView::refresh()
{
    if (!isVisible())
        return;
    m_stop = false;
    emit refreshStarted();
    UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    QListWidget::clear();
    QProgressDialog progress(tr("Reading images..."), tr("Abort"), 0, m_fileNames.size(), this);
    if (m_sort)
        m_fileNames.sort(Qt::CaseSensitive);
    // The loop walks a copy because slots run by processEvents may change m_fileNames meanwhile.
    const QStringList names = m_fileNames;
    QPointer<ClipartIconView> alive(this);
    for (int i = 0; i < names.size(); ++i) {
        progress.setValue(i);
        QCoreApplication::processEvents();
        // The events may have closed the window that holds the view.
        if (!alive || progress.wasCanceled() || m_stop)
            break;
        if (isArchiveOpen())
            addArchiveItem(names.at(i));
        else
            addFileItem(names.at(i));
    }
    if (!alive)
        return;
    progress.setValue(names.size());
    // The minimum size leaves room for the first item plus 5 pixels each way. An empty list gives
    // an empty rectangle and so a minimum of 5 by 5.
    const QRect first = count() > 0 ? visualItemRect(item(0)) : QRect();
    setMinimumHeight(first.height() + 5);
    setMinimumWidth(first.width() + 5);
    emit refreshEnded();
}

// --- showing a folder

void ClipartIconView::setDirPath(const QString &path)
{
    setDirPath(path, false);
}

// Routes a path to the open archive, to the archive opened last, or to a disk folder. Without
// force, a path that is already shown is not loaded again.
void ClipartIconView::setDirPath(const QString &path, bool force)
{
    const QString prefix = archivePrefix();
    if (isArchiveOpen() && m_dirPath.startsWith(prefix)) {
        if (path.startsWith(prefix)) {
            setArchivePath(path, force);
            return;
        }
        // The target lies outside the archive, so it is closed first and the path is then handled
        // as a disk folder.
        closeArchive();
    }
    if (!isArchiveOpen() && path.startsWith(prefix)) {
        // m_archiveFile outlives closeArchive, which lets an archive path from the history reopen
        // that file. It opens at its top folder, whatever inner folder the path named.
        if (m_archiveFile.exists() && folderAllowed(m_archiveFile.absolutePath()))
            openArchive(m_archiveFile.absoluteFilePath());
        return;
    }
    if (!path.isEmpty() && !folderAllowed(path))
        return;
    // Emitted before m_dirPath changes, so the signal can carry both the old and the new path.
    if (path != m_dirPath)
        emit dirPathChanged(m_dirPath, path);
    if (path == m_dirPath && !force)
        return;
    m_dirPath = path;
    // An empty path is recorded, but the items already shown stay.
    if (path.isEmpty())
        return;
    listFolder(path);
}

// Collects the folder's entries as full paths and lets refresh build the items. On a visible view
// refresh emits its own pair of signals inside this one, so listeners see two starts followed by
// two ends.
void ClipartIconView::listFolder(const QString &path)
{
    m_stop = false;
    emit refreshStarted();
    QListWidget::clear();
    m_fileNames.clear();
    m_sort = true;
    QPointer<ClipartIconView> alive(this);
    const QStringList entries = QDir(path).entryList(QDir::Dirs | QDir::Files | QDir::Drives,
                                                     QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
    const QString sep = QDir::separator();
    for (const QString &entry : entries) {
        // QDir::Dirs without NoDotAndDotDot also returns these two entries.
        if (entry == QLatin1String(".") || entry == QLatin1String(".."))
            continue;
        m_fileNames.append(path + sep + entry);
        QCoreApplication::processEvents();
        if (!alive || m_stop)
            break;
    }
    if (!alive)
        return;
    // refresh resets m_stop, so a stop requested during the listing has to be honoured here or it
    // would be lost.
    if (!m_stop)
        refresh();
    emit refreshEnded();
    // The flag is good for one listing: it is read and reset before an archive can be opened
    // below.
    const bool skipLoneArchive = m_skipLoneArchive;
    m_skipLoneArchive = false;
    // A folder that lists nothing but one archive file opens straight into that archive. The
    // isFile test keeps a folder named "x.zip" from being taken for one.
    if (m_fileNames.size() == 1 && !skipLoneArchive) {
        const QFileInfo only(m_fileNames.first());
        if (only.isFile() && (isTarArchiveName(only.fileName()) || isZipArchiveName(only.fileName())))
            openArchive(only.absoluteFilePath());
    }
}

// --- archives

void ClipartIconView::closeArchive()
{
    // The folder pointer points into the archive's own tree, so it is cleared before the archive
    // goes away. m_archiveFile is kept for setDirPath and archiveFolder.
    m_archiveFolder = nullptr;
    if (m_archive)
        m_archive->close();
    m_archive.reset();
}

// A name that is no tar or zip name leaves the current archive open. Past that test the current
// one is closed before the new one is tried, so a failure leaves none open.
bool ClipartIconView::openArchive(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const bool tar = isTarArchiveName(name);
    if (!tar && !isZipArchiveName(name))
        return false;
    closeArchive();
    std::unique_ptr<KArchive> archive;
    if (tar)
        archive = std::make_unique<KTar>(path);
    else
        archive = std::make_unique<KZip>(path);
    if (archive->open(QIODevice::ReadOnly) && archive->directory()) {
        m_archive = std::move(archive);
        m_archiveFolder = m_archive->directory();
        m_archiveFile = QFileInfo(path);
        // Forced, because m_dirPath may already equal the prefix from an earlier archive, and the
        // new contents would then not be listed.
        setArchivePath(archivePrefix(), true);
        return true;
    }
    emit logMessage(ViewWarningLevel, QStringLiteral("Failed to open %1").arg(path));
    return false;
}

void ClipartIconView::setArchivePath(const QString &path, bool force)
{
    if (!m_archive || !m_archiveFolder)
        return;
    if (path != m_dirPath)
        emit dirPathChanged(m_dirPath, path);
    else if (!force)
        return;
    m_dirPath = path;
    // The lookup starts at the archive's top folder, since the part after the prefix is a full
    // inner path such as "a/b". A path equal to the prefix leaves nothing to look up and shows the
    // top folder.
    const KArchiveDirectory *folder = m_archive->directory();
    const QString inner = path.mid(archivePrefix().size());
    if (!inner.isEmpty()) {
        const KArchiveEntry *entry = folder->entry(inner);
        // A path of another archive, reached through the history: the view shows nothing
        // rather than the items of a folder it no longer names.
        if (!entry || !entry->isDirectory()) {
            QListWidget::clear();
            m_fileNames.clear();
            return;
        }
        folder = static_cast<const KArchiveDirectory *>(entry);
    }
    m_archiveFolder = folder;
    m_stop = false;
    emit refreshStarted();
    QListWidget::clear();
    // These are bare names without a path, unlike the full paths from listFolder; archiveEntry
    // finds them again in m_archiveFolder.
    m_fileNames = folder->entries();
    refresh();
    emit refreshEnded();
}

// Returns false at the top folder or outside an archive, where there is no inner folder to go up
// to.
bool ClipartIconView::archiveUp()
{
    const QString prefix = archivePrefix();
    if (m_dirPath == prefix || !m_dirPath.startsWith(prefix))
        return false;
    const int slash = m_dirPath.lastIndexOf(QLatin1Char('/'));
    // After the prefix, "a/b" is cut to "a". For "a" the last slash lies inside the prefix or is
    // missing (-1), so the top folder is shown.
    setArchivePath(slash < prefix.size() ? prefix : m_dirPath.left(slash), false);
    return true;
}

QString ClipartIconView::archiveFolder() const
{
    return m_archiveFile.absolutePath();
}

void ClipartIconView::leaveArchive()
{
    // Without this flag, a folder holding just this archive would open it again at once and the
    // user could not get out.
    m_skipLoneArchive = true;
    setDirPath(archiveFolder(), false);
    // Resets the flag also when setDirPath returns before reaching listFolder.
    m_skipLoneArchive = false;
}

// Looks up the last component of the name in the folder shown, so "x/pic.png" is sought as
// "pic.png". The entry belongs to the archive and is invalid once closeArchive has run.
const KArchiveEntry *ClipartIconView::archiveEntry(const QString &name) const
{
    if (!m_archiveFolder)
        return nullptr;
    // Names from the archive stay bare names looked up in the folder shown.
    QString bare = name.startsWith(archivePrefix()) ? name.mid(archivePrefix().size()) : name;
    bare = bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return nullptr;
    return m_archiveFolder->entry(bare);
}

// --- double clicks

void ClipartIconView::handleDoubleClicked(QListWidgetItem *listItem)
{
    auto *item = dynamic_cast<ClipartIconViewItem *>(listItem);
    if (!item)
        return;
    // A copy of the path is needed because opening a folder or archive clears the list and deletes
    // the item.
    const QString path = item->filePath();
    if (!isArchiveOpen()) {
        const QFileInfo fi(path);
        if (fi.isFile() && isImageKind(fi.suffix().toUpper())) {
            emit logMessage(ViewInfoLevel, QStringLiteral("Clipart file %1").arg(path));
        } else if (fi.isDir()) {
            // Folders are tested before archive names, so a folder called "x.zip" is listed rather
            // than opened as an archive.
            emit logMessage(ViewInfoLevel, QStringLiteral("Clipart folder %1").arg(path));
            setDirPath(path, true);
        } else if (isTarArchiveName(fi.fileName()) || isZipArchiveName(fi.fileName())) {
            emit logMessage(ViewInfoLevel, QStringLiteral("Archive file %1").arg(path));
            if (!openArchive(path))
                emit logMessage(ViewInfoLevel, QStringLiteral("Failed to open archive file %1").arg(path));
        } else {
            emit logMessage(ViewInfoLevel, QStringLiteral("External URL %1").arg(path));
            // The opener asks before it hands a local file to the desktop and never runs one.
            UIUtil::openQUrl(QUrl::fromLocalFile(path));
        }
        return;
    }
    const KArchiveEntry *entry = archiveEntry(path);
    if (!entry)
        return;
    if (entry->isDirectory()) {
        const QString prefix = archivePrefix();
        // The slash is added only below the top folder: opening "a" there gives the prefix plus
        // "a", and opening "b" next gives the prefix plus "a/b".
        setArchivePath(m_dirPath + (m_dirPath == prefix ? QString() : QStringLiteral("/")) + entry->name(), true);
    }
    // A file inside an archive has no place on disk for the desktop to open.
}

// --- drag and copy

QStringList ClipartIconView::mimeTypes() const
{
    return {QStringLiteral("text/uri-list"), QStringLiteral("image/*")};
}

// Disk files are dragged as URLs, while an archive entry has no URL and travels as its contents.
// The caller takes ownership of the returned object.
QMimeData *ClipartIconView::mimeData(const QList<QListWidgetItem *> items) const
{
    if (!isArchiveOpen()) {
        QList<QUrl> urls;
        for (QListWidgetItem *listItem : items) {
            auto *item = dynamic_cast<ClipartIconViewItem *>(listItem);
            if (!item)
                continue;
            // One item that is not a file cancels the whole drag, as the item view starts none
            // when it gets null.
            if (!QFileInfo(item->filePath()).isFile())
                return nullptr;
            urls.append(QUrl::fromLocalFile(item->filePath()));
        }
        auto *data = new QMimeData;
        data->setUrls(urls);
        return data;
    }
    auto *data = new QMimeData;
    auto *item = items.isEmpty() ? nullptr : dynamic_cast<ClipartIconViewItem *>(items.first());
    const KArchiveEntry *entry = item ? archiveEntry(item->filePath()) : nullptr;
    if (!entry || !entry->isFile())
        return data;
    const auto *file = static_cast<const KArchiveFile *>(entry);
    // Checked before data(), which reads the whole entry into memory. An entry over the limit,
    // like a folder, yields an empty data object.
    if (file->size() > MaxEntryBytes)
        return data;
    const QByteArray bytes = file->data();
    const QFileInfo fi(entry->name());
    const QString suffix = fi.suffix().toUpper();
    // SVG bytes are passed on undecoded, so the drawing stays scalable; other entries are decoded
    // to an image below.
    if (suffix == QLatin1String("SVG") || suffix == QLatin1String("SVGX")) {
        data->setData(suffix == QLatin1String("SVG") ? QStringLiteral("image/svg") : QStringLiteral("image/svgx"), bytes);
        // baseName stops at the first dot, so "tree.small.svg" gives the text "tree".
        data->setText(fi.baseName());
        return data;
    }
    QImage image = readCheckedImage(QString(), bytes, 0);
    // An entry that cannot be read as an image leaves the data object empty.
    if (!image.isNull()) {
        image.setText(QStringLiteral("Title"), fi.baseName());
        image.setText(QStringLiteral("Clipart"), QStringLiteral("yes"));
        data->setImageData(image);
    }
    return data;
}

} // namespace ClipartView
} // namespace Orvan
