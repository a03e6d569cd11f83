#pragma once

#include "framework/pages/SettingsSubDialog.h"
#include "mapview/settings/ShownValue.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MMViewOptionsDialogBase;
}

namespace Orvan {
namespace MMViewOptionsUI {

class MMViewOptionsContainer;

// The "Ideamap View" page of the program options: the permitted zoom range, the opacity
// animation of selected items, the idea icon shown behind a title being edited and its
// brightness, and linking by hovering one idea over another. Two hidden groups carry the
// initial map size, the default idea size and the icon size limit for dropped images, which
// are loaded and saved unchanged. The page edits a working copy that reaches the options
// only when the settings dialog applies the page.
class MMViewOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    MMViewOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    ~MMViewOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    // Every option of the page but the link hover time reads as its default again; the
    // controls keep showing what they showed.
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

public slots:
    void restrictIconSizeClicked();
    void ideaIconInBackgroundClicked();
    void linkByHoverTimeCBClicked();
    void linkByHoverTimeSliderValueChanged(int value);
    void minZoomChanged(double percent);
    void maxZoomChanged(double percent);

private:
    // The working copy, one member per option.
    struct Options
    {
        int initialCanvasWidth = 800;
        int initialCanvasHeight = 600;
        int defaultIdeaSize = 100;
        bool restrictIdeaIconSize = true;
        int maxIdeaIconSize = 100;
        bool ideaIconInBackground = true;
        double ideaIconBrightness = 0.7;
        int linkHoverTime = 5;
        double minZoomFactor = 0.05;
        double maxZoomFactor = 4.0;
        bool animateOpacityOfSelectedItems = true;
    };

    void loadOptions();
    void saveOptions();
    void updateControls();
    void readControls();
    void enableDependentControls();

    std::unique_ptr<Ui::MMViewOptionsDialogBase> m_ui;
    MMViewOptionsContainer *m_container = nullptr;
    Options m_options;
    // What the controls that cannot show every value showed for the working copy.
    Orvan::MMViewSettingsUI::ShownValue<int> m_canvasWidthShown;
    Orvan::MMViewSettingsUI::ShownValue<int> m_canvasHeightShown;
    Orvan::MMViewSettingsUI::ShownValue<int> m_ideaSizeShown;
    Orvan::MMViewSettingsUI::ShownValue<int> m_iconSizeShown;
    Orvan::MMViewSettingsUI::ShownValue<double, int> m_brightnessShown;
    Orvan::MMViewSettingsUI::ShownValue<int> m_hoverTimeShown;
    Orvan::MMViewSettingsUI::ShownValue<double> m_minZoomShown;
    Orvan::MMViewSettingsUI::ShownValue<double> m_maxZoomShown;
};

} // namespace MMViewOptionsUI
} // namespace Orvan
