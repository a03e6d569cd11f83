#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

class QAction;
class QLineEdit;
class QTextBrowser;

namespace Orvan {
namespace HelpViewer {

// The help window: one page at a time from the help folder, with back and forward, the
// contents and the index, and a search over every page. Web and mail links go to the
// desktop; every other link is taken as a page of the folder or not followed at all.
class HelpViewerWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HelpViewerWindow(const QString &helpFolder, QWidget *parent = nullptr);

    QString helpFolder() const { return m_folder; }
    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchField() const { return m_searchField; }
    // The file name of the page shown; empty while a page made by the viewer is shown.
    QString currentPage() const { return m_currentPage; }

public slots:
    // Shows the page and brings the window to the front. "search" opens the search; a name
    // the folder has no page for shows a page saying so.
    void showPage(const QString &page);
    // Shows the pages that hold every word of the text.
    void search(const QString &text);

private:
    void followLink(const QUrl &url);
    void showMadePage(const QString &title, const QString &body);
    void bringToFront();
    void updateTitle();

    QString m_folder;
    QString m_currentPage;
    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_searchField = nullptr;
};

} // namespace HelpViewer
} // namespace Orvan
