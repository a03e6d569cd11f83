// The clip-art panel's ways between folders: the title, history, favourites, the restriction
// and the up and open commands.
#include "media/clipart/ClipartViewWidget.h"

#include "core/SpecialFolders.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "media/clipart/ClipartIconView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QToolButton>

namespace Orvan {
namespace ClipartView {

namespace {

OrvanBase::AppEnv *appEnvironment()
{
    return OrvanBase::AppEnv::instance();
}

// Gives two spellings of the same folder one form to compare. The canonical path resolves links
// and dots but is empty for a path that does not exist, so such a path is made absolute and
// cleaned instead.
QString comparablePath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

// The base is the parent of the clip-art folder, so the folder's own name stays in the title. With
// the folder /data/clipart the base is /data, and the path /data/clipart/animals gives
// "clipart/animals".
QString ClipartViewWidget::titleFor(const QString &path, const QString &clipartFolder)
{
    const QFileInfo folder(clipartFolder);
    const QString parent = folder.absolutePath();
    // A root directory is its own parent, so there the folder itself serves as the base.
    const QString base = QDir::toNativeSeparators(parent == folder.absoluteFilePath() ? clipartFolder : parent);
    QString title = QDir::toNativeSeparators(path);
    // Only a title relative to the base loses its leading separator; a path elsewhere keeps
    // its root.
    if (title.startsWith(base, Qt::CaseSensitive)) {
        title = title.mid(base.size());
        if (title.startsWith(QDir::separator()))
            title = title.mid(1);
    }
    // Nothing is left when the path is the base itself, and the panel still needs a title.
    if (title.isEmpty())
        title = tr("Clipart");
    return title;
}

// The old folder goes to addBack() before pathChanged is emitted. That call also uses up the mark
// set by back() or forward(), so a listener that changes folder in reply is recorded as a move of
// its own.
void ClipartViewWidget::handleDirPathChanged(const QString &oldPath, const QString &newPath)
{
    const auto *options = static_cast<ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *>(appEnvironment());
    emit titleChanged(titleFor(newPath, options->clipartViewFolder()));
    addBack(oldPath);
    emit pathChanged(newPath);
}

// --- history

int ClipartViewWidget::topRow() const
{
    // The item in the top left corner marks the scroll position. An empty spot there gives -1, for
    // which scrollToRow() finds no item and leaves the view alone.
    QListWidgetItem *item = m_iconView->itemAt(0, 0);
    return item ? m_iconView->row(item) : -1;
}

void ClipartViewWidget::scrollToRow(int row)
{
    if (QListWidgetItem *item = m_iconView->item(row))
        m_iconView->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ClipartViewWidget::updateHistoryButtons()
{
    if (m_buttons[Back])
        m_buttons[Back]->setEnabled(!m_backList.isEmpty());
    if (m_buttons[Forward])
        m_buttons[Forward]->setEnabled(!m_forwardList.isEmpty());
}

// Records a folder that was left by a fresh move, which ends the forward history. After A, B and C
// the back list is A, B; back() shows B and leaves A behind with C ahead; opening D then makes the
// back list A, B again and drops C. Folder and row lists grow and shrink together, since an
// entry's row is found by its position.
void ClipartViewWidget::addBack(const QString &path)
{
    // The step came from back() or forward(), which have already moved the entries themselves. The
    // mark covers one change and is cleared here.
    if (m_navigating) {
        m_navigating = false;
        return;
    }
    // A repeated or empty folder adds no entry and leaves the forward history as it is.
    if ((!m_backList.isEmpty() && m_backList.last() == path) || path.isEmpty())
        return;
    m_forwardList.clear();
    m_forwardRows.clear();
    m_backList.append(path);
    m_backRows.append(topRow());
    updateHistoryButtons();
}

void ClipartViewWidget::addForward(const QString &path)
{
    if (!m_forwardList.isEmpty() && m_forwardList.last() == path)
        return;
    m_forwardList.append(path);
    m_forwardRows.append(topRow());
    updateHistoryButtons();
}

void ClipartViewWidget::back()
{
    if (m_backList.isEmpty())
        return;
    // The current folder and its row are read while the view still shows them; after setDirPath()
    // they would describe the destination.
    m_forwardList.append(m_iconView->dirPath());
    m_forwardRows.append(topRow());
    const QString path = m_backList.takeLast();
    const int row = m_backRows.takeLast();
    // Set before the view moves, since the change reaches addBack(), which would otherwise record
    // the step and empty the forward list just filled.
    m_navigating = true;
    m_iconView->setDirPath(path, false);
    // A folder the view refused leaves no change to skip.
    if (m_iconView->dirPath() != path)
        m_navigating = false;
    updateHistoryButtons();
    // The row belongs to the folder returned to, so it is applied after the view has changed.
    scrollToRow(row);
}

// The mirror of back(). Here the mark also keeps addBack() from discarding the forward entries
// that remain beyond this step.
void ClipartViewWidget::forward()
{
    if (m_forwardList.isEmpty())
        return;
    m_backList.append(m_iconView->dirPath());
    m_backRows.append(topRow());
    const QString path = m_forwardList.takeLast();
    const int row = m_forwardRows.takeLast();
    m_navigating = true;
    m_iconView->setDirPath(path, false);
    if (m_iconView->dirPath() != path)
        m_navigating = false;
    updateHistoryButtons();
    scrollToRow(row);
}

// --- favourites

void ClipartViewWidget::updateFavouritesMenu()
{
    // The menu and its connection are made once, while the entries are rebuilt on each call.
    // QMenu::clear() deletes the actions the menu owns, and their connections go with them.
    if (!m_favouritesMenu) {
        m_favouritesMenu = new QMenu(this);
        m_favouritesMenu->setObjectName(QStringLiteral("clipartFavouritesMenu"));
        connect(m_favouritesMenu, &QMenu::triggered, this, &ClipartViewWidget::openFavourite);
    }
    m_favouritesMenu->clear();
    connect(m_favouritesMenu->addAction(tr("Add to favourites...")), &QAction::triggered, this,
            QOverload<>::of(&ClipartViewWidget::addCurrentDirToFavourites));
    connect(m_favouritesMenu->addAction(tr("Clear favourites")), &QAction::triggered, this,
            &ClipartViewWidget::clearFavouritesMenu);
    m_favouritesMenu->addSeparator();

    OrvanBase::AppEnv *appEnv = appEnvironment();
    // Both lists are read afresh each time, because the fixed folders are put in front of these
    // members below and would pile up otherwise.
    m_favouriteFolders = appEnv->favouriteClipartFolders();
    m_favouriteTitles = appEnv->favouriteClipartTitles();
    // Prepending reverses this order, so the clip-art folder ends up first in the menu and the
    // shapes folder last of the fixed ones.
    const QString fixed[] = {
        static_cast<OptionsUI::OptionsSettingsContainer *>(appEnv)->shapesFolder(),
        Util::picturesFolderPath(),
        static_cast<ScribbleOptionsUI::ScribbleSettingsContainer *>(appEnv)->folderName(),
        Util::documentsFolderPath(),
        static_cast<ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *>(appEnv)->clipartViewFolder(),
    };
    // Counts the fixed folders that exist, which tells where the user's own begin. With three of
    // the five present the separator goes before index 3; without stored favourites that index is
    // not reached and no separator is added.
    int fixedCount = 0;
    for (const QString &folder : fixed) {
        if (folder.isEmpty() || !QFileInfo::exists(folder))
            continue;
        const QFileInfo info(folder);
        m_favouriteFolders.prepend(info.absoluteFilePath());
        m_favouriteTitles.prepend(info.fileName());
        ++fixedCount;
    }
    for (int i = 0; i < m_favouriteFolders.size(); ++i) {
        if (i == fixedCount)
            m_favouritesMenu->addSeparator();
        // A title list shorter than the folder list gives an empty title here instead of an index
        // out of range.
        QAction *action = m_favouritesMenu->addAction(m_favouriteTitles.value(i));
        action->setData(m_favouriteFolders.at(i));
    }
}

// The menu's signal also arrives for the add and clear commands. They carry no data, so their path
// is empty and they are ignored here.
void ClipartViewWidget::openFavourite(QAction *action)
{
    const QString path = action ? action->data().toString() : QString();
    if (!path.isEmpty())
        m_iconView->setDirPath(path, false);
}

void ClipartViewWidget::addCurrentDirToFavourites()
{
    // The dialog runs without blocking this call and deletes itself on closing. Cancelling does
    // not send textValueSelected, so nothing is added then.
    auto *dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("clipartFavouriteDialog"));
    dialog->setWindowTitle(tr("Add to favourites"));
    dialog->setLabelText(tr("Title:"));
    dialog->setTextValue(QString());
    connect(dialog, &QInputDialog::textValueSelected, this,
            QOverload<const QString &>::of(&ClipartViewWidget::addCurrentDirToFavourites));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

void ClipartViewWidget::addCurrentDirToFavourites(const QString &title)
{
    if (title.isEmpty())
        return;
    // The folder is the one shown when the title is accepted. It is stored first, because the menu
    // is rebuilt from the stored lists.
    appEnvironment()->addFavouriteClipartFolder(dirPath(), title);
    updateFavouritesMenu();
}

void ClipartViewWidget::clearFavouritesMenu()
{
    UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    appEnvironment()->clearFavouriteClipartFolders();
    // The fixed folders come back with the rebuild; just the stored favourites are gone.
    updateFavouritesMenu();
}

void ClipartViewWidget::favourites()
{
    if (m_buttons[Favourites])
        m_buttons[Favourites]->showMenu();
}

// --- the restriction and moving up

bool ClipartViewWidget::isAllowed(const QString &folder) const
{
    // A restriction without a list of folders limits nothing. A list holding just empty entries is
    // different: it matches no folder and refuses them all.
    if (!m_restrict || m_allowedFolders.isEmpty())
        return true;
    const QString path = comparablePath(folder);
    for (const QString &allowed : m_allowedFolders) {
        if (allowed.isEmpty())
            continue;
        const QString root = comparablePath(allowed);
        // The closing slash keeps /data/clipart2 from passing as a part of /data/clipart. A root
        // directory already ends in one and gets no second.
        if (path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
            return true;
    }
    return false;
}

// A refused folder is dropped silently and the view stays where it is.
void ClipartViewWidget::setDirPath(const QString &path, bool force)
{
    if (isAllowed(path) || path.startsWith(ClipartIconView::archivePrefix()))
        m_iconView->setDirPath(path, force);
}

void ClipartViewWidget::setDirPath(const QString &path)
{
    setDirPath(path, false);
}

// Switching on takes effect at once for the folder on show; switching off moves nothing.
void ClipartViewWidget::setRestrictFolder(bool on)
{
    m_restrict = on;
    if (on)
        enforceRestriction();
}

void ClipartViewWidget::setAllowedFolders(const QStringList &folders)
{
    if (folders != m_allowedFolders)
        m_allowedFolders = folders;
    if (m_restrict)
        enforceRestriction();
}

void ClipartViewWidget::enforceRestriction()
{
    const QString current = m_iconView->dirPath();
    // A path inside an archive starts with a prefix and is no folder on disk, so the archive's
    // folder is tested in its place.
    const QString checked = current.startsWith(ClipartIconView::archivePrefix()) ? m_iconView->archiveFolder() : current;
    if (m_restrict && !m_allowedFolders.isEmpty() && !isAllowed(checked))
        setDirPath(m_allowedFolders.first(), true);
}

void ClipartViewWidget::upFolder()
{
    const QString current = m_iconView->dirPath();
    if (current.startsWith(ClipartIconView::archivePrefix())) {
        // Inside an archive the step goes up within it first, and the archive is left when there
        // is no level above.
        if (!m_iconView->archiveUp())
            m_iconView->leaveArchive();
        return;
    }
    QDir dir(current);
    // An empty path must be caught, since QDir takes it for the working directory. cdUp() fails at
    // the root.
    if (current.isEmpty() || !dir.cdUp())
        return;
    // At the top of an allowed folder the parent is outside the list, so the command does nothing
    // there.
    if (isAllowed(dir.path()))
        m_iconView->setDirPath(QDir::toNativeSeparators(dir.path()), false);
}

void ClipartViewWidget::openFolder()
{
    const bool restricted = static_cast<OptionsUI::OptionsSettingsContainer *>(appEnvironment())->restrictClipartViewer();
    const QString answer = UIUtil::FileDialog::getExistingDirectory(restricted, this, tr("Choose the clipart folder"),
                                                                    m_iconView->dirPath(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog answers with an empty path. The choice is tested again because the dialog
    // follows the program option, while isAllowed() follows this panel's own switch and list.
    if (!answer.isEmpty() && isAllowed(answer))
        m_iconView->setDirPath(answer, false);
}

} // namespace ClipartView
} // namespace Orvan
