/*
 * Builds and looks after the node tree of one document, its undo stack, its settings and the
 * watcher on them. The document, resources and canvas nodes are not stored but looked up from the
 * root by title and type whenever they are needed. Changes in the tree arrive through the root's
 * nodeChanged signal at handleNodeChanged(), which adjusts the version, marks the document dirty
 * and passes the change on, merging bulk changes into one report. The tree does not exist after
 * construction: createDefaultStructure() or one of its callers has to build it, and the accessors
 * return null until then.
 */
#include "document/model/DocumentObj.h"
#include "document/ideas/IdeaNodeEditorInterface.h"

#include "document/DocumentLogging.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentSettingsWatcher.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/FigureNumbers.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/undo/OperationStack.h"
#include "core/FileUtils.h"

#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace Document {

namespace {
const int RootType = 0x3;
const int PlainNodeType = 0x1;
const int LayeredType = 0x5;

// These titles are lookup keys: a node whose title no longer matches is not found, and
// createDefaultStructure() would then make another one.
QString documentTitle() { return QStringLiteral("document"); }
QString resourcesTitle() { return QStringLiteral("resources"); }
QString canvasTitle() { return QStringLiteral("canvas"); }
} // namespace

DocumentObj::DocumentObj(QObject *container)
    : DocLib::Doc(container)
    , m_figureNumbering(std::make_unique<FigureNumbering>(this))
{
    // Editors reach a document's ideas through the framework's idea interface.
    registerIdeaNodeEditorInterface();
    // The stack comes before any settings, which receive it when they are built.
    createUndoStack();
}

DocumentObj::~DocumentObj()
{
    // The stack's commands name nodes by identity only, so the order does not matter;
    // everything goes with the event loop as the nodes expect.
    if (m_ownedUndoStack)
        m_ownedUndoStack->deleteLater();
    if (m_watcherRef)
        m_watcherRef->deleteLater();
    if (m_settingsRef)
        m_settingsRef->deleteLater();
    if (m_rootRef)
        m_rootRef->deleteLater();
}

DocumentObj *DocumentObj::toDocumentObj(DocLib::Doc *doc)
{
    // Gives null for a document of another class as well as for null.
    return qobject_cast<DocumentObj *>(doc);
}

// --- fixed nodes ---

RootNode *DocumentObj::rootNode() const
{
    return m_rootRef.data();
}

LayeredNode *DocumentObj::documentNode() const
{
    RootNode *root = rootNode();
    if (!root)
        return nullptr;
    Node *node = root->childByTitle(documentTitle(), LayeredType, true);
    return node ? qobject_cast<LayeredNode *>(node) : nullptr;
}

Node *DocumentObj::resourcesNode() const
{
    RootNode *root = rootNode();
    return root ? root->childByTitle(resourcesTitle(), PlainNodeType, true) : nullptr;
}

CanvasNode *DocumentObj::canvasNode() const
{
    LayeredNode *doc = documentNode();
    if (!doc)
        return nullptr;
    return toCanvasNode(doc->childByTitle(canvasTitle(), Node::CanvasNodeType, true));
}

bool DocumentObj::hasCanvas() const
{
    LayeredNode *doc = documentNode();
    return doc && doc->hasChildWithTitle(canvasTitle(), Node::CanvasNodeType);
}

bool DocumentObj::isValidLayer(int layer) const
{
    // With three layers, 0, 1 and 2 are valid while -1 and 3 are not; without a document node no
    // layer is.
    LayeredNode *doc = documentNode();
    return doc && layer >= 0 && layer < doc->noOfLayers();
}

// --- building the tree ---

