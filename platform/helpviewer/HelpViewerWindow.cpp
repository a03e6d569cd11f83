/*
 * Shows help pages in a text browser and brings the toolbar, clicked links and callers together in
 * showPage, which turns a name into a file of the help folder or into a page built in memory. Back
 * and forward act on the browser's own history instead. The current page name follows the
 * browser's sourceChanged signal for files and is cleared by hand for built pages; the window
 * title is taken from the loaded document in both cases.
 */
#include "platform/helpviewer/HelpViewerWindow.h"

#include "platform/helpviewer/HelpPages.h"

#include <QAction>
#include <QDesktopServices>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

namespace Orvan {
namespace HelpViewer {

namespace {

// Page names, titles and search words pass through here before they go into HTML, so that "a<b" is
// shown as typed and not read as a tag.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Desktops without an icon theme still get an icon from the style.
QIcon themeIcon(const QWidget *widget, const char *name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QLatin1String(name), widget->style()->standardIcon(fallback));
}

} // namespace

HelpViewerWindow::HelpViewerWindow(const QString &helpFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_folder(helpFolder)
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    resize(820, 640);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Every link passes followLink first: pages come from a folder anyone may have written to.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(12);
    setCentralWidget(m_browser);
    // With link opening off the browser still emits anchorClicked but stays on its page, so
    // without this connection a click would do nothing.
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewerWindow::followLink);
    // The browser sends an empty URL when the pointer leaves a link, which clears the message
    // again.
    connect(m_browser, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this,
            [this](const QUrl &url) { statusBar()->showMessage(url.toDisplayString()); });

    QToolBar *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *back = bar->addAction(themeIcon(this, "go-previous", QStyle::SP_ArrowBack), tr("&Back"), m_browser,
                                   &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("backAction"));
    back->setShortcut(QKeySequence::Back);
    // The history is empty at first; from then on backwardAvailable keeps the state.
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = bar->addAction(themeIcon(this, "go-next", QStyle::SP_ArrowForward), tr("&Forward"), m_browser,
                                      &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("forwardAction"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addSeparator();
    QAction *contents = bar->addAction(themeIcon(this, "go-home", QStyle::SP_DirHomeIcon), tr("&Contents"), this,
                                       [this] { showPage(QStringLiteral("contents")); });
    contents->setObjectName(QStringLiteral("contentsAction"));
    QAction *index = bar->addAction(themeIcon(this, "view-list-text", QStyle::SP_FileDialogDetailedView), tr("&Index"), this,
                                    [this] { showPage(QStringLiteral("index")); });
    index->setObjectName(QStringLiteral("indexAction"));
    bar->addSeparator();
    m_searchField = new QLineEdit(bar);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search the help"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMaximumWidth(260);
    bar->addWidget(m_searchField);
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { search(m_searchField->text()); });
    QAction *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] { m_searchField->setFocus(Qt::ShortcutFocusReason); });
    // A shortcut works only once its action belongs to a widget, and this one has no button or
    // menu entry to give it one.
    addAction(find);

    // Back and forward also emit this signal, so the name and title follow the history too.
    // fileName drops the folder and the fragment: ".../contents.html#top" gives "contents.html".
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &source) {
        m_currentPage = source.isLocalFile() ? QUrl(source).fileName() : QString();
        updateTitle();
    });
    updateTitle();
}

void HelpViewerWindow::showPage(const QString &page)
{
    // Only the exact lower-case word, after trimming, opens the search; "Search" or "search.html"
    // is looked up in the folder like other names.
    if (page.trimmed() == QLatin1String("search")) {
        showMadePage(tr("Search"),
                     tr("<p>Type one or more words in the search field above and press Enter: every help "
                        "page that holds all of them is listed.</p>"));
        bringToFront();
        m_searchField->setFocus(Qt::OtherFocusReason);
        m_searchField->selectAll();
        return;
    }
    const QString file = helpPageFile(m_folder, page);
    if (file.isEmpty()) {
        // The link is offered only when the contents page exists, as it would otherwise lead
        // straight back to this message.
        const QString back = helpPageFile(m_folder, QStringLiteral("contents")).isEmpty()
            ? QString()
            : tr("<p>The <a href=\"contents.html\">contents</a> list every page there is.</p>");
        showMadePage(tr("Page not found"),
                     tr("<p>There is no help page called \"%1\".</p>").arg(escaped(page.trimmed())) + back);
    } else {
        // The fragment is set apart from the path because fromLocalFile treats "#" as part of a
        // file name. "contents#top" thus loads contents.html and scrolls to "top".
        QUrl url = QUrl::fromLocalFile(file);
        const QString fragment = pageFragment(page);
        if (!fragment.isEmpty())
            url.setFragment(fragment);
        m_browser->setSource(url);
    }
    bringToFront();
}

