#pragma once

#include "framework/docs/DocContainer.h"
#include "framework/views/PresentationView.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPicture>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QMenu;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace OrvanBase {
class Container;
}

namespace DocWindowMan {

class DocViewFrame;
class DocWindowClient;
class DocWindowSplitter;
class PreviewAhead;

// The top-level window of one document: hosts the window's container of managers, shares
// its area between the map view and the text view in a splitter, shows the file name and
// dirty mark in its title and asks its close clients before it closes. The presenter drives
// it, and it passes each request on to its views.
class DocWindow : public OrvanWidgets::SDIMainWindow,
                  public DocLib::DocContainer,
                  public PresentationMan::PresentationView
{
    Q_OBJECT
public:
    // The splitter layouts: which view sits where.
    enum SplitterLayout { MapText = 0, TextMap = 1, MapOverText = 2, TextOverMap = 3, TextOnly = 4, MapOnly = 5 };

    DocWindow(QWidget *parent, Qt::WindowFlags flags, OrvanBase::Container *container, DocLib::Doc *doc,
              bool manageStatusBar, bool showRibbon);
    ~DocWindow() override;

    DocLib::Doc *document() const;
    OrvanBase::Container *container() const;

    virtual void buildViews();
    virtual void connectWindow();
    virtual void postStartupViews();
    virtual void shutdownViews();
    virtual QString windowTitleText() const;

    QSize minimumSizeHint() const override;
    // The frame's context menu: the panels and tool bars, then the window's own options.
    QMenu *createPopupMenu() override;

    // DocContainer
    void commitEdits() override;
    void setDoc(QObject *doc) override;
    void docChanged(QObject *oldDoc, QObject *newDoc) override;

    // PresentationView: the map view is asked first, the text view only when the map view
    // agrees; the answer is the map view's unless said otherwise.
    bool presentationAvailable() override;
    // True when either view has something to show.
    bool hasPresentableContent() override;
    // Refused by the map view: false; otherwise the text view's answer.
    bool preparePresentation(Document::PresentationStyle *style) override;
    // Remembers the window's state and views, goes full screen and takes the presentation's
    // layout when the style asks; refused by the map view: false, else the text view's answer.
    bool beginPresentation() override;
    // Gives the window back the state and views it had before the presentation.
    bool endPresentation() override;
    bool firstIdea() override;
    bool nextIdea() override;
    bool previousIdea() override;
    // The map view only.
    bool presentationZoomIn() override;
    bool presentationZoomOut() override;
    void applyViewLayout() override { arrangeViews(); }
    bool isPresenting() const { return m_presenting; }

    DocViewFrame *activeViewFrame() const;
    QList<DocViewFrame *> viewFrames() const;
    DocWindowSplitter *splitter() const;

    // Views and their shares of the splitter.
    void setViewShares(double textShare, double mapShare);
    // Shows the layout and shares last remembered for the document's file; false when none
    // are. Remembering happens when the document is saved and when the window closes.
    bool applyRememberedViews();
    void rememberViews();
    void viewShares(double *textShare, double *mapShare) const;
    void splitEvenly();
    void setSplitterLayout(int layout);
    int splitterLayout() const { return m_splitterLayout; }
    void resetViews();
    bool isOneViewFullSize() const;
    bool isTextViewFullSize() const;
    bool isTextViewVisible() const;
    bool isSplitLayoutShown(int layout) const;
    DocViewFrame *mindmapViewFrame() const;
    DocViewFrame *textViewFrame() const;
    int textViewIndex() const;
    int mindmapViewIndex() const;
    // The screen's dots per inch over 96, or 1 before the window has a screen.
    double screenScale() const;

    // The whole image, or given a valid size the image scaled to fit it.
    QImage imageOfCurrentView(const QSize &fit = QSize()) const;
    // The image map of the view whose image imageOfCurrentView gives.
    QString imageMapOfCurrentView() const;
    QPicture pictureOfCurrentView(int option) const;
    void addContextMenuEntries(QMenu *menu);

    void addDocWindowClient(DocWindowClient *client);
    void removeDocWindowClient(DocWindowClient *client);

    // Says in the status bar, until called with an empty text, that the document's changes are
    // not being autosaved, why and what to do; the details are its tip.
    void showAutoSaveProblem(const QString &text, const QString &details);
    // What the status bar says of it; empty when nothing.
    QString autoSaveProblem() const;

    bool fullScreen() const { return m_fullScreen; }
    bool isClosing() const { return m_closing; }

signals:
    void docPtrChanged(Orvan::DocLib::Doc *oldDoc, Orvan::DocLib::Doc *newDoc);
    void operationStackReplaced();
    void goingToClose(Orvan::DocWindowMan::DocWindow *window);
    void splitterMoved();
    void updateButtons();
    // A view's clicks and Escape, passed on for the presenter's mouse control.
    void leftClicked();
    void rightClicked();
    void doubleClicked();
    void escapeHit();

public slots:
    virtual void onDocViewFrameActivated(QObject *frame);
    virtual void onDocViewFrameDeactivated(QObject *frame);
    void maximiseTextView();
    void maximiseMindmapView();
    void resizeTo1024x768();
    void forceClose();
    virtual void handleScreenChanged();
    virtual void handleLogicalDPIChanged();
    virtual void refresh();
    virtual void reload();
    virtual void docWindowSplitScreenStyleChanged(int layout);
    virtual void setFullScreen(bool on);
    virtual void toggleFullScreen();
    // Asks the window's presenter to stop a running presentation.
    virtual void stopPresenter();
    // Opens and closes the ribbon's File menu once, shortly after the window is first shown.
    void workAroundTitanRibbonSystemMenuBugTriggered();
    virtual void handleFileNameChanged(const QString &fileName);
    virtual void handleTitleChanged(const QString &title);
    virtual void handleDirtyChanged(bool dirty);
    void handleSplitterMoved(int pos, int index);
    void handleSwipeLeft();
    void handleSwipeRight();
    void handleSwipeUp();
    void handleSwipeDown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Sets the title and its changed mark together.
    void showTitle();
    void createViews();
    DocViewFrame *createView(const QString &name, const QString &accessibleName, const QString &description);
    // The active view when it offers what is asked for, else the first other view that does.
    DocViewFrame *viewOffering(bool (DocViewFrame::*offers)() const) const;
    void arrangeViews();
    // Tells the window's managers of the view given the focus while the window is not active.
    void announceFocusedView();
    void applyScreenScale();
    // Full screen hides the ribbon and its quick-access bar with the other bars.
    void setRibbonShown(bool shown);
    void storeMainWindowOptions();
    void connectDocument(DocLib::Doc *doc);
    // Asks the map view, then the text view only when the map view agreed. The answer is
    // false when the map view refused, else the text view's answer or simply true.
    bool passInTurn(const std::function<bool(PresentationMan::PresentationView *)> &request, bool textAnswers);

    QPointer<QObject> m_container;
    QPointer<DocViewFrame> m_activeView;
    PreviewAhead *m_previewAhead = nullptr;
    bool m_forceClose = false;
    bool m_shownOnce = false;
    // From building the views until their start-up is over: the views were just made from the
    // document, so sharing the window between them refreshes neither.
    bool m_viewsJustBuilt = false;
    bool m_fullScreen = false;
    QList<DocWindowClient *> m_clients;
    QPointer<DocWindowSplitter> m_splitter;
    QList<QPointer<DocViewFrame>> m_views;
    int m_splitterLayout = MapText;
    QSize m_fullScreenSize;
    Qt::WindowStates m_fullScreenState;
    // The panels and tool bars as they showed before full screen, each by its widget: those
    // added meanwhile (the presenter's panel) keep their own visibility.
    QList<QPair<QPointer<QWidget>, bool>> m_barVisibility;
    bool m_statusBarVisible = true;
    QPointer<QWidget> m_autoSaveProblem;
    bool m_closing = false;
    // Taken from the presentation style, and remembered while a presentation runs.
    bool m_presentationFullScreen = true;
    int m_presentationLayout = MapText;
    int m_layoutBeforePresentation = MapText;
    double m_textShareBeforePresentation = 0.5;
    double m_mapShareBeforePresentation = 0.5;
    bool m_maximisedBeforePresentation = false;
    bool m_presenting = false;
    // No text view manager made the text pane: a placeholder stands in for it.
    bool m_textViewStandsIn = false;
};

// The window's geometry as text, for windows stored to be reopened later.
QMap<QString, QString> mainWindowGeometry(QMainWindow *window);
void restoreMainWindowGeometry(QMainWindow *window, const QMap<QString, QString> &geometry, bool usePosition);

} // namespace DocWindowMan
} // namespace Orvan
