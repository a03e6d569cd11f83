/*
 * Lays a print view's pages out as pictures and sends them to a printer, to PDF bytes or, through
 * the shared windows, to a preview. prepareJob fills the job members from the view and its
 * settings; print leaves them waiting until printDialogFinished runs, while renderPdf uses them at
 * once. Both routes draw with drawPage, so a page sits at the same place on paper either way.
 * pageLayout, pageOrder and printPagesOn are static and touch no job member, which lets the
 * preview window share them. Views, settings and windows are held in guarded pointers that turn
 * null when the object is destroyed, so they are tested at each use.
 */
#include "persistence/print/PrintManagerSingleton.h"

#include "core/CheckedSaveFile.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/print/PrintSettings.h"
#include "framework/views/PrintView.h"
#include "persistence/print/PageSetupDialog.h"
#include "persistence/print/PrintPreviewDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include <limits>
#include <memory>

// Declared by hand because Qt exports this function from its GUI library but has it in no public
// header. The signature must stay the same as Qt's or the program won't link.
Q_GUI_EXPORT int qt_defaultDpi();

namespace Orvan {
namespace PrintMan {

namespace {

constexpr int WarningLevel = 2;

QObject *objectOf(PrintView *view)
{
    // PrintView and QObject are separate bases here, so this is a cast across the object that
    // needs the run-time type. A null view, or one that is no QObject, gives null.
    return dynamic_cast<QObject *>(view);
}

UIUtil::PrintSettings *printSettingsOf(PrintView *view)
{
    // Null stands both for no view and for settings of another type, so a non-null result also
    // tells the caller that the view itself is not null.
    return view ? qobject_cast<UIUtil::PrintSettings *>(view->printSettings()) : nullptr;
}

// Margins are kept in inches or centimetres; the printer loop places pages in inches.
double marginInches(double margin, UIUtil::UnitsEnums::UnitMeasure unit)
{
    // Every unit other than Cm is taken as inches already: 5.08 in Cm gives 2.0, while 2.0 in any
    // other unit stays 2.0.
    return unit == UIUtil::UnitsEnums::Cm ? margin / 2.54 : margin;
}

// Pages are drawn in screen pixels. A picture scales itself to the resolution of the device
// it plays on, fonts included, so it is played unscaled: a page fills the same area of paper
// on every device, with its text at the same size.
void drawPage(QPainter &painter, const QPicture &page, const QPoint &offset)
{
    // Without save and restore the offset would add up, and each page would land one margin
    // further right and down than the page before it.
    painter.save();
    painter.translate(offset);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace

PrintManagerSingleton *PrintManagerSingleton::s_instance = nullptr;

// Creates the service on first use. existingInstance only looks, for callers that must not bring
// the service to life just to ask about it.
PrintManagerSingleton *PrintManagerSingleton::instance()
{
    if (!s_instance)
        s_instance = new PrintManagerSingleton;
    return s_instance;
}

PrintManagerSingleton *PrintManagerSingleton::existingInstance()
{
    return s_instance;
}

PrintManagerSingleton::PrintManagerSingleton()
{
    setObjectName(QStringLiteral("PrintManagerSingleton"));
}

PrintManagerSingleton::~PrintManagerSingleton()
{
    // The page setup dialog is created without a parent, so nobody else deletes it. The preview
    // may already have gone with its parent window; its guarded pointer is then null and the
    // delete does nothing.
    delete m_pageSetupDialog.data();
    delete m_previewWindow.data();
    // Clearing the pointer lets a later instance() build a new service instead of returning the
    // destroyed one.
    if (s_instance == this)
        s_instance = nullptr;
}

// Only hides the two windows; they are deleted in the destructor.
void PrintManagerSingleton::shutdown()
{
    if (m_pageSetupDialog)
        m_pageSetupDialog->hide();
    if (m_previewWindow)
        m_previewWindow->hide();
}

PrintView *PrintManagerSingleton::printViewOf(QObject *object)
{
    return dynamic_cast<PrintView *>(object);
}

int PrintManagerSingleton::screenDpi()
{
    return qt_defaultDpi();
}

bool PrintManagerSingleton::printsLandscape(PrintView *view, const UIUtil::PrintSettings *settings)
{
    // A non-empty orientation note marks a view that chooses for itself, and its choice then beats
    // the settings even when it is portrait. Without a note and without settings the answer is
    // portrait.
    if (view && !view->orientationNote().isEmpty())
        return view->prefersLandscape();
    return settings && settings->pageOrientation() == UIUtil::PrinterEnums::Landscape;
}

// Works in three steps: paper size in millimetres to pixels, margins to pixels, then paper minus
// margins. Portrait A4 (210 x 297 mm) at 96 dpi gives a paper of 793 x 1122 pixels; margins of one
// inch take 96 from each side and leave a page of 601 x 930. Callers must test valid first, since
// a refused layout may be partly filled.
PrintPageLayout PrintManagerSingleton::pageLayout(const UIUtil::PrintSettings *settings, int dpi, PrintView *view)
{
    PrintPageLayout layout;
    if (!settings)
        return layout;
    QSizeF millimetres = UIUtil::PrintSettings::pageSizeMillimetres(settings->paperSize());
    if (millimetres.isNull() || millimetres.isEmpty())
        return layout;
    layout.landscape = printsLandscape(view, settings);
    // The sides are swapped before the margins come off, so left stays left on the turned sheet.
    // Landscape A4 becomes 1122 x 793 pixels.
    if (layout.landscape)
        millimetres.transpose();
    layout.dpi = dpi;
    layout.paper = QSize(int(millimetres.width() * dpi / 25.4), int(millimetres.height() * dpi / 25.4));
    const UIUtil::UnitsEnums::UnitMeasure unit = settings->printUnitMeasure();
    layout.margins = QMarginsF(marginInches(settings->marginLeft(), unit) * dpi,
                               marginInches(settings->marginTop(), unit) * dpi,
                               marginInches(settings->marginRight(), unit) * dpi,
                               marginInches(settings->marginBottom(), unit) * dpi);
    const int width = int(layout.paper.width() - layout.margins.left() - layout.margins.right());
    const int height = int(layout.paper.height() - layout.margins.top() - layout.margins.bottom());
    // Margins that leave no paper give nothing to print on.
    if (width <= 0 || height <= 0)
        return layout;
    // The page starts at 0,0 and not at the margin; whoever draws it adds the left and top margin
    // as an offset.
    layout.page = QRect(0, 0, width, height);
    layout.valid = true;
    return layout;
}

// Takes 1-based page numbers and returns 0-based indices. With 5 pages and the range 2 to 4 the
// result is 1, 2, 3, or 3, 2, 1 with the last page first. A range outside the count gives an empty
// list.
QList<int> PrintManagerSingleton::pageOrder(int count, int first, int last, bool lastPageFirst)
{
    QList<int> order;
    for (int i = 0; i < count; ++i) {
        const int number = i + 1;
        if (number >= first && number <= last)
            order.append(i);
    }
    if (lastPageFirst)
        std::reverse(order.begin(), order.end());
    return order;
}

// Fills the job members that print and renderPdf read; each successful call replaces the job
// before it. Callers must stop on false, because m_pages then still holds the pages of the earlier
// job.
bool PrintManagerSingleton::prepareJob(QWidget *parent, PrintView *view, bool withAllTitles)
{
    UIUtil::PrintSettings *settings = printSettingsOf(view);
    // Stored before the test, so a view without settings also clears the settings of the previous
    // job.
    m_jobSettings = settings;
    if (!settings) {
        qWarning("Failed to get print settings.");
        return false;
    }
    m_jobView = objectOf(view);
    // Owned by this scope, the progress window disappears on every return below. Without a parent
    // none is made.
    std::unique_ptr<QProgressDialog> progress;
    if (parent) {
        progress = std::make_unique<QProgressDialog>(parent);
        progress->setLabelText(tr("Preparing..."));
    }
    m_jobLayout = pageLayout(settings, screenDpi(), view);
    if (!m_jobLayout.valid)
        return false;
    // The numbering depends on the size of the page area, so it is brought up to date before the
    // pages are drawn.
    if (view->needsPageNumbers())
        view->updatePageNumbers(m_jobLayout.page);
    m_pages = view->printPages(m_jobLayout.page, withAllTitles, nullptr);
    return true;
}

void PrintManagerSingleton::applySettingsTo(QPrinter *printer, const UIUtil::PrintSettings *settings, PrintView *view)
{
    if (!settings || !printer)
        return;
    // The paper size goes in unturned and the orientation turns it. Passing a size that was
    // already swapped, as pageLayout does for its own sums, would turn the sheet twice.
    printer->setPageSize(QPageSize(settings->paperSize()));
    printer->setPageOrientation(printsLandscape(view, settings) ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrintPreviewDialog *PrintManagerSingleton::previewWindow() const
{
    return m_previewWindow.data();
}

PageSetupDialog *PrintManagerSingleton::pageSetupDialog() const
{
    return m_pageSetupDialog.data();
}

// Lays the pages out first and only then opens the dialog, because the dialog needs the page
// count. The call returns while the dialog is still open; the rest of the job happens in
// printDialogFinished with the members stored here. A missing view, settings, layout or printer
// ends the job before a dialog appears.
void PrintManagerSingleton::print(QWidget *parent, PrintView *view, int mode, const QString &, bool withAllTitles)
{
    m_jobMode = mode;
    if (!view || !prepareJob(parent, view, withAllTitles))
        return;
    QPrinter *printer = OrvanBase::AppEnv::instance()->printer();
    if (!printer)
        return;
    auto *settings = qobject_cast<UIUtil::PrintSettings *>(m_jobSettings.data());
    // Each job starts from the full range, whatever range the printer held before; the user can
    // narrow it in the dialog.
    printer->setPrintRange(QPrinter::AllPages);
    applySettingsTo(printer, settings, view);
    const QString name = view->printDocName();
    if (!name.isEmpty())
        printer->setDocName(name);
    printer->setCreator(OrvanBase::AppEnv::instance()->creatorText());
    auto *dialog = new QPrintDialog(printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A job with no pages still needs a valid range, hence at least 1 as the upper end.
    dialog->setMinMax(1, qMax(1, m_pages.size()));
    connect(dialog, QOverload<QPrinter *>::of(&QPrintDialog::accepted), this,
            &PrintManagerSingleton::printDialogFinished);
    // open() doesn't wait for the answer, so nothing that the printing needs may live in local
    // variables here.
    dialog->open();
}

void PrintManagerSingleton::sendJobMessage(const QString &text)
{
    // Once the view is closed the message is dropped; the printing itself goes on, since the pages
    // are finished pictures.
    if (PrintView *view = printViewOf(m_jobView.data()))
        view->printMessage(InfoLevel, text);
}

void PrintManagerSingleton::printDialogFinished(QPrinter *printer)
{
    // The settings may have gone with their document while the print dialog was open.
    auto *settings = qobject_cast<UIUtil::PrintSettings *>(m_jobSettings.data());
    // Null settings are passed on as they are: printPagesOn returns at once without them, and
    // nothing is printed.
    printPagesOn(printer, m_pages, settings, m_jobMode, [this](int page) {
        sendJobMessage(page == 0 ? tr("Printing...") : tr("Printing page %1...").arg(page));
    });
}

void PrintManagerSingleton::printPagesOn(QPrinter *printer, const QList<QPicture> &pages,
                                         const UIUtil::PrintSettings *settings, int mode,
                                         const std::function<void(int)> &progress)
{
    if (!printer || !settings)
        return;
    // The printer keeps its own resolution; the margins are placed in its device pixels.
    const UIUtil::UnitsEnums::UnitMeasure unit = settings->printUnitMeasure();
    // The offset is in the printer's pixels, not the layout's: a margin of one inch is 300 at 300
    // dpi, though the layout counted 96 for it.
    const QPoint offset(int(printer->logicalDpiX() * marginInches(settings->marginLeft(), unit)),
                        int(printer->logicalDpiY() * marginInches(settings->marginTop(), unit)));
    // Reported before painting begins, so the caller hears 0 even if the painter then fails to
    // start.
    progress(0);
    // Full-page mode before painting starts: a PDF printer set to it afterwards keeps its
    // printable-area margin and would shift every page by it.
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer))
        return;

    int first = 1;
    int last = std::numeric_limits<int>::max();
    // Only mode 0 follows the range chosen in the dialog. Any other mode keeps 1 to the largest
    // int, which covers all pages.
    if (mode == 0) {
        if (printer->printRange() == QPrinter::AllPages) {
            first = 0;
        } else if (printer->printRange() == QPrinter::PageRange) {
            first = printer->fromPage();
            last = printer->toPage();
            // Qt reports 0 to 0 when no range was entered, which here means every page.
            if (first == 0 && last == 0)
                last = std::numeric_limits<int>::max();
        }
    }
    const QList<int> order = pageOrder(pages.size(), first, last, printer->pageOrder() == QPrinter::LastPageFirst);
    for (int k = 0; k < order.size(); ++k) {
        const int index = order.at(k);
        // Reports the page's own number, not how many are done: pages 2 to 4 printed last first
        // report 4, 3, 2.
        progress(index + 1);
        drawPage(painter, pages.at(index), offset);
        // The painter starts on a first sheet by itself, so a new one is asked for only between
        // pages. Asking after the last page would add a blank sheet.
        if (k + 1 < order.size())
            printer->newPage();
    }
    painter.end();
}

QByteArray PrintManagerSingleton::renderPdf(QWidget *parent, PrintView *view, bool withAllTitles)
{
    if (!view || !prepareJob(parent, view, withAllTitles))
        return QByteArray();
    auto *settings = qobject_cast<UIUtil::PrintSettings *>(m_jobSettings.data());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter first and then the writer, before the bytes are
        // returned. The closing part of a PDF is written when painting ends, so a return from
        // inside the block could hand over an incomplete file.
        QPdfWriter writer(&buffer);
        writer.setCreator(QCoreApplication::applicationName());
        // The writer must run at the layout's dpi, because the offset below is taken straight from
        // the layout's pixel margins. At another resolution a margin of 96 pixels would no longer
        // be one inch.
        writer.setResolution(m_jobLayout.dpi);
        // The margins are placed by the drawing, as on a printer: a writer's own margins would
        // move the pages a second time.
        writer.setPageLayout(QPageLayout(QPageSize(settings->paperSize()),
                                         m_jobLayout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF()));
        QPainter painter(&writer);
        const QPoint offset(int(m_jobLayout.margins.left()), int(m_jobLayout.margins.top()));
        for (int i = 0; i < m_pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            drawPage(painter, m_pages.at(i), offset);
        }
    }
    return bytes;
}

// Builds the whole PDF in memory before the target file is touched.
bool PrintManagerSingleton::saveAsPdf(QWidget *parent, const QString &fileName, QString *failure)
{
    PrintView *view = printViewOf(m_focusedView.data());
    const QString failedText = tr("Failed to save '%1' as PDF.").arg(fileName);
    if (!view) {
        if (failure)
            *failure = failedText + QLatin1Char('\n') + tr("There is no view to print.");
        return false;
    }
    emit logMessage(InfoLevel, tr("Saving as PDF to '%1'...").arg(fileName));
    const QByteArray bytes = renderPdf(parent, view, false);
    // A page that cannot be laid out writes no file rather than an empty one.
    QString reason = tr("The pages could not be laid out.");
    // With no bytes the file is not written at all and the reason keeps the text set above;
    // otherwise writeWhole receives it to fill in its own.
    const bool written = !bytes.isEmpty() && Util::CheckedSaveFile::writeWhole(fileName, bytes, &reason);
    if (!written) {
        emit logMessage(WarningLevel, failedText);
        if (failure)
            *failure = failedText + QLatin1Char('\n') + reason;
        return false;
    }
    emit logMessage(InfoLevel, tr("Saving as PDF done."));
    return true;
}

void PrintManagerSingleton::pageSetup(QWidget *, PrintView *view)
{
    if (!view)
        return;
    if (!m_pageSetupDialog) {
        // Made once and then reused for every view. Each change in it redraws the open preview
        // through updatePrintPreview.
        m_pageSetupDialog = new PageSetupDialog(nullptr, nullptr, false);
        connect(m_pageSetupDialog.data(), &PageSetupDialog::changed, this, &PrintManagerSingleton::updatePrintPreview,
                Qt::UniqueConnection);
    }
    m_pageSetupDialog->show();
    m_pageSetupDialog->activateWindow();
    m_pageSetupDialog->setPrintView(view);
}

void PrintManagerSingleton::preview(QWidget *parent, PrintView *view)
{
    UIUtil::PrintSettings *settings = printSettingsOf(view);
    if (!settings)
        return;
    if (settings->paperSize() == QPageSize::Custom) {
        const QPageSize::PageSizeId fallback = QPrinter(QPrinter::ScreenResolution).pageLayout().pageSize().id();
        if (fallback != QPageSize::Custom) {
            // This changes the view's own print settings, so later prints of the same view use the
            // fallback size too.
            settings->setPaperSize(fallback);
        } else {
            pageSetup(parent, view);
            if (settings->paperSize() == QPageSize::Custom) {
                UIUtil::MsgBox::showWarning(nullptr, tr("Unknown Page Size"),
                                            tr("Unknown page size, cannot continue without default page size."));
                return;
            }
        }
    }
    // One preview exists at a time. The old window is closed now but deleted later from the event
    // loop, so events still under way for it can finish.
    if (m_previewWindow) {
        m_previewWindow->close();
        m_previewWindow->deleteLater();
    }
    auto *window = new PrintPreviewDialog(parent);
    m_previewWindow = window;
    // The view must be set before refresh() below, which draws the pages from it at once.
    window->setPrintView(objectOf(view));
    connect(window, &PrintPreviewDialog::pageSetupClicked, this, &PrintManagerSingleton::pageSetupFromPrintPreview,
            Qt::UniqueConnection);
    connect(window, &PrintPreviewDialog::printClicked, this, &PrintManagerSingleton::printFromPrintPreview,
            Qt::UniqueConnection);
    if (parent) {
        window->setGeometry(parent->geometry());
        if (parent->isMaximized())
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->refresh();

    // The page setup dialog exists and holds the view's settings, ready for the preview's
    // Page Setup command, without showing it now.
    pageSetup(parent, view);
    if (m_pageSetupDialog && m_pageSetupDialog->isVisible())
        m_pageSetupDialog->hide();
}

// Moving to another view, or to null, first hides both shared windows so they don't go on showing
// the old one. Setting the same view again leaves them open.
void PrintManagerSingleton::setFocusedView(QObject *view)
{
    if (m_focusedView && m_focusedView != view)
        clearFocusedView();
    m_focusedView = view;
    if (m_pageSetupDialog)
        m_pageSetupDialog->setPrintView(printViewOf(view));
    if (m_previewWindow)
        m_previewWindow->setPrintView(view);
}

// Hides the windows and takes the view from the preview. m_focusedView is left alone here;
// setFocusedView is the place that assigns it.
void PrintManagerSingleton::clearFocusedView()
{
    if (m_pageSetupDialog)
        m_pageSetupDialog->hide();
    if (m_previewWindow) {
        m_previewWindow->hide();
        m_previewWindow->setPrintView(nullptr);
    }
}

void PrintManagerSingleton::updatePrintPreview()
{
    if (m_previewWindow)
        m_previewWindow->refresh();
}

void PrintManagerSingleton::closePrintPreview()
{
    if (m_previewWindow)
        m_previewWindow->hide();
}

void PrintManagerSingleton::pageSetupFromPrintPreview()
{
    // preview() has already created the dialog and given it the view, so showing it is enough.
    if (!m_pageSetupDialog)
        return;
    m_pageSetupDialog->show();
    m_pageSetupDialog->raise();
}

void PrintManagerSingleton::printFromPrintPreview()
{
    // Prints the focused view through the normal dialog, with the preview window as the dialog's
    // parent.
    if (PrintView *view = printViewOf(m_focusedView.data()))
        print(m_previewWindow.data(), view, 0, QString(), false);
}

} // namespace PrintMan
} // namespace Orvan
