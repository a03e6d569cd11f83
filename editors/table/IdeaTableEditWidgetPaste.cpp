// What a paste or drop into a table idea becomes, and the answers to the questions a
// paste asks.

#include "editors/table/IdeaTableEditWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/paste/IdeaPaste.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/net/DownloadSingleFileHandler.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/undo/ClipboardMemory.h"
#include "persistence/import/ReferenceSniffing.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefStruct.h"
#include "richtext/HtmlFragments.h"

#include <QDate>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::TableLib::CellCoords;
using Orvan::UIUtil::MsgBox;
using Orvan::UIUtil::MsgBoxButton;

namespace {

// Null when the idea is null, has no parent, or has a parent that is no LayeredNode. New ideas are
// added to this parent, so the insert methods check the result before creating one.
Orvan::Document::LayeredNode *parentOf(const IdeaNode *idea)
{
    return idea ? dynamic_cast<Orvan::Document::LayeredNode *>(idea->parentNode()) : nullptr;
}

Orvan::Document::TextViewStyle *textViewStyleOf(const IdeaNode *idea)
{
    Orvan::Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    return settings ? settings->textViewStyle() : nullptr;
}

// The address a paste stands for: the data's one URL, or a text that is exactly an address.
QUrl pastedAddress(const QMimeData *data)
{
    QUrl url;
    if (data->hasText()) {
        const QString text = data->text();
        const QUrl parsed(text, QUrl::TolerantMode);
        // A plain word such as budget parses as a valid relative URL, so a scheme is required as
        // well. The comparison then keeps out text that the tolerant parser had to change to make
        // an address of it.
        if (parsed.isValid() && !parsed.scheme().isEmpty() && parsed.toString() == text.simplified())
            url = parsed;
    }
    const QList<QUrl> urls = data->urls();
    // A single URL in the data wins over the text. With two or more, the result of the text test
    // stands, which may be an invalid URL.
    if (urls.size() == 1)
        url = urls.first();
    return url;
}

// The shown part of an address in a reference's title.
QString shortAddress(const QUrl &url)
{
    QString text = url.toString();
    if (text.size() > 20) {
        text.remove(QLatin1String("http://"));
        text.remove(QLatin1String("https://"));
        text = text.left(20) + QLatin1String("...");
    }
    return text;
}

} // namespace

// Outside text is offered too: the table alone reads only its own form and HTML tables,
// so a copied word or web address could otherwise never be pasted at all.
bool IdeaTableEditWidget::canInsertFromMimeData(const QMimeData *data, const CellCoords &) const
{
    if (!data || isReadOnly())
        return false;
    if (Orvan::NodeMime::canDecode(data) || Orvan::Persistence::canDecodeReferences(data))
        return true;
    if (TableEditRCSpell::canInsertFromMimeData(data, CellCoords()))
        return true;
    // Text is accepted just when there is a table to take it; insertFromMimeData() then wraps it
    // in a form the table can read.
    return table() && data->hasText();
}

bool IdeaTableEditWidget::stylesPastedText(const QMimeData *data) const
{
    // A true result also proves that the idea has a text view style, so pasteStyledText() can use
    // the style without testing it.
    return (data->hasHtml() || data->hasText()) && m_idea && textViewStyleOf(m_idea)
           && FeatureManager::isEnabled(Orvan::FeatureMan::TextViewDifferentPastedFont);
}

// The tests run from the most specific form to the most general, and the first match ends the
// paste. Ideas and reference data come first because such data may carry plain text as well, which
// would otherwise end up in the cell.
void IdeaTableEditWidget::insertFromMimeData(const QMimeData *data, const CellCoords &)
{
    if (!data || isReadOnly())
        return;
    if (Orvan::NodeMime::canDecode(data)) {
        pasteIdeas(data);
        return;
    }
    if (Orvan::Persistence::canDecodeReferences(data)) {
        const QList<Orvan::BibRefLib::BibRefStruct> references = Orvan::Persistence::readReferencesFromMime(data);
        // Each reference becomes an idea through its own insertBibRef() call, and so through its
        // own operation.
        for (const Orvan::BibRefLib::BibRefStruct &reference : references)
            insertBibRef(reference);
        return;
    }
    // Text recognised as the program's own goes straight to the cell: no question is asked about
    // an address in it, and it gets no pasted-text style.
    const bool own = (data->hasText() && Orvan::UIUtil::isOwnClipboardText(data->text()))
                     || (data->hasHtml() && Orvan::UIUtil::isOwnClipboardText(data->html()));
    if (own) {
        pasteIntoCell(data);
        return;
    }
    const QUrl url = pastedAddress(data);
    // The question does not hold up the paste. The address is put into the cell by the next step,
    // and a Yes arrives later in one of the answer slots, adding to what is already there.
    if (url.isValid())
        askAboutAddress(url);
    pasteStyledText(data);
}

