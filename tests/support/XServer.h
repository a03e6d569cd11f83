#pragma once

#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QByteArray;

namespace TestSupport {

// Runs a program to its end; its exit code, or -1 when it could not start, hung or crashed.
// Its output (standard output and error together) is kept in output.
int runToEnd(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
             int timeoutMs = 180000);

// An X server of the test's own (Xvfb), so that the program runs as on a desktop (no offscreen
// platform). Its windows are found by name and driven with real key and mouse events (xdotool's
// XTEST input, as a person's), and the screen can be saved as a picture. There is no window
// manager: a window gets the keyboard when the test gives it the focus.
class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // ":N", empty when the server did not start.
    QString display() const { return m_display; }
    // The environment with this display, for a Qt program on it.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The shown windows whose name matches the pattern (a regular expression), as window ids.
    QStringList windows(const QString &namePattern) const;
    // The same by the windows' class: a menu or list that pops up has no name of its own.
    QStringList windowsOfClass(const QString &classPattern) const;
    bool hasWindow(const QString &namePattern) const { return !windows(namePattern).isEmpty(); }
    // The window's name, empty when it is gone.
    QString windowName(const QString &window) const;
    // The window's place and size on the screen.
    QRect windowGeometry(const QString &window) const;
    // The window that has the keyboard focus, empty when none.
    QString focusedWindow() const;

    // Gives the window the keyboard focus and raises it.
    bool focus(const QString &window) const;
    // Key combinations in xdotool's names ("ctrl+s", "Return", "alt+F4"), one after another.
    bool keys(const QStringList &combinations) const;
    // Types the text as key presses.
    bool type(const QString &text) const;
    // Clicks (or double-clicks) at a point of the window, in its own coordinates.
    bool click(const QString &window, QPoint at, int button = 1, int count = 1) const;
    // Presses at one point of the window and releases at another, moving in steps between.
    bool drag(const QString &window, QPoint from, QPoint to) const;

    // Saves the whole screen as a PNG file.
    bool screenshot(const QString &path) const;

private:
    int xdotool(const QStringList &arguments, QByteArray *output = nullptr) const;
    // The shown windows that xdotool's search finds by the given field ("--name", "--class").
    QStringList search(const QString &field, const QString &pattern) const;

    QProcess m_process;
    QString m_display;
};

} // namespace TestSupport
