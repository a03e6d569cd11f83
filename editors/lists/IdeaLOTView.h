#pragma once

#include "editors/lists/IdeaCaptionListView.h"

#include <memory>

namespace Ui {
class IdeaLOTViewBase;
}

namespace Orvan {
namespace Document {
class IdeaLOTModel;
}
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

// The tables of one table set that a list-of-tables idea lists on one layer.
class IdeaLOTView : public IdeaCaptionListView
{
    Q_OBJECT
public:
    IdeaLOTView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaLOTView() override;

    Orvan::Document::IdeaLOTModel *model() const { return m_model; }

private:
    std::unique_ptr<Ui::IdeaLOTViewBase> m_ui;
    Orvan::Document::IdeaLOTModel *m_model;
};

} // namespace DocUI
} // namespace Orvan
