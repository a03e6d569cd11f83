#pragma once

#include "app/startup/ProgramEntry.h"
#include "framework/app/SplashScreen.h"

namespace Orvan {
namespace OrvanApp {

// The splash screen that also runs the start-up sequence on the event loop's first turn:
// settings and services, style, icons, printer, fonts, shapes, the container factory, and
// the documents to open. Each stage shows its text so the user sees progress.
class MainStartup : public UIUtil::SplashScreen
{
    Q_OBJECT
public:
    MainStartup(const QPixmap &pixmap, const StartupHandOver &handOver);
    ~MainStartup() override;

    // The documents of the command line and those a second start sent meanwhile, each
    // queued once, in that order; "Loading '%1'..." is shown for each.
    void queueDocuments();

    // Opens the update dialog over the parent (the splash screen) when a check is due and
    // possible, or a reminder of a known update is due; nothing while checks are disabled.
    static void checkForUpdates(QWidget *parent);

    // Sets the container factory and registers every manager kind the program builds.
    static void registerManagers();

public slots:
    // Runs the sequence once and closes the splash screen; a settings store that cannot be
    // opened ends the process with -1.
    void startup();

    // The platform's restored session, else the saved session named after a leading
    // "/restart"; empty when there is none to restore.
    QString sessionToRestore() const;

private:
    void registerSettings();
    void applyDocumentDefaults();
    void prepareUserFolders();
    void applySkin();
    void applyFonts();
    void showStage(const char *text);
    // Says once, over the first window, that the user's settings could not be read and were
    // started afresh.
    void reportSettingsReset();

    StartupHandOver m_handOver;
    bool m_started = false;
};

} // namespace OrvanApp
} // namespace Orvan
