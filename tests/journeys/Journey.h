#pragma once

#include "tests/support/XServer.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>

namespace TestSupport {

// One person's session with the real program under an X server of its own: folders of its own
// for settings and documents, the program started and killed as a process, its windows waited
// for by name, and a picture of the screen saved at each main step under the build folder.
class Journey
{
public:
    // name: the folder of this journey's pictures.
    explicit Journey(const QString &name);
    ~Journey();

    bool isReady() const;
    XServer &x() { return m_x; }
    // A path in the journey's documents folder.
    QString documentPath(const QString &name) const;

    // Sets a variable of the program's environment for the starts that follow.
    void setEnvironment(const QString &name, const QString &value);
    // Starts the program with these arguments; false when it cannot start.
    bool start(const QStringList &arguments = {});
    // Kills it as a crash would; its windows are gone when this returns true.
    bool kill();
    // Waits for it to end by itself; true when it ended normally.
    bool waitForExit(int timeoutMs = 30000);
    QProcess::ProcessState state() const;
    // What the program wrote on its error channel so far.
    QByteArray errorOutput();

    // Waits until a shown window's name matches the pattern; its id, empty on a time-out.
    QString waitForWindow(const QString &namePattern, int timeoutMs = 30000);
    // Waits for a shown window matching the pattern that is none of those known; its id,
    // empty on a time-out.
    QString waitForNewWindow(const QStringList &known, const QString &namePattern, int timeoutMs = 30000);
    // Waits until no shown window's name matches the pattern.
    bool waitForNoWindow(const QString &namePattern, int timeoutMs = 30000);
    // Waits until the window has the keyboard focus, giving it the focus first.
    bool focus(const QString &window);

    // Opens a file from the window as a person does: Open, "Open Other Document...", its path
    // typed into the file dialog. True once the file dialog has taken the path.
    bool openThroughDialogs(const QString &window, const QString &path);
    // With the map and text side by side, clicks the text view's first idea (a text idea, whose
    // editor brings the ribbon's Text page) and goes on from the end of its title into its body.
    bool enterFirstIdeaBody(const QString &window);
    // Saves the window's document as a person does: File, Save As, the path typed, the type
    // whose text starts with filter chosen from the list. True once the dialog has taken the
    // path; otherwise the step it stopped at is logged beside a picture of the screen.
    bool saveAs(const QString &window, const QString &filter, const QString &path);

    // Saves the screen as "<step>.png", numbered in order, and returns its path.
    QString shot(const QString &step);
    // A path beside the pictures, for pictures other programs make of what this one wrote.
    QString besideShots(const QString &name) const;
    // Where on the window a patch of this colour shows (its middle, in the window's own
    // coordinates), as a person finds an idea by its look; null when none shows.
    QPoint findColour(const QString &window, const QColor &colour);
    // Where the light title written on an idea of this fill colour shows (the middle of the
    // light pixels lying between the fill's pixels on their row), as a person aims a click at
    // an idea's title; null when none shows.
    QPoint findTitleOn(const QString &window, const QColor &fill);
    // Each separate patch of this colour on the window (at least minPixels large), in the
    // window's own coordinates, from top to bottom and left to right: ideas of one colour
    // told apart by where they stand. Solid patches leave out thin lines (links of the
    // idea's colour, the point where two ideas touch); the others keep them (frames).
    QVector<QRect> findPatches(const QString &window, const QColor &colour, int minPixels = 200, bool solid = true);
    // Waits until the window shows at least count solid patches of this colour; the patches
    // found last.
    QVector<QRect> waitForPatches(const QString &window, const QColor &colour, int count, int minPixels = 200,
                                  int timeoutMs = 20000);
    // Clicks at a point of the window and waits until the area shows something else (a
    // menu or list that opens; a blinking text cursor does not count); false when it stays
    // as it was.
    bool clickAndWaitForChange(const QString &window, QPoint at, const QRect &area, int timeoutMs = 10000);
    // The same for key presses.
    bool keysAndWaitForChange(const QString &window, const QStringList &keys, const QRect &area,
                              int timeoutMs = 10000);
    // Sends the keys and waits until a menu of the program's pops up (a window of its own
    // without a name) and is drawn, so that the keys that pick an entry reach it and not what
    // is under it; the menu's window, empty when none came.
    QString keysAndWaitForMenu(const QStringList &keys, int timeoutMs = 10000);
    // Sends the keys that pick an entry of the menu, then waits until the menu is gone and the
    // window's area is drawn again (a grab of the place the menu left, before it is drawn
    // again, shows what stood there missing).
    bool chooseFromMenu(const QString &menu, const QStringList &keys, const QString &window, const QRect &area);
    // Waits until the area shows the same twice a moment apart, but for a blinking text
    // cursor (an opening view has done moving, so that a click reaches what it aims at);
    // false when it keeps changing.
    bool waitForStill(const QString &window, const QRect &area, int timeoutMs = 20000);
    // Waits until an idea's title editor shows on the map (a plain black frame as large as an
    // idea, below the window's commands), or with shown false until none does.
    bool waitForTitleEditor(const QString &window, bool shown = true, int timeoutMs = 20000);
    // Writes settings the program reads when it starts, as the options dialog would; the
    // installation's lines ("key=value") go at the store's top level, where an installation
    // keeps what it gives every user.
    bool writeSettings(const QStringList &lines, const QStringList &installation = {});
    // The area of the window as the screen shows it now.
    QImage grab(const QString &window, const QRect &area);

private:
    QString shotFolder() const;
    // The whole screen as it shows now, null when it could not be taken. Kept as a bare
    // bitmap: the looks between steps are many, and writing and reading each as a PNG cost
    // more than all else a journey's own process does.
    QImage screen();
    // Waits until the list names a window not among the known ones (or the program ends);
    // that window, empty when none came.
    QString waitForNewAmong(const QStringList &known, const std::function<QStringList()> &listed, int timeoutMs);
    // The step at which Save As stopped, empty when the dialog took the path.
    QString saveAsSteps(const QString &window, const QString &filter, const QString &path);
    // Waits until the area shows something other than before (a grab, not null) but for a
    // blinking text cursor; false when it stays as it was.
    bool waitForChange(const QString &window, const QRect &area, const QImage &before, int timeoutMs);

    QString m_name;
    QTemporaryDir m_root;
    XServer m_x;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errors;
    QProcessEnvironment m_environment;
    int m_shots = 0;
};

bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace TestSupport
