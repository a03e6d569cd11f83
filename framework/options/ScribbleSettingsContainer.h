#pragma once

#include "framework/options/SettingsContainer.h"

#include <QColor>
#include <QList>
#include <QString>

namespace Orvan {
namespace ScribbleOptionsUI {

// The paint window options (group 10): the sixteen pen colours, the one a window starts
// with, the pen width and the folder the open and save dialogs start in.
class ScribbleSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    static constexpr int PaletteSize = 16;

    ScribbleSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ScribbleSettingsContainer() override;

    // The second registration phase, run by the application environment: the defaults are
    // registered by the constructor already.
    void initVariables(bool tableRegistered);

    // Bounded to the palette (a hand-edited index past it reads as its nearest entry).
    int colorIndex() const;
    void setColorIndex(int index);
    QList<QColor> colorPalette() const;
    void setPaletteColor(int index, const QColor &colour);
    int penWidth() const;
    void setPenWidth(int width);
    QString folderName() const;
    void setFolderName(const QString &folder);

    // Forgets the palette, the pen width and the colour index; the folder stays.
    void restoreDefaults();

    // The palette's default text, split at ";".
    static QString defaultPaletteText();
};

} // namespace ScribbleOptionsUI
} // namespace Orvan
