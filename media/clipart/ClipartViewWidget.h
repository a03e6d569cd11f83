#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QAction;
class QBoxLayout;
class QMenu;

namespace Orvan {
namespace ClipartView {

class ClipartIconView;

// The panel of the clip-art dock: the icon view and a strip of buttons (copy, zoom, refresh,
// up, open, back, forward, settings, find, painter, favourites), the history of the folders
// shown with the scroll place of each, the favourites menu, and the restriction to a list of
// allowed folders. The title it announces is the folder shown, relative to the clip-art
// folder's parent.
class ClipartViewWidget : public QWidget
{
    Q_OBJECT
public:
    enum Button {
        ZoomIn = 0,
        ZoomOut = 1,
        Refresh = 2,
        UpFolder = 3,
        OpenFolder = 4,
        Settings = 5,
        Copy = 7,
        Find = 10,
        Favourites = 11,
        Back = 13,
        Forward = 14,
        Painter = 15,
        ButtonCount = 16
    };

    ClipartViewWidget(QWidget *parent, Qt::DockWidgetArea area);
    ~ClipartViewWidget() override;

    void setVisible(bool visible) override;

    ClipartIconView *iconView() const { return m_iconView; }
    QToolButton *button(int place) const;
    QMenu *favouritesMenu() const { return m_favouritesMenu; }
    QBoxLayout *buttonLayout() const { return m_buttonLayout; }
    QString dirPath() const;
    void setAllowedFolders(const QStringList &folders);
    QStringList allowedFolders() const { return m_allowedFolders; }
    bool isRestricted() const { return m_restrict; }
    // Whether a disk folder may be shown: always without the restriction or allowed folders,
    // else when it is an allowed folder or lies inside one (canonical paths, whole names).
    bool isAllowed(const QString &folder) const;
    QStringList backList() const { return m_backList; }
    QList<int> backRows() const { return m_backRows; }
    QStringList forwardList() const { return m_forwardList; }
    bool isBusyFinding() const { return m_busyFinding; }
    bool isBusyRefreshing() const { return m_busyRefreshing; }
    QStringList favouriteFolders() const { return m_favouriteFolders; }
    QStringList favouriteTitles() const { return m_favouriteTitles; }
    // The title of a folder: its path relative to the parent of the clip-art folder.
    static QString titleFor(const QString &path, const QString &clipartFolder);

    // The text of the running name search; written by the clip-art manager.
    QString findText;

signals:
    void settingsClicked();
    void findToggled(bool checked);
    void stopFindClicked();
    void findClicked();
    void stopRefreshClicked();
    void pathChanged(const QString &path);
    void openScribble();
    void visibilityChanged(bool visible);
    void titleChanged(const QString &title);
    void logMessage(int level, const QString &text);

public slots:
    void refresh();
    void init(Qt::DockWidgetArea area);
    void clear();
    void upFolder();
    void openFolder();
    void settings();
    void setDirPath(const QString &path, bool force);
    void setDirPath(const QString &path);
    void setFileNames(const QStringList &names);
    void addFileName(const QString &name);
    void setMaxNoImages(int count);
    void setMaxTextLength(int length);
    void setShowFileNames(bool on);
    void setShowFileExtensions(bool on);
    void setFileIconSize(int size);
    void setTranslate(bool on);
    void setLanguage(const QString &code);
    void setAutoRefresh(bool on);
    void setFileOperationsEnabled(bool on);
    void find(bool checked);
    void cut() {}
    void copy();
    void paste() {}
    void remove() {}
    void setBusyFinding(bool busy);
    void setBusyRefreshing(bool busy);
    void handleRefreshStarted();
    void handleRefreshEnded();
    void back();
    void forward();
    void addBack(const QString &path);
    void addForward(const QString &path);
    void handleDirPathChanged(const QString &oldPath, const QString &newPath);
    void addCurrentDirToFavourites();
    void addCurrentDirToFavourites(const QString &title);
    void clearFavouritesMenu();
    void favourites();
    void openFavourite(QAction *action);
    void zoomIn();
    void zoomOut();
    void setRestrictFolder(bool on);
    void openScribbleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *makeButton(int place, const char *icon, const char *whatsThis, const char *toolTip);
    void createButtons();
    void setFindLook(bool busy);
    void setRefreshLook(bool busy);
    void updateHistoryButtons();
    void updateFavouritesMenu();
    void enforceRestriction();
    int topRow() const;
    void scrollToRow(int row);

    ClipartIconView *m_iconView;
    QPointer<QToolButton> m_buttons[ButtonCount];
    QBoxLayout *m_mainLayout = nullptr;
    QBoxLayout *m_buttonLayout = nullptr;
    bool m_busyFinding = false;
    bool m_busyRefreshing = false;
    QStringList m_backList;
    QList<int> m_backRows;
    QStringList m_forwardList;
    QList<int> m_forwardRows;
    bool m_navigating = false;
    QMenu *m_favouritesMenu = nullptr;
    QStringList m_favouriteFolders;
    QStringList m_favouriteTitles;
    QStringList m_allowedFolders;
    bool m_restrict = false;
};

} // namespace ClipartView
} // namespace Orvan
