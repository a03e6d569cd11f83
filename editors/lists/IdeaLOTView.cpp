/*
 * Binds the table list form and its model to the shared caption list view, for the layer it is
 * given.
 */
#include "editors/lists/IdeaLOTView.h"

#include "document/ideas/IdeaCaptionListModel.h"
#include "widgets/IconLookup.h"

#include "ui_IdeaLOTViewBase.h"

namespace Orvan {
namespace DocUI {

// The false passed to the base selects table sets; the model gets the same layer as the base, so
// both start in step.
IdeaLOTView::IdeaLOTView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                         Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : IdeaCaptionListView(idea, parent, layer, false)
    , m_ui(std::make_unique<Ui::IdeaLOTViewBase>())
    , m_model(new Orvan::Document::IdeaLOTModel(idea, layer, this))
{
    m_ui->setupUi(this);
    m_ui->closePB->setIcon(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("close")));
    Form form;
    form.titleLabel = m_ui->titleTL;
    form.titleEdit = m_ui->titleLE;
    form.spellChecker = spellChecker;
    form.table = m_ui->tablesTV;
    // setUpForm hides this button until the surrounding window asks for it.
    form.closeButton = m_ui->closePB;
    setUpCaptionForm(form, m_ui->tableSetCB, m_model, withTitle);
}

IdeaLOTView::~IdeaLOTView() = default;

} // namespace DocUI
} // namespace Orvan
