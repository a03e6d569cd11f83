#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>

using TestSupport::Journey;

namespace {

// The window's size for the session, that of the picture the README shows.
const QSize kWindowSize(1280, 800);

// The number of dark pixels in a picture: letters written on a light page.
int darkPixels(const QImage &picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
    }
    return dark;
}

} // namespace

// A person presents the shipped Trip Planner from the ribbon: the plan opened with its text
// beside the map, the presenter started from the Tools page with the window full screen,
// Next, Next, Previous on the presenter's panel and Right on the window, each time the idea
// presented shown on the map and its text beside it, and Escape on the panel back to the window
// as it was.
class tst_Presenting : public QObject
{
    Q_OBJECT
private slots:
    void tripPlannerPresentedFromTheRibbon();

private:
    bool xdotool(const QStringList &arguments);
    // Sizes the window as a person drags its corner.
    bool resize(const QSize &size);
    // The black box the map draws around the idea presented, in the window's coordinates;
    // null when none shows whole inside the map.
    QRect presentedIdea();
    // Clicks a button of the presenter's panel and waits until the map and the text show
    // something else and stand still; the text side as it then shows.
    QImage presenterStep(const QPoint &button, const QString &step);
    // The same for keys pressed on a window of the presentation.
    QImage keysStep(const QString &window, const QStringList &keys, const QString &step);
    // Waits until the text side shows something other than before and stands still; what it
    // then shows, after a picture of the screen.
    QImage changedTextSide(const QImage &before, const QString &step);

    Journey *m_journey = nullptr;
    QString m_window;
    QString m_panel;
};

bool tst_Presenting::xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_journey->x().environment());
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

bool tst_Presenting::resize(const QSize &size)
{
    if (!xdotool({QStringLiteral("windowsize"), m_window, QString::number(size.width()), QString::number(size.height())}))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(10000)) {
        if (m_journey->x().windowGeometry(m_window).size() == size)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// While presenting, the map fills the left half of the window below the panel and the text
// of the idea presented the right half; the idea's title stands at the top of the text.
static const QRect kMapSide(5, 120, 625, 670);
static const QRect kTitleSide(650, 5, 620, 95);

QRect tst_Presenting::presentedIdea()
{
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(10000)) {
        for (const QRect &frame : m_journey->findPatches(m_window, Qt::black, 100, false)) {
            // As large as an idea, and whole on the map beside the panel.
            if (frame.width() > 30 && frame.height() > 15 && frame.width() < 300 && frame.height() < 150
                && kMapSide.contains(frame))
                return frame;
        }
        QTest::qWait(100);
    }
    return QRect();
}

QImage tst_Presenting::presenterStep(const QPoint &button, const QString &step)
{
    Journey &j = *m_journey;
    const QImage before = j.grab(m_window, kTitleSide);
    // The pointer comes to the button from the panel's title, as a hand moves between clicks
    // (a click where the pointer rests already would wait for a move that never comes).
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_panel, QStringLiteral("60"),
                  QStringLiteral("8")}))
        return QImage();
    QTest::qWait(100);
    // The panel is a window of its own: the change shows on the document's window.
    if (!j.x().click(m_panel, button))
        return QImage();
    return changedTextSide(before, step);
}

QImage tst_Presenting::keysStep(const QString &window, const QStringList &keys, const QString &step)
{
    const QImage before = m_journey->grab(m_window, kTitleSide);
    if (!m_journey->focus(window) || !m_journey->x().keys(keys))
        return QImage();
    return changedTextSide(before, step);
}

QImage tst_Presenting::changedTextSide(const QImage &before, const QString &step)
{
    Journey &j = *m_journey;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(20000) && j.grab(m_window, kTitleSide) == before)
        QTest::qWait(100);
    // The map's selected idea pulses: only the text is waited on to stand still.
    if (!j.waitForStill(m_window, kTitleSide))
        return QImage();
    j.shot(step);
    return j.grab(m_window, kTitleSide);
}