void DocumentObj::createDefaultStructure()
{
    // Each part is made only when it is missing, so a second call leaves a complete tree and its
    // version as they are.
    bool created = false;
    if (!m_rootRef) {
        auto *root = new RootNode(QUuid::createUuid());
        root->setTitle(QStringLiteral("root"));
        m_rootRef = root;
        root->setDocument(this);
        connect(root, &Node::nodeChanged, this, &DocumentObj::handleNodeChanged);
        created = true;
    }
    RootNode *root = rootNode();
    if (!documentNode()) {
        const QUuid id = QUuid::createUuid();
        // The identity is chosen beforehand so that the new child can be fetched by it and given
        // its title, without which documentNode() would not find it.
        root->createChild(LayeredType, id);
        if (Node *node = root->childById(id))
            node->setTitle(documentTitle());
        created = true;
    }
    if (!resourcesNode()) {
        if (Node *node = root->createPlainChild())
            node->setTitle(resourcesTitle());
        created = true;
    }
    if (!hasCanvas()) {
        createCanvas();
        created = true;
    }
    // The root has to exist by now, because the settings take it once, when they are built.
    documentSettings();
    initializeCanvas();
    createSettingsWatcher();
    // Building the default tree is not an edit, so whatever it did to the version is wiped out.
    if (created)
        resetVersion();
}

void DocumentObj::ensureStructure()
{
    // The canvas is not checked here: a tree that lacks only the canvas counts as complete, and
    // initializeStructure() deals with that case.
    if (rootNode() && documentNode() && resourcesNode())
        return;
    createDefaultStructure();
    resetVersion();
}

void DocumentObj::initializeStructure()
{
    ensureStructure();
    // If ensureStructure() has just built the default tree, the canvas is there already and the
    // work ends here. The rest is for a tree that came with its main nodes but no canvas.
    if (!documentNode() || hasCanvas())
        return;
    createCanvas();
    initializeCanvas();
    // Creating a canvas is undoable, so the document is set clean and the stack emptied; otherwise
    // the user could undo a canvas they never added.
    setClean();
    clearUndoStack();
    resetVersion();
    createSettingsWatcher();
}

CanvasNode *DocumentObj::createCanvas()
{
    LayeredNode *doc = documentNode();
    if (!doc)
        return nullptr;
    CanvasNode *canvas = createCanvasNode(doc);
    // hasCanvas() and canvasNode() search by this title, so an untitled canvas would count as
    // missing.
    if (canvas)
        canvas->setTitle(canvasTitle());
    return canvas;
}

void DocumentObj::initializeCanvas()
{
    LayeredNode *doc = documentNode();
    if (!doc || !hasCanvas())
        return;
    if (Node *canvas = doc->findByTitle(canvasTitle(), Node::CanvasNodeType, false))
        canvas->fetchSettings(doc);
}

DocumentSettingsWatcher *DocumentObj::createSettingsWatcher()
{
    // Made at most once while it lives, and not before there is a root to watch; until then the
    // result is null.
    if (!m_watcherRef && rootNode())
        m_watcherRef = new DocumentSettingsWatcher(rootNode());
    return m_watcherRef.data();
}

DocumentSettings *DocumentObj::documentSettings()
{
    // The flag decides, not the pointer, so the settings are built a single time even if the
    // object is gone later.
    if (!m_settingsCreated) {
        m_settingsCreated = true;
        // The environment's table when the program runs; a document made without one (a
        // tool, a test) keeps a table of its own rather than creating the environment.
        OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
        auto *settings = new DocumentSettings(undoStack(), rootNode(),
                                              environment ? environment->variableTable() : nullptr);
        m_settingsRef = settings;
        connect(settings, &DocumentSettings::isDirtyChanged, this, &DocumentObj::handleDocumentSettingsDirtyChanged);
    }
    return m_settingsRef.data();
}

DocumentSettings *DocumentObj::existingDocumentSettings() const
{
    return m_settingsRef.data();
}

// --- undo stack ---

DocumentUndoStack *DocumentObj::undoStack() const
{
    return m_ownedUndoStack;
}

