#pragma once

#include "editors/lists/IdeaListView.h"

#include <memory>

namespace Ui {
class IdeaBibViewBase;
}

namespace Orvan {
namespace Document {
class IdeaBibRefsModel;
}
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

// The references a reference list idea lists, always those of layer 0.
class IdeaBibView : public IdeaListView
{
    Q_OBJECT
public:
    IdeaBibView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle,
                Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaBibView() override;

    Orvan::Document::IdeaBibRefsModel *model() const { return m_model; }

protected:
    QString emptyListNote() const override;

private:
    std::unique_ptr<Ui::IdeaBibViewBase> m_ui;
    Orvan::Document::IdeaBibRefsModel *m_model;
};

} // namespace DocUI
} // namespace Orvan
