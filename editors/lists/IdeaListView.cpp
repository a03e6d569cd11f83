/*
 * Runs the common part of the list views: a derived class builds its form and model and hands both
 * to setUpForm, which wires them to the idea. From then on a contents change of the idea refreshes
 * the model, and the row count decides whether the note for an empty list is shown. Title edits go
 * to the idea and title changes come back to the line and the window title. Double clicks leave as
 * signals carrying an idea's id; the view opens nothing itself.
 */
#include "editors/lists/IdeaListView.h"

#include "document/ideas/IdeaListModelBase.h"
#include "document/ideas/IdeaNode.h"
#include "framework/app/AppEnv.h"
#include "framework/views/SpellLineEditIF.h"
#include "widgets/controls/TableViewAutoResizer.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScroller>
#include <QTableView>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaListModelBase;
using Orvan::Document::IdeaNode;

IdeaListView::IdeaListView(IdeaNode *idea, QWidget *parent, int layer, bool followsLayers)
    : QWidget(parent)
    , DocUIWidget(idea)
    , m_layer(layer)
    , m_followsLayers(followsLayers)
{
}

IdeaListView::~IdeaListView()
{
    // The title line loses the focus while the children are torn down; its end of editing
    // must not reach a view that is half gone.
    if (m_form.titleEdit)
        disconnect(m_form.titleEdit, nullptr, this, nullptr);
}

// Needs a form whose widgets exist and whose layout is installed on this view, since the layout is
// used below without a check. It belongs in the derived constructor, as the model and note are
// null until then.
void IdeaListView::setUpForm(const Form &form, IdeaListModelBase *model, bool withTitle, const TableLook &look)
{
    m_form = form;
    m_model = model;
    m_embedded = !withTitle;
    QTableView *table = form.table;
    // Dragging with the left button held scrolls the table.
    QScroller::grabGesture(table->viewport(), QScroller::LeftMouseButtonGesture);

    if (withTitle) {
        setFocusProxy(form.titleEdit);
        Orvan::SpellCheckerLib::SpellLineEditIF::create(form.titleEdit, form.spellChecker, this);
    } else {
        form.titleLabel->hide();
        form.titleEdit->hide();
    }
    IdeaNode *idea = editedIdea();
    const QString title = idea ? idea->title() : QString();
    form.titleEdit->setText(title);
    setWindowTitle(title);

    const QFont font = Orvan::OrvanBase::AppEnv::instance()->textFieldFont();
    form.titleEdit->setFont(font);
    table->setFont(font);

    connect(form.titleEdit, &QLineEdit::editingFinished, this, &IdeaListView::onTitleEditingFinished);
    if (form.closeButton) {
        // The button closes the direct parent, so a window that wants to be closed by it must be
        // the view's parent.
        if (QWidget *owner = parentWidget())
            connect(form.closeButton, &QPushButton::clicked, owner, &QWidget::close);
        form.closeButton->hide();
    }
    if (idea) {
        connect(idea, qOverload<const QUuid &, const QString &>(&IdeaNode::titleChanged), this,
                &IdeaListView::onIdeaNodeTitleChanged);
        connect(idea, qOverload<>(&IdeaNode::contentsChanged), this, &IdeaListView::onIdeaNodeContentsChanged);
        connect(idea, &IdeaNode::isLockedChanged, this, &IdeaListView::onIdeaNodeIsLockedChanged);
    }
    connect(table, &QTableView::doubleClicked, this, &IdeaListView::onDoubleClicked);
    connect(table, &QTableView::clicked, this, &IdeaListView::onClicked);

    table->setModel(model);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (look.fitColumnsOnce)
        table->resizeColumnsToContents();
    header->setStretchLastSection(true);
    header->show();
    table->verticalHeader()->hide();
    // Enabling sorting sorts at once by the header's current section, so column 0 ascending is set
    // first to become the initial order.
    table->sortByColumn(0, Qt::AscendingOrder);
    table->setSortingEnabled(true);

    if (!withTitle) {
        // Embedded in the text view, the table is as high as its rows: the text view scrolls.
        new Orvan::UIUtil::TableViewAutoResizer(table, false, true, false, false, true, false, true, false, false, 0,
                                                0, 0, 0);
    }
    if (look.horizontalScrollBarAlwaysOn)
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_emptyNote = new QLabel(this);
    m_emptyNote->setObjectName(QStringLiteral("emptyNoteLabel"));
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setTextFormat(Qt::PlainText);
    // In italics, set apart from what a list lists, in the colours of the text it stands in.
    QFont hint = m_emptyNote->font();
    hint.setItalic(true);
    m_emptyNote->setFont(hint);
    m_emptyNote->setMargin(6);
    m_emptyNote->hide();
    // A wrapped note asks for the height of its lines at the width it is given: the text
    // view sizes the list by its minimum, which would otherwise hold one line.
    m_emptyNote->installEventFilter(this);
    // With the table at position 1 the note goes in at 2, right below it. If the table is not
    // directly in this box, indexOf gives -1 and the note goes to the top.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(box->indexOf(table) + 1, m_emptyNote);
    // Rows can also change without refresh being called here, so the note follows the model's own
    // signals.
    connect(model, &QAbstractItemModel::modelReset, this, &IdeaListView::updateEmptyNote);
    connect(model, &QAbstractItemModel::rowsInserted, this, &IdeaListView::updateEmptyNote);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &IdeaListView::updateEmptyNote);

    // Comes after the note and the connections exist, so the first rows already settle whether the
    // note shows.
    refresh();
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

