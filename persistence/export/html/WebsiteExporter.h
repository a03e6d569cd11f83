#pragma once

#include "core/CheckedFileBatch.h"
#include "persistence/export/text/ExportedBodies.h"
#include "persistence/native/DocExporter.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QSet>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {
class IdeaNode;
class Node;
}

namespace Persistence {

// A document as a small static web site in the target's folder: one page per idea, a map
// page with the map picture and its clickable areas (or a list of the pages), optionally a
// frameset showing both, the pictures and contained files, and a help project per central
// idea. The settings come from the document's web export style at each export.
class WebsiteExporter : public DocExporter
{
    Q_OBJECT
public:
    explicit WebsiteExporter(const QString &outputFolder = QString());

    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    // A site is a folder of files: there is nothing to write into one buffer.
    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;
    bool needsMapImage() const override { return true; }
    bool needsImageMap() const override { return true; }

    void exportSite(const QString &fileName, Document::DocumentObj *document);
    // Every "#<idea id>" of a named page turned into that page's file name.
    QString rewriteIdeaLinks(const QString &text) const;

    // The page of one idea and the help project files; used by exportSite.
    void writeIdeaPage(const QString &pagePath, const Document::IdeaNode *idea, const QString &headerText,
                       const QString &footerText);
    void writeHelpProject(Document::Node *documentNode);
    void writeTocSection(QTextStream &stream, const Document::IdeaNode *idea, int depth);
    // The idea's neighbours on the layer, the up one included, by ascending priority.
    static QVector<const Document::IdeaNode *> childrenByPriority(int layer, const Document::IdeaNode *idea);

    // Which frame stands first and whether they sit side by side (0 and 1) or one above the
    // other (2 and 3); 0 shows the map on the left.
    int frameLayout() const { return m_frameLayout; }
    void setFrameLayout(int layout) { m_frameLayout = layout; }

    QMap<QUuid, QString> pageNames() const { return m_pageNames; }

private:
    void readSettings(Document::DocumentObj *document);
    void writeFramesetPage(const QString &path, const QString &title, const QString &mapPageName);
    void writeMapPage(const QString &path, const QString &title, const QString &baseName,
                      const QVector<Document::IdeaNode *> &ideas);
    QString pageHref(const QUuid &id) const;
    // rewriteIdeaLinks, where schemeLess also takes the text's own link form "://#<id>" whole.
    QString replaceIdeaLinks(const QString &text, bool schemeLess) const;

    QString m_siteFolder;
    // The site's pages, synced to the disk together once all are written.
    Util::CheckedFileBatch m_files;
    QMap<QUuid, QString> m_pageNames;
    ExportedBodies m_bodies{1};
    QSet<QUuid> m_writtenSections;
    QString m_imageMap;
    QString m_headerText;
    QString m_footerText;
    bool m_enableHeader = false;
    bool m_enableFooter = false;
    bool m_generateXML = false;
    bool m_addLinks = false;
    bool m_includeIdeaTitle = true;
    int m_imageQuality = 50;
    bool m_frames = true;
    int m_frameLayout = 0;
    bool m_copyImages = true;
    bool m_copyFiles = true;
    bool m_asciiFileNames = false;
    QColor m_canvasColour = Qt::white;
    QFont m_textFont;
    QVector<QFont> m_headingFonts;
    QVector<QColor> m_headingColours;
};

} // namespace Persistence
} // namespace Orvan
