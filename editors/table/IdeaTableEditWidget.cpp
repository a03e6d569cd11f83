/*
 * Binds the general table editor to one idea's table and to the document around it. The
 * constructor hands the idea's table to the base editor, follows the document's undo stack and the
 * text view style, and routes help requests to the window's help viewer. Undo and redo do not
 * touch a history of the table: they walk the document's stack, so a step taken here may belong to
 * another part of the document. Idea and document are held as QPointers and tested before use,
 * because the widget can outlive them.
 */
#include "editors/table/IdeaTableEditWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/hyperlink/IdeaTextLinkDialog.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "tables/model/Table.h"
#include "tables/ui/TableImageDialog.h"
#include "tables/ui/TableView.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>

namespace Orvan {
namespace DocUI {

using Document::IdeaNode;

IdeaTableEditWidget::IdeaTableEditWidget(Orvan::OrvanBase::Container *container,
                                         Orvan::Document::DocumentObj *document,
                                         IdeaNode *idea, Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                                         QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool embedded)
    : TableEditRCSpell(spellChecker, parent, resources, !embedded, idea != nullptr)
    , m_document(document)
    , m_idea(idea)
    , m_embedded(embedded)
{
    // Without an idea no table is set here, and the base class is told so by its last argument.
    if (idea)
        setTable(idea->table());
    const Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    if (const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr) {
        using Document::TextViewStyle;
        connect(style, &TextViewStyle::textViewBackgroundColorChanged, this,
                &IdeaTableEditWidget::handleTextViewColorChanged);
        connect(style, &TextViewStyle::textViewSelectionBackgroundColorChanged, this,
                &IdeaTableEditWidget::handleTextViewColorChanged);
        connect(style, &TextViewStyle::textViewSelectionTextColorChanged, this,
                &IdeaTableEditWidget::handleTextViewColorChanged);
    }
    // The availability of undo and redo is the document's.
    if (Document::DocumentUndoStack *stack = document ? document->undoStack() : nullptr) {
        // The stack's one signal is turned into the editor's two. Passing this as context ends the
        // connection with the widget, so the lambda cannot run on a deleted editor.
        connect(stack, &Document::DocumentUndoStack::changed, this, [this] {
            emit undoAvailableChanged(canUndo());
            emit redoAvailableChanged(canRedo());
        });
    }
    // Embedded in the text view, the table shows neither a frame nor a vertical scroll bar of its
    // own.
    if (embedded) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        tableView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tableView()->setFrameShape(QFrame::NoFrame);
    }
    setBackgroundColorMenuEntry(true);
    // F1 on the table's dialogs opens the page in the window's help viewer, found when asked.
    QPointer<QObject> windowContainer = container;
    // The lambda copies the QPointer, not the raw container, so a container deleted before the
    // help request is seen as null.
    connect(this, &TableEdit::showHelpPage, this, [windowContainer](const QString &page) {
        QObject *help = OrvanBase::managerOfKind(windowContainer.data(), OrvanBase::ManagerKind::Help);
        // The help manager is known here just as a QObject, so the method is looked up by its
        // signature and called by name; an object without it is passed over.
        if (help && help->metaObject()->indexOfMethod("showPage(QString)") >= 0)
            QMetaObject::invokeMethod(help, "showPage", Q_ARG(QString, page));
    });
}

IdeaTableEditWidget::~IdeaTableEditWidget() = default;

IdeaNode *IdeaTableEditWidget::idea() const
{
    return m_idea.data();
}

QString IdeaTableEditWidget::anchorToolTip(const QString &href) const
{
    if (!m_idea || !m_document || !href.startsWith(QLatin1Char('#')))
        return href;
    // The part after the # must be a UUID. Malformed text gives a null id, and the link is then
    // shown as it stands, as it is for an id that leads to no idea.
    const QUuid id(href.mid(1));
    const auto *target = id.isNull() ? nullptr : qobject_cast<const IdeaNode *>(m_idea->siblingById(id));
    if (!target)
        return href;
    // An idea titled Budget shows its type's display name, then "Budget". Both values go into one
    // arg() call, so a %1 inside a title is not filled in again.
    return QStringLiteral("%1 \"%2\"").arg(Document::IdeaNodeTypes::displayName(target->ideaType()),
                                            target->title());
}

bool IdeaTableEditWidget::canChangeBackgroundColor() const
{
    return true;
}

void IdeaTableEditWidget::changeBackgroundColor(const QColor &colour)
{
    // The colour goes to the document's text view style, not to the table or its cells. Without a
    // document, settings or style the call does nothing.
    Document::DocumentSettings *settings = m_document ? m_document->documentSettings() : nullptr;
    if (Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr)
        style->setTextViewBackgroundColor(colour);
}

bool IdeaTableEditWidget::canEditImages() const
{
    return true;
}

bool IdeaTableEditWidget::canEditHyperlinks() const
{
    return true;
}

Orvan::UIUtil::ImgTag IdeaTableEditWidget::editImgTag(const Orvan::UIUtil::ImgTag &tag)
{
    Orvan::TableEditUI::TableImageDialog client(false, true, false, resourceContainer(), this, true);
    client.setImgTag(tag);
    if (client.execDialog() == QDialog::Accepted)
        return client.imgTag(nullptr);
    // A cancelled dialog gives back the tag that came in, so the caller needs no separate case for
    // it.
    return tag;
}

Orvan::UIUtil::AnchorTag IdeaTableEditWidget::editAnchorTag(const Orvan::UIUtil::AnchorTag &tag)
{
    IdeaTextLinkDialog client(this, true);
    client.setup(tag, m_idea, m_document);
    if (client.execDialog() == QDialog::Accepted)
        return client.anchor();
    return tag;
}

// The colours of the text view do not reach the table: its cells keep their own.
void IdeaTableEditWidget::handleTextViewColorChanged(const QColor &)
{
}

// The idea's edits are steps of the document's history.
bool IdeaTableEditWidget::hasUndoHistory() const
{
    return m_document && m_document->undoStack();
}

bool IdeaTableEditWidget::canUndo() const
{
    const Document::DocumentUndoStack *stack = m_document ? m_document->undoStack() : nullptr;
    // A read-only editor offers no undo even when the document's stack has steps.
    return !isReadOnly() && stack && stack->canUndo();
}

bool IdeaTableEditWidget::canRedo() const
{
    const Document::DocumentUndoStack *stack = m_document ? m_document->undoStack() : nullptr;
    return !isReadOnly() && stack && stack->canRedo();
}

QString IdeaTableEditWidget::undoText() const
{
    const Document::DocumentUndoStack *stack = m_document ? m_document->undoStack() : nullptr;
    return stack ? stack->undoText() : TableEdit::undoText();
}

QString IdeaTableEditWidget::redoText() const
{
    const Document::DocumentUndoStack *stack = m_document ? m_document->undoStack() : nullptr;
    return stack ? stack->redoText() : TableEdit::redoText();
}

void IdeaTableEditWidget::undo()
{
    // The open cell editor is committed first, since that can change what the stack has to offer;
    // asking canUndo() before it could rest on an outdated state. canUndo() also proves that
    // document and stack exist, which the next line relies on.
    commitCellEditor();
    if (canUndo())
        m_document->undoStack()->undo();
}

void IdeaTableEditWidget::redo()
{
    commitCellEditor();
    if (canRedo())
        m_document->undoStack()->redo();
}

} // namespace DocUI
} // namespace Orvan
