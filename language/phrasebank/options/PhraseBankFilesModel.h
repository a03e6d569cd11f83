#pragma once

#include "widgets/controls/CheckListModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace PhraseBankOptionsUI {

// A phrase bank offered on the options page: the document's path and the name it is shown by.
struct PhraseBankDocument
{
    QString path;
    QString name;
};

// The page's list of phrase-bank files: rows keyed by the document's path, as the settings
// store them, shown by the bank's name with the path as the tool tip.
class PhraseBankFilesModel : public UIUtil::CheckListModel
{
    Q_OBJECT
public:
    PhraseBankFilesModel(QObject *parent, int checkColumns, int textColumns);

    // The banks of both folders, each once: a bank the user's folder holds in the same
    // sub-folder under the same file name takes the place of the program's copy (the user's
    // folder is filled from the program's, and the user's copy is the one they may change).
    // Each goes by the document's name, with its sub-folder when two share a name.
    static QVector<PhraseBankDocument> banks(const QStringList &programDocuments, const QString &programFolder,
                                             const QStringList &userDocuments, const QString &userFolder);

    // Replaces the rows, all unchecked.
    void setBanks(const QVector<PhraseBankDocument> &banks);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> m_names;
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
