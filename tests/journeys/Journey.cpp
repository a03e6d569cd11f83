#include "tests/journeys/Journey.h"

#include "tests/app/ProgramFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <vector>

namespace TestSupport {

namespace {

QString fromEnvironment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// Polls until the condition holds or the time is up; the X server answers only when asked.
template<typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

Journey::Journey(const QString &name)
    : m_name(name)
{
    if (m_root.isValid()) {
        makeProgramFolders(m_root.path());
        QDir(shotFolder()).removeRecursively();
        QDir().mkpath(shotFolder());
        writeSettings({});
    }
}

Journey::~Journey()
{
    // What the screen showed when a step failed tells a slow step from a wrong one.
    if (QTest::currentTestFailed() && state() != QProcess::NotRunning) {
        shot(QStringLiteral("failed"));
        // The log of a run elsewhere keeps no pictures: the windows' names tell the most.
        QStringList names;
        for (const QString &window : m_x.windows(QStringLiteral(".")))
            names << m_x.windowName(window);
        qInfo("Windows shown when the step failed: %s; focused: %s", qPrintable(names.join(QStringLiteral(" | "))),
              qPrintable(m_x.windowName(m_x.focusedWindow())));
    }
    kill();
}

QString Journey::shotFolder() const
{
    return QDir(fromEnvironment("TW_JOURNEY_SHOTS")).filePath(m_name);
}

bool Journey::isReady() const
{
    return m_root.isValid() && !m_x.display().isEmpty() && !fromEnvironment("TW_PROGRAM").isEmpty()
        && !fromEnvironment("TW_JOURNEY_SHOTS").isEmpty();
}

QString Journey::documentPath(const QString &name) const
{
    return QDir(m_root.path()).filePath(QStringLiteral("home/Documents/") + name);
}

void Journey::setEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

bool Journey::start(const QStringList &arguments)
{
    kill();
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = m_x.environment(programEnvironment(m_root.path()));
    environment.insert(m_environment);
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(QDir(m_root.path()).filePath(QStringLiteral("home")));
    m_process->setReadChannel(QProcess::StandardError);
    m_process->start(fromEnvironment("TW_PROGRAM"), arguments);
    return m_process->waitForStarted();
}

bool Journey::kill()
{
    if (!m_process)
        return true;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
    errorOutput();
    return waitUntil([this] { return m_x.windows(QStringLiteral(".")).isEmpty(); }, 10000);
}

bool Journey::waitForExit(int timeoutMs)
{
    if (!m_process)
        return false;
    // A program that ended while the test waited for a window has finished already, and Qt
    // answers false to waiting for that.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs))
        return false;
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

QProcess::ProcessState Journey::state() const
{
    return m_process ? m_process->state() : QProcess::NotRunning;
}

QByteArray Journey::errorOutput()
{
    if (m_process)
        m_errors += m_process->readAllStandardError();
    return m_errors;
}

QString Journey::waitForWindow(const QString &namePattern, int timeoutMs)
{
    QString found;
    waitUntil(
        [&] {
            const QStringList windows = m_x.windows(namePattern);
            found = windows.isEmpty() ? QString() : windows.last();
            return !found.isEmpty() || state() == QProcess::NotRunning;
        },
        timeoutMs);
    if (found.isEmpty()) {
        // A run nobody watched says why: a program that ended has left its reason on its
        // error channel.
        const QString ended = state() == QProcess::NotRunning && m_process
                                  ? QStringLiteral("ended with code %1").arg(m_process->exitCode())
                                  : QStringLiteral("is running");
        qWarning("no window named like \"%s\"; the program %s; its error output ends:\n%s",
                 qPrintable(namePattern), qPrintable(ended), errorOutput().right(4000).constData());
    }
    return found;
}

QString Journey::waitForNewWindow(const QStringList &known, const QString &namePattern, int timeoutMs)
{
    return waitForNewAmong(known, [&] { return m_x.windows(namePattern); }, timeoutMs);
}

QString Journey::waitForNewAmong(const QStringList &known, const std::function<QStringList()> &listed, int timeoutMs)
{
    QString found;
    waitUntil(
        [&] {
            for (const QString &window : listed()) {
                if (!known.contains(window))
                    found = window;
            }
            return !found.isEmpty() || state() == QProcess::NotRunning;
        },
        timeoutMs);
    return found;
}

bool Journey::waitForNoWindow(const QString &namePattern, int timeoutMs)
{
    return waitUntil([&] { return !m_x.hasWindow(namePattern); }, timeoutMs);
}

bool Journey::focus(const QString &window)
{
    return waitUntil([&] { return m_x.focus(window) && m_x.focusedWindow() == window; }, 10000);
}

bool Journey::openThroughDialogs(const QString &window, const QString &path)
{
    if (!focus(window) || !m_x.keys({QStringLiteral("ctrl+o")}))
        return false;
    const QString open = waitForWindow(QStringLiteral("^Open .* Document"));
    if (open.isEmpty() || !focus(open) || !m_x.keys({QStringLiteral("alt+d")}))
        return false;
    const QString select = waitForWindow(QStringLiteral("^Select File"));
    if (select.isEmpty() || !focus(select) || !m_x.type(path) || !m_x.keys({QStringLiteral("Return")}))
        return false;
    return waitForNoWindow(QStringLiteral("^Select File"));
}

bool Journey::enterFirstIdeaBody(const QString &window)
{
    const QRect frame = m_x.windowGeometry(window);
    const QRect ribbonTabs(400, 0, 300, 55);
    if (!focus(window) || !clickAndWaitForChange(window, QPoint(frame.width() / 2 + 40, 197), ribbonTabs, 20000))
        return false;
    // Return at the end of the title goes on into the body.
    return m_x.keys({QStringLiteral("End"), QStringLiteral("Return")});
}

bool Journey::saveAs(const QString &window, const QString &filter, const QString &path)
{
    const QString stopped = saveAsSteps(window, filter, path);
    if (stopped.isEmpty())
        return true;
    // The log of a run elsewhere keeps no pictures: the step and the windows tell the most.
    shot(QStringLiteral("failed-") + QFileInfo(path).fileName());
    qWarning("Save As %s stopped at %s; windows: %s", qPrintable(QFileInfo(path).fileName()), qPrintable(stopped),
             qPrintable(m_x.windows(QStringLiteral(".")).join(QStringLiteral(" | "))));
    // A menu, list or dialog left open would stop every later step as well.
    for (int i = 0; i < 3 && m_x.hasWindow(QStringLiteral("^Save File As")); ++i) {
        const QString dialog = waitForWindow(QStringLiteral("^Save File As"), 1000);
        if (dialog.isEmpty() || !focus(dialog) || !m_x.keys({QStringLiteral("Escape")}))
            break;
        waitForNoWindow(QStringLiteral("^Save File As"), 2000);
    }
    if (focus(window))
        m_x.keys({QStringLiteral("Escape")});
    return false;
}

QString Journey::saveAsSteps(const QString &window, const QString &filter, const QString &path)
{
    if (!focus(window))
        return QStringLiteral("the focus on the document window");
    if (!keysAndWaitForChange(window, {QStringLiteral("alt+f")}, QRect(0, 25, 200, 150)))
        return QStringLiteral("the File menu opening");
    // Save As has a letter of its own in the File menu: the letter alone runs it.
    if (!m_x.keys({QStringLiteral("a")}))
        return QStringLiteral("Save As from the menu");
    const QString dialog = waitForWindow(QStringLiteral("^Save File As"));
    if (dialog.isEmpty())
        return QStringLiteral("the Save File As dialog showing");
    if (!focus(dialog) || !m_x.keys({QStringLiteral("ctrl+a")}) || !m_x.type(path))
        return QStringLiteral("typing the name");
    // The list of types is out of the dialog's tab order: a click opens it at the dialog's
    // foot, and the open list goes to the entry whose text starts with what is typed. Only the
    // row of types and what lies below it are watched: the blinking cursor in the name above
    // never comes to rest, and the open list covers that row whichever way it falls.
    const QRect frame = m_x.windowGeometry(dialog);
    const QRect types(0, frame.height() - 38, frame.width(), 38);
    const QRect typesAndBelow(types.topLeft(), QSize(frame.width(), 38 + 300));
    if (!waitForStill(dialog, types))
        return QStringLiteral("the list of types coming to rest");
    if (!clickAndWaitForChange(dialog, QPoint(frame.width() / 2, frame.height() - 24), typesAndBelow)
        || !waitForStill(dialog, typesAndBelow))
        return QStringLiteral("the list of types opening");
    if (!m_x.type(filter) || !m_x.keys({QStringLiteral("Return")}))
        return QStringLiteral("choosing the type");
    shot(QStringLiteral("save-as-") + QFileInfo(path).fileName());
    if (!m_x.keys({QStringLiteral("Return")}))
        return QStringLiteral("saving");
    if (!waitForNoWindow(QStringLiteral("^Save File As")))
        return QStringLiteral("the dialog closing");
    return QString();
}

QString Journey::besideShots(const QString &name) const
{
    return QDir(shotFolder()).filePath(name);
}

QString Journey::shot(const QString &step)
{
    const QString path =
        QDir(shotFolder()).filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(step));
    return m_x.screenshot(path) ? path : QString();
}

QPoint Journey::findColour(const QString &window, const QColor &colour)
{
    const QImage screen = this->screen();
    if (screen.isNull())
        return QPoint();
    const QRect frame = m_x.windowGeometry(window);
    const QRect within = frame.intersected(screen.rect());
    qint64 sumX = 0;
    qint64 sumY = 0;
    qint64 count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor pixel = screen.pixelColor(x, y);
            // Shading and smoothing shift the colour a little.
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                    + qAbs(pixel.blue() - colour.blue())
                < 12) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count < 50)
        return QPoint();
    return QPoint(int(sumX / count), int(sumY / count)) - frame.topLeft();
}

