#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace Orvan {
namespace DocMan {

// The offer, at start, of the work the program had saved automatically but the person had not
// saved before it last ended: one row for each copy, with its document's name and folder (an
// untitled document's first words) and the time it was written, each ticked to be restored.
// Restore accepts the dialog, Don't Restore rejects it.
class AutoSaveRecoveryDialog : public QDialog
{
    Q_OBJECT
public:
    struct Row
    {
        QString name;
        // The document's folder, empty for an untitled document.
        QString folder;
        QDateTime time;
    };

    AutoSaveRecoveryDialog(QWidget *parent, const QList<Row> &rows);

    // The rows ticked, by their index in the list given.
    QList<int> picked() const;
    void setPicked(int row, bool picked);
    int rowCount() const;
    // The row's texts as shown: name, folder, time.
    QStringList rowTexts(int row) const;
    QPushButton *restoreButton() const { return m_restore; }
    QPushButton *declineButton() const { return m_decline; }

    // How the time of a copy reads: the time alone today, else its date and time.
    static QString timeText(const QDateTime &time, const QDateTime &now);

private:
    QTreeWidget *m_list = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_decline = nullptr;
};

} // namespace DocMan
} // namespace Orvan
