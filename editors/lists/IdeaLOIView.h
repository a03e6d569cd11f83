#pragma once

#include "editors/lists/IdeaCaptionListView.h"

#include <memory>

namespace Ui {
class IdeaLOIViewBase;
}

namespace Orvan {
namespace Document {
class IdeaLOIModel;
}
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

// The images of one image set that a list-of-images idea lists on one layer.
class IdeaLOIView : public IdeaCaptionListView
{
    Q_OBJECT
public:
    IdeaLOIView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaLOIView() override;

    Orvan::Document::IdeaLOIModel *model() const { return m_model; }

private:
    std::unique_ptr<Ui::IdeaLOIViewBase> m_ui;
    Orvan::Document::IdeaLOIModel *m_model;
};

} // namespace DocUI
} // namespace Orvan
