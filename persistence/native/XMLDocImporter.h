#pragma once

#include "persistence/native/DocImporter.h"

#include <QImage>

#include <functional>

class QIODevice;

namespace Orvan {
namespace Document {
class IdPairList;
}
namespace Util {
class VersionId;
}

namespace Persistence {

struct NativeFileLayout;

// Reads native documents and templates of every format version into a document:
// refuses files newer than this program, brings older ones up to date and hands
// the result to the document's own reader. Also offers the light readers that
// look at a file without loading it (version, preview, root attributes).
class XMLDocImporter : public DocImporter
{
    Q_OBJECT
public:
    // Files above this size are refused before anything is read into memory.
    static constexpr qint64 MaxFileSize = 512 * 1024 * 1024;

    XMLDocImporter();
    ~XMLDocImporter() override;

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;

    // Reads from any device; the file name is used in messages only. A read mode
    // other than 0 keeps the document's own attributes and settings.
    virtual void readDevice(const QString &fileName, QIODevice *device, Document::DocumentObj **document,
                            int readMode);

    // The file is a template opened as a new document.
    bool templateMode() const { return m_templateMode; }
    void setTemplateMode(bool on) { m_templateMode = on; }
    // The file's per-layer lists are read (the layers feature).
    bool perLayerLists() const { return m_perLayerLists; }
    void setPerLayerLists(bool on) { m_perLayerLists = on; }

    // True when the file carries a format version with a major number above 0.
    static bool isSupportedFile(const QString &fileName);
    // These look at the first elements only and may run on any thread.
    static QImage previewImage(const QString &fileName);
    static QImage readPreviewImage(QIODevice *device);
    static QString rootAttribute(const QString &fileName, const QString &attributeName);
    static QString readRootAttribute(QIODevice *device, const QString &attributeName);

    static QStringList nativeSuffixes();
    static QStringList nativeNameFilters();
    // Appends the native files of each immediate subfolder, subfolders and files
    // in name order.
    static void nativeFilesInSubfolders(const QString &folder, QStringList &list);

private:
    // The version pre-read over the whole file, failing as the file's version cannot be told.
    Util::VersionId preReadFully(const QString &fileName, const QByteArray &data);
    // layout: where the light pass found the file's containers, null when the whole pre-read
    // ran instead (else a parse failure runs it for its message). Releases data once it is
    // parsed.
    void readDocument(const QString &fileName, QByteArray &data, const Util::VersionId &fileVersion,
                      Document::DocumentObj *document, int readMode, const NativeFileLayout *layout);
    // Reads a current file with its containers' children parsed a run at a time; false,
    // having read nothing, when the file without those is not well formed.
    bool readInRuns(const QString &fileName, const QByteArray &data, const NativeFileLayout &layout,
                    Document::DocumentObj *document, int readMode);
    // Throws what a file that is not well formed is refused with.
    [[noreturn]] void refuseBrokenFile(const QString &fileName, const QByteArray &data);
    // Makes the document's tree from what readElements reads, then maps identities and
    // repairs the structure, as every read of a native file ends.
    void readIntoDocument(const QString &fileName, Document::DocumentObj *document,
                          const std::function<void(Document::IdPairList &)> &readElements);

    bool m_templateMode = false;
    bool m_perLayerLists = false;
};

} // namespace Persistence
} // namespace Orvan
