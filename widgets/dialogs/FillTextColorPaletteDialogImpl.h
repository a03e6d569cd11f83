#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVector>

#include <memory>

namespace Ui {
class FillTextColorPaletteDialogBase;
}

namespace Orvan {
namespace UIUtil {

using FillTextColorPalette = QList<QPair<QColor, QColor>>;

// One entry of a fill and text colour palette: its position (from 1), the fill colour, the
// text colour to use on it and an outline colour that starts as the fill colour. Columns:
// index, the three colour texts, and a sample text in the text colour on the fill colour.
class FillTextColorPaletteListItem : public QTreeWidgetItem
{
public:
    FillTextColorPaletteListItem(QTreeWidget *tree, int index, const QColor &fillColor, const QString &fillText,
                                 const QColor &textColor, const QString &textColorText);

    int index() const { return m_index; }
    QColor fillColor() const { return m_fillColor; }
    QColor textColor() const { return m_textColor; }
    QColor outlineColor() const { return m_outlineColor; }
    void setFillColor(const QColor &colour);
    void setTextColor(const QColor &colour);
    void setOutlineColor(const QColor &colour);

private:
    int m_index;
    QString m_fillText;
    QColor m_fillColor;
    QString m_textColorText;
    QColor m_textColor;
    QString m_outlineText;
    QColor m_outlineColor;
};

// Edits a palette of (fill colour, text colour) pairs, one per level of the map's automatic
// colouring. Length and order never change; OK hands the pairs back in palette order through
// fillTextColorDialogFinished. Outline colours are shown and can be edited, but are not part
// of the result.
class FillTextColorPaletteDialogImpl : public QDialog
{
    Q_OBJECT
public:
    // Connects its two result signals to the parent's handleTextColorDialogFinished and
    // setIdeaLineColorPalette slots, where the parent has them.
    explicit FillTextColorPaletteDialogImpl(QWidget *parent = nullptr, bool modal = false,
                                            Qt::WindowFlags flags = Qt::WindowFlags());
    ~FillTextColorPaletteDialogImpl() override;

    bool setFillTextColorPalette(const FillTextColorPalette &palette);
    // The pairs as they stand, in palette order.
    FillTextColorPalette fillTextColorPalette() const;

signals:
    void fillTextColorDialogFinished(const QList<QPair<QColor, QColor>> &palette);
    void outlineColorDialogFinished(const QList<QColor> &palette);

public slots:
    void okClicked();
    void cancelClicked();
    void chooseFillColor();
    void setFillColor(const QColor &colour);
    void chooseTextColor();
    void setTextColor(const QColor &colour);
    void chooseOutlineColor();
    void setOutlineColor(const QColor &colour);
    void currentFillTextColorPaletteListItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void currentFillTextColorPaletteListItemChanged(QTreeWidgetItem *current);
    void fillTextColorPaletteListItemSelected(QTreeWidgetItem *current);
    void fillColorNameActivated(int index);
    void textColorNameActivated(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using ItemColorSetter = void (FillTextColorPaletteListItem::*)(const QColor &);

    FillTextColorPaletteListItem *currentPaletteItem() const;
    // A valid colour goes to the current entry through the setter; the fields follow.
    void recolorCurrentItem(const QColor &colour, ItemColorSetter setter);
    void showItem(QTreeWidgetItem *item);
    void setSampleColors(const QColor &fill, const QColor &text);

    std::unique_ptr<Ui::FillTextColorPaletteDialogBase> m_ui;
    QVector<FillTextColorPaletteListItem *> m_items;
    QStringList m_names;
};

// Opens a self-deleting dialog with QDialog::open and returns the palette it was given,
// unchanged; the edited palette reaches the parent later, through its slot.
FillTextColorPalette openFillTextColorPaletteDialog(QWidget *parent, const QString &title,
                                                    const FillTextColorPalette &palette);

} // namespace UIUtil
} // namespace Orvan
