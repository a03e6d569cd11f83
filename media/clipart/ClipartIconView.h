#pragma once

#include <QFileInfo>
#include <QImage>
#include <QHash>
#include <QListWidget>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class KArchive;
class KArchiveDirectory;
class KArchiveEntry;
class QMimeData;
class QPainter;

namespace Orvan {
namespace ClipartView {

// The icons of one folder on disk or one folder inside a zip or tar archive: pictures drawn
// from their content (raster images, SVG, SVGX and shape files), other files as a picture of
// their kind, folders as a tile of their first pictures. Double clicks enter folders and
// archives; dragging or copying a picture gives what the map takes as a new image idea.
class ClipartIconView : public QListWidget
{
    Q_OBJECT
public:
    // Tells whether a disk folder may be shown; every way into a folder asks it.
    using FolderFilter = std::function<bool(const QString &folder)>;

    ClipartIconView(QWidget *parent, const QString &language);
    ~ClipartIconView() override;

    QStringList mimeTypes() const override;
    // What a drag of the items carries (also the copy command's data); null for a folder.
    QMimeData *mimeDataOf(const QList<QListWidgetItem *> &items) const { return mimeData(items); }

    // The folder shown: a disk path, or "tar:" and the path inside the open archive.
    QString dirPath() const { return m_dirPath; }
    QStringList fileNames() const { return m_fileNames; }
    QSize fileIconSize() const { return m_iconSize; }
    bool isArchiveOpen() const { return m_archiveFolder != nullptr; }
    // The absolute path of the last archive opened.
    QString archiveFile() const { return m_archiveFile.absoluteFilePath(); }
    // Climbs one folder inside the archive; false at its root or outside an archive.
    bool archiveUp();
    // The folder holding the archive file.
    QString archiveFolder() const;
    // Shows the folder holding the archive; that folder does not open its lone archive
    // again, or a folder holding nothing else could never be left.
    void leaveArchive();
    // Opens a zip or tar archive at its root; false, with a warning, when it cannot be read.
    bool openArchive(const QString &path);
    void setFolderFilter(const FolderFilter &filter) { m_folderFilter = filter; }

    bool autoRefresh() const { return m_autoRefresh; }
    void setAutoRefreshFlag(bool on) { m_autoRefresh = on; }
    bool showFileNames() const { return m_showFileNames; }
    bool showFileExtensions() const { return m_showFileExtensions; }
    int maxNoImages() const { return m_maxImages; }
    int maxTextLength() const { return m_maxTextLength; }

    // The label of an entry: empty for a rendered picture with file names hidden; otherwise
    // the base name (up to the first "."), with "." and the last suffix when extensions are
    // shown or the picture is not rendered, read as a title.
    static QString labelFor(const QString &name, bool rendered, bool showFileNames, bool showFileExtensions);
    static bool isTarArchiveName(const QString &name);
    static bool isZipArchiveName(const QString &name);
    // "ts", "qm" and "db" files are the viewer's own and never shown.
    static bool isHiddenSuffix(const QString &suffix);
    // The archive prefix of every path inside an archive.
    static QString archivePrefix() { return QStringLiteral("tar:"); }
    // The largest archive entry read, and the largest picture side decoded.
    static constexpr qint64 MaxEntryBytes = 64 * 1024 * 1024;
    static constexpr int MaxPictureSide = 16384;
    // A raster picture from a file (path) or from bytes, refused past the largest side and
    // decoded no larger than needed to fill the side asked for (0: full size).
    static QImage readCheckedImage(const QString &path, const QByteArray &bytes, int side);

signals:
    void refreshStarted();
    void refreshEnded();
    void dirPathChanged(const QString &oldPath, const QString &newPath);
    void logMessage(int level, const QString &text);
    void showHelpPage(const QString &page);

public slots:
    void clear();
    void refresh();
    void stopRefresh();
    void setFileIconSize(const QSize &size);
    void setDirPath(const QString &path, bool force);
    void setDirPath(const QString &path);
    void setFileNames(const QStringList &names);
    void addFileName(const QString &name);
    void setMaxNoImages(int count);
    void setMaxTextLength(int length);
    void setShowFileNames(bool on);
    void setShowFileExtensions(bool on);
    virtual void handleDoubleClicked(QListWidgetItem *item);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;

private:
    struct Picture
    {
        QImage image;
        bool rendered = false;
    };

    void setArchivePath(const QString &path, bool force);
    void closeArchive();
    void listFolder(const QString &path);
    void addFileItem(const QString &name);
    void addArchiveItem(const QString &name);
    void addItem(const QString &name, const QString &path, const Picture &picture, bool isFolder);
    const KArchiveEntry *archiveEntry(const QString &name) const;
    Picture imageForFile(const QString &path, double scale) const;
    Picture imageForArchiveEntry(const KArchiveEntry *entry, double scale) const;
    Picture pictureBySuffix(const QString &name, double scale, const std::function<QByteArray()> &bytes,
                            const QString &diskPath) const;
    QImage folderTile(const QStringList &candidates, const std::function<Picture(const QString &, double)> &picture) const;
    QImage diskFolderTile(const QString &folder) const;
    QImage archiveFolderTile(const KArchiveDirectory *folder) const;
    static void drawTileFrames(QPainter &painter, int side, int maxImages);
    QImage kindPicture(const QString &name) const;
    bool isImageKind(const QString &upperSuffix) const;
    bool folderAllowed(const QString &path) const;

    QSize m_iconSize{50, 50};
    QString m_dirPath;
    bool m_sort = false;
    QStringList m_fileNames;
    QString m_language;
    bool m_showFileNames = true;
    bool m_showFileExtensions = true;
    bool m_autoRefresh = false;
    int m_maxImages = 4;
    int m_maxTextLength = 255;
    QStringList m_imageFormats;
    QHash<QString, QImage> m_kindPictures;
    bool m_stop = false;
    bool m_skipLoneArchive = false;
    std::unique_ptr<KArchive> m_archive;
    const KArchiveDirectory *m_archiveFolder = nullptr;
    QFileInfo m_archiveFile;
    FolderFilter m_folderFilter;
};

} // namespace ClipartView
} // namespace Orvan