QPoint Journey::findTitleOn(const QString &window, const QColor &fill)
{
    const QImage screen = this->screen().convertToFormat(QImage::Format_RGB32);
    if (screen.isNull())
        return QPoint();
    const QRect frame = m_x.windowGeometry(window);
    const QRect within = frame.intersected(screen.rect());
    const auto isFill = [&fill](QRgb pixel) {
        return qAbs(qRed(pixel) - fill.red()) + qAbs(qGreen(pixel) - fill.green()) + qAbs(qBlue(pixel) - fill.blue())
               < 12;
    };
    qint64 sumX = 0;
    qint64 sumY = 0;
    qint64 count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        int firstFill = -1;
        for (int x = within.left(); x <= within.right(); ++x) {
            if (!isFill(row[x]))
                continue;
            // Light pixels since the last fill pixel of this row lie inside the idea.
            if (firstFill >= 0) {
                for (int between = firstFill + 1; between < x; ++between) {
                    const QRgb pixel = row[between];
                    if (qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220) {
                        sumX += between;
                        sumY += y;
                        ++count;
                    }
                }
            }
            firstFill = x;
        }
    }
    if (count < 10)
        return QPoint();
    return QPoint(int(sumX / count), int(sumY / count)) - frame.topLeft();
}

QVector<QRect> Journey::findPatches(const QString &window, const QColor &colour, int minPixels, bool solid)
{
    const QImage screen = this->screen().convertToFormat(QImage::Format_RGB32);
    if (screen.isNull())
        return {};
    const QRect frame = m_x.windowGeometry(window);
    const QRect within = frame.intersected(screen.rect());
    if (within.isEmpty())
        return {};
    const int width = within.width();
    const int height = within.height();
    // Which pixels have the colour; shading and smoothing shift it a little.
    std::vector<char> matches(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y + within.top())) + within.left();
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            matches[size_t(y) * size_t(width) + size_t(x)] = qAbs(qRed(pixel) - colour.red())
                    + qAbs(qGreen(pixel) - colour.green()) + qAbs(qBlue(pixel) - colour.blue())
                < 12;
        }
    }
    // A solid pixel has its colour all around it, in a square wider than a link and than
    // the seam where two ideas touch.
    const int margin = solid ? 7 : 0;
    if (margin > 0) {
        const auto eroded = [&](int length, int stride, int count, int step, std::vector<char> &cells) {
            std::vector<int> sums(size_t(length) + 1);
            for (int line = 0; line < count; ++line) {
                const size_t base = size_t(line) * size_t(step);
                for (int i = 0; i < length; ++i)
                    sums[size_t(i) + 1] = sums[size_t(i)] + (cells[base + size_t(i) * size_t(stride)] != 0);
                for (int i = 0; i < length; ++i) {
                    const int from = i - margin;
                    const int to = i + margin + 1;
                    cells[base + size_t(i) * size_t(stride)] =
                        from >= 0 && to <= length && sums[size_t(to)] - sums[size_t(from)] == 2 * margin + 1;
                }
            }
        };
        eroded(width, 1, height, width, matches);
        eroded(height, width, width, 1, matches);
    }
    // Joined pixels make a patch.
    QVector<QRect> patches;
    std::vector<int> pending;
    for (size_t start = 0; start < matches.size(); ++start) {
        if (matches[start] != 1)
            continue;
        matches[start] = 2;
        pending.assign(1, int(start));
        QRect bounds;
        int pixels = 0;
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            const int x = at % width;
            const int y = at / width;
            bounds |= QRect(x, y, 1, 1);
            ++pixels;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto &next : neighbours) {
                if (next[0] < 0 || next[1] < 0 || next[0] >= width || next[1] >= height)
                    continue;
                char &seen = matches[size_t(next[1]) * size_t(width) + size_t(next[0])];
                if (seen == 1) {
                    seen = 2;
                    pending.push_back(next[1] * width + next[0]);
                }
            }
        }
        if (pixels >= minPixels)
            patches.append(bounds);
    }
    // A title written across an idea may cut its patch in pieces: pieces that nearly touch
    // are one idea, while ideas that touch stand twice the margin apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < patches.size() && !merged; ++i) {
            for (int j = i + 1; j < patches.size() && !merged; ++j) {
                if (patches.at(i).adjusted(-margin - 3, -margin - 3, margin + 3, margin + 3).intersects(patches.at(j))) {
                    patches[i] |= patches.at(j);
                    patches.remove(j);
                    merged = true;
                }
            }
        }
    }
    // Back to the patches' full size, where the window shows them.
    for (QRect &patch : patches)
        patch = patch.adjusted(-margin, -margin, margin, margin).translated(within.topLeft() - frame.topLeft());
    std::sort(patches.begin(), patches.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return patches;
}

