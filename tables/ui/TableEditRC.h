#pragma once

#include "tables/model/CellCoords.h"
#include "tables/ui/TableEdit.h"

class QMimeData;

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}
namespace TableEditUI {

// The table editor with the hooks a rich-content editor offers its holders: anchor
// signals, pasting limited to table data, background colour and word count. Holders such
// as the editors of table ideas override the hooks.
class TableEditRC : public TableEdit
{
    Q_OBJECT
public:
    TableEditRC(QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar);
    ~TableEditRC() override;

    Orvan::UIUtil::ResourceContainer *resourceContainer() const { return m_resources; }

    // Invalid coordinates mean the current cell. Data holding addresses or a picture is
    // refused: a cell takes only what the table reads.
    virtual bool canInsertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) const;
    virtual void insertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell);
    virtual QString anchorToolTip(const QString &href) const;
    virtual bool canChangeBackgroundColor() const;
    virtual void changeBackgroundColor(const QColor &colour);
    virtual bool canEditImages() const;
    virtual bool canEditHyperlinks() const;

    void setWordCountEnabled(bool enabled);
    bool isWordCountEnabled() const { return m_wordCountEnabled; }
    // Whether the cell menu offers the background colour.
    void setBackgroundColorMenuEntry(bool offered) { m_backgroundColorMenuEntry = offered; }
    bool hasBackgroundColorMenuEntry() const { return m_backgroundColorMenuEntry; }

signals:
    void anchorClicked(const QString &href);
    void anchorDoubleClicked(const QString &href);
    void changeBackgroundColorClicked();
    void wordCountChanged(int count);

public slots:
    void handleChangeBackgroundColorClicked();
    void updateWordCount();

private:
    Orvan::UIUtil::ResourceContainer *m_resources;
    bool m_wordCountEnabled = false;
    bool m_backgroundColorMenuEntry = false;
};

} // namespace TableEditUI
} // namespace Orvan
