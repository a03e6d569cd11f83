#include "editors/lists/IdeaListView.h"

#include "document/ideas/IdeaListModelBase.h"
#include "document/ideas/IdeaNode.h"
#include "framework/app/AppEnv.h"
#include "framework/views/SpellLineEditIF.h"
#include "widgets/controls/TableViewAutoResizer.h"

#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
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

void IdeaListView::setUpForm(const Form &form, IdeaListModelBase *model, bool withTitle, const TableLook &look)
{
    m_form = form;
    m_model = model;
    QTableView *table = form.table;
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
    table->sortByColumn(0, Qt::AscendingOrder);
    table->setSortingEnabled(true);

    if (!withTitle) {
        // Embedded in the text view, the table is as high as its rows: the text view scrolls.
        new Orvan::UIUtil::TableViewAutoResizer(table, false, true, false, false, true, false, true, false, false, 0,
                                                0, 0, 0);
    }
    if (look.horizontalScrollBarAlwaysOn)
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    refresh();
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void IdeaListView::setSafe()
{
}

void IdeaListView::refresh()
{
    if (m_model)
        m_model->refresh();
}

void IdeaListView::setLayer(int layer)
{
    if (!m_followsLayers || layer == m_layer)
        return;
    m_layer = layer;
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
    m_form.titleEdit->setText(title);
    setWindowTitle(title);
}

void IdeaListView::onTitleEditingFinished()
{
    if (IdeaNode *idea = editedIdea())
        idea->setTitle(m_form.titleEdit->text());
}

void IdeaListView::onDoubleClicked(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    if (index.column() == 0) {
        const QUuid referring = m_model->listedIdeaIdAt(index.row(), 0);
        if (!referring.isNull())
            emit anchorClicked(referring);
        return;
    }
    const QUuid id = m_model->ideaIdAt(index.row());
    if (documentIdea(id))
        emit anchorDoubleClicked(id);
}

void IdeaListView::onClicked(const QModelIndex &)
{
}

} // namespace DocUI
} // namespace Orvan
