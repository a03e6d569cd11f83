#pragma once

#include <QFileDialog>

namespace Orvan {
namespace UIUtil {

// Every file and folder question of the program. Normally the platform's dialog; when
// restricted, the program's own dialog, which keeps the user inside a root folder.
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    FileDialog(QWidget *parent = nullptr, const QString &caption = QString(),
               const QString &directory = QString(), const QString &filter = QString());

    bool isRestricted() const { return m_restricted; }
    void setRestricted(bool restricted);
    // The user's documents folder unless set.
    QString rootFolder() const { return m_rootFolder; }
    void setRootFolder(const QString &folder) { m_rootFolder = folder; }
    QString lastAcceptedFolder() const { return m_lastAcceptedFolder; }

    // True when the path is the root or lies below it, compared as canonical paths
    // (symbolic links resolved) at a folder boundary. A path that does not exist yet is
    // judged by its folder.
    bool isInsideRoot(const QString &path) const;

    static QString getExistingDirectory(bool restricted, QWidget *parent, const QString &caption,
                                        const QString &dir, QFileDialog::Options options = ShowDirsOnly);
    static QString getOpenFileName(bool restricted, QWidget *parent, const QString &caption,
                                   const QString &dir, const QString &filter,
                                   QString *selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options());
    static QString getOpenFileUrl(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter, QString *selectedFilter = nullptr,
                                  QFileDialog::Options options = QFileDialog::Options(),
                                  const QStringList &supportedSchemes = QStringList());
    static QString getSaveFileName(bool restricted, QWidget *parent, const QString &caption,
                                   const QString &dir, const QString &filter,
                                   QString *selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options());
    static QString getSaveImageFileName(bool restricted, QWidget *parent, const QString &caption,
                                        const QString &dir);
    static QString getSaveImageFileName(bool restricted, const QString &sourceFormat,
                                        QString *chosenFormat, QWidget *parent,
                                        const QString &caption, const QString &dir);

    // The image save filters joined with ";;"; with "gif" or "mng" as source format that
    // format is offered first.
    static QString imageSaveFilter(const QString &sourceFormat = QString());
    // A known extension (the source format's among them) is kept; otherwise the
    // three-letter extension of the selected filter is added and passed back as the chosen
    // format (four-letter ones are not).
    static QString completeImageFileName(const QString &answer, const QString &selectedFilter,
                                         QString *chosenFormat = nullptr,
                                         const QString &sourceFormat = QString());

public slots:
    void handleDirEntered(const QString &folder);
    void accept() override;

private:
    QString canonicalRoot() const;

    bool m_restricted = false;
    QString m_rootFolder;
    QString m_lastAcceptedFolder;
};

} // namespace UIUtil
} // namespace Orvan