void DocumentObj::createUndoStack()
{
    // A second call must not replace the stack, as the settings and the connections below are tied
    // to the first one.
    if (m_ownedUndoStack)
        return;
    m_ownedUndoStack = new DocumentUndoStack(this);
    DocumentUndoStack *stack = m_ownedUndoStack;
    // Six separate signals end in the one undoStackChanged(), so a single step may report more
    // than once and listeners have to ask the stack for its present state.
    connect(stack, &OrvanUtil::OperationStack::canRedoChanged, this,
            &DocumentObj::handleCanRedoChanged);
    connect(stack, &OrvanUtil::OperationStack::canUndoChanged, this,
            &DocumentObj::handleCanUndoChanged);
    connect(stack, &OrvanUtil::OperationStack::cleanChanged, this,
            &DocumentObj::handleCleanChanged);
    connect(stack, &OrvanUtil::OperationStack::indexChanged, this,
            &DocumentObj::handleIndexChanged);
    connect(stack, &OrvanUtil::OperationStack::redoTextChanged, this,
            &DocumentObj::handleRedoTextChanged);
    connect(stack, &OrvanUtil::OperationStack::undoTextChanged, this,
            &DocumentObj::handleUndoTextChanged);
}

void DocumentObj::clearUndoStack()
{
    if (!m_ownedUndoStack)
        return;
    m_ownedUndoStack->clear();
    emit undoStackChanged();
}

bool DocumentObj::isIdle() const
{
    // A document without a stack counts as idle.
    return !m_ownedUndoStack || m_ownedUndoStack->isIdle();
}

bool DocumentObj::canAutoSave() const
{
    // A copy taken in the middle of a macro would hold half of the user's step.
    return isIdle() && !(m_ownedUndoStack && m_ownedUndoStack->isComposingMacro());
}

void DocumentObj::handleCanRedoChanged(bool) { emit undoStackChanged(); }
void DocumentObj::handleCanUndoChanged(bool) { emit undoStackChanged(); }
void DocumentObj::handleCleanChanged(bool) { emit undoStackChanged(); }
void DocumentObj::handleIndexChanged(int) { emit undoStackChanged(); }
void DocumentObj::handleRedoTextChanged(const QString &) { emit undoStackChanged(); }
void DocumentObj::handleUndoTextChanged(const QString &) { emit undoStackChanged(); }

// --- state and change reports ---

void DocumentObj::setState(int state)
{
    const int old = m_documentState;
    m_documentState = state;
    // Called even when the state stays the same, so setting 2 again runs through all nodes again.
    onStateChanged(old, state);
}

void DocumentObj::onStateChanged(int, int newState)
{
    if (newState != 2 || !rootNode())
        return;
    // Coming into use is no edit of the user's: recorded, it would leave an undo step for
    // every node, which the loader only throws away.
    const OrvanUtil::OperationStack::BusyGuard notRecording(undoStack());
    // Nor is it a change of content: the version and the changed mark stay, and the views
    // hear the union of what the nodes announce once, as one bulk change.
    m_comingIntoUse = true;
    // Raises the bulk depth so that the nodes' reports are only collected. The flag is cleared
    // after the closing call, which therefore leaves the version alone too.
    handleNodeChanged(BulkChangeBegins);
    rootNode()->setStateRecursive(2);
    handleNodeChanged(BulkChangeEnds);
    m_comingIntoUse = false;
}

void DocumentObj::emitDocumentChanged()
{
    // Goes straight to the listeners: the version and the dirty mark stay as they are, and a
    // running bulk change does not hold it back.
    emit documentChanged(0x200);
}

void DocumentObj::updateContentVersion(int mask)
{
    // An undo takes back the step that the edit added, so an edit and its undo cancel out in the
    // version.
    const bool undoing = m_ownedUndoStack && m_ownedUndoStack->undoDepth() != 0;
    // Only the weightiest kind counts: a mask with both StructureChanged and ContentsChanged moves
    // the major version and nothing else. A mask with none of the three kinds leaves version and
    // dirty mark untouched.
    if (mask & StructureChanged)
        undoing ? dropMajorVersion() : bumpMajorVersion();
    else if (mask & TitlesChanged)
        undoing ? dropMinorVersion() : bumpMinorVersion();
    else if (mask & ContentsChanged)
        undoing ? dropPatchVersion() : bumpPatchVersion();
    else
        return;
    setDirty();
}

