#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace UIUtil {

// A table of named items: each row has nc check columns followed by nt text columns, and
// text 0 of a row is its key. Every change is signalled as one model reset (nested changes
// reset once).
class CheckListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CheckListModel(QObject *parent = nullptr);
    CheckListModel(QObject *parent, int checkColumns, int textColumns);

    // Check cells get Qt::ItemIsUserCheckable.
    bool userCheckable = false;
    // At most one row is checked in check column 0.
    bool exclusive = false;

    int checkColumnCount() const { return m_checkTitles.size(); }
    int textColumnCount() const { return m_textTitles.size(); }
    // Only while the model has no items.
    void setCheckColumnCount(int count);

    void setCheckColumnHeader(int column, const QString &title, const QString &toolTip);
    void setTextColumnHeader(int column, const QString &title, const QString &toolTip);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Adds a row for a key not yet present; check column 0 takes the state.
    void addItem(const QString &key, bool checked);
    // Adds a row keyed by texts[0] whose texts are the list's entries.
    void addItem(bool checked, const QStringList &texts);
    // Replaces all rows: one per key, checked when checkedKeys holds it.
    void setItems(const QStringList &keys, const QStringList &checkedKeys);

    // Stores the flag and reports it (whether or not it changed); unknown rows, keys and
    // columns are ignored.
    void setChecked(int row, bool checked, int column = 0);
    void setChecked(const QString &key, bool checked, int column = 0);
    bool isChecked(const QString &key, int column = 0) const;
    QStringList checkedItems(int column = 0) const;
    int indexOf(const QString &key) const;
    QStringList items() const { return m_items; }

signals:
    void itemChecked(const QString &key, int column);
    void itemUnchecked(const QString &key, int column);
    void itemAdded(const QString &key);

private:
    void beginChange();
    void endChange();

    QStringList m_items;
    QVector<QString> m_checkTitles;
    QVector<QString> m_checkToolTips;
    QVector<QString> m_textTitles;
    QVector<QString> m_textToolTips;
    QVector<QVector<bool>> m_checks;
    QVector<QStringList> m_texts;
    int m_resetDepth = 0;
};

} // namespace UIUtil
} // namespace Orvan