void tst_Presenting::tripPlannerPresentedFromTheRibbon()
{
    Journey j(QStringLiteral("presenting"));
    m_journey = &j;
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString example = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/Trip Planner.twvd"));
    QVERIFY2(QFileInfo::exists(example), qPrintable(example));
    const QString plan = j.documentPath(QStringLiteral("Trip Planner.twvd"));
    QVERIFY(QFile::copy(example, plan));

    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("Trip Planner\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the example does not open");
    QVERIFY(resize(kWindowSize));
    const QRect whole(QPoint(0, 0), kWindowSize);
    QVERIFY(j.waitForStill(m_window, whole));
    j.shot(QStringLiteral("opened"));

    // Map and text side by side, from the status bar's split view switch.
    const QRect textSide(660, 180, 600, 560);
    QVERIFY(j.focus(m_window));
    QVERIFY2(j.clickAndWaitForChange(m_window, QPoint(kWindowSize.width() - 431, kWindowSize.height() - 17), textSide),
             "the text does not show beside the map");
    QVERIFY(j.waitForStill(m_window, whole));
    QVERIFY2(darkPixels(j.grab(m_window, textSide)) > 2000, "the plan's text does not show beside the map");
    const QString sideBySide = j.shot(QStringLiteral("map-and-text"));
    // The window alone, as the README shows the program.
    QVERIFY(j.grab(m_window, whole).save(QFileInfo(sideBySide).dir().filePath(QStringLiteral("thinkweave.png"))));

    // The Tools page of the ribbon, and its Presenter button.
    const QRect ribbon(0, 0, kWindowSize.width(), 165);
    QVERIFY(j.clickAndWaitForChange(m_window, QPoint(236, 38), ribbon));
    QVERIFY(j.waitForStill(m_window, ribbon));
    const QImage toolsPage = j.grab(m_window, ribbon);
    // The idea status box at the page's left is enabled while an idea is selected, as the idea
    // last presented stays: the buttons beside it are what comes back as it was.
    const QRect ribbonButtons(130, 0, kWindowSize.width() - 130, 165);
    const QImage toolButtons = j.grab(m_window, ribbonButtons);
    j.shot(QStringLiteral("tools-page"));
    const QStringList before = x.windows(QStringLiteral("."));
    // The Presenter button stands after the idea status, the tools and the clip art.
    QVERIFY(x.click(m_window, QPoint(525, 95)));
    m_panel = j.waitForNewWindow(before, QStringLiteral("^Presentation Control"));
    QVERIFY2(!m_panel.isEmpty(), "the presenter's panel does not show");
    // Its six buttons show in a row, from the first presentation on.
    QVERIFY2(x.windowGeometry(m_panel).width() >= 300, qPrintable(QString::number(x.windowGeometry(m_panel).width())));
    // Full screen, the window gives all its room to the map and the text: the ribbon and the
    // status bar make way.
    QVERIFY(j.waitForStill(m_window, kTitleSide));
    QVERIFY2(j.grab(m_window, ribbon) != toolsPage, "the ribbon stays while presenting full screen");
    QVERIFY2(darkPixels(j.grab(m_window, QRect(0, kWindowSize.height() - 30, 400, 30))) < 50,
             "the status bar stays while presenting full screen");
    j.shot(QStringLiteral("presenting"));
    // Each idea presented shows boxed on the map, its title at the top of the text.
    const QImage first = j.grab(m_window, kTitleSide);
    QVERIFY2(darkPixels(first) > 300, "the first idea's title does not show");
    const QRect firstIdea = presentedIdea();
    QVERIFY2(!firstIdea.isNull(), "the first idea presented does not show on the map");

    // The panel's buttons, in its own coordinates: Rewind, Previous, Stop, Next, ...
    const QPoint previous(105, 55);
    const QPoint next(212, 55);
    const QImage second = presenterStep(next, QStringLiteral("next"));
    QVERIFY2(!second.isNull() && second != first, "Next does not move on to another idea");
    QVERIFY2(darkPixels(second) > 300, "the second idea's title does not show");
    const QRect secondIdea = presentedIdea();
    QVERIFY2(!secondIdea.isNull() && secondIdea != firstIdea, "the map does not show the idea presented");
    const QImage third = presenterStep(next, QStringLiteral("next-again"));
    QVERIFY2(!third.isNull() && third != second && third != first, "the second Next does not move on");
    QVERIFY2(darkPixels(third) > 300, "the third idea's title does not show");
    const QRect thirdIdea = presentedIdea();
    QVERIFY2(!thirdIdea.isNull() && thirdIdea != secondIdea && thirdIdea != firstIdea,
             "the map does not show the third idea presented");
    const QImage back = presenterStep(previous, QStringLiteral("previous"));
    QVERIFY2(back == second, "Previous does not go back to the idea before");
    QCOMPARE(presentedIdea(), secondIdea);

    // The presenter's keys step on the presenting window too: Right is Next.
    QVERIFY(j.focus(m_window));
    const QImage keyed = keysStep(m_window, {QStringLiteral("Right")}, QStringLiteral("right-key"));
    QVERIFY2(keyed == third, "Right on the presenting window does not step on");
    QCOMPARE(presentedIdea(), thirdIdea);

    // Escape ends the presentation, from the panel as from the window: the panel goes, the
    // window comes back as it was.
    QVERIFY(j.focus(m_panel));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    QVERIFY2(j.waitForNoWindow(QStringLiteral("^Presentation Control")), "Escape does not end the presentation");
    // The pointer, left over the ribbon by the panel's place, goes to the status bar; the idea
    // last presented stays selected and pulses: the ribbon is waited on.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("300"),
                     QString::number(kWindowSize.height() - 17)}));
    QVERIFY(j.waitForStill(m_window, ribbon));
    j.shot(QStringLiteral("ended"));
    QCOMPARE(x.windowGeometry(m_window).size(), kWindowSize);
    QVERIFY2(j.grab(m_window, ribbonButtons) == toolButtons, "the ribbon does not come back");
    QVERIFY2(darkPixels(j.grab(m_window, textSide)) > 2000, "the text does not show beside the map again");
    QVERIFY(j.kill());
}

TW_TEST_MAIN(tst_Presenting)
#include "tst_presenting.moc"
