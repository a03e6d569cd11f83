#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointer>

#include <memory>

class QLabel;

namespace Ui {
class TablePropertiesDialogBase;
}

namespace Orvan {
namespace TableLib {
class Table;
}
namespace TableEditUI {

// Edits a table's defaults (font, background and text colour) and its border (width,
// colour, cell padding). A page touched since the last refresh or Apply is marked " *"
// and only touched pages are applied, each value through the table's undoable setters.
class TablePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TablePropertiesDialog(QWidget *parent);
    ~TablePropertiesDialog() override;

    void setTable(Orvan::TableLib::Table *table);
    // The help page F1 asks for.
    static QString helpPage();

signals:
    void showHelpPage(const QString &page);

public slots:
    void handleChooseFontClicked();
    void handleChooseBorderColorClicked();
    void setBorderColor(const QColor &colour);
    void handleChooseBackgroundColorClicked();
    void setBackgroundColor(const QColor &colour);
    void handleChooseTextColorClicked();
    void setTextColor(const QColor &colour);
    void handleApplyClicked();
    void handleOkClicked();
    void handleCancelClicked();
    void handleBorderChanged();
    void handleDefaultsChanged();

private:
    void refreshFromTable();
    void resetChangeMarks();
    void applyChanges();
    void setFont(const QFont &font);
    static void paintSwatch(QLabel *swatch, const QColor &colour);

    std::unique_ptr<Ui::TablePropertiesDialogBase> m_ui;
    QPointer<Orvan::TableLib::Table> m_table;
    QColor m_borderColor;
    QColor m_backgroundColor;
    QColor m_textColor;
    QFont m_font;
    QString m_defaultsTitle;
    QString m_borderTitle;
    bool m_defaultsChanged = false;
    bool m_borderChanged = false;
};

} // namespace TableEditUI
} // namespace Orvan
