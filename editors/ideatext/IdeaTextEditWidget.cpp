/*
 * Edits the rich text of an idea, in a text document obtained from the idea and kept in step with
 * it, in the look set by the document's text view style. Pictures, movies and bibliographic
 * references put into the text become ideas of their own: the new idea is created first, a link to
 * it is inserted at the cursor, and it is then linked and placed next to the edited idea or the
 * bibliography. The link carries the new idea's id, which is why creation has to come first. Where
 * ideas cannot be made, pictures go into the text itself.
 */
#include "editors/ideatext/IdeaTextEditWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/hyperlink/IdeaTextLinkDialog.h"
#include "editors/paste/IdeaPaste.h"
#include "editors/texteditor/TextImageDialog.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "references/model/BibRefStruct.h"
#include "richtext/SharedTextDocument.h"
#include "richtext/UuidAnchorTag.h"
#include "widgets/controls/ImageUtils.h"
#include "widgets/controls/TextEditHelpers.h"

#include <QDialog>
#include <QSizeF>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;

namespace {

// Null without an idea or without settings, so callers test the result before they use it.
Orvan::Document::TextViewStyle *textViewStyleOf(const IdeaNode *idea)
{
    Orvan::Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    return settings ? settings->textViewStyle() : nullptr;
}

} // namespace

// The idea may be null: the editor then keeps the document it was born with and follows no style.
// The shared document is set before the style is followed, so the base font and colour are applied
// with the idea's text already in place.
IdeaTextEditWidget::IdeaTextEditWidget(Orvan::OrvanBase::Container *container, Orvan::Document::DocumentObj *document,
                                       IdeaNode *idea, Orvan::SpellCheckerLib::SpellChecker *checker,
                                       QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool embedded)
    : TextEditRC(checker, parent, resources)
    , IdeaNodeTextEditRefView(container)
    , m_document(document)
    , m_idea(idea)
    , m_embedded(embedded)
    , m_resources(resources)
{
    // The editor's own copy of the idea's text, kept in step with the idea and its other
    // editors; it goes with the editor.
    if (idea)
        m_textDocument = qobject_cast<Orvan::UIUtil::SharedTextDocument *>(idea->newTextDocument(this));
    if (embedded)
        watchFocus(this, this, false);
    if (Orvan::OrvanBase::AppEnv::instance()->autoBulletList())
        setAutoFormatting(QTextEdit::AutoBulletList);
    setAcceptRichText(true);
    if (m_textDocument) {
        // Not laid out until the edit gives it its width: the copy would otherwise be laid
        // out unwrapped first, when the edit takes it.
        m_textDocument->setPageSize(QSizeF(0, 0));
        setSharedDocument(m_textDocument);
    }

    followTextViewStyle();

    // An embedded editor neither fits its own height nor shows scroll bars, so whatever holds it
    // has to make it as high as its text.
    if (embedded) {
        setAutoFitHeight(false);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameStyle(QFrame::NoFrame);
    }
    setBackgroundColorMenuEntry(true);
}

IdeaTextEditWidget::~IdeaTextEditWidget() = default;

IdeaNode *IdeaTextEditWidget::idea() const
{
    return m_idea.data();
}

Orvan::Document::DocumentObj *IdeaTextEditWidget::ideaDocument() const
{
    return m_document.data();
}

// Null when the idea is gone or its parent has no layers. New ideas are added to this parent, so
// the commands below do without one when it is null.
Orvan::Document::LayeredNode *IdeaTextEditWidget::ideaParent() const
{
    return m_idea ? dynamic_cast<Orvan::Document::LayeredNode *>(m_idea->parentNode()) : nullptr;
}

// Runs the document's change handler directly. insertIdeaLink() uses it so that the idea has the
// new link before the caller goes on to connect the ideas.
void IdeaTextEditWidget::commitText()
{
    if (m_textDocument)
        m_textDocument->onContentsChanged();
}

// --- the text view's style

