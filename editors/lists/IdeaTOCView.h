#pragma once

#include "editors/lists/IdeaListView.h"

#include <QPoint>

#include <memory>

class QMenu;

namespace Ui {
class IdeaTOCViewBase;
}

namespace Orvan {
namespace Document {
class IdeaTOCModel;
}
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

// The outline a table-of-contents idea lists on one layer, with word counts. A click on a
// row selects its idea on the map; the word-count cells offer to show or hide the counts
// from their idea's level on.
class IdeaTOCView : public IdeaListView
{
    Q_OBJECT
public:
    IdeaTOCView(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle, int layer,
                Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaTOCView() override;

    Orvan::Document::IdeaTOCModel *model() const { return m_model; }
    // The level below the central idea (0) of the row that last opened the menu; -1 before.
    int menuLevel() const { return m_menuLevel; }
    // The word-count menu for the cell at pos (table viewport coordinates), for the caller
    // to run and delete; null where the cell offers none.
    QMenu *createWordCountMenu(const QPoint &pos);

public slots:
    void handleCustomContextMenuRequest(const QPoint &pos);
    // Hides the counts of the menu's level and deeper when they are shown, else shows them
    // down to that level.
    void toggleShowWordCountAtLevel();
    // A double click asks to select the row's idea, never to open it.
    void onDoubleClicked(const QModelIndex &index) override;
    void onClicked(const QModelIndex &index) override;

protected:
    QString emptyListNote() const override;

private:
    std::unique_ptr<Ui::IdeaTOCViewBase> m_ui;
    Orvan::Document::IdeaTOCModel *m_model;
    int m_menuLevel = -1;
};

} // namespace DocUI
} // namespace Orvan