QVector<QRect> Journey::waitForPatches(const QString &window, const QColor &colour, int count, int minPixels,
                                      int timeoutMs)
{
    QVector<QRect> patches;
    waitUntil(
        [&] {
            patches = findPatches(window, colour, minPixels);
            return patches.size() >= count;
        },
        timeoutMs);
    return patches;
}

QImage Journey::screen()
{
    const QString path = QDir(shotFolder()).filePath(QStringLiteral("looking.bmp"));
    if (!m_x.screenshot(path))
        return QImage();
    const QImage screen(path);
    QFile::remove(path);
    return screen;
}

QImage Journey::grab(const QString &window, const QRect &area)
{
    const QImage screen = this->screen();
    if (screen.isNull())
        return QImage();
    return screen.copy(area.translated(m_x.windowGeometry(window).topLeft()));
}

namespace {

// Whether two grabs differ at most by a text cursor blinking: a column at most two pixels
// wide. A cursor never rests, and on a loaded machine grabs can fall on either phase of it
// every time.
bool sameButForACursor(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    if (a == b)
        return true;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int left = first.width();
    int right = -1;
    for (int y = 0; y < first.height(); ++y) {
        const auto *one = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *two = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            if (one[x] != two[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right - left >= 2)
            return false;
    }
    return true;
}

} // namespace

bool Journey::waitForStill(const QString &window, const QRect &area, int timeoutMs)
{
    QImage before = grab(window, area);
    return waitUntil(
        [&] {
            QTest::qWait(250);
            QImage now = grab(window, area);
            const bool still = sameButForACursor(now, before);
            before = std::move(now);
            return still;
        },
        timeoutMs);
}

bool Journey::waitForChange(const QString &window, const QRect &area, const QImage &before, int timeoutMs)
{
    // A text cursor blinking in the area is no answer to what was sent: taken for one on a
    // loaded machine, the next keys went to the text before the menu they were meant for.
    return waitUntil([&] { return !sameButForACursor(grab(window, area), before); }, timeoutMs);
}

namespace {

// The open editor is a plain black frame as large as the idea.
bool isTitleEditorFrame(const QRect &patch)
{
    return patch.width() > 60 && patch.height() > 60 && patch.top() > 130;
}

} // namespace

bool Journey::waitForTitleEditor(const QString &window, bool shown, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        const QVector<QRect> frames = findPatches(window, Qt::black, 200, false);
        if (std::any_of(frames.begin(), frames.end(), isTitleEditorFrame) == shown)
            return true;
        QTest::qWait(50);
    }
    return false;
}

