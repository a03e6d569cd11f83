#pragma once

#include "widgets/windows/MainWindow.h"

#include <QPointer>
#include <QPrintPreviewWidget>

class QAction;
class QComboBox;
class QPrinter;

namespace Orvan {
namespace PrintMan {

class PrintView;

// Shows the pages of one print view as they would be printed, with commands to print, set
// up the page, zoom, lay the preview out and move between pages. It sends nothing to a
// printer itself: Print and Page Setup are signals that the print service answers.
class PrintPreviewDialog : public OrvanWidgets::MainWindow
{
    Q_OBJECT
public:
    explicit PrintPreviewDialog(QWidget *parent = nullptr);
    ~PrintPreviewDialog() override;

    // The view whose pages are painted from now on; the preview is not re-rendered here.
    void setPrintView(QObject *view);
    QObject *printView() const { return m_view.data(); }
    QPrintPreviewWidget *previewWidget() const { return m_preview.data(); }

signals:
    void pageSetupClicked();
    void printClicked();

public slots:
    void emitLogMessage(int level, const QString &text) override;

    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void sideBySidePageView();
    void singlePageView();
    void gridPageView();
    void nextPage();
    void prevPage();
    void startPage();
    void endPage();
    void pageSetup();
    void print();
    void refresh();
    void setCurrentPage(int page);
    void handleCurrentPageComboChanged(const QString &text);
    void handlePreviewChanged();
    void handleCurrentPageChanged();
    void handlePaintRequested(QPrinter *printer);

private:
    QAction *addCommand(QToolBar *bar, const QString &text, const QString &tip, const char *icon);

    QPointer<QObject> m_view;
    QPointer<QPrintPreviewWidget> m_preview;
    QPointer<QAction> m_nextPage;
    QPointer<QAction> m_prevPage;
    QPointer<QAction> m_singlePage;
    QPointer<QAction> m_sideBySide;
    QPointer<QAction> m_overview;
    QPointer<QComboBox> m_pageCombo;
};

} // namespace PrintMan
} // namespace Orvan
