#pragma once

#include "core/Singleton.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPicture>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace Orvan {
namespace UIUtil {
class PrintSettings;
}
namespace PrintMan {

class PageSetupDialog;
class PrintPreviewDialog;
class PrintView;

// Where a view's pages go on paper: the printable area in pixels at the screen's
// resolution (the coordinates every print view draws its pages in) and the margins around it.
struct PrintPageLayout
{
    bool valid = false;
    bool landscape = false;
    int dpi = 96;
    QSize paper;
    QMarginsF margins;
    QRect page;
};

// The one service behind the print commands of every window: lays a print view's pages out
// for its document's print settings, prints them through the print dialog, writes them as
// PDF and owns the page setup dialog and the preview window that all windows share.
class PrintManagerSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    // The log level of the progress lines.
    static constexpr int InfoLevel = 3;

    static PrintManagerSingleton *instance();
    static PrintManagerSingleton *existingInstance();
    ~PrintManagerSingleton() override;

    void shutdown() override;

    // Whether the view's pages are turned: the view's own choice where it makes one, else
    // the settings' orientation.
    static bool printsLandscape(PrintView *view, const UIUtil::PrintSettings *settings);
    // The printable area of the settings' paper, turned for the view when one is given;
    // invalid when the paper size is unknown.
    static PrintPageLayout pageLayout(const UIUtil::PrintSettings *settings, int dpi, PrintView *view = nullptr);
    static int screenDpi();
    // The object as a print view, or null.
    static PrintView *printViewOf(QObject *object);
    // The 0-based indices of the pages printed from a count, for a 1-based range and order.
    static QList<int> pageOrder(int count, int first, int last, bool lastPageFirst);
    // Paper size and orientation of the settings (turned for the view when one is given)
    // onto the printer.
    static void applySettingsTo(QPrinter *printer, const UIUtil::PrintSettings *settings, PrintView *view = nullptr);
    // The page loop: draws the pages onto the printer inside the settings' margins, in the
    // printer's range and order (mode 0) or all of them. Progress goes to the callback:
    // 0 before the first page, then each page's number.
    static void printPagesOn(QPrinter *printer, const QList<QPicture> &pages, const UIUtil::PrintSettings *settings,
                             int mode,
                             const std::function<void(int)> &progress);

    // Prepares the view's pages and opens the print dialog over the parent; the pages are
    // printed when the dialog is accepted. Mode 0 is the only one: the print dialog.
    void print(QWidget *parent, PrintView *view, int mode, const QString &fileName, bool withAllTitles);
    // The view's pages as a PDF file; empty when they cannot be laid out.
    QByteArray renderPdf(QWidget *parent, PrintView *view, bool withAllTitles);
    // The focused view as a PDF file. False, with a log line and the sentence for the person in
    // *failure (which file, why), when nothing could be written; an old file stays as it was.
    bool saveAsPdf(QWidget *parent, const QString &fileName, QString *failure = nullptr);
    void pageSetup(QWidget *parent, PrintView *view);
    void preview(QWidget *parent, PrintView *view);

    void setFocusedView(QObject *view);
    void clearFocusedView();
    QObject *focusedView() const { return m_focusedView.data(); }

    // The pages of the last prepared job.
    QList<QPicture> pages() const { return m_pages; }
    PrintPreviewDialog *previewWindow() const;
    PageSetupDialog *pageSetupDialog() const;

signals:
    void logMessage(int level, const QString &text);

public slots:
    void updatePrintPreview();
    void closePrintPreview();
    void pageSetupFromPrintPreview();
    void printFromPrintPreview();
    // Prints the prepared pages onto the printer the user accepted.
    void printDialogFinished(QPrinter *printer);

private:
    PrintManagerSingleton();
    // Stores the job's view and settings and lays its pages out; false when nothing can be.
    bool prepareJob(QWidget *parent, PrintView *view, bool withAllTitles);
    void sendJobMessage(const QString &text);

    static PrintManagerSingleton *s_instance;

    QPointer<QObject> m_jobSettings;
    QList<QPicture> m_pages;
    PrintPageLayout m_jobLayout;
    int m_jobMode = 0;
    // Held guarded: the view may close while the print dialog is open.
    QPointer<QObject> m_jobView;
    QPointer<PageSetupDialog> m_pageSetupDialog;
    QPointer<PrintPreviewDialog> m_previewWindow;
    QPointer<QObject> m_focusedView;
};

} // namespace PrintMan
} // namespace Orvan
