/*
 * Builds a dialog with a ticked row for each autosave copy and reports which rows are still
 * ticked. The constructor fills the list in the order of the rows given, so an item's position is
 * also its index in the caller's list, and picked() and setPicked() depend on that. A change to an
 * item makes the dialog count the ticks again and enable or disable the Restore button. The dialog
 * restores nothing itself: the caller reads picked() once it closes.
 */
#include "app/docman/AutoSaveRecoveryDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Orvan {
namespace DocMan {

namespace {

// The order must match the header labels set in the constructor.
enum Column { NameColumn, FolderColumn, TimeColumn };

} // namespace

AutoSaveRecoveryDialog::AutoSaveRecoveryDialog(QWidget *parent, const QList<Row> &rows)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("autoSaveRecovery"));
    setWindowTitle(tr("Autosave Files found"));

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto *text = new QLabel(rows.size() == 1
                                ? tr("Found 1 document with changes that were saved automatically but not by you. Do "
                                     "you want to restore it?")
                                : tr("Found %1 documents with changes that were saved automatically but not by you. "
                                     "Do you want to restore them?")
                                      .arg(rows.size()),
                            this);
    text->setWordWrap(true);
    auto *heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addWidget(text, 1);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("autoSaveCopies"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Document"), tr("Folder"), tr("Autosaved")});
    // Ticks choose; a selection as well would only look like a second choice.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setTextElideMode(Qt::ElideMiddle);
    // Taken once, so that the rows are measured against the same day even if midnight passes while
    // the list fills.
    const QDateTime now = QDateTime::currentDateTime();
    // Filled before itemChanged is connected, so the first ticks do not run the check on the
    // Restore button. Sorting the list would break the link between item position and row index.
    for (const Row &row : rows) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(NameColumn, row.name);
        item->setText(FolderColumn, row.folder.isEmpty() ? tr("never saved") : row.folder);
        // The column may shorten a long path in the middle; the tool tip shows it whole.
        item->setToolTip(FolderColumn, row.folder);
        item->setText(TimeColumn, timeText(row.time, now));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(NameColumn, Qt::Checked);
    }
    // Measured once the rows are in, so the widths fit their texts; the folder column takes the
    // space that remains.
    for (int column : {NameColumn, TimeColumn})
        m_list->resizeColumnToContents(column);
    m_list->header()->setSectionResizeMode(FolderColumn, QHeaderView::Stretch);
    // An empty list gives a null item here, which leaves no current row.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *note = new QLabel(tr("Copies you leave unticked are kept and offered again the next time the program "
                               "starts."),
                            this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    // The roles decide which signal of the button box a click sends, and so whether the dialog is
    // accepted or rejected.
    m_restore = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
    m_decline = buttons->addButton(tr("&Don't Restore"), QDialogButtonBox::RejectRole);
    m_restore->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing ticked leaves nothing to restore.
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { m_restore->setEnabled(!picked().isEmpty()); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Height grows by 24 for each row up to a limit: 3 rows ask for 272, while 12 would ask for
    // 488 and get 480, after which the list scrolls.
    resize(qMax(sizeHint().width(), 640), qMin(200 + 24 * rows.size(), 480));
}

// Indexes come in ascending order; the list is empty when nothing is ticked.
QList<int> AutoSaveRecoveryDialog::picked() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->checkState(NameColumn) == Qt::Checked)
            rows.append(i);
    }
    return rows;
}

// A row out of range is ignored. A real change of the tick sends itemChanged, so the Restore
// button follows as it does after a click.
void AutoSaveRecoveryDialog::setPicked(int row, bool picked)
{
    if (QTreeWidgetItem *item = m_list->topLevelItem(row))
        item->setCheckState(NameColumn, picked ? Qt::Checked : Qt::Unchecked);
}

int AutoSaveRecoveryDialog::rowCount() const
{
    return m_list->topLevelItemCount();
}

// A row out of range gives an empty list rather than three empty texts.
QStringList AutoSaveRecoveryDialog::rowTexts(int row) const
{
    const QTreeWidgetItem *item = m_list->topLevelItem(row);
    if (!item)
        return QStringList();
    return {item->text(NameColumn), item->text(FolderColumn), item->text(TimeColumn)};
}

// Goes by calendar day, not by hours passed: at 00:10 a copy from 23:55 reads as yesterday, though
// it is 15 minutes old. Other dates, later ones included, are written out with date and time.
QString AutoSaveRecoveryDialog::timeText(const QDateTime &time, const QDateTime &now)
{
    const QLocale locale;
    if (time.date() == now.date())
        return tr("today at %1").arg(locale.toString(time.time(), QLocale::ShortFormat));
    if (time.date() == now.date().addDays(-1))
        return tr("yesterday at %1").arg(locale.toString(time.time(), QLocale::ShortFormat));
    return locale.toString(time, QLocale::ShortFormat);
}

} // namespace DocMan
} // namespace Orvan
