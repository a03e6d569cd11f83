/*
 * Binds the image list form and its model to the shared caption list view, for the layer it is
 * given.
 */
#include "editors/lists/IdeaLOIView.h"

#include "document/ideas/IdeaCaptionListModel.h"
#include "widgets/IconLookup.h"

#include "ui_IdeaLOIViewBase.h"

namespace Orvan {
namespace DocUI {

// The true passed to the base selects image sets; the model gets the same layer as the base, so
// both start in step.
IdeaLOIView::IdeaLOIView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                         Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : IdeaCaptionListView(idea, parent, layer, true)
    , m_ui(std::make_unique<Ui::IdeaLOIViewBase>())
    , m_model(new Orvan::Document::IdeaLOIModel(idea, layer, this))
{
    m_ui->setupUi(this);
    m_ui->closePB->setIcon(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("close")));
    Form form;
    form.titleLabel = m_ui->titleTL;
    form.titleEdit = m_ui->titleLE;
    form.spellChecker = spellChecker;
    form.table = m_ui->imagesTV;
    // setUpForm hides this button until the surrounding window asks for it.
    form.closeButton = m_ui->closePB;
    setUpCaptionForm(form, m_ui->imageSetCB, m_model, withTitle);
}

IdeaLOIView::~IdeaLOIView() = default;

} // namespace DocUI
} // namespace Orvan
