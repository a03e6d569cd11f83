#include "tests/support/XServer.h"

#include <QByteArray>


namespace TestSupport {

int runToEnd(const QString &program, const QStringList &arguments, QByteArray *output,
             const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

XServer::XServer()
{
    // Xvfb writes the display number it took once it accepts connections. By default it resets
    // whenever its last client leaves, and drops the clients that connect meanwhile: a program
    // started while the journey's xdotool calls come and go then ends at once, unable to
    // connect. Without resets every client is served, and each xdotool call is quick.
    m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1280x900x24")});
    while (m_process.waitForReadyRead(30000)) {
        if (m_process.canReadLine()) {
            m_display = QLatin1Char(':') + QString::fromLatin1(m_process.readLine()).trimmed();
            break;
        }
    }
}

XServer::~XServer()
{
    m_process.kill();
    m_process.waitForFinished();
}

QProcessEnvironment XServer::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.remove(QStringLiteral("XAUTHORITY"));
    return base;
}

int XServer::xdotool(const QStringList &arguments, QByteArray *output) const
{
    return runToEnd(QStringLiteral("xdotool"), arguments, output, environment(), 10000);
}

QStringList XServer::windows(const QString &namePattern) const
{
    return search(QStringLiteral("--name"), namePattern);
}

QStringList XServer::windowsOfClass(const QString &classPattern) const
{
    return search(QStringLiteral("--class"), classPattern);
}

QStringList XServer::search(const QString &field, const QString &pattern) const
{
    // A search that meets a window being destroyed fails with an X error: that says nothing
    // about the windows shown, so it is asked again. Finding none fails without a word.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QByteArray output;
        const int status = xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), field, pattern}, &output);
        QStringList found;
        bool garbled = false;
        for (const QString &line : QString::fromLatin1(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            bool number = false;
            line.trimmed().toULongLong(&number);
            if (number)
                found << line.trimmed();
            else
                garbled = true;
        }
        if (!garbled && (status == 0 || found.isEmpty()))
            return found;
    }
    return {};
}

QString XServer::windowName(const QString &window) const
{
    QByteArray output;
    if (xdotool({QStringLiteral("getwindowname"), window}, &output) != 0)
        return QString();
    return QString::fromUtf8(output).trimmed();
}

QRect XServer::windowGeometry(const QString &window) const
{
    QByteArray output;
    if (xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &output) != 0)
        return QRect();
    QRect geometry;
    for (const QByteArray &line : output.split('\n')) {
        const int equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const int value = line.mid(equals + 1).toInt();
        if (key == "X")
            geometry.moveLeft(value);
        else if (key == "Y")
            geometry.moveTop(value);
        else if (key == "WIDTH")
            geometry.setWidth(value);
        else if (key == "HEIGHT")
            geometry.setHeight(value);
    }
    return geometry;
}

QString XServer::focusedWindow() const
{
    QByteArray output;
    if (xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}, &output) != 0)
        return QString();
    return QString::fromLatin1(output).trimmed();
}

bool XServer::focus(const QString &window) const
{
    return xdotool({QStringLiteral("windowraise"), window, QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        == 0;
}

bool XServer::keys(const QStringList &combinations) const
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + combinations) == 0;
}

bool XServer::type(const QString &text) const
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}) == 0;
}

// A synchronous move waits until the pointer has moved, so one to where it stands already
// never ends: the pointer first steps beside the point.
static QStringList moveTo(const QString &window, QPoint at)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x() + 1),
            QString::number(at.y()), QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
            window, QString::number(at.x()), QString::number(at.y())};
}

bool XServer::click(const QString &window, QPoint at, int button, int count) const
{
    return xdotool(moveTo(window, at) + QStringList{QStringLiteral("click"),
                    QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
                    QStringLiteral("80"), QString::number(button)})
        == 0;
}

bool XServer::drag(const QString &window, QPoint from, QPoint to) const
{
    QStringList arguments = moveTo(window, from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    // Steps between, so that the program sees a drag rather than a jump.
    const int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
                  << QStringLiteral("--window") << window << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdotool(arguments) == 0;
}

bool XServer::screenshot(const QString &path) const
{
    return runToEnd(QStringLiteral("import"), {QStringLiteral("-display"), m_display, QStringLiteral("-window"),
                                               QStringLiteral("root"), path},
                    nullptr, environment(), 30000)
        == 0;
}

} // namespace TestSupport
