/*
 * Shows an idea's body as read-only HTML in the text view's font and colours, without scroll bars
 * and as high as its contents. Construction, a change of layer and outside calls all end in
 * refresh(), which renders the body anew.
 */
#include "editors/ideaeditor/IdeaBodyPreview.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "widgets/controls/TextEditHelpers.h"

namespace Orvan {
namespace TView {

IdeaBodyPreview::IdeaBodyPreview(Document::IdeaNode *idea, int layer, QWidget *parent,
                                 UIUtil::ResourceContainer *resources)
    : TextEditRC(nullptr, parent, resources)
    , m_idea(idea)
    , m_layer(layer)
{
    // Read only also means that a double click must not open the image or hyperlink editing.
    setReadOnly(true);
    setEditImageOnDoubleClick(false);
    setEditHyperlinkOnDoubleClick(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);
    // As high as what it shows.
    setAutoFitHeight(true);
    refresh();
}

IdeaBodyPreview::~IdeaBodyPreview() = default;

void IdeaBodyPreview::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    // Stored first, because refresh() renders the body for m_layer.
    m_layer = layer;
    refresh();
}

void IdeaBodyPreview::refresh()
{
    // When the idea is gone, the last rendering stays.
    Document::IdeaNode *idea = m_idea.data();
    if (!idea)
        return;
    // A table is rendered from its table object, which exists once something asked for it.
    if (idea->ideaType() == Document::IdeaNodeTypes::Table)
        idea->table();
    Document::DocumentSettings *settings = idea->documentSettings();
    if (const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr) {
        UIUtil::setTextEditPaletteColors(this, style->textViewBackgroundColor(), style->textViewSelectionBackgroundColor(),
                                  style->textViewSelectionTextColor());
        // Font and contents are set before the height is fitted, as both decide it.
        document()->setDefaultFont(style->textViewTextFont());
    }
    setHtml(idea->bodyHtml(m_layer, true, QString()));
    fitHeightToContents();
}

} // namespace TView
} // namespace Orvan
