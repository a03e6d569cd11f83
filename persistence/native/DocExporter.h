#pragma once

#include "framework/log/LogClient.h"

#include <QPicture>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QPair>
#include <QStringList>
#include <QVector>

class QByteArray;
class QIODevice;
class QTextStream;

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
}

namespace Persistence {

// One export of an open document: the caller asks what renderings of the map it
// needs, hands them over and calls exportToFile. Failures are thrown as
// Util::Exception.
class DocExporter : public UIUtil::LogClient
{
    Q_OBJECT
public:
    explicit DocExporter(const QString &outputFolder = QString());
    ~DocExporter() override;

    virtual void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) = 0;
    virtual void exportToFile(const QString &fileName, Document::DocumentObj *document) = 0;
    // Further files written beside the main file, relative to the output folder.
    virtual QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) = 0;
    virtual bool needsMapImage() const { return false; }
    // The size the exporter fits the map image into, so that it may be drawn at that size;
    // invalid when the whole picture within the map picture bound is used.
    virtual QSize mapImageSize() const { return QSize(); }
    virtual bool needsMapPicture() const { return false; }
    virtual bool needsMapVectorPicture() const { return false; }
    virtual bool needsImageMap() const { return false; }

    QPixmap previewPixmap() const { return m_mapImage; }
    // Writes the map image in the format at the quality (-1: the format's default); a format
    // that carries a description gets one that states the bound of map pictures. False when
    // the format is unknown or the device fails.
    bool writeMapImage(QIODevice *device, const QByteArray &format, int quality = -1) const;
    void setMapImage(const QPixmap &image) { m_mapImage = image; }
    QPicture mapPicture() const { return m_mapPicture; }
    void setMapPicture(const QPicture &picture) { m_mapPicture = picture; }
    QString imageMap() const { return m_imageMap; }
    void setImageMap(const QString &imageMap) { m_imageMap = imageMap; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    bool allLayers() const { return m_allLayers; }
    void setAllLayers(bool on) { m_allLayers = on; }
    QString outputFolder() const { return m_outputFolder; }

    // The further files an HTML-like export refers to, relative to the output folder: the
    // file names of "file" links (hyperlink ideas and links in the ideas' text) and, with
    // images, "images/<src>" for every picture in the text. Neither sorted nor made unique.
    static QStringList linkedFiles(Document::DocumentObj *document, int layer, bool fileLinks, bool images);
    // Every image source of the HTML put under the folder ("folder/src"); the text unchanged
    // for an empty folder.
    static QString prefixImageSources(const QString &html, const QString &folder);
    // The page with the document text's own block marker (a block without a paragraph number,
    // which only the text view knows) made a block every browser knows, and its style rule
    // with it.
    static QString publishedHtml(const QString &html);
    // Plain text for a text file: the stand-in character of a picture is left out, and so is a
    // line that held nothing else.
    static QString publishedPlainText(const QString &text);
    // The document's pictures (resource blobs in a format Qt writes, and image ideas as
    // "img<n>.png") written into the output folder's subfolder. Throws Util::Exception.
    void writeImages(Document::DocumentObj *document, const QString &subfolder);
    // The bytes of files contained in "file" hyperlink ideas, written into the subfolder.
    // Throws Util::Exception.
    void writeContainedFiles(Document::DocumentObj *document, const QString &subfolder);

    // The path of a name taken from a document inside the folder: the name reduced to a bare
    // file name; empty when nothing usable is left or the result would leave the folder.
    static QString containedPath(const QString &folder, const QString &name);

    // The page base name of every idea of a web site, in document order: the title made a
    // file name, numbered "_(2)", "_(3)" … where taken; the target's base name and the
    // frame map page's name are taken from the start.
    static QVector<QPair<Document::IdeaNode *, QString>> sitePageNames(Document::DocumentObj *document,
                                                                      const QString &fileName, bool frames,
                                                                      bool asciiFileNames);
    // The base name of a web site's frame map page: "map", or "map_(2)" where the target is
    // itself named "map".
    static QString frameMapPageName(const QString &fileName);
    // The files a web site export writes beside nothing else: the target, the map picture,
    // the frame map page and every idea page.
    static QStringList siteFiles(const QString &fileName, Document::DocumentObj *document, int layer, bool frames,
                                 bool asciiFileNames);
    // Notes the pictures and link targets of a written page for checkLinkedFiles; only
    // with an output folder.
    void collectLinks(const QString &html, const QString &title);
    // Warns of each relative link collected whose file is not in the output folder.
    void checkLinkedFiles();

private:
    QStringList m_collectedLinks;
    QStringList m_collectedTitles;
    QPixmap m_mapImage;
    QPicture m_mapPicture;
    QString m_imageMap;
    int m_layer = 0;
    bool m_allLayers = false;
    QString m_outputFolder;
};

// Exports to a file or a memory buffer by writing onto an open device.
class DocFileExporter : public DocExporter
{
    Q_OBJECT
public:
    using DocExporter::DocExporter;

    // Every write checked: a failed, cut-short or interrupted export leaves an existing file
    // as it was and throws, naming the file and the reason.
    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    virtual void exportToDevice(QIODevice *device, const QString &suffix, Document::DocumentObj *document) = 0;
};

// Exports by writing onto a text stream over the device.
class DocStreamExporter : public DocFileExporter
{
    Q_OBJECT
public:
    using DocFileExporter::DocFileExporter;

    void exportToDevice(QIODevice *device, const QString &suffix, Document::DocumentObj *document) override;
    virtual void write(QTextStream &stream, Document::DocumentObj *document) = 0;
};

} // namespace Persistence
} // namespace Orvan
