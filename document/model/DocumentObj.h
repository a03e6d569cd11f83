#pragma once

#include "framework/docs/Doc.h"
#include "richtext/ResourceContainer.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <memory>

class QColor;
class QDateTime;
class QFont;
class QDomNode;
class QUrl;
class QSize;
class QTextDocument;
class QUuid;

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace Util {
class ProgressHandler;
}
namespace Document {

struct ImportedIdea;
class CanvasNode;
class DocumentSettings;
class DocumentSettingsWatcher;
class DocumentUndoStack;
class FigureNumbering;
class IdPairList;
class IdeaNode;
class LayeredNode;
class Node;
class RootNode;

// One open document: the framework's document together with a store of named resources
// that texts load images and data from. It owns the node tree (root > "document" with
// the canvas, ideas and links, and "resources" with blobs and shapes) and its undo stack,
// turns the tree's change reports into the content version, the dirty flag and
// documentChanged(), reads the top element of the native format, and repairs the tree
// after loading and after every undo or redo.
class DocumentObj : public DocLib::Doc, public UIUtil::ResourceContainer
{
    Q_OBJECT
public:
    // Change bits that the tree reports through the root's nodeChanged(int).
    enum ChangeMask {
        StructureChanged = 0x1000,
        TitlesChanged = 0x2000,
        ContentsChanged = 0x4000,
        AnyContentChange = 0x7000,
        BulkChangeBegins = 0x10000,
        BulkChangeEnds = 0x20000,
    };

    explicit DocumentObj(QObject *container);
    ~DocumentObj() override;

    // A cast that checks the class; null for null or another kind of document.
    static DocumentObj *toDocumentObj(DocLib::Doc *doc);

    // --- the framework document's operations ---
    bool isEmpty() const override;
    int ideaCount() const override;
    int shapeCount() const override;
    int imageCount() const override;
    int imageBytes() const override;
    QString suggestedFileName() const override;
    // True when no undo step is running or being built: views ask before editing.
    bool canAutoSave() const override;
    bool isIdle() const;
    int imageByteCount() const;
    int wordCount() const;

    // --- the fixed nodes; null while the tree is incomplete ---
    RootNode *rootNode() const;
    LayeredNode *documentNode() const;
    Node *resourcesNode() const;
    CanvasNode *canvasNode() const;
    bool hasCanvas() const;
    bool isValidLayer(int layer) const;

    // Builds whatever is missing of the default tree; resets the content version when
    // anything was created.
    void createDefaultStructure();
    void ensureStructure();
    // The default tree for a new document: also the canvas, a clean state and an empty
    // undo stack.
    void initializeStructure();
    CanvasNode *createCanvas();
    void initializeCanvas();
    DocumentSettingsWatcher *createSettingsWatcher();

    // Created on first use with the document's undo stack and the root's variables; null
    // once they are gone.
    DocumentSettings *documentSettings();
    // Never creates.
    DocumentSettings *existingDocumentSettings() const;

    DocumentUndoStack *undoStack() const;
    void createUndoStack();
    void clearUndoStack();

    int state() const { return m_documentState; }
    // State 2 makes the whole tree live.
    void setState(int state);
    virtual void onStateChanged(int oldState, int newState);
    // Tells the views that the content changed wholesale (after pasting nodes).
    void emitDocumentChanged();

    // Reads the children of parent: the "Orvan" element with its metadata, the root's and
    // the resources' node elements and the document settings. With merging the
    // document's own metadata and settings stay as they are. Throws Util::Exception.
    virtual void readXML(const QDomNode &parent, bool option1, bool option2, bool merging);
    // readXML in its two steps, for a reader that owns the elements and lets them go in
    // between: once read they are not needed, and their memory can serve the links and
    // references that the second step makes. The first step collects the identity pairs
    // (stored identity, new identity) that the second step maps and then empties.
    void readElements(const QDomNode &parent, IdPairList &ids, bool option1, bool option2, bool merging);
    void finishReading(IdPairList &ids);

