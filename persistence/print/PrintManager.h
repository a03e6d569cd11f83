#pragma once

#include "framework/managers/Manager.h"
#include "framework/views/PrintMenuContributor.h"

#include <QAction>
#include <QPointer>

class QPrinter;

namespace Orvan {
namespace PrintMan {

class PrintView;

// The window's four print commands, watched, not owned: the actions are children of the window.
struct PrintManagerUIWidgets
{
    QPointer<QAction> print;
    QPointer<QAction> pageSetup;
    QPointer<QAction> printPreview;
    QPointer<QAction> printWithAllTitles;
};

// The window's print commands: page setup, print, print with all titles and preview of the
// focused print view, all done by the process-wide print service.
class PrintManager : public OrvanBase::Manager, public PrintMenuContributor
{
    Q_OBJECT
public:
    explicit PrintManager(QObject *container);
    ~PrintManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    // The print command as a pie entry (icon only), and as "&Print" after a separator in a
    // context menu (a bare separator when the command is gone).
    void addPrintAction(PrintView *view, UIUtil::PieMenuIF *pie, bool readOnly) override;
    void addPrintMenuActions(PrintView *view, QMenu *menu, bool readOnly) override;

    // Prints a given view, as the floating idea editors do.
    void printView(PrintView *view, int mode, const QString &fileName, bool withAllTitles) override;
    void previewView(PrintView *view) override;

    QObject *currentPrintView() const { return m_currentView.data(); }
    const PrintManagerUIWidgets &commands() const { return m_commands; }

public slots:
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

    void printWithAllTitles();
    void print(bool withAllTitles);
    void print();
    void printPreview();
    void pageSetup();
    void updatePrintPreview();
    void closePrintPreview();
    void showPrintPreview(QPrinter *printer);

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    QWidget *mainWindow() const;
    void enableCommands(bool enabled);
    void routeHelp();

    QPointer<QObject> m_currentView;
    PrintManagerUIWidgets m_commands;
};

} // namespace PrintMan
} // namespace Orvan
