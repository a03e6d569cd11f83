#pragma once

#include "core/Enums.h"
#include "core/StyleKeyTables.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>

class QLabel;

namespace Ui {
class MMViewIdeaStyleEditDialogBase;
}

namespace Orvan {
namespace MMViewSettingsUI {

// Edits the map style's defaults for one idea kind on behalf of the Ideamap View page: fill
// colour and the fill colour palette, text colour, title font, shape, fill style and title
// alignment, with a sample idea in the current choice. It changes nothing itself: OK hands
// every value out at once through dialogAccepted; Cancel or closing hands out nothing.
class MMViewIdeaStyleEditDialog : public QDialog
{
    Q_OBJECT
public:
    MMViewIdeaStyleEditDialog(QWidget *parent, const QString &title);
    ~MMViewIdeaStyleEditDialog() override;

    void setIdeaTypeText(const QString &text);

signals:
    void dialogAccepted(const QVector<QColor> &palette, const QFont &font, const QColor &fillColor,
                        const QColor &textColor, const QString &shapeName,
                        Orvan::UIUtil::FillStyleEnum::FillStyle fillStyle,
                        Orvan::Global::Enums::TitleLocation titleLocation);

public slots:
    void setIdeaFillColor(const QColor &colour);
    void setIdeaTextColor(const QColor &colour);
    void setFillColorPalette(const QVector<QColor> &palette);
    // The palette dialog's answer; the controls show no palette, so nothing is refreshed.
    void setFillColorPalette(const QList<QColor> &palette);
    void setIdeaFont(const QFont &font);
    void setIdeaShapeName(const QString &name);
    void setIdeaFillStyle(Orvan::UIUtil::FillStyleEnum::FillStyle style);
    void setIdeaTitleLocation(Orvan::Global::Enums::TitleLocation location);
    void chooseFillColor();
    void chooseTextColor();
    void editFillColorPalette();
    void chooseFont();
    void ideaShapeActivated(int index);
    void ideaFillStyleActivated(int index);
    void titleAlignmentActivated(int index);
    void sampleTitleEdited(const QString &text);
    void okClicked();
    void cancelClicked();

private:
    void updateControls();
    void fillShapeBox();
    void fillFillStyleBox();
    void showSample();
    void showFont();

    std::unique_ptr<Ui::MMViewIdeaStyleEditDialogBase> m_ui;
    QColor m_fillColor = Qt::white;
    QColor m_textColor = Qt::black;
    QVector<QColor> m_palette;
    QFont m_font;
    QString m_shapeName = QStringLiteral("circle");
    int m_titleLocation = 0;
    int m_fillStyle = 0;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
