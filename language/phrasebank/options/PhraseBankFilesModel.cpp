/*
 * Merges the phrase-bank documents of two folders into one list and shows it as checkable rows.
 * The static banks() touches no model: it works out paths and display names, which setBanks() then
 * installs, the paths as the base class's items and the names in m_names. data() looks a name up
 * by its row's path, so the path stays the row's key whatever name is shown.
 */
#include "language/phrasebank/options/PhraseBankFilesModel.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Orvan {
namespace PhraseBankOptionsUI {

namespace {

// The bank's place below its folder: its sub-folder and file name.
QString placeInFolder(const QString &path, const QString &folder)
{
    return QDir(folder).relativeFilePath(path);
}

} // namespace

PhraseBankFilesModel::PhraseBankFilesModel(QObject *parent, int checkColumns, int textColumns)
    : CheckListModel(parent, checkColumns, textColumns)
{
}

QVector<PhraseBankDocument> PhraseBankFilesModel::banks(const QStringList &programDocuments,
                                                        const QString &programFolder,
                                                        const QStringList &userDocuments, const QString &userFolder)
{
    QVector<PhraseBankDocument> found;
    // Keeps each program bank's position by its place, so that /u/en/a.xml finds the entry of
    // /p/en/a.xml under en/a.xml and replaces its path there, without changing the order of the
    // list.
    QHash<QString, int> byPlace;
    for (const QString &path : programDocuments) {
        byPlace.insert(placeInFolder(path, programFolder), found.size());
        found.append({path, QString()});
    }
    for (const QString &path : userDocuments) {
        // The two folders may be one: a document is offered once.
        const auto same = std::find_if(found.cbegin(), found.cend(),
                                       [&path](const PhraseBankDocument &bank) { return bank.path == path; });
        if (same != found.cend())
            continue;
        const auto copy = byPlace.constFind(placeInFolder(path, userFolder));
        if (copy != byPlace.constEnd())
            found[copy.value()].path = path;
        else
            found.append({path, QString()});
    }
    // Names are counted over the finished list before any gets a suffix: en/Common.xml and
    // fr/Common.xml make Common count 2, and become "Common (en)" and "Common (fr)".
    QHash<QString, int> named;
    for (PhraseBankDocument &bank : found) {
        bank.name = QFileInfo(bank.path).completeBaseName();
        ++named[bank.name];
    }
    for (PhraseBankDocument &bank : found) {
        if (named.value(bank.name) > 1)
            bank.name += QStringLiteral(" (%1)").arg(QFileInfo(bank.path).dir().dirName());
    }
    return found;
}

void PhraseBankFilesModel::setBanks(const QVector<PhraseBankDocument> &banks)
{
    QStringList paths;
    // The names are in place before setItems() brings in the rows, so a data() call it sets off
    // already finds them.
    m_names.clear();
    for (const PhraseBankDocument &bank : banks) {
        paths.append(bank.path);
        m_names.insert(bank.path, bank.name);
    }
    setItems(paths, QStringList());
}

QVariant PhraseBankFilesModel::data(const QModelIndex &index, int role) const
{
    // The text column comes right after the check columns; the other columns and roles are left to
    // the base class.
    if (index.isValid() && index.column() == checkColumnCount() && index.row() < items().size()) {
        const QString path = items().at(index.row());
        if (role == Qt::DisplayRole)
            return m_names.value(path, path);
        if (role == Qt::ToolTipRole)
            return QDir::toNativeSeparators(path);
    }
    return CheckListModel::data(index, role);
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
