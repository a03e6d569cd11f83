#pragma once

#include "widgets/controls/ToolButtonMenu.h"

#include <QColor>
#include <QList>
#include <QPointer>

namespace Orvan {
namespace OrvanWidgets {

class HighlighterPenAction;

// The text highlighter's colours, a fixed palette ending in "none", and "Reset all...".
// Choosing a colour shows it on the button and applies it.
class HighlighterPenToolButtonMenu : public UIUtil::ToolButtonMenu
{
    Q_OBJECT
public:
    HighlighterPenToolButtonMenu(QWidget *parent, int iconSize);
    ~HighlighterPenToolButtonMenu() override;

    // The button and the palette entries; "Reset all..." keeps its state.
    void setEnabled(bool enabled);
    QList<HighlighterPenAction *> paletteEntries() const;
    HighlighterPenAction *resetEntry() const;

signals:
    void applyHighlighterPen(const QColor &color);
    void resetHighlighterPen();

public slots:
    // Shows the first palette entry of that colour; a colour not in the palette changes nothing.
    void setCurrentColor(const QColor &color);
    // Transparent when the button shows no palette entry.
    QColor currentColor();
    // The palette is fixed: setting does nothing, and there is none to read.
    void setColorPalette(const QList<QColor> &palette);
    QList<QColor> colorPalette();

private:
    QList<QPointer<HighlighterPenAction>> m_palette;
    QPointer<HighlighterPenAction> m_reset;
};

} // namespace OrvanWidgets
} // namespace Orvan