// Outside text goes into the current cell (an address too, whatever the answer to its
// question will be). The table reads cells from HTML tables only, so the text, styled when
// the text view styles pasted text, travels as a table of one cell.
void IdeaTableEditWidget::pasteStyledText(const QMimeData *data)
{
    // What the table can read by itself is passed on unchanged, and so is data without text, from
    // which no cell could be built.
    if (TableEditRCSpell::canInsertFromMimeData(data, CellCoords()) || !data->hasText()) {
        pasteIntoCell(data);
        return;
    }
    // Escaping comes before the text is put into HTML, so a less-than sign in it shows as a
    // character and does not open a tag.
    QString content = data->text().toHtmlEscaped();
    if (stylesPastedText(data)) {
        const Orvan::Document::TextViewStyle *style = textViewStyleOf(m_idea);
        content = Orvan::UIUtil::styledHtmlElement(content, style->textViewPastedTextFont(),
                                                   style->textViewPastedTextColor(), QStringLiteral("span"),
                                                   Qt::transparent, Qt::Alignment(), 0);
    }
    // This object lives on the stack, which is enough because the paste into the cell happens
    // before the method returns.
    QMimeData cell;
    cell.setHtml(QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(content));
    pasteIntoCell(&cell);
}

void IdeaTableEditWidget::pasteIntoCell(const QMimeData *data)
{
    // The base class is named explicitly. A plain virtual call would come back to this class's
    // insertFromMimeData() and, for outside text, go round without end.
    TableEditRCSpell::insertFromMimeData(data, CellCoords());
}

void IdeaTableEditWidget::askAboutAddress(const QUrl &url)
{
    // The downloaded bytes decide which question is asked: none at all, a picture, or reference
    // text. Any other content asks nothing, and the address just stays in the cell.
    const QByteArray content =
        Orvan::UIUtil::DownloadSingleFileHandler::download(url, this, nullptr, nullptr, nullptr, false, QString());
    // An empty result still lets the address itself become a web page reference, if bibliography
    // ideas are enabled.
    if (content.isEmpty()) {
        if (FeatureManager::isEnabled(Orvan::FeatureMan::AddBibliography))
            MsgBox::showQuestion(this, tr("Paste Hyperlink as Bibliographic Reference?"),
                                 tr("Do you want to paste this hyperlink as bibliographic reference idea and insert "
                                    "a reference to it here?"),
                                 {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteHyperlinkBib(QVariant)), url),
                                  MsgBoxButton(QMessageBox::No, nullptr, nullptr, QVariant())},
                                 QMessageBox::No);
        return;
    }
    const QImage image = QImage::fromData(content);
    // QImage::fromData() gives a null image for bytes it cannot decode. With image ideas disabled,
    // even a real picture goes on to the reference test below.
    if (FeatureManager::isEnabled(Orvan::FeatureMan::AddImages) && !image.isNull()) {
        // The payload carries the decoded picture with its address, so neither answer has to
        // download it again. Here No has a slot too: it puts the picture into the cell.
        const QVariant payload = QVariant::fromValue(TableImagePayload(url, image));
        MsgBox::showQuestion(
            this, tr("Paste as Image Idea?"),
            tr("Do you want to paste this image as a separate image idea and insert a reference to it here?"),
            {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteImageIdea(QVariant)), payload),
             MsgBoxButton(QMessageBox::No, this, SLOT(pasteImage(QVariant)), payload)},
            QMessageBox::No);
        return;
    }
    if (FeatureManager::isEnabled(Orvan::FeatureMan::AddBibliography)
        && Orvan::Persistence::isReferenceText(QString::fromUtf8(content))) {
        MsgBox::showQuestion(this, tr("Paste as Bibliographic Reference?"),
                             tr("Do you want to paste this data as bibliographic reference idea and insert a "
                                "reference to it here?"),
                             {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteAsBibRef(QVariant)), content),
                              MsgBoxButton(QMessageBox::No, nullptr, nullptr, QVariant())},
                             QMessageBox::No);
    }
}

// --- ideas from a map

void IdeaTableEditWidget::pasteIdeas(const QMimeData *data)
{
    if (!m_idea || !m_document || !m_document->documentNode())
        return;
    PastedIdeas pasted;
    if (!pasted.read(data, m_document))
        return;
    // When the copies count as made beside this idea, nothing is imported: the reference asked for
    // is to the source idea of each copy, found among this idea's siblings.
    if (pasted.copiedBeside(m_idea)) {
        for (const IdeaNode *copy : pasted.copies())
            insertIdeaReference(IdeaNode::castFromNode(m_idea->siblingById(pasted.sourceOf(copy))));
        return;
    }
    const QList<QUuid> ids = pasted.importAt(m_document, m_idea);
    for (const QUuid &id : ids) {
        // The idea is tested again for each id, since the QPointer turns null if the idea is
        // deleted along the way.
        if (IdeaNode *imported = m_idea ? IdeaNode::castFromNode(m_idea->siblingById(id)) : nullptr)
            insertIdeaReference(imported);
    }
}

