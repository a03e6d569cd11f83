#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ScribbleOptionsDialogBase;
}

namespace Orvan {
namespace ScribbleOptionsUI {

class ScribbleSettingsContainer;

// The "Painter" page of the program options: the paint window's palette and default colour,
// its default pen width and the folder its file dialogs start in. Nothing is stored before
// apply, and apply writes only what changed.
class ScribbleOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    ScribbleOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent);
    ~ScribbleOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    QList<QColor> colorPalette() const { return m_palette; }
    int colorIndex() const { return m_colorIndex; }

public slots:
    void editColorPaletteClicked();
    void colorHighlighted(int index);
    void browseFolderNameClicked();
    void setColorPalette(const QList<QColor> &palette);

private:
    void fillColorBox();

    std::unique_ptr<Ui::ScribbleOptionsDialogBase> m_ui;
    ScribbleSettingsContainer *m_settings = nullptr;
    QList<QColor> m_palette;
    int m_colorIndex = 0;
    int m_penWidth = 0;
    QString m_folder;
};

} // namespace ScribbleOptionsUI
} // namespace Orvan
