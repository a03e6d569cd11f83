#include "language/phrasebank/viewer/PhraseBankPhraseView.h"

#include "framework/undo/ClipboardMemory.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/viewer/PhraseBankItemDelegate.h"
#include "richtext/UrlOpening.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace Orvan {
namespace PhraseBankMan {

PhraseBankPhraseView::PhraseBankPhraseView(QWidget *parent, PhraseBankTreeModel *model, const QString &language)
    : QTreeView(parent)
    , m_model(model)
{
    Q_UNUSED(language)
    setObjectName(QStringLiteral("phraseBankPhraseView"));
    setModel(model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setExpandsOnDoubleClick(true);
    setDefaultDropAction(Qt::IgnoreAction);
    header()->hide();
    // Phrases wrap at the panel's edge rather than run past it: the one column is as wide as
    // the panel, and rows take the lines their text needs.
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    setUniformRowHeights(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new PhraseBankItemDelegate(this));
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    connect(this, &QAbstractItemView::doubleClicked, this, &PhraseBankPhraseView::handleItemDoubleClicked);
    connect(this, &QAbstractItemView::clicked, this, &PhraseBankPhraseView::handleItemClicked);
}

PhraseBankPhraseView::~PhraseBankPhraseView() = default;

PhraseBankTreeItem *PhraseBankPhraseView::itemOf(const QModelIndex &index) const
{
    if (!m_model || !index.isValid() || index.model() != m_model.data())
        return nullptr;
    return m_model->itemAt(index);
}

bool PhraseBankPhraseView::isPhrase(const PhraseBankTreeItem *item)
{
    return item && item->childCount() == 0 && !item->url().isValid() && !item->isComment();
}

void PhraseBankPhraseView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    rememberPhrase(current);
}

void PhraseBankPhraseView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // A row's height follows the width its text wraps in.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

void PhraseBankPhraseView::handleItemClicked(const QModelIndex &index)
{
    rememberPhrase(index);
}

void PhraseBankPhraseView::rememberPhrase(const QModelIndex &index)
{
    PhraseBankTreeItem *item = itemOf(index);
    if (!item)
        return;
    UIUtil::forgetClipboardText();
    if (isPhrase(item))
        UIUtil::rememberClipboardText(item->title());
}

void PhraseBankPhraseView::handleItemDoubleClicked(const QModelIndex &mi)
{
    PhraseBankTreeItem *item = itemOf(mi);
    if (!item || item->childCount() > 0 || item->isComment() || !item->url().isValid())
        return;
    // Web addresses open at once; anything else is shown to the user first and programs are
    // never started.
    UIUtil::openQUrl(item->url());
}

} // namespace PhraseBankMan
} // namespace Orvan