// The paste and insert methods call this for an idea they have found or created. It is virtual and
// empty, so here those ideas appear beside the table and leave no trace in the cell.
void IdeaTableEditWidget::insertIdeaReference(IdeaNode *)
{
}

// --- new ideas beside the table

void IdeaTableEditWidget::insertBibRef(const Orvan::BibRefLib::BibRefStruct &reference)
{
    Orvan::Document::LayeredNode *parent = parentOf(m_idea);
    if (!m_idea || !m_document || !parent)
        return;
    // The handle needs a name: it then lasts to the end of the method and spans creating, placing
    // and linking. An unnamed temporary would be gone after this statement.
    const Orvan::OrvanUtil::OperationHandle operation = m_idea->beginOperation(tr("Insert Bibliographic Reference"));
    IdeaNode *created = addBibRefIdeaAt(m_idea, parent, reference);
    if (!created)
        return;
    insertIdeaReference(created);
    IdeaNode *bibliography = m_idea->bibIdea(0, true);
    // Without a bibliography idea the new reference stays where it was created, with no link.
    if (!bibliography)
        return;
    // The new idea starts at the table idea and is moved to the bibliography here. The link names
    // the reference first and the bibliography second, and the sequence is updated last, once the
    // place is final.
    created->placeNextTo(bibliography, 0);
    Orvan::Document::addLink(parent, 0, created->id(), bibliography->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    Orvan::Document::NeighbourOrder::updateSequenceInParent(created, 0);
}

void IdeaTableEditWidget::insertImageIdeaAt(const QImage &image, const Orvan::TableLib::TableCursor &cell,
                                            const QString &name)
{
    Orvan::Document::LayeredNode *parent = parentOf(m_idea);
    // Unless image ideas are enabled and the idea, document and parent all exist, the picture goes
    // into the given cell and no idea is made.
    if (!FeatureManager::isEnabled(Orvan::FeatureMan::AddImages) || !m_idea || !m_document || !parent) {
        insertImage(image, cell, name);
        return;
    }
    const Orvan::OrvanUtil::OperationHandle operation = m_idea->beginOperation(tr("Insert Image Idea"));
    const QString title = name.isEmpty() ? tr("image") : name;
    // The image idea is created at the table idea's own position, so it has to be moved to a free
    // spot nearby further down. The link runs from the table idea to the picture.
    IdeaNode *created = IdeaNode::addImageIdea(parent, 0, m_idea->position(0), image, title);
    if (!created)
        return;
    insertIdeaReference(created);
    Orvan::Document::addLink(parent, 0, m_idea->id(), created->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    created->moveToFreeSpotNear(0, m_idea);
    Orvan::Document::NeighbourOrder::updateSequenceInParent(created, 0);
}

// --- the answers' slots; the editor may have lost its idea or document meanwhile

void IdeaTableEditWidget::pasteImage(const QVariant &payload)
{
    const TableImagePayload picture = payload.value<TableImagePayload>();
    // baseName() ends at the first dot, so a path ending in cat.v2.png gives the name cat.
    // Decoding the path first turns an encoded space back into a real one.
    insertImageAtCursor(picture.second, QFileInfo(picture.first.path(QUrl::FullyDecoded)).baseName());
}

void IdeaTableEditWidget::pasteImageIdea(const QVariant &payload)
{
    const TableImagePayload picture = payload.value<TableImagePayload>();
    // The cursor is read when the answer comes, not when the paste was made, so a cell chosen in
    // between is the one used.
    insertImageIdeaAt(picture.second, currentCursor(), QFileInfo(picture.first.path(QUrl::FullyDecoded)).baseName());
}

void IdeaTableEditWidget::pasteAsBibRef(const QVariant &content)
{
    // The bytes are decoded as UTF-8, just as in the test that led to the question. Several
    // references in one download give several ideas, and an empty list gives none.
    const QList<Orvan::BibRefLib::BibRefStruct> references =
        Orvan::Persistence::readReferencesFromText(QString::fromUtf8(content.toByteArray()));
    for (const Orvan::BibRefLib::BibRefStruct &reference : references)
        insertBibRef(reference);
}

// Builds a web page reference from the address alone, as the download gave no content to read. The
// URL field keeps the full address while the title shows the short form, and the access date is
// the day of the answer.
void IdeaTableEditWidget::pasteHyperlinkBib(const QVariant &url)
{
    const QUrl address = url.toUrl();
    using namespace Orvan::BibRefLib;
    BibRefStruct reference;
    reference.setRefType(BibFieldIds::WebPage);
    reference.setFieldFromText(BibFieldIds::Url, address.toString(), true);
    reference.setFieldDate(BibFieldIds::AccessDate, QDate::currentDate(), true);
    reference.setFieldFromText(BibFieldIds::Title, tr("Reference to %1").arg(shortAddress(address)), true);
    insertBibRef(reference);
}

} // namespace DocUI
} // namespace Orvan