void DocumentObj::handleNodeChanged(int mask)
{
    // This runs before the bulk handling, so changes inside a bulk count one by one for the
    // version although listeners hear of them once.
    if (!m_comingIntoUse) {
        updateContentVersion(mask);
        // Any change may move an idea or change a layout that the order follows.
        m_neighbourOrderCurrent = false;
    }

    bool endsBulk = false;
    // Bulks may nest. For begin, titles, begin, contents, end, end the depth goes 1, 2, 1, 0; the
    // inner end only puts the collected mask back, and the outer end emits titles and contents
    // together. Each begin needs its end, or no further change would be reported.
    if (mask & BulkChangeBegins) {
        m_pendingChangeMask |= mask & ~BulkChangeBegins;
        ++m_bulkDepth;
        return;
    }
    if (mask & BulkChangeEnds) {
        m_pendingChangeMask |= mask & ~BulkChangeEnds;
        mask = m_pendingChangeMask;
        --m_bulkDepth;
        endsBulk = true;
    }
    if (m_bulkDepth > 0) {
        m_pendingChangeMask |= mask;
        return;
    }
    if (mask & AnyContentChange)
        emit documentChanged(mask);
    // Reached only by the outermost end, since an inner one has returned above; the next bulk
    // starts with an empty mask.
    if (endsBulk)
        m_pendingChangeMask = 0;
}

void DocumentObj::handleDocumentSettingsDirtyChanged(bool dirty)
{
    // Only the change to dirty is passed on: clean settings say nothing about unsaved changes in
    // the nodes.
    if (dirty)
        setIsDirty(true);
}

void DocumentObj::setIsDirty(bool dirty)
{
    DocLib::Doc::setIsDirty(dirty);
    // A document that becomes clean takes its settings along. Their own report of being clean is
    // ignored by the handler above, so the two do not call each other in circles.
    if (!dirty && m_settingsRef)
        m_settingsRef->setIsDirty(false);
}

void DocumentObj::setFileName(const QString &fileName)
{
    DocLib::Doc::setFileName(fileName);
    RootNode *root = rootNode();
    if (fileName.isEmpty() || !root || !root->isLive())
        return;
    // The folder ends in exactly one separator: /maps/plan.xyz gives /maps/, while the file system
    // root already ends in one and gets no second.
    QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    root->makeRelativeTo(folder);
}

void DocumentObj::ensureMainIdeaIsVisible()
{
}

void DocumentObj::requestValuesFromClients()
{
    RootNode *root = rootNode();
    if (root && root->isLive())
        root->requestValuesFromClients();
}

void DocumentObj::setSafe()
{
    requestValuesFromClients();
}

void DocumentObj::cleanUp()
{
    removeUnneededResources();
}

// --- resources ---

QString DocumentObj::addImageResource(const QString &name, const QImage &image)
{
    Node *anchor = rootNode();
    if (!anchor)
        return QString();
    const QString stored = addImageBlobResource(anchor, name, image);
    // The image is registered under the name the blob was stored with, which callers must use from
    // then on; an empty result means nothing was stored or registered.
    if (!stored.isEmpty())
        UIUtil::ResourceContainer::addImage(stored, image);
    return stored;
}

QString DocumentObj::addDataResource(const QString &name, const QByteArray &data)
{
    Node *anchor = rootNode();
    if (!anchor)
        return QString();
    // The blob takes the name and its suffix separately, so the full name is split here.
    const QString stored = addBlobResource(anchor, Util::removeFileSuffix(name),
                                           Util::fileSuffix(name), data);
    if (!stored.isEmpty())
        UIUtil::ResourceContainer::addData(stored, data);
    return stored;
}

void DocumentObj::registerImageResource(const QString &name, const QImage &image)
{
    // Registers with the container only and adds no blob to the tree; an empty name or a null
    // image is ignored.
    if (!name.isEmpty() && !image.isNull())
        UIUtil::ResourceContainer::addImage(name, image);
}

QString DocumentObj::addImage(const QString &name, const QImage &image)
{
    return addImageResource(name, image);
}

QString DocumentObj::addData(const QString &name, const QByteArray &data)
{
    return addDataResource(name, data);
}

} // namespace Document
} // namespace Orvan