    // Repairs the idea trees; with force false does nothing while an undo step runs.
    virtual void refreshStructure(bool force);
    // The same repair, after an undo or redo, for the trees of the given ideas and links
    // (what the step changed): the rest of the document is taken to be as an earlier
    // repair or edit left it. Falls back to the whole pass where it cannot tell. Below the
    // ideas in 'relaid', whose layouts the step changed, every level is ordered again.
    void refreshStructureAround(const QVector<Node *> &changed, const QVector<Node *> &relaid = {});
    // Whether the order of every tree's links is still the one the last whole repair worked
    // out, with nothing changed since: the first view to show a document just read need not
    // work it out again. Asking uses the answer up; later views order the trees themselves.
    bool takeNeighbourOrderCurrent();
    // The whole repair after an undo or redo: as refreshStructure, and every list ends at
    // its flagged last item, as the repair around a step leaves the lists it reaches.
    void refreshStructureAfterStep();

    // Lets open editors store their pending values; called before saving.
    void requestValuesFromClients();
    // Deletes, in one undo step, every blob and shape node that nothing uses.
    void removeUnneededResources();

    // Store a resource as a blob and make it loadable by the returned name.
    QString addImageResource(const QString &name, const QImage &image);
    QString addDataResource(const QString &name, const QByteArray &data);
    QString addImage(const QString &name, const QImage &image) override;
    // Makes an image that a blob already holds loadable under the blob's name, without
    // storing it again.
    void registerImageResource(const QString &name, const QImage &image);
    QString addData(const QString &name, const QByteArray &data) override;

    // --- building a new, empty document from imported ideas ---
    // Each is called once on a document not yet filled; progress may be null. False when
    // an idea could not be made: the build stops there and nothing is made live.
    // Builds the trees from the records' outline levels, with links, shapes and layout.
    bool buildFromImport(int layer, const QList<ImportedIdea> &records, int subtreeLayout,
                         Util::ProgressHandler *progress);
    // While a build links its ideas, each link would add up its parent's children again;
    // the build counts every tree once when its links stand.
    bool defersSubtreeWordCounts() const { return m_defersSubtreeWordCounts; }
    // The same from parallel lists; fonts, fill colours and the date lists may be empty,
    // every other list holds an entry per id. False for inconsistent lists.
    bool fillDocument(int layer, const QVector<QUuid> &ids, const QStringList &titles,
                      const QVector<QFont> &fonts, const QVector<QColor> &fillColors,
                      const QVector<int> &levels, const QStringList &texts,
                      const QVector<int> &typeCodes, const QStringList &tips,
                      const QVector<QImage> &images,
                      const QVector<BibRefLib::BibRefStruct> &references,
                      const QVector<QUrl> &urls, const QStringList &shapeNames,
                      const QVector<QDateTime> &datesAdded,
                      const QVector<QDateTime> &datesModified,
                      const QVector<QDateTime> &datesVisited, int subtreeLayout,
                      Util::ProgressHandler *progress);
    // One unlinked reference idea per reference, scattered over the canvas.
    bool fillFromBibRefs(int layer, const QList<BibRefLib::BibRefStruct> &references,
                         Util::ProgressHandler *progress);

    // Pastes a tree of copied nodes (a "Nodes" root, or a tree with "document" and
    // "resources"): new copies of its shapes, ideas and the links between them, the ideas
    // keeping their arrangement centred on (x, y), or on the canvas centre for (0, 0).
    // Gives the new shape nodes, ideas and links in that order; nothing without an idea.
    QList<QUuid> importNodes(Node *source, int layer, double x, double y,
                             Util::ProgressHandler *progress);
    // A new document of one central idea wearing the record's SVG or SVGX picture (its
    // url). False when the idea or the picture could not be made; nothing is made live.
    bool importSvg(int layer, const ImportedIdea &record, int subtreeLayout,
                   Util::ProgressHandler *progress);