void HelpViewerWindow::search(const QString &text)
{
    // Text that came from the field itself is left alone, which keeps the cursor in place; words
    // passed by another caller are put into the field.
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    const QList<HelpPageHit> hits = searchHelpPages(m_folder, text);
    // Runs of blanks shrink to one, so " save  file " becomes "save file" and is worded as several
    // words, while " save " counts as one.
    const QString words = text.simplified();
    const QString sought = words.contains(QLatin1Char(' ')) ? tr("all of the words \"%1\"").arg(escaped(words))
                                                           : tr("the word \"%1\"").arg(escaped(words));
    QString body;
    if (words.isEmpty()) {
        body = tr("<p>Type one or more words to search for.</p>");
    } else if (hits.isEmpty()) {
        body = tr("<p>No help page holds %1.</p>").arg(sought);
    } else {
        // The count is filled in before the words, so a "%1" typed by the user is not taken for a
        // place to fill.
        body = hits.size() == 1 ? tr("<p>One page holds %1:</p>").arg(sought)
                                : tr("<p>%1 pages hold %2:</p>").arg(hits.size()).arg(sought);
        body += QStringLiteral("<ul>");
        for (const HelpPageHit &hit : hits) {
            // Both values must go in with one arg call: "my page.html" is encoded as
            // "my%20page.html", and a second call would read "%20" as a place marker.
            body += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                        .arg(QString::fromUtf8(QUrl::toPercentEncoding(hit.fileName)), escaped(hit.title));
        }
        body += QStringLiteral("</ul>");
    }
    showMadePage(tr("Search"), body);
}

void HelpViewerWindow::followLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (!scheme.isEmpty() && scheme != QLatin1String("file")) {
        statusBar()->showMessage(tr("This link was not followed: %1").arg(url.toDisplayString()), 5000);
        return;
    }
    // A link may arrive as a bare relative path or already resolved to a local file; both forms
    // serve, since the page lookup keeps only the last part.
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    // A link of only "#top" scrolls within the document on show, which also works on built pages;
    // an empty link does nothing.
    if (path.isEmpty()) {
        if (url.hasFragment())
            m_browser->scrollToAnchor(url.fragment());
        return;
    }
    QString page = path;
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    showPage(page);
}

// The title is escaped here but the body is inserted as HTML, so callers must escape any plain
// text they put into it.
void HelpViewerWindow::showMadePage(const QString &title, const QString &body)
{
    // Styled as the help pages are.
    m_browser->setHtml(QStringLiteral("<html><head><title>%1</title><style>body { font-family: sans-serif; } "
                                      "h1 { color: #a84a2e; font-size: x-large; }</style></head>"
                                      "<body><h1>%1</h1>%2</body></html>")
                           .arg(escaped(title), body));
    // Setting HTML directly does not report a new source, so the name of the previous file would
    // otherwise remain.
    m_currentPage.clear();
    updateTitle();
}

void HelpViewerWindow::bringToFront()
{
    show();
    // show() leaves a minimized window minimized. showNormal is kept to that case because it would
    // also undo a maximized window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void HelpViewerWindow::updateTitle()
{
    const QString title = m_browser->documentTitle().trimmed();
    setWindowTitle(title.isEmpty() ? tr("Help") : tr("%1 - Help").arg(title));
}

} // namespace HelpViewer
} // namespace Orvan
