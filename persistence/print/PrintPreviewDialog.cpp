/*
 * Shows a print view's pages in a window built from three tool bars around Qt's print preview
 * widget. The widget drives the drawing: a refresh makes it ask for paint, and
 * handlePaintRequested lays the pages out again with the layout and page loop that real printing
 * uses. When the widget reports a change, handlePreviewChanged refills the page box and
 * handleCurrentPageChanged updates title and buttons. Print and Page Setup are only passed on as
 * signals for the print service to carry out. A view has to be set before a refresh, or nothing is
 * drawn.
 */
#include "persistence/print/PrintPreviewDialog.h"

#include "framework/app/AppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/HelpKey.h"
#include "framework/print/PrintSettings.h"
#include "framework/views/PrintView.h"
#include "persistence/print/PrintManagerSingleton.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace Orvan {
namespace PrintMan {

namespace {

// A factor, not an amount: three steps in give 1.331 times the size, and one step out undoes one
// step in.
constexpr double ZoomStep = 1.1;

QIcon commandIcon(const char *name)
{
    // Without the icon database the commands get an empty icon and keep their text.
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

} // namespace

// Builds the commands first and the preview widget last. Commands whose enabled state follows the
// page are kept in members for handleCurrentPageChanged.
PrintPreviewDialog::PrintPreviewDialog(QWidget *parent)
    : MainWindow(parent, Qt::Window, false, false)
{
    setObjectName(QStringLiteral("PrintPreviewDialog"));
    OrvanBase::answerHelpKey(this, tr("print_preview.html"));
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        setIconSize(QSize(icons->iconSize(), icons->iconSize()));

    QToolBar *actions = new QToolBar(tr("Print Preview Actions"), this);
    connect(addCommand(actions, tr("&Print"), tr("Print..."), "print"), &QAction::triggered, this,
            &PrintPreviewDialog::print);
    connect(addCommand(actions, tr("Page &Setup"), tr("Page Setup..."), "pagerulers"), &QAction::triggered, this,
            &PrintPreviewDialog::pageSetup);
    connect(addCommand(actions, tr("&Refresh"), tr("Refresh"), "refresh"), &QAction::triggered, this,
            &PrintPreviewDialog::refresh);
    QAction *close = addCommand(actions, tr("&Close"), tr("Close"), "close");
    // Escape closes the preview, as it closes a dialog.
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works wherever the focus is in this window, the page box included, and doesn't
    // reach other windows.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QToolBar *zoom = new QToolBar(tr("Zoom Actions"), this);
    connect(addCommand(zoom, tr("Zoom &In"), tr("Zoom In"), "zoomin"), &QAction::triggered, this,
            &PrintPreviewDialog::zoomIn);
    connect(addCommand(zoom, tr("Zoom &Out"), tr("Zoom Out"), "zoomout"), &QAction::triggered, this,
            &PrintPreviewDialog::zoomOut);

    QToolBar *navigation = new QToolBar(tr("Navigation Actions"), this);
    connect(addCommand(navigation, tr("&Fit Width"), tr("Fit Width"), "fitwidth"), &QAction::triggered, this,
            &PrintPreviewDialog::fitToWidth);
    m_singlePage = addCommand(navigation, tr("S&ingle Page"), tr("Single Page"), "textview");
    connect(m_singlePage.data(), &QAction::triggered, this, &PrintPreviewDialog::singlePageView);
    m_sideBySide = addCommand(navigation, tr("Side-b&y-Side"), tr("Side-by-Side"), "printpreviewsidebyside");
    connect(m_sideBySide.data(), &QAction::triggered, this, &PrintPreviewDialog::sideBySidePageView);
    m_overview = addCommand(navigation, tr("O&verview"), tr("Overview"), "printpreviewoverview");
    connect(m_overview.data(), &QAction::triggered, this, &PrintPreviewDialog::gridPageView);
    m_prevPage = addCommand(navigation, tr("P&revious Page"), tr("Previous Page"), "backgreen");
    connect(m_prevPage.data(), &QAction::triggered, this, &PrintPreviewDialog::prevPage);
    m_pageCombo = new QComboBox(navigation);
    m_pageCombo->setObjectName(QStringLiteral("pageComboBox"));
    m_pageCombo->setEditable(true);
    m_pageCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    navigation->addWidget(m_pageCombo);
    // From here on every change of the box's text calls m_preview, which is created further down.
    // The box must therefore stay empty until then.
    connect(m_pageCombo.data(), &QComboBox::currentTextChanged, this,
            &PrintPreviewDialog::handleCurrentPageComboChanged);
    m_nextPage = addCommand(navigation, tr("Ne&xt Page"), tr("Next Page"), "forwardgreen");
    connect(m_nextPage.data(), &QAction::triggered, this, &PrintPreviewDialog::nextPage);

    for (QToolBar *bar : {actions, zoom, navigation}) {
        bar->setMovable(false);
        // With button labels the three bars overflow a window of ordinary width: the page
        // navigation gets a row of its own, where the page box stays in reach.
        if (bar == navigation)
            addToolBarBreak();
        addToolBar(bar);
    }

    // Created without a parent because setCentralWidget takes ownership of it.
    m_preview = new QPrintPreviewWidget(static_cast<QWidget *>(nullptr));
    setCentralWidget(m_preview);
    connect(m_preview.data(), &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::handlePaintRequested);
    // Connected last, when the page box and the page commands that the handler changes all exist.
    connect(m_preview.data(), &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::handlePreviewChanged);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

QAction *PrintPreviewDialog::addCommand(QToolBar *bar, const QString &text, const QString &tip, const char *icon)
{
    QAction *command = bar->addAction(commandIcon(icon), text);
    command->setToolTip(tip);
    return command;
}

void PrintPreviewDialog::setPrintView(QObject *view)
{
    // Only remembers the view. Pages already drawn stay on screen until the next refresh.
    m_view = view;
}

void PrintPreviewDialog::emitLogMessage(int level, const QString &text)
{
    emit logMessage(level, text);
}

void PrintPreviewDialog::zoomIn()
{
    m_preview->zoomIn(ZoomStep);
}

void PrintPreviewDialog::zoomOut()
{
    m_preview->zoomOut(ZoomStep);
}

void PrintPreviewDialog::fitToWidth()
{
    // The view mode is set first, so that the width being fitted is that of one page and not of a
    // pair or a grid.
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->fitToWidth();
}

void PrintPreviewDialog::sideBySidePageView()
{
    m_preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
}

void PrintPreviewDialog::singlePageView()
{
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Fits the whole page into the window, where fitToWidth fits only its width.
    m_preview->fitInView();
}

void PrintPreviewDialog::gridPageView()
{
    m_preview->setViewMode(QPrintPreviewWidget::AllPagesView);
}

// The step follows the view mode: one page, or two where pages are shown in pairs, so page 2 leads
// to page 4. The grid shows all pages at once and stays where it is.
void PrintPreviewDialog::nextPage()
{
    int step = 0;
    switch (m_preview->viewMode()) {
    case QPrintPreviewWidget::SinglePageView:
        step = 1;
        break;
    case QPrintPreviewWidget::FacingPagesView:
        step = 2;
        break;
    case QPrintPreviewWidget::AllPagesView:
        break;
    }
    m_preview->setCurrentPage(m_preview->currentPage() + step);
    // Called directly so that the page box, title and buttons follow the move at once instead of
    // depending on a signal from the widget.
    handlePreviewChanged();
}

void PrintPreviewDialog::prevPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() - 1);
    handlePreviewChanged();
}

void PrintPreviewDialog::startPage()
{
    m_preview->setCurrentPage(1);
    handlePreviewChanged();
}

void PrintPreviewDialog::endPage()
{
    // Pages are numbered from 1, so the count is also the number of the last page.
    m_preview->setCurrentPage(m_preview->pageCount());
    handlePreviewChanged();
}

void PrintPreviewDialog::pageSetup()
{
    // The window knows nothing of the dialog behind this; PrintManagerSingleton::preview connects
    // the signal, and likewise that of print().
    emit pageSetupClicked();
}

void PrintPreviewDialog::print()
{
    emit printClicked();
}

void PrintPreviewDialog::refresh()
{
    // Makes the widget ask for paint again, which runs handlePaintRequested, so changes in the
    // document or its settings appear.
    m_preview->updatePreview();
}

void PrintPreviewDialog::setCurrentPage(int page)
{
    m_preview->setCurrentPage(page);
    handleCurrentPageChanged();
}

void PrintPreviewDialog::handleCurrentPageComboChanged(const QString &text)
{
    // Runs on each keystroke: typing 12 goes to page 1 and then to page 12. Text that is no number
    // becomes 0, and the widget ignores a page outside its range.
    m_preview->setCurrentPage(text.toInt());
    // Updates title and buttons only. Going through handlePreviewChanged would refill the box
    // while the user is typing in it.
    handleCurrentPageChanged();
}

void PrintPreviewDialog::handlePreviewChanged()
{
    const int current = m_preview->currentPage();
    const int count = m_preview->pageCount();
    {
        // Refilling the list would otherwise jump to its first entry on the way.
        const QSignalBlocker quiet(m_pageCombo.data());
        m_pageCombo->clear();
        for (int page = 1; page <= count; ++page)
            m_pageCombo->addItem(QStringLiteral("%1").arg(page));
        // Entries count from 0 and pages from 1, so page 3 is entry 2.
        m_pageCombo->setCurrentIndex(current - 1);
    }
    // Called outside the block, when the box's signals are on again and its list is complete.
    handleCurrentPageChanged();
}

// Brings title and commands in line with the widget. On page 1 of 1 all four commands are off; on
// page 2 of 5 all four are on; on page 5 of 5 only Next Page is off.
void PrintPreviewDialog::handleCurrentPageChanged()
{
    const int current = m_preview->currentPage();
    const int count = m_preview->pageCount();
    setWindowTitle(tr("Print Preview - page %1 of %2").arg(current).arg(count));
    m_sideBySide->setEnabled(count != 1);
    m_overview->setEnabled(count != 1);
    m_prevPage->setEnabled(current != 1);
    m_nextPage->setEnabled(current != count);
}

// Draws the preview afresh on each request; no pages are kept between calls. Each early return
// leaves the printer unpainted.
void PrintPreviewDialog::handlePaintRequested(QPrinter *printer)
{
    PrintView *view = PrintManagerSingleton::printViewOf(m_view.data());
    if (!view || !printer)
        return;
    auto *settings = qobject_cast<UIUtil::PrintSettings *>(view->printSettings());
    if (!settings) {
        qWarning("Failed to get print settings.");
        return;
    }
    const UIUtil::MouseCursorHandle wait(Qt::WaitCursor);
    // Uses the same screen resolution as a print job, so lines and pages break in the preview
    // where they break on paper.
    const PrintPageLayout layout = PrintManagerSingleton::pageLayout(settings, PrintManagerSingleton::screenDpi(), view);
    if (!layout.valid)
        return;
    if (view->needsPageNumbers())
        view->updatePageNumbers(layout.page);
    // The preview shows the pages without all titles, as printFromPrintPreview prints them.
    const QList<QPicture> pages = view->printPages(layout.page, false, nullptr);

    // printPagesOn obeys the printer's range in mode 0, so the full range is set to get every page
    // into the preview.
    printer->setPrintRange(QPrinter::AllPages);
    // Size and orientation must be set before the page loop starts painting, since the first sheet
    // is begun with them.
    PrintManagerSingleton::applySettingsTo(printer, settings, view);
    const QString name = view->printDocName();
    if (!name.isEmpty())
        printer->setDocName(name);
    printer->setCreator(OrvanBase::AppEnv::instance()->creatorText());
    PrintManagerSingleton::printPagesOn(printer, pages, settings, 0, [this](int page) {
        emitLogMessage(PrintManagerSingleton::InfoLevel,
                       page == 0 ? tr("Printing...") : tr("Printing page %1...").arg(page));
    });
}

} // namespace PrintMan
} // namespace Orvan