bool Journey::clickAndWaitForChange(const QString &window, QPoint at, const QRect &area, int timeoutMs)
{
    const QImage before = grab(window, area);
    return !before.isNull() && m_x.click(window, at) && waitForChange(window, area, before, timeoutMs);
}

bool Journey::keysAndWaitForChange(const QString &window, const QStringList &keys, const QRect &area, int timeoutMs)
{
    const QImage before = grab(window, area);
    return !before.isNull() && m_x.keys(keys) && waitForChange(window, area, before, timeoutMs);
}

namespace {

// The class of every window the program shows; its menus have no name of their own.
QString programClass()
{
    return QStringLiteral("^thinkweave$");
}

} // namespace

QString Journey::keysAndWaitForMenu(const QStringList &keys, int timeoutMs)
{
    const QStringList shown = m_x.windowsOfClass(programClass());
    if (!m_x.keys(keys))
        return QString();
    const QString menu = waitForNewAmong(shown, [&] { return m_x.windowsOfClass(programClass()); }, timeoutMs);
    if (menu.isEmpty() || !waitForStill(menu, QRect(QPoint(0, 0), m_x.windowGeometry(menu).size())))
        return QString();
    return menu;
}

bool Journey::chooseFromMenu(const QString &menu, const QStringList &keys, const QString &window, const QRect &area)
{
    return m_x.keys(keys) && waitUntil([&] { return !m_x.windowsOfClass(programClass()).contains(menu); }, 10000)
        && waitForStill(window, area);
}

bool Journey::writeSettings(const QStringList &lines, const QStringList &installation)
{
    const QDir config(QDir(m_root.path()).filePath(QStringLiteral("config/Orvan Works/Thinkweave")));
    if (!config.mkpath(QStringLiteral(".")))
        return false;
    // A journey starts from its own documents: the getting-started document a first start
    // opens is switched off, as a person does once it has been read.
    const QStringList all = QStringList{QStringLiteral("loadstartupfile\\Type=Bool"),
                                        QStringLiteral("loadstartupfile\\Value=false")}
        + lines;
    QString text = QStringLiteral("[Settings]\n") + all.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!installation.isEmpty())
        text += QStringLiteral("[General]\n") + installation.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return writeFile(config.filePath(QStringLiteral("3.0.conf")), text.toUtf8());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TestSupport
