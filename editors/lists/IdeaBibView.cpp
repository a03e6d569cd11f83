/*
 * Shows the references of an idea by joining its own form and model to the table handling of
 * IdeaListView. It passes layer 0 and false for followsLayers to the base, so a later setLayer
 * leaves it unchanged.
 */
#include "editors/lists/IdeaBibView.h"

#include "document/ideas/IdeaBibRefsModel.h"

#include "ui_IdeaBibViewBase.h"

namespace Orvan {
namespace DocUI {

IdeaBibView::IdeaBibView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle,
                         Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : IdeaListView(idea, parent, 0, false)
    , m_ui(std::make_unique<Ui::IdeaBibViewBase>())
    , m_model(new Orvan::Document::IdeaBibRefsModel(idea, 0, this))
{
    // This must come first: it creates the widgets that the form below points to.
    m_ui->setupUi(this);
    // No close button is entered, so setCloseButtonHidden has no effect on this view.
    Form form;
    form.titleLabel = m_ui->titleTL;
    form.titleEdit = m_ui->titleLE;
    form.spellChecker = spellChecker;
    form.table = m_ui->bibRefsTV;
    TableLook look;
    look.horizontalScrollBarAlwaysOn = true;
    look.fitColumnsOnce = true;
    setUpForm(form, m_model, withTitle, look);
}

IdeaBibView::~IdeaBibView() = default;

QString IdeaBibView::emptyListNote() const
{
    return tr("Nothing to list yet. A reference list lists the reference ideas linked to it: link "
              "your references to it on the map.");
}

} // namespace DocUI
} // namespace Orvan
