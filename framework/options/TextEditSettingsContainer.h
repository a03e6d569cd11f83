#pragma once

#include "framework/options/SettingsContainer.h"

#include <QSize>

namespace Orvan {
namespace TextEditOptionsUI {

// The options of the text-editor windows and idea text editors, read by the editors when
// they build their windows (there is no signaller). Setters write only a value that differs.
class TextEditSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    // Registers the text editor options with their defaults.
    TextEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~TextEditSettingsContainer() override;

    // The second registration phase, run by the application environment; the constructor
    // has registered the defaults already.
    void initVariables(bool tableRegistered);

    QSize initialSize() const;
    void setInitialSize(const QSize &size);
    bool toolBarsAtBottom() const;
    void setToolBarsAtBottom(bool on);
    bool useMenuBar() const;
    void setUseMenuBar(bool on);
    bool showFileToolBar() const;
    void setShowFileToolBar(bool on);
    bool showEditToolBar() const;
    void setShowEditToolBar(bool on);
    bool showFormatToolBar() const;
    void setShowFormatToolBar(bool on);
    bool showStyleToolBar() const;
    void setShowStyleToolBar(bool on);
    bool showFontToolBar() const;
    void setShowFontToolBar(bool on);
    bool showVAlignToolBar() const;
    void setShowVAlignToolBar(bool on);
    bool showExtraToolBar() const;
    void setShowExtraToolBar(bool on);
    bool showFindToolBar() const;
    void setShowFindToolBar(bool on);
    bool showLinksToolBar() const;
    void setShowLinksToolBar(bool on);
    bool showUndoToolBar() const;
    void setShowUndoToolBar(bool on);
    bool autoBulletList() const;
    void setAutoBulletList(bool on);
    int buttonSize() const;
    void setButtonSize(int size);

    // Every text editor option reads as its default again.
    void restoreDefaults();
};

} // namespace TextEditOptionsUI
} // namespace Orvan
