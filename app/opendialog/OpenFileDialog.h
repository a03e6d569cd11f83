#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QVariant;

namespace Ui {
class OpenFileDialogBase;
}

namespace Orvan {
namespace DocMan {

// The start and open dialog: recent files, templates, examples and phrase banks as pages
// of preview icons, with a tips pane. The user's pick is read from choice() and
// selectedFile() once the dialog finished. Previews come from the shared preview cache
// and are placed one by one as they arrive; each page fills on its first display.
class OpenFileDialog : public QDialog
{
    Q_OBJECT
public:
    enum Choice {
        ChoiceNone = -1,
        ChoiceCancelled = 0,
        ChoiceRecentFile = 1,
        ChoiceExample = 2,
        ChoiceCloudFile = 3,
        ChoiceTemplate = 4,
        ChoicePhraseBank = 5,
        ChoiceHelp = 6,
        ChoiceOtherFile = 7,
        ChoiceBlankDocument = 8
    };

    OpenFileDialog(QWidget *parent, bool modal, Qt::WindowFlags flags, const QStringList &recentFiles,
                   const QString &userTemplatesFolder, const QString &examplesFolder,
                   const QString &userPhraseBankFolder, const QString &programTemplatesFolder,
                   const QString &programPhraseBankFolder);
    ~OpenFileDialog() override;

    // False removes the page; true leaves it as it is.
    void setRecentFilesPageAvailable(bool available);
    void setTemplatesPageAvailable(bool available);
    void setExamplesPageAvailable(bool available);
    void setPhraseBanksPageAvailable(bool available);

    // Entries in the folder show its display name in their second line.
    void addFolderName(const QString &path, const QString &name);

    void showRecentFilesPage();
    void showTemplatesPage();
    void showExamplesPage();
    void showPhraseBanksPage();

    int choice() const { return m_choice; }
    void setChoice(int choice) { m_choice = choice; }
    QString selectedFile() const { return m_selectedFile; }

signals:
    void showHelp();

public slots:
    void cancelClicked();
    void okClicked();
    void helpClicked();
    void openOtherFileClicked();
    void handleButtonClicked(QAbstractButton *button);
    void handleOpenRecentFile(QListWidgetItem *item);
    void handleOpenTemplate(QListWidgetItem *item);
    void handleOpenExample(QListWidgetItem *item);
    void handleOpenPhraseBank(QListWidgetItem *item);
    void handleSelectRecentFile(QListWidgetItem *item);
    void handleSelectTemplate(QListWidgetItem *item);
    void handleSelectExample(QListWidgetItem *item);
    void handleSelectPhraseBank(QListWidgetItem *item);
    void handleTabChanged(int index);
    void handleNextTipClicked();
    void handlePreviousTipClicked();
    void handleShowTipsStateChanged(int state);
    void handleCachedFileAdded(const QUrl &url, const QVariant &preview);
    void handleCachedFileChanged(const QUrl &url, const QVariant &preview);
    void handleCachedFileFound(const QUrl &url, const QVariant &preview);
    void processEventsTimerTriggered();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void removePage(QWidget *page);
    void fillPage(QWidget *page);
    void fillRecentFiles();
    void fillTemplates();
    void fillExamples();
    void fillPhraseBanks();
    void prepareList(QListWidget *list, QProgressBar *progress, bool withDates);
    void requestPreviews(QListWidget *list, QProgressBar *progress, const QStringList &paths);
    void placePreview(const QUrl &url, const QVariant &preview);
    QListWidgetItem *makeItem(const QString &path, const QImage &image, const QListWidget *list);
    // The folder a list shows, named in its heading; empty for the recent files.
    QString listFolder(const QListWidget *list) const;
    QString folderDisplayText(const QString &folder) const;
    void selectEntry(QListWidgetItem *item, int choice);
    void openEntry(QListWidgetItem *item, int choice);
    QStringList tipFiles() const;
    void showTip(const QString &name);

    std::unique_ptr<Ui::OpenFileDialogBase> m_ui;
    QString m_selectedFile;
    int m_choice = ChoiceNone;
    QStringList m_recentFiles;
    QString m_userTemplatesFolder;
    QString m_programTemplatesFolder;
    QString m_examplesFolder;
    QString m_userPhraseBankFolder;
    QString m_programPhraseBankFolder;
    QList<QPair<QString, QString>> m_folderNames;
    QString m_blankText;
    QSize m_iconSize;
    QFont m_placeholderFont;
    QColor m_placeholderColour;
    QMap<QUrl, QListWidget *> m_listByUrl;
    QMap<QUrl, QProgressBar *> m_progressByUrl;
    QMutex m_mutex;
    QTimer m_eventTimer;
    bool m_withDates = false;
    QSet<QWidget *> m_filledPages;
};

} // namespace DocMan
} // namespace Orvan
