#pragma once

#include "framework/options/SettingsContainer.h"

#include <QSize>

namespace Orvan {
namespace TableEditOptionsUI {

// The options of the table editor window: its first size, which tool bars it shows, its
// tool-button size. Read when a window is built (there is no signaller); setters write only a
// value that differs.
class TableEditSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    // Registers the table editor options with their defaults.
    TableEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~TableEditSettingsContainer() override;

    // The second registration phase, run by the application environment; the constructor
    // has registered the defaults already.
    void initVariables(bool registered);

    QSize initialSize() const;
    // Writes the width, then the height, both when either differs.
    void setInitialSize(const QSize &size);
    int buttonSize() const;
    void setButtonSize(int size);
    bool useMenuBar() const;
    void setUseMenuBar(bool on);
    bool toolBarsAtBottom() const;
    void setToolBarsAtBottom(bool on);
    bool showFileToolbar() const;
    void setShowFileToolbar(bool on);
    bool showEditToolbar() const;
    void setShowEditToolbar(bool on);
    bool showFormatToolbar() const;
    void setShowFormatToolbar(bool on);
    bool showStyleToolbar() const;
    void setShowStyleToolbar(bool on);
    bool showFontToolbar() const;
    void setShowFontToolbar(bool on);
    bool showVAlignToolbar() const;
    void setShowVAlignToolbar(bool on);
    bool showExtraToolbar() const;
    void setShowExtraToolbar(bool on);
    bool showFindToolbar() const;
    void setShowFindToolbar(bool on);
    bool showLinksToolbar() const;
    void setShowLinksToolbar(bool on);
    bool showUndoToolbar() const;
    void setShowUndoToolbar(bool on);
    // Only read: no page control sets it.
    bool showTableToolbar() const;

    // Every option but the table tool bar's reads as its default again.
    void restoreDefaults();
};

} // namespace TableEditOptionsUI
} // namespace Orvan
