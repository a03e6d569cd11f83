#pragma once

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "framework/pages/SettingsSubDialog.h"
#include "mapview/settings/IdeaTypeStyle.h"
#include "mapview/settings/ShownValue.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QVector>
#include <QWidget>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class MMViewSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class IdeaMapStyle;
}

namespace MMViewSettingsUI {

// The "Ideamap View" page of the document settings: the map style of the document, that is
// the initial look of every idea kind, automatic fill colours, the default subtree layout,
// link defaults, colour palettes, the box around selected items and the labels on ideas. The
// page works on a copy of every value and writes the copy into a style only when the settings
// dialog applies the page; each value that then differs is one undoable step of the document.
class MMViewSettingsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    MMViewSettingsDialog(QObject *document, QWidget *parent);
    ~MMViewSettingsDialog() override;

    // Document pages edit no options container.
    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    // Takes the map style of the record, when it has one (settings import).
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    // Takes the map style of the document, when it has one; shows the values in any case.
    void load() override;
    // Writes the values into the record's map style (settings export).
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    // Writes the values into the document's map style.
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    // A copy of the record of the idea kind; a record of type -1 when there is none.
    IdeaTypeStyle ideaTypeStyle(int type) const;
    // Replaces the record of the same kind; nothing happens when there is none.
    void storeIdeaTypeStyle(const IdeaTypeStyle &record);

public slots:
    void chooseDefaultLinkLineColor();
    void chooseDefaultLinkFillColor();
    void chooseDefaultLinkTextColor();
    void chooseSelectedItemColor();
    void chooseModifiedAgeFromColor();
    void chooseModifiedAgeToColor();
    void chooseLineColorPalette();
    void chooseFillColorPalette();
    void editAutoFillTextColorPalette();
    void chooseDefaultLinkFont();
    void defaultSubtreeLayoutCBIndexChanged(int index);
    void showModifiedAgeCBClicked();

    // The answers of the choosers; none of them writes the style.
    void setDefaultLinkLineColor(const QColor &colour);
    void setDefaultLinkFillColor(const QColor &colour);
    void setDefaultLinkTextColor(const QColor &colour);
    void setSelectedItemColor(const QColor &colour);
    void setModifiedAgeFromColor(const QColor &colour);
    void setModifiedAgeToColor(const QColor &colour);
    void setFillColorPalette(const QList<QColor> &palette);
    void setLineColorPalette(const QList<QColor> &palette);
    void handleTextColorDialogFinished(const QList<QPair<QColor, QColor>> &pairs);

    // The idea type list of the idea style tab.
    void ideaStyleCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void editIdeaStyle();
    void okHasBeenPressed(const QVector<QColor> &palette, const QFont &font, const QColor &fillColor,
                          const QColor &textColor, const QString &shapeName,
                          Orvan::UIUtil::FillStyleEnum::FillStyle fillStyle,
                          Orvan::Global::Enums::TitleLocation titleLocation);

private:
    // The page's copy of the map style, one value per property.
    struct Values
    {
        bool showNumberLabels = false;
        bool showWordCount = false;
        bool showLocks = false;
        bool showModifiedAge = false;
        int ageNoOfMins = 0;
        QColor earlyAgeColor;
        QColor recentAgeColor;
        QColor selectedItemColor;
        int selectedItemLineWidth = 1;
        QVector<bool> typeLabels;
        int labelsSize = 0;
        QColor linkFillColor;
        QColor linkTextColor;
        QFont linkFont;
        bool linkStyleOrganic = false;
        bool dottedReferenceLink = false;
        int linkLineWidth = 1;
        QColor linkLineColor;
        int linkArrowSize = 1;
        QVector<QColor> fillPalette;
        QVector<QColor> linePalette;
        QVector<QPair<QColor, QColor>> autoFillTextPalette;
        int autoFillTextAlgorithm = 0;
        int subtreeLayout = 0;
        int linkLineColorAlgorithm = 0;
        int linkTitleFillAlgorithm = 0;
        bool graduatedLineWidth = false;
        QVector<IdeaTypeStyle> ideaTypeStyles;
    };

    void fillChoiceBoxes();
    void hideSwitchedOffControls();
    // The document's map style; null without document, settings or map style.
    Orvan::Document::IdeaMapStyle *documentStyle() const;
    void loadStyle(const Orvan::Document::IdeaMapStyle *style);
    void writeStyle(Orvan::Document::IdeaMapStyle *style) const;
    void updateControls();
    void readControls();
    void showAgeColors();
    void showLinkFont();
    void showLayoutIcon();
    void fillIdeaTypeTree(int selectedType);
    // The list again, the same row current: the colours it shows follow the automatic fill
    // color algorithm chosen on the page and its palette.
    void refreshIdeaTypeTree();
    int shownAutoFillTextAlgorithm() const;
    void showIdeaStyleSample(int type);

    std::unique_ptr<Ui::MMViewSettingsDialogBase> m_ui;
    Values m_values;
    // What the controls that cannot show every value showed for the loaded values.
    ShownValue<int, QPair<int, int>> m_ageShown;
    ShownValue<int> m_selectedItemLineWidthShown;
    ShownValue<int> m_labelsSizeShown;
    ShownValue<int> m_linkArrowSizeShown;
    ShownValue<int> m_linkLineWidthShown;
    ShownValue<int> m_autoFillTextAlgorithmShown;
    ShownValue<int> m_linkLineColorAlgorithmShown;
    ShownValue<int> m_linkTitleFillAlgorithmShown;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
