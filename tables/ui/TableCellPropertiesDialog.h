#pragma once

#include "tables/model/TableCursor.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QStringList>

#include <memory>

class QLabel;

namespace Ui {
class TableCellPropertiesDialogBase;
}

namespace Orvan {
namespace TableEditUI {

class TableEdit;

// Formats the selected cells: display type, alignment, font, colours, spans, and the
// locked and hidden flags. It shows what the cells have in common; a page touched since the
// last refresh is marked " *" and only touched pages are applied, through the undoable
// operations of a copy of the editor's cursor.
class TableCellPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TableCellPropertiesDialog(TableEdit *parent);
    ~TableCellPropertiesDialog() override;

    void setTableCursor(const Orvan::TableLib::TableCursor &cursor);
    // The help page F1 asks for.
    static QString helpPage();

signals:
    void showHelpPage(const QString &page);

public slots:
    void handleChooseFontClicked();
    void handleChooseBackgroundColorClicked();
    void setBackgroundColor(const QColor &colour);
    void handleChooseTextColorClicked();
    void setTextColor(const QColor &colour);
    void handleApplyClicked();
    void handleOkClicked();
    void handleCancelClicked();
    void handleGeneralChanged();
    void handleAlignmentChanged();
    void handleFontChanged();
    void handleColorChanged();
    void handleProtectionChanged();
    void handleSpanChanged();

private:
    enum Page { General, Alignment, Font, Colour, Span, Protection, PageCount };

    void refreshFromCursor();
    void resetChangeMarks();
    void markChanged(Page page);
    void applyChanges();
    void setChosenFont(const QFont &font);
    static void paintSwatch(QLabel *swatch, const QColor &colour);

    std::unique_ptr<Ui::TableCellPropertiesDialogBase> m_ui;
    Orvan::TableLib::TableCursor m_cursor;
    QColor m_backgroundColor;
    QColor m_textColor;
    QFont m_font;
    QStringList m_titles;
    bool m_changed[PageCount] = {};
};

} // namespace TableEditUI
} // namespace Orvan
