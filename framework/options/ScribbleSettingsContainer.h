#pragma once

#include "framework/options/SettingsContainer.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace ScribbleOptionsUI {

// The paint window options (group 10): the sixteen-colour palette, the index of the colour a new
// window starts with, the default pen width and the folder the paint window's file dialogs
// start in. The paint window and the "Painter" page read and write them here.
class ScribbleSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    static const int PaletteSize = 16;

    ScribbleSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ScribbleSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);

    // Bounded to the palette, so that a hand-edited value never reads past it.
    int colorIndex() const;
    void setColorIndex(int index);
    int penWidth() const;
    void setPenWidth(int width);
    // Entry i of the palette, each stored as text and read by its colour name.
    QColor paletteColor(int index) const;
    QList<QColor> colorPalette() const;
    // Stores the entry only when it differs from the stored one.
    void setPaletteColor(int index, const QColor &colour);
    QString folderName() const;
    void setFolderName(const QString &folder);

    // The palette, the pen width and the colour index back to their defaults; the folder stays.
    void restoreDefaults();

    // The palette a fresh installation starts with.
    static QStringList defaultPaletteNames();
};

} // namespace ScribbleOptionsUI
} // namespace Orvan
