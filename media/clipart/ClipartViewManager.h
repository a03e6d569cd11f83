#pragma once

#include "framework/managers/Manager.h"
#include "media/clipart/ClipartViewWidget.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>
#include <QString>

#include <memory>

namespace Orvan {
namespace ClipartViewMan {

// The window's clip-art command, dock, viewer and options command; held, not owned.
struct ClipartViewManagerUIWidgets
{
    QPointer<QAction> showHideAction;
    QPointer<QDockWidget> dock;
    QPointer<ClipartView::ClipartViewWidget> viewer;
    QPointer<QAction> settingsAction;
};

// Gives every document window its clip-art viewer: the dock with the browser widget, the
// command that shows and hides it, the options command, the name search and the way to the
// paint window. The dock starts hidden in every new window.
class ClipartViewManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit ClipartViewManager(QObject *container);
    ~ClipartViewManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    const ClipartViewManagerUIWidgets &widgets() const { return *m_widgets; }
    // The folder a name search covers when it is asked from the shown folder: the whole
    // clip-art tree from inside it, else the shown folder and what lies below.
    static QString searchRoot(const QString &clipartRoot, const QString &shown);

public slots:
    void handleSettings();
    void showHideClipartViewer();
    void clipartViewerVisibilityChanged(bool visible);
    void handleFindToggled(bool checked);
    void handleOpenScribble();
    void handleFileSaved(const QString &path);
    void onClipartOptionsClicked();
    void refresh();
    void handleFindString(const QString &text);
    void updateButtons() override {}

private:
    void createViewer(QObject *window);
    void placeCommands(QObject *window);

    std::unique_ptr<ClipartViewManagerUIWidgets> m_widgets;
};

} // namespace ClipartViewMan
} // namespace Orvan
