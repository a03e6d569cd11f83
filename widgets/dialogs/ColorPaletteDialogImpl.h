#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVector>

#include <memory>

class QObject;

namespace Ui {
class ColorPaletteDialogBase;
}

namespace Orvan {
namespace UIUtil {

// One palette entry: its position (from 1), its colour and the colour's text; columns are
// the index, the text and a swatch of the colour.
class ColorPaletteListItem : public QTreeWidgetItem
{
public:
    ColorPaletteListItem(QTreeWidget *tree, int index, const QColor &colour, const QString &text);

    int index() const { return m_index; }
    QColor color() const { return m_color; }
    QString colorText() const { return m_text; }
    void setColor(const QColor &colour);

private:
    int m_index;
    QString m_text;
    QColor m_color;
};

// Edits an ordered list of colours: the user picks an entry and gives it another colour, by
// name or from the colour dialog. Length and order never change; OK hands the list back in
// palette order through paletteSelected, whatever column the user sorted by.
class ColorPaletteDialogImpl : public QDialog
{
    Q_OBJECT
public:
    explicit ColorPaletteDialogImpl(QWidget *parent = nullptr, bool modal = false,
                                    Qt::WindowFlags flags = Qt::WindowFlags());
    ~ColorPaletteDialogImpl() override;

    bool setColorPalette(const QList<QColor> &palette);
    // The colours as they stand, in palette order.
    QList<QColor> colorPalette() const;

signals:
    void paletteSelected(const QList<QColor> &palette);

public slots:
    void okClicked();
    void cancelClicked();
    void chooseColor();
    void setCurrentColorPaletteListItemColor(const QColor &colour);
    void currentColorPaletteListItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void currentColorPaletteListItemChanged(QTreeWidgetItem *current);
    void colorPaletteListItemSelected(QTreeWidgetItem *current);
    void colorNameActivated(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ColorPaletteListItem *currentPaletteItem() const;
    void showItem(QTreeWidgetItem *item);
    void paintSample(const QColor &colour);

    std::unique_ptr<Ui::ColorPaletteDialogBase> m_ui;
    QVector<ColorPaletteListItem *> m_items;
    QStringList m_names;
    QSize m_sampleSize;
};

// Opens a self-deleting palette dialog with QDialog::open (returns at once). The slots are
// SLOT(...) texts; the palette slot takes the edited QList<QColor>. Either may be null.
void openColorPaletteDialog(QWidget *parent, const QString &title, const QList<QColor> &palette, QObject *receiver,
                            const char *paletteSlot, const char *rejectedSlot = nullptr);

} // namespace UIUtil
} // namespace Orvan
