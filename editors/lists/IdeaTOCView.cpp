/*
 * Lists the ideas below one idea as a table of contents and turns clicks on its rows into
 * selection on the map. The model gives the id at a row and documentIdea() looks the idea up, so a
 * row whose idea cannot be found does nothing. The word-count menu works in two steps joined by
 * m_menuLevel: createWordCountMenu() stores the level of the row under the pointer, and
 * toggleShowWordCountAtLevel() reads it when the action is triggered. The limit they compare with
 * it belongs to the TOC style in the document settings, not to this view.
 */
#include "editors/lists/IdeaTOCView.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaTOCModel.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"

#include "ui_IdeaTOCViewBase.h"

#include <QAction>
#include <QMenu>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::Document::TOCStyle;

namespace {

// The columns of the section's words, their share and the idea's own words.
bool isWordCountColumn(int column)
{
    return column >= 3 && column <= 5;
}

// A null idea or missing settings end in null, which both callers test before using the style.
TOCStyle *tocStyleOf(const IdeaNode *idea)
{
    Orvan::Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    return settings ? settings->tocStyle() : nullptr;
}

} // namespace

IdeaTOCView::IdeaTOCView(IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                         Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : IdeaListView(idea, parent, layer, true)
    , m_ui(std::make_unique<Ui::IdeaTOCViewBase>())
    , m_model(new Orvan::Document::IdeaTOCModel(idea, layer, this))
{
    // Creates the widgets, so it has to run before their pointers are copied into the form.
    m_ui->setupUi(this);
    Form form;
    form.titleLabel = m_ui->titleTL;
    form.titleEdit = m_ui->titleLE;
    form.spellChecker = spellChecker;
    form.table = m_ui->tableOfContentsTV;
    form.closeButton = m_ui->closePB;
    setUpForm(form, m_model, withTitle, TableLook());
    // The focus stays with the list, which is what a person reads here.
    if (withTitle)
        setFocusProxy(nullptr);
    // Qt emits customContextMenuRequested only under this policy.
    m_ui->tableOfContentsTV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->tableOfContentsTV, &QWidget::customContextMenuRequested, this,
            &IdeaTOCView::handleCustomContextMenuRequest);
}

IdeaTOCView::~IdeaTOCView() = default;

QString IdeaTOCView::emptyListNote() const
{
    return tr("Nothing to list yet. A table of contents lists the ideas below the idea it is linked "
              "under: link it under the idea your text starts from, such as the central idea, and "
              "the sections below that idea are listed here.");
}

void IdeaTOCView::onClicked(const QModelIndex &index)
{
    IdeaNode *listed = index.isValid() ? documentIdea(m_model->ideaIdAt(index.row())) : nullptr;
    if (!listed)
        return;
    // Only the listed idea stays selected, as after a click on it in the map.
    if (Orvan::Document::Node *parent = listed->parentNode())
        parent->clearSelection();
    // Comes after the clearing, so that the new selection is not removed along with the old one.
    listed->setSelected(true);
}

void IdeaTOCView::onDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QUuid id = m_model->ideaIdAt(index.row());
    // The lookup only confirms that the idea is still there; the receiver gets the id, not the
    // pointer.
    if (documentIdea(id))
        emit anchorClicked(id);
}

QMenu *IdeaTOCView::createWordCountMenu(const QPoint &pos)
{
    TOCStyle *style = tocStyleOf(editedIdea());
    if (!style)
        return nullptr;
    const QModelIndex index = m_ui->tableOfContentsTV->indexAt(pos);
    if (!index.isValid() || !isWordCountColumn(index.column()))
        return nullptr;
    IdeaNode *listed = documentIdea(m_model->ideaIdAt(index.row()));
    if (!listed)
        return nullptr;
    // The central idea has level 1; its counts are those of menu level 0.
    m_menuLevel = listed->level(layer()) - 1;
    auto *menu = new QMenu(tr("Options"), this);
    // With a limit of 2, a row at level 3 offers to show its counts and a row at level 2 offers to
    // hide them.
    const QString text = style->showWordCountMaxLevel() < m_menuLevel ? tr("Show word count at this level.")
                                                                       : tr("Hide word count at this level.");
    QAction *toggle = menu->addAction(text);
    connect(toggle, &QAction::triggered, this, &IdeaTOCView::toggleShowWordCountAtLevel);
    return menu;
}

void IdeaTOCView::handleCustomContextMenuRequest(const QPoint &pos)
{
    QMenu *menu = createWordCountMenu(pos);
    if (!menu)
        return;
    // exec() returns once the menu is closed, after a chosen action has run its slot, so the menu
    // can be deleted right after it.
    menu->exec(m_ui->tableOfContentsTV->viewport()->mapToGlobal(pos));
    delete menu;
}

void IdeaTOCView::toggleShowWordCountAtLevel()
{
    TOCStyle *style = tocStyleOf(editedIdea());
    if (!style)
        return;
    const int level = m_menuLevel;
    // The limit is the deepest level that shows counts. With limit 3 and level 2 it becomes 1,
    // hiding levels 2 and 3; a second toggle gives 2, so level 3 stays hidden. Hiding level 0
    // gives -1, below every menu level.
    style->setShowWordCountMaxLevel(style->showWordCountMaxLevel() >= level ? level - 1 : level);
}

} // namespace DocUI
} // namespace Orvan