void IdeaTextEditWidget::followTextViewStyle()
{
    Orvan::Document::TextViewStyle *style = textViewStyleOf(m_idea);
    if (!style)
        return;
    // Made once, at construction: a unique connection would search every body's connection to
    // the one style, which makes a large document's column quadratic to build.
    using Orvan::Document::TextViewStyle;
    // One loop serves the three signals because they have the same signature; a signal with other
    // parameters needs a connect of its own.
    for (auto signal : {&TextViewStyle::textViewBackgroundColorChanged,
                        &TextViewStyle::textViewSelectionBackgroundColorChanged,
                        &TextViewStyle::textViewSelectionTextColorChanged})
        connect(style, signal, this, &IdeaTextEditWidget::handleTextViewColorChanged);
    // The connections report later changes only, so the present colours are applied here once.
    applyTextViewColors();
    setBaseStyle(style->textViewTextFont(), style->textViewTextColor());

    // Tested once, at construction: an editor built while the feature is off makes none of the
    // connections below and stays without the highlighter if the feature is turned on later.
    if (!FeatureManager::isEnabled(Orvan::FeatureMan::ShowParagraphStructure))
        return;
    connect(style, &TextViewStyle::showParagraphStructureChanged, this,
            &IdeaTextEditWidget::setEnableParagraphStructureHighlighter);
    connect(style, &TextViewStyle::paragraphStructureStyleChanged, this,
            &IdeaTextEditWidget::setParagraphStructureHighlighterStyle);
    connect(style, &TextViewStyle::paragraphStructureElementColorChanged, this,
            &IdeaTextEditWidget::setParagraphStructureHighlighterElementColor);
    // A structure display that is already on will not be signalled, so the highlighter gets its
    // state, its style and the colours of elements 0, 1 and 2 here.
    if (style->showParagraphStructure()) {
        setEnableParagraphStructureHighlighter(true);
        setParagraphStructureHighlighterStyle(style->paragraphStructureStyle());
        for (int element = 0; element < 3; ++element)
            setParagraphStructureHighlighterElementColor(element, style->paragraphStructureElementColor(element));
    }
}

void IdeaTextEditWidget::applyTextViewColors()
{
    if (const Orvan::Document::TextViewStyle *style = textViewStyleOf(m_idea))
        Orvan::UIUtil::setTextEditPaletteColors(this, style->textViewBackgroundColor(),
                                         style->textViewSelectionBackgroundColor(),
                                         style->textViewSelectionTextColor());
}

// The colour passed in is not used: the same slot serves three signals and cannot tell which
// colour it was given, so all three are read again from the style.
void IdeaTextEditWidget::handleTextViewColorChanged(const QColor &)
{
    applyTextViewColors();
}

bool IdeaTextEditWidget::canChangeBackgroundColor()
{
    return true;
}

// Changes the style and not this widget. The new colour comes back through
// handleTextViewColorChanged(), here and in the other editors connected to the same style.
void IdeaTextEditWidget::changeBackgroundColor(const QColor &colour)
{
    if (Orvan::Document::TextViewStyle *style = textViewStyleOf(m_idea))
        style->setTextViewBackgroundColor(colour);
}

// --- links, pictures and the dialogs that edit them

bool IdeaTextEditWidget::canEditImages()
{
    return true;
}

bool IdeaTextEditWidget::canEditHyperlinks()
{
    return true;
}

// Cancelling the dialog returns the tag as it came in, so the caller can use the result without
// asking whether anything changed. editAnchorTag() keeps the same rule.
Orvan::UIUtil::ImgTag IdeaTextEditWidget::editImageTag(Orvan::UIUtil::ImgTag tag)
{
    Orvan::TextEditUI::TextImageDialog client(false, true, false, m_resources, this, true);
    client.setImgTag(tag);
    client.refreshDialog();
    if (client.execDialog() == QDialog::Accepted)
        return client.imgTag(nullptr);
    return tag;
}

Orvan::UIUtil::AnchorTag IdeaTextEditWidget::editAnchorTag(Orvan::UIUtil::AnchorTag tag)
{
    IdeaTextLinkDialog client(this, true);
    client.setup(tag, m_idea, m_document);
    if (client.execDialog() == QDialog::Accepted)
        return client.anchor();
    return tag;
}

// Describes links of the form # followed by an idea's id and returns other addresses unchanged.
// For #top, the part after the # is no valid id and parses to a null one, so the tip is #top
// itself. The target is looked up among the edited idea's siblings; an id not found there also
// shows as it is.
QString IdeaTextEditWidget::anchorToolTip(const QString &href)
{
    if (!m_idea || !m_document || !href.startsWith(QLatin1Char('#')))
        return href;
    const QUuid id(href.mid(1));
    if (id.isNull())
        return href;
    const IdeaNode *target = IdeaNode::castFromNode(m_idea->siblingById(id));
    if (!target)
        return href;
    // Both values go into one arg() call, so a title that itself contains %1 or %2 is not filled
    // in a second time.
    return QStringLiteral("%1 \"%2\"").arg(Orvan::Document::IdeaNodeTypes::displayName(target->ideaType()),
                                            target->title());
}

void IdeaTextEditWidget::insertIdeaReference(IdeaNode *idea)
{
    if (idea)
        insertIdeaLink(idea->id(), idea->title());
}

// The title Plan becomes the link text [Plan] between two non-breaking spaces; ordinary spaces at
// the ends of an HTML fragment could be lost when it is parsed. The id is what identifies the
// idea, the title is only its label.
void IdeaTextEditWidget::insertIdeaLink(const QUuid &id, const QString &title)
{
    Orvan::UIUtil::UuidAnchorTag anchor;
    anchor.setUuid(id);
    anchor.setText(QStringLiteral("[%1]").arg(title));
    insertHtml(QStringLiteral("&nbsp;%1&nbsp;").arg(anchor.toString()));
    commitText();
}

// --- new ideas beside the edited one

