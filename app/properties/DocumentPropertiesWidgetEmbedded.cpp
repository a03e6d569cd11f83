/*
 * Lists the files and pictures that belong to a document and carries out the page's actions on
 * them. fillEmbeddedFiles() makes the rows and connects the buttons. A slot for a single entry
 * looks up the current row, asks it whether the action applies, lets it do the work and then
 * refreshes the buttons, since the action may change what the row allows. Loading and replacing
 * also need the program's embedding option, which is read anew each time.
 */
#include "app/properties/DocumentPropertiesWidget.h"

#include "app/properties/EmbeddedCanvasBackgroundItem.h"
#include "app/properties/EmbeddedHyperlinkItem.h"
#include "app/properties/EmbeddedShapeImageItem.h"
#include "app/properties/EmbeddedTextImageItem.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/ShapeNode.h"
#include "framework/app/AppEnv.h"
#include "richtext/HtmlFragments.h"

#include "ui_DocumentPropertiesWidgetBase.h"

#include <QUrl>

namespace Orvan {
namespace DocMan {

bool DocumentPropertiesWidget::embeddingAllowed() const
{
    return OrvanBase::AppEnv::instance()->enableEmbedDocuments();
}

void DocumentPropertiesWidget::fillEmbeddedFiles(Document::DocumentObj *document)
{
    QTreeWidget *list = m_ui->embeddedFilesTW;
    list->clear();
    const int maxIconSize = OrvanBase::AppEnv::instance()->maxIdeaIconSize();
    Document::LayeredNode *top = document->documentNode();
    Document::Node *resources = document->resourcesNode();
    // Collected once for two passes, the links before the shapes and the text pictures after them.
    // Without a top node both passes run over an empty list.
    const QVector<Document::Node *> ideas =
        top ? top->childrenOfType(Document::Node::IdeaNodeType) : QVector<Document::Node *>();

    for (Document::Node *node : ideas) {
        Document::IdeaNode *idea = Document::IdeaNode::castFromNode(node);
        // Only links to local files get a row; a web address has no file to act on.
        if (idea && idea->ideaType() == Document::IdeaNodeTypes::Hyperlink && idea->url().isLocalFile())
            EmbeddedHyperlinkItem::create(list, idea);
    }
    if (resources) {
        for (Document::Node *node : resources->childrenOfType(Document::Node::ShapeNodeType))
            EmbeddedShapeImageItem::create(list, Document::ShapeNode::toShapeNode(node), maxIconSize);
    }
    for (Document::Node *node : ideas) {
        Document::IdeaNode *idea = Document::IdeaNode::castFromNode(node);
        if (!idea || idea->ideaType() != Document::IdeaNodeTypes::Text)
            continue;
        // Each image tag gets its own row, told apart by its position in the text: three tags give
        // the indexes 0, 1 and 2.
        const int tags = UIUtil::findImgTagTexts(idea->text()).size();
        for (int index = 0; index < tags; ++index)
            EmbeddedTextImageItem::create(list, idea, index, resources);
    }
    Document::CanvasNode *canvas = document->canvasNode();
    // The number of layers comes from the top node and the pictures from the canvas. If either is
    // missing the count is 0, which keeps the loop from using a null canvas.
    const int layers = canvas && top ? top->noOfLayers() : 0;
    for (int layer = 0; layer < layers; ++layer) {
        // A layer without a picture gets no row.
        if (!canvas->image(layer).isNull())
            EmbeddedCanvasBackgroundItem::create(list, canvas, layer);
    }
    // After the backgrounds too, so that their texts are not cut short.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);

    const bool empty = list->topLevelItemCount() == 0;
    const bool embedding = embeddingAllowed();
    // Depends on the list having rows at all, not on whether one of them can be loaded; that is
    // asked row by row during the run.
    m_ui->loadAllEmbeddedFilesPB->setEnabled(!empty && embedding);
    connect(m_ui->saveEmbeddedFilePB, &QPushButton::clicked, this, &DocumentPropertiesWidget::saveEmbeddedItemClicked);
    connect(m_ui->loadEmbeddedFilePB, &QPushButton::clicked, this, &DocumentPropertiesWidget::loadEmbeddedItemClicked);
    connect(m_ui->replaceEmbeddedFilePB, &QPushButton::clicked, this,
            &DocumentPropertiesWidget::replaceEmbeddedItemClicked);
    connect(m_ui->loadAllEmbeddedFilesPB, &QPushButton::clicked, this,
            &DocumentPropertiesWidget::loadAllEmbeddedItemsClicked);
    connect(m_ui->clipEmbeddedImagePB, &QPushButton::clicked, this, &DocumentPropertiesWidget::clipEmbeddedImageClicked);
    connect(m_ui->adjustEmbeddedImagePB, &QPushButton::clicked, this,
            &DocumentPropertiesWidget::adjustEmbeddedImageClicked);
    // Connected after the rows are in. setDocument() sets the buttons' first state itself by
    // calling the slot without a row.
    connect(list, &QTreeWidget::currentItemChanged, this, &DocumentPropertiesWidget::currentEmbeddedItemChanged);
}

EmbeddedListViewItem *DocumentPropertiesWidget::currentEmbeddedItem() const
{
    // The cast gives null both when no row is current and when the row is of another class, so
    // callers need just one check.
    return dynamic_cast<EmbeddedListViewItem *>(m_ui->embeddedFilesTW->currentItem());
}

void DocumentPropertiesWidget::currentEmbeddedItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    const auto *entry = dynamic_cast<EmbeddedListViewItem *>(current);
    const bool embedding = embeddingAllowed();
    // Saving, clipping and adjusting depend on the entry alone, while loading and replacing also
    // need the embedding option.
    m_ui->saveEmbeddedFilePB->setEnabled(entry && entry->canSave());
    m_ui->loadEmbeddedFilePB->setEnabled(embedding && entry && entry->canLoad());
    m_ui->replaceEmbeddedFilePB->setEnabled(embedding && entry && entry->canReplace());
    m_ui->clipEmbeddedImagePB->setEnabled(entry && entry->canClip());
    m_ui->adjustEmbeddedImagePB->setEnabled(entry && entry->canAdjust());
}

void DocumentPropertiesWidget::refreshEmbeddedButtons()
{
    // An action usually leaves the same row current, and then the list sends no signal, so the
    // slot is called by hand.
    currentEmbeddedItemChanged(m_ui->embeddedFilesTW->currentItem(), nullptr);
}

void DocumentPropertiesWidget::saveEmbeddedItemClicked()
{
    EmbeddedListViewItem *entry = currentEmbeddedItem();
    // Asked again at the click, as the answer may have changed since the button was enabled.
    if (entry && entry->canSave())
        entry->save(this);
    refreshEmbeddedButtons();
}

void DocumentPropertiesWidget::loadEmbeddedItemClicked()
{
    EmbeddedListViewItem *entry = currentEmbeddedItem();
    // The flag is false for a single entry and true when loadAllEmbeddedItemsClicked() runs
    // through the list.
    if (entry && embeddingAllowed() && entry->canLoad())
        entry->load(this, false);
    refreshEmbeddedButtons();
}

void DocumentPropertiesWidget::replaceEmbeddedItemClicked()
{
    EmbeddedListViewItem *entry = currentEmbeddedItem();
    if (entry && embeddingAllowed() && entry->canReplace())
        entry->replace(this);
    refreshEmbeddedButtons();
}

void DocumentPropertiesWidget::loadAllEmbeddedItemsClicked()
{
    if (!embeddingAllowed())
        return;
    QTreeWidget *list = m_ui->embeddedFilesTW;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        auto *entry = dynamic_cast<EmbeddedListViewItem *>(list->topLevelItem(i));
        if (!entry)
            continue;
        // Making the entry current shows which one is being loaded and updates the buttons through
        // the list's signal.
        list->setCurrentItem(entry);
        // An entry that cannot be loaded is skipped, but a load that returns false ends the run.
        // With four rows, if the second cannot be loaded and the third returns false, the first is
        // loaded and the fourth is not tried.
        if (entry->canLoad() && !entry->load(this, true))
            break;
    }
    refreshEmbeddedButtons();
}

void DocumentPropertiesWidget::clipEmbeddedImageClicked()
{
    EmbeddedListViewItem *entry = currentEmbeddedItem();
    if (entry && entry->canClip())
        entry->clip();
    refreshEmbeddedButtons();
}

void DocumentPropertiesWidget::adjustEmbeddedImageClicked()
{
    EmbeddedListViewItem *entry = currentEmbeddedItem();
    if (entry && entry->canAdjust())
        entry->adjust();
    refreshEmbeddedButtons();
}

} // namespace DocMan
} // namespace Orvan