    // --- the document as one text ---
    // Flags: 1 anchors, 2 paragraph headings, 4 outline only, 8 every heading, 16 style
    // sheet and styled body, 32 author and description, 128 images embedded.
    // Fills every idea's part of the text for the layer: headings, bodies with their
    // citations and cross-references written out, and their plain text. Gives the ideas of
    // the shown trees in text order, each tree's central idea first.
    QVector<IdeaNode *> assembleText(int layer, int flags);
    // The ideas assembleText gives, in its order, with nothing assembled: for a writer that
    // reads each idea itself.
    QVector<IdeaNode *> textOrder(int layer) const;
    // The numbers of the document's images and tables, kept current as its trees change.
    FigureNumbering *figureNumbering() const { return m_figureNumbering.get(); }
    // The ideas in outline order as one HTML page.
    QString toHtml(int layer, int flags);
    // The page with the text view's style sheet and the document's resources.
    void fillTextDocument(QTextDocument *document, int layer, const QSize &maxImageSize,
                          int flags);
    // The text view's fonts, colours, indent and line height as CSS; empty without styles.
    QString textExportStyleSheet(bool withLinkColour) const;
    QString textBodyStyle() const;
    // Writes the document's images into the page as PNG data.
    QString embedImages(const QString &html);
    // Every idea of the layer's trees that holds reference data, with a copy of it.
    QList<QPair<QUuid, BibRefLib::BibRefStruct>> collectBibRefs(int layer) const;
    QList<QUuid> referenceIdeaIds(int layer) const;
    // The references the shown text cites, as the document text lists them: each once, in the
    // order of its first citation, with the tables and images that name their source.
    QList<QPair<QUuid, BibRefLib::BibRefStruct>> citedBibRefs(int layer) const;
    // Both of the above from one walk of the trees, for a writer that needs both.
    void collectBibRefsAndReferenceIdeas(int layer, QList<QPair<QUuid, BibRefLib::BibRefStruct>> *references,
                                         QList<QUuid> *referenceIdeas) const;

public slots:
    void setFileName(const QString &fileName) override;
    void setIsDirty(bool dirty) override;
    void setSafe() override;
    void cleanUp() override;

    void ensureMainIdeaIsVisible();
    void handleDocumentSettingsDirtyChanged(bool dirty);
    void handleNodeChanged(int mask);
    void handleCanRedoChanged(bool canRedo);
    void handleCanUndoChanged(bool canUndo);
    void handleCleanChanged(bool clean);
    void handleIndexChanged(int index);
    void handleRedoTextChanged(const QString &text);
    void handleUndoTextChanged(const QString &text);

signals:
    void documentChanged(int mask);
    void undoStackChanged();

private:
    // The whole structure repair; with settleLists as after an undo or redo.
    void repairWhole(bool settleLists);
    void updateContentVersion(int mask);
    void readDocumentAttributes(const QDomNode &element);
    void readTopElement(const QDomNode &element, IdPairList &ids, bool option1,
                        bool option2, bool merging);
    bool isImageBlob(const Node *node) const;
    bool isImageShape(const Node *node) const;

    QPointer<DocumentSettingsWatcher> m_watcherRef;
    QPointer<DocumentSettings> m_settingsRef;
    bool m_settingsCreated = false;
    int m_pendingChangeMask = 0;
    int m_bulkDepth = 0;
    int m_documentState = 0;
    // Coming into use: the nodes announce themselves to the views, but nothing is edited.
    bool m_comingIntoUse = false;
    bool m_defersSubtreeWordCounts = false;
    bool m_neighbourOrderCurrent = false;
    std::unique_ptr<FigureNumbering> m_figureNumbering;
    DocumentUndoStack *m_ownedUndoStack = nullptr;
    QPointer<RootNode> m_rootRef;
};

} // namespace Document
} // namespace Orvan
