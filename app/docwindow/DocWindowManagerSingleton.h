#pragma once

#include "app/docman/ActiveDocWidgetProvider.h"
#include "core/Singleton.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace Orvan {
namespace DocLib {
class Doc;
}

namespace DocWindowMan {

class DocWindow;

// The registry of open document windows: creates a window for a document with its own
// container and log window, places it on the screen, answers which window is active and
// brings a file's window forward. A closed window's slot stays empty until reused.
class DocWindowManagerSingleton : public QObject, public Orvan::Util::Singleton, public DocMan::ActiveDocWidgetProvider
{
    Q_OBJECT
public:
    static DocWindowManagerSingleton *instance();
    static DocWindowManagerSingleton *existingInstance();
    ~DocWindowManagerSingleton() override;

    void shutdown() override;

    // The new window, already shown.
    DocWindow *createDocWindow(DocLib::Doc *doc, const QString &title, DocWindow *reference);

    int registerDocWindow(DocWindow *window);
    void unregisterDocWindow(DocWindow *window);
    int docWindowCount() const;
    QList<DocWindow *> docWindows() const;
    QWidget *activeDocWidget() const override;
    DocWindow *activeDocWindow() const;
    bool isShowingFile(const QString &path) const;
    void raiseWindowsShowingFile(const QString &path);
    // After the choice between the ribbon and the menus changed: asks whether the open windows
    // built the other way are built anew at once (each shows its document as before), and does
    // so. True when they were.
    bool offerInterfaceSwitch(QWidget *parent);

signals:
    void newDocWindowInFocus();
    void docWindowGoesOutOfFocus(Orvan::DocWindowMan::DocWindow *window);
    void logMessage(int level, const QString &text);
    void noOpenDocWindows();

public slots:
    void onWindowActivated(QWidget *widget);
    void onDocWindowClosing(Orvan::DocWindowMan::DocWindow *window);
    void showDocument(const QString &path);
    void emitLogMessage(int level, const QString &text);
    void handleQuit();

private:
    DocWindowManagerSingleton();
    void placeFirstWindow(DocWindow *window);
    void placeLikeReference(DocWindow *window, DocWindow *reference);
    void rebuildWindow(DocWindow *window);

    static DocWindowManagerSingleton *s_instance;

    QVector<QPointer<DocWindow>> m_windows;
};

} // namespace DocWindowMan
} // namespace Orvan
