#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace Ui {
class PresentationSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class PresentationStyle;
}

namespace PresentationSettingsUI {

// The eighteen values of a presentation style the page edits, between the controls and the
// style: controls are copied into it and it into the style, never control to style directly.
struct PresentationValues
{
    bool useFullScreen = true;
    bool fitMapIntoWindow = true;
    bool useRotation = true;
    bool animateRotation = true;
    bool highlightCurrentIdea = true;
    QColor highlightColor;
    int highlightLineWidth = 3;
    bool grabMouseControl = false;
    int clickActionStyle = 0;
    int animationTime = 2;
    bool automatic = false;
    bool loop = false;
    int ideaWait = 30;
    int activeIdeaAngle = 0;
    int controlPanelPosition = 0;
    bool use3DTilt = true;
    int splitterLayout = 0;
    int iconSize = 2;

    void readFrom(const Document::PresentationStyle *style);
    // Through the style's public setters, in the order their undo steps follow.
    void writeTo(Document::PresentationStyle *style) const;
};

// The "Presenter" page of the document settings: the presentation style of the document
// (full screen, fitting, split layout, tilt and rotation, the box around the active idea, the
// control panel's place and button size, automatic mode). Every value changed by Apply is one
// undoable step of the document.
class PresentationSettingsDialog : public QWidget, public OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    PresentationSettingsDialog(QObject *document, QWidget *parent);
    ~PresentationSettingsDialog() override;

    void setSettingsContainer(UIUtil::SettingsContainer *) override {}
    void loadFromDocumentSettings(Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override {}
    QWidget *widget() override { return this; }
    QString helpPage() override;
    int settingsFlags() override;
    void setCurrentTab(int index) override;

    Ui::PresentationSettingsDialogBase *form() const { return m_ui.get(); }
    const PresentationValues &working() const { return m_working; }

public slots:
    void automaticClicked();
    void chooseHighlightCurrentIdeaColorClicked();
    void setHighlightCurrentIdeaColor(const QColor &colour);
    void highlightCurrentIdeaClicked();
    void rotationClicked();
    void mouseControlClicked();

private:
    Document::PresentationStyle *documentStyle() const;
    void showWorking();
    void readControls();
    void paintSwatch();

    std::unique_ptr<Ui::PresentationSettingsDialogBase> m_ui;
    PresentationValues m_working;
};

} // namespace PresentationSettingsUI
} // namespace Orvan