bool IdeaListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_emptyNote && event->type() == QEvent::Resize) {
        const int height = m_emptyNote->heightForWidth(m_emptyNote->width());
        // Setting the minimum can cause another resize. If 48 pixels are needed and the minimum is
        // 16, it becomes 48; the next resize finds both equal and stops. A height of -1, meaning
        // none is known, is ignored.
        if (height > 0 && height != m_emptyNote->minimumHeight())
            m_emptyNote->setMinimumHeight(height);
    }
    return QWidget::eventFilter(watched, event);
}

void IdeaListView::setSafe()
{
}

void IdeaListView::refresh()
{
    if (m_model)
        m_model->refresh();
    updateEmptyNote();
}

void IdeaListView::updateEmptyNote()
{
    // Derived views may call this before setUpForm has made the note, as the filling of the set
    // chooser does.
    if (!m_emptyNote || !m_model)
        return;
    // The note needs both an empty model and a text; a view that returns no text keeps its bare
    // table.
    const QString note = m_model->rowCount() == 0 ? emptyListNote() : QString();
    m_emptyNote->setText(note);
    m_emptyNote->setVisible(!note.isEmpty());
    // In the text view an empty table would be a bare header cut to no rows: the note
    // stands in its place. The window keeps its table, which the person looks into.
    if (m_embedded)
        m_form.table->setHidden(!note.isEmpty());
}

void IdeaListView::setLayer(int layer)
{
    // Views that do not follow layers keep the layer they were built with.
    if (!m_followsLayers || layer == m_layer)
        return;
    m_layer = layer;
    // Before setUpForm there is no model, and just the number is kept.
    if (m_model && m_model->layer() != layer)
        m_model->setLayer(layer);
}

void IdeaListView::setCloseButtonHidden(bool hidden)
{
    if (m_form.closeButton)
        m_form.closeButton->setHidden(hidden);
}

IdeaNode *IdeaListView::documentIdea(const QUuid &id) const
{
    IdeaNode *idea = editedIdea();
    if (!idea || id.isNull())
        return nullptr;
    return IdeaNode::dynamicCastFromNode(idea->siblingById(id));
}

void IdeaListView::closeEvent(QCloseEvent *event)
{
    // The call is virtual, so a derived view with pending input can hand it over before the window
    // closes.
    setSafe();
    QWidget::closeEvent(event);
}

void IdeaListView::onIdeaNodeContentsChanged()
{
    refresh();
}

void IdeaListView::onIdeaNodeIsLockedChanged(const QUuid &, bool)
{
}

void IdeaListView::onIdeaNodeTitleChanged(const QUuid &, const QString &title)
{
    // setText does not emit editingFinished, so a title coming from the idea is not written back
    // to it.
    m_form.titleEdit->setText(title);
    setWindowTitle(title);
}

void IdeaListView::onTitleEditingFinished()
{
    // Runs on Return or when the line loses the focus, so the idea gets the finished title and not
    // each keystroke.
    if (IdeaNode *idea = editedIdea())
        idea->setTitle(m_form.titleEdit->text());
}

void IdeaListView::onDoubleClicked(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    // The table shows the model without a proxy, so the clicked row is the model's row. A double
    // click on row 3, column 0 takes the first id listed there and emits anchorClicked; on row 3,
    // column 2 it takes the row's own id and emits anchorDoubleClicked.
    if (index.column() == 0) {
        const QUuid referring = m_model->listedIdeaIdAt(index.row(), 0);
        if (!referring.isNull())
            emit anchorClicked(referring);
        // Returns even when no id was found, so the index column does not fall through to opening
        // the row's idea.
        return;
    }
    const QUuid id = m_model->ideaIdAt(index.row());
    // The id is announced only if the document still finds an idea for it.
    if (documentIdea(id))
        emit anchorDoubleClicked(id);
}

void IdeaListView::onClicked(const QModelIndex &)
{
}

} // namespace DocUI
} // namespace Orvan