void IdeaTextEditWidget::attachBesideIdea(IdeaNode *created)
{
    Orvan::Document::LayeredNode *parent = ideaParent();
    if (!created || !parent || !m_idea)
        return;
    Orvan::Document::addLink(parent, 0, m_idea->id(), created->id(), Orvan::UIUtil::Vec2DList(), m_idea->id());
    created->moveToFreeSpotNear(0, m_idea);
    Orvan::Document::NeighbourOrder::updateSequenceInParent(created, 0);
}

void IdeaTextEditWidget::attachToBibliography(IdeaNode *reference, bool collapseAlways)
{
    Orvan::Document::LayeredNode *parent = ideaParent();
    IdeaNode *bibliography = m_idea ? m_idea->bibIdea(0, true) : nullptr;
    if (!reference || !parent || !bibliography)
        return;
    // Judged before the new reference joins: it follows the references already listed.
    const bool collapse = collapseAlways || bibliography->allDownNeighboursCollapsed(0);
    reference->placeNextTo(bibliography, 0);
    // The reference comes first here but the bibliography is the hint, so the bibliography is the
    // parent end.
    Orvan::Document::addLink(parent, 0, reference->id(), bibliography->id(), Orvan::UIUtil::Vec2DList(),
                             bibliography->id());
    Orvan::Document::NeighbourOrder::updateSequenceInParent(reference, 0);
    if (collapse)
        reference->setCollapsed(0, true);
}

void IdeaTextEditWidget::insertImageAt(const QImage &image, QTextCursor cursor, const QString &name)
{
    Orvan::Document::LayeredNode *parent = ideaParent();
    // Without the feature, or without an idea, document or parent to add to, the picture is placed
    // in the text itself and no idea is made.
    if (!FeatureManager::isEnabled(Orvan::FeatureMan::AddImages) || !m_idea || !m_document || !parent) {
        TextEditRC::insertImageAt(image, cursor, name);
        return;
    }
    const QString title = name.isEmpty() ? tr("image") : name;
    // The handle lives to the end of the method, so the new idea, the link in the text and the
    // connection between the ideas fall into one operation.
    const Orvan::OrvanUtil::OperationHandle operation = m_idea->beginOperation(tr("Insert Image Idea"));
    IdeaNode *created = IdeaNode::addImageIdea(parent, 0, m_idea->position(0), image, title);
    if (!created)
        return;
    // The link is inserted at the edit's own cursor, so the position handed in has to become that
    // cursor first.
    setTextCursor(cursor);
    insertIdeaReference(created);
    attachBesideIdea(created);
}

void IdeaTextEditWidget::insertMovieIdeaAt(const QByteArray &data, QTextCursor cursor, const QString &name)
{
    Orvan::Document::LayeredNode *parent = ideaParent();
    if (!FeatureManager::isEnabled(Orvan::FeatureMan::AddImages) || !m_idea || !m_document || !parent) {
        // The text takes a picture made from the movie data here, not the movie.
        TextEditRC::insertImageAt(Orvan::UIUtil::imageFromMovieData(data, QString()), cursor, name);
        return;
    }
    const QString title = name.isEmpty() ? tr("animation") : name;
    IdeaNode *created = IdeaNode::addMovieIdea(parent, 0, m_idea->position(0), data, title);
    if (!created)
        return;
    setTextCursor(cursor);
    insertIdeaReference(created);
    attachBesideIdea(created);
}

// Inserts at the present cursor position. Unlike a picture, a reference has no form without an
// idea, so nothing is inserted when one cannot be made.
void IdeaTextEditWidget::insertBibRef(const Orvan::BibRefLib::BibRefStruct &reference)
{
    Orvan::Document::LayeredNode *parent = ideaParent();
    if (!m_idea || !m_document || !parent)
        return;
    const Orvan::OrvanUtil::OperationHandle operation = m_idea->beginOperation(tr("Insert Bibliographic Reference"));
    IdeaNode *created = addBibRefIdeaAt(m_idea, parent, reference);
    if (!created)
        return;
    insertIdeaReference(created);
    attachToBibliography(created, false);
}

// --- the reference manager's view

QObject *IdeaTextEditWidget::currentIdea() const
{
    return m_idea.data();
}

// Nothing is left to store here, because the shared document passes changes on to the idea as they
// are made.
void IdeaTextEditWidget::setSafe()
{
}

// Cites an idea that exists already: only the link is inserted, and neither its connections nor
// its place change.
void IdeaTextEditWidget::insertCitation(QObject *idea)
{
    insertIdeaReference(IdeaNode::dynamicCastFromNode(qobject_cast<Orvan::Document::Node *>(idea)));
}

int IdeaTextEditWidget::cursorPosition() const
{
    // The class name is needed: an unqualified call would find this method again and never return.
    // The same holds for setCursorPosition().
    return TextEditRC::cursorPosition();
}

void IdeaTextEditWidget::setCursorPosition(int position)
{
    TextEditRC::setCursorPosition(position);
}

} // namespace DocUI
} // namespace Orvan
