#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QColor>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <utility>

using TestSupport::Journey;

namespace {

const QColor kCentralColour(0xfd, 0x8a, 0x5e);
// Colour by level: the central idea's children and grandchildren.
const QColor kChildColour(0xdd, 0xa0, 0xdd);
const QColor kGrandchildColour(0x62, 0xc1, 0xf8);
// The sixth colour of the fill colour list, picked and then undone.
const QColor kUndoneFill(0x00, 0xd0, 0x84);

// One idea as the saved file holds it.
struct SavedIdea
{
    QPoint position;
    QString shape;
    QString fill;

    bool operator==(const SavedIdea &other) const
    {
        return position == other.position && shape == other.shape && fill == other.fill;
    }
};

// The map a saved file holds, read from its bytes: ideas by title, links as "from -> to".
struct SavedMap
{
    QMap<QString, SavedIdea> ideas;
    QStringList links;

    static SavedMap read(const QByteArray &bytes)
    {
        SavedMap map;
        QDomDocument dom;
        if (!dom.setContent(bytes))
            return map;
        QHash<QString, QString> shapeNames;
        const QDomNodeList shapes = dom.elementsByTagName(QStringLiteral("Shape"));
        for (int i = 0; i < shapes.size(); ++i) {
            const QDomElement shape = shapes.at(i).toElement();
            shapeNames.insert(shape.attribute(QStringLiteral("id")),
                              shape.firstChildElement().attribute(QStringLiteral("name")));
        }
        QHash<QString, QString> titles;
        const QDomNodeList ideas = dom.elementsByTagName(QStringLiteral("Text"));
        for (int i = 0; i < ideas.size(); ++i) {
            const QDomElement idea = ideas.at(i).toElement();
            const QString title = idea.attribute(QStringLiteral("title"));
            titles.insert(idea.attribute(QStringLiteral("id")), title);
            map.ideas.insert(title, {QPoint(idea.attribute(QStringLiteral("x")).toInt(),
                                            idea.attribute(QStringLiteral("y")).toInt()),
                                     shapeNames.value(idea.attribute(QStringLiteral("shapenodeid"))),
                                     idea.attribute(QStringLiteral("fillcolor"))});
        }
        const QDomNodeList links = dom.elementsByTagName(QStringLiteral("Link"));
        for (int i = 0; i < links.size(); ++i) {
            const QStringList ends =
                links.at(i).toElement().attribute(QStringLiteral("neighbours")).split(QLatin1Char(','));
            if (ends.size() == 2)
                map.links.append(titles.value(ends.at(0)) + QStringLiteral(" -> ") + titles.value(ends.at(1)));
        }
        map.links.sort();
        return map;
    }
};

QPoint middle(const QRect &patch)
{
    return patch.center();
}

// A patch as large as one idea, not two that touch.
bool isOneIdea(const QRect &patch)
{
    return patch.width() > 40 && patch.height() > 40 && patch.width() < patch.height() * 13 / 10
        && patch.height() < patch.width() * 13 / 10;
}

} // namespace

// A person's first map: a new document, a central idea with children and grandchildren typed
// with the keyboard, a link drawn with the mouse, an idea restyled, steps undone and redone,
// the text beside the map, saved under a name of their own, and the same map on the next start.
class tst_NewMap : public QObject
{
    Q_OBJECT
private slots:
    void typedMapComesBackAfterARestart_data();
    void typedMapComesBackAfterARestart();
    // The classic window's part so far: typed ideas, steps undone and redone, saved from
    // the File menu and opened again.
    void classicMenusTypedMapComesBack();

private:
    // The window's commands a person reaches: through the ribbon or the classic menus.
    bool startAutoLink();
    bool startLinking();
    bool pickShape();
    bool pickFillColour();
    bool showMapAndText();
    bool saveAs(const QString &path);
    // The first save of a new document, which asks for its name.
    bool saveNewDocument(const QString &path);
    // Names the file in the save dialog the window shows.
    bool answerSaveDialog(const QString &path);

    // The first start: the question and the open dialog are left with Escape, and the
    // window of the new document shows.
    void startFirstTime();
    // Waits for an idea's title editor to open, or with false until none shows.
    bool waitForTitleEditor(bool shown = true);
    // A click on an idea selects it and opens its title; Return closes the title and keeps
    // the selection, so the next command starts from that idea alone.
    bool selectIdea(QPoint at);
    // Whether a patch of this colour shows on the map.
    bool showsOnMap(const QColor &colour);
    // Waits until no patch of this colour shows on the map.
    bool waitForNoPatch(const QColor &colour);
    // The patches of this colour once the map stands still.
    QVector<QRect> settledPatches(const QColor &colour);
    bool clickIdea(QPoint at);
    QPoint fromBottomRight(int right, int bottom) const;

    Journey *m_journey = nullptr;
    QString m_window;
    bool m_ribbon = true;
};

QPoint tst_NewMap::fromBottomRight(int right, int bottom) const
{
    const QRect frame = m_journey->x().windowGeometry(m_window);
    return QPoint(frame.width() - right, frame.height() - bottom);
}

// The ribbon window's status bar holds the map's modes and the view switches at its right
// end, in a fixed order, so they stand at the same distance from the window's corner.
bool tst_NewMap::startAutoLink()
{
    if (m_ribbon)
        return m_journey->x().click(m_window, fromBottomRight(38, 17));
    // The Idea menu: "Cut" comes before "Create Auto-Linked Ideas" under the same letter.
    // Letters typed before the menu shows would go to the map (and start a title).
    return m_journey->keysAndWaitForChange(m_window, {QStringLiteral("alt+i")}, QRect(0, 25, 500, 200))
        && m_journey->x().keys({QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("Return")});
}

bool tst_NewMap::startLinking()
{
    // The classic window's map tool bar, in the second row, has the same "Create Links" mode.
    return m_journey->x().click(m_window, m_ribbon ? fromBottomRight(102, 17) : QPoint(318, 85));
}

// The ribbon's Style page holds the shape gallery and the fill colour list; the classic
// window's shape and fill colour boxes stand in its idea style tool bar, in the second row.
bool tst_NewMap::pickShape()
{
    TestSupport::XServer &x = m_journey->x();
    if (m_ribbon)
        return x.click(m_window, QPoint(178, 38)) && x.click(m_window, QPoint(602, 98));
    // The list opens below the box; its third row starts with the rounded rectangle.
    return m_journey->clickAndWaitForChange(m_window, QPoint(548, 85), QRect(524, 98, 120, 100))
        && x.click(m_window, QPoint(539, 144));
}

bool tst_NewMap::pickFillColour()
{
    TestSupport::XServer &x = m_journey->x();
    // The list opens at the colour the idea shows: the sixth is counted from the top.
    const QStringList sixth{QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                            QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")};
    if (m_ribbon)
        return x.click(m_window, QPoint(351, 98)) && x.keys(sixth);
    return m_journey->clickAndWaitForChange(m_window, QPoint(616, 85), QRect(592, 98, 60, 60)) && x.keys(sixth);
}

bool tst_NewMap::showMapAndText()
{
    // The ribbon window switches views in its status bar, the classic one in its tool bar.
    return m_journey->x().click(m_window, m_ribbon ? fromBottomRight(431, 17) : QPoint(612, 42));
}

bool tst_NewMap::saveAs(const QString &path)
{
    TestSupport::XServer &x = m_journey->x();
    if (!m_journey->focus(m_window))
        return false;
    // "Save As..." has a letter of its own in its menu, so the letter alone runs it.
    if (m_ribbon) {
        // The File menu's Save entry opens the save commands beside it.
        if (!m_journey->clickAndWaitForChange(m_window, QPoint(31, 38), QRect(10, 60, 400, 120))
            || !m_journey->keysAndWaitForChange(m_window, {QStringLiteral("s")}, QRect(450, 170, 380, 150))
            || !x.keys({QStringLiteral("a")}))
            return false;
    } else if (!m_journey->keysAndWaitForChange(m_window, {QStringLiteral("alt+f")}, QRect(0, 25, 200, 150))
               || !x.keys({QStringLiteral("a")})) {
        return false;
    }
    return answerSaveDialog(path);
}

bool tst_NewMap::saveNewDocument(const QString &path)
{
    TestSupport::XServer &x = m_journey->x();
    if (!m_journey->focus(m_window))
        return false;
    if (m_ribbon) {
        if (!x.keys({QStringLiteral("ctrl+s")}))
            return false;
    } else {
        // The classic window saves from its File menu, reached from the keyboard.
        if (!m_journey->keysAndWaitForChange(m_window, {QStringLiteral("alt+f")}, QRect(0, 25, 200, 150)))
            return false;
        m_journey->shot(QStringLiteral("file-menu"));
        if (!x.keys({QStringLiteral("s")}))
            return false;
    }
    return answerSaveDialog(path);
}

bool tst_NewMap::answerSaveDialog(const QString &path)
{
    TestSupport::XServer &x = m_journey->x();
    const QString dialog = m_journey->waitForWindow(QStringLiteral("^Save File As"));
    if (dialog.isEmpty() || !m_journey->focus(dialog) || !x.keys({QStringLiteral("ctrl+a")}) || !x.type(path)
        || !x.keys({QStringLiteral("Return")}))
        return false;
    return m_journey->waitForNoWindow(QStringLiteral("^Save File As"));
}

void tst_NewMap::startFirstTime()
{
    Journey &j = *m_journey;
    TestSupport::XServer &x = j.x();
    QVERIFY(j.start());
    const QString question = j.waitForWindow(QStringLiteral("^Want to know how"), 60000);
    QVERIFY2(!question.isEmpty(), "no first-start question");
    j.shot(QStringLiteral("question"));
    QVERIFY(j.focus(question));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Want to know how")));
    const QString open = j.waitForWindow(QStringLiteral("^Open .* Document"));
    QVERIFY2(!open.isEmpty(), "no open dialog after the question");
    j.shot(QStringLiteral("open-dialog"));
    QVERIFY(j.focus(open));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Open .* Document")));
    m_window = j.waitForWindow(QStringLiteral("^Document1"));
    QVERIFY(!m_window.isEmpty());
    j.shot(QStringLiteral("started"));
    // The window's name shows the program's name once, clean or changed.
    QCOMPARE(x.windowName(m_window).count(QStringLiteral("Think Weave")), 1);
}

bool tst_NewMap::showsOnMap(const QColor &colour)
{
    // A shaded shape shows the fill colour itself only in part; the colour boxes of the
    // ribbon and the tool bars stand above the map.
    const QVector<QRect> patches = m_journey->findPatches(m_window, colour, 30, false);
    return std::any_of(patches.begin(), patches.end(), [](const QRect &patch) { return patch.top() > 130; });
}

bool tst_NewMap::waitForNoPatch(const QColor &colour)
{
    QElapsedTimer waited;
    waited.start();
    while (showsOnMap(colour)) {
        if (waited.hasExpired(20000))
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool tst_NewMap::waitForTitleEditor(bool shown)
{
    return m_journey->waitForTitleEditor(m_window, shown);
}

bool tst_NewMap::selectIdea(QPoint at)
{
    return clickIdea(at) && waitForTitleEditor() && m_journey->x().keys({QStringLiteral("Return")})
        && waitForTitleEditor(false);
}

QVector<QRect> tst_NewMap::settledPatches(const QColor &colour)
{
    QVector<QRect> before = m_journey->findPatches(m_window, colour);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        QTest::qWait(200);
        const QVector<QRect> now = m_journey->findPatches(m_window, colour);
        if (now == before && !now.isEmpty())
            return now;
        before = now;
    }
    return before;
}

bool tst_NewMap::clickIdea(QPoint at)
{
    return m_journey->focus(m_window) && m_journey->x().click(m_window, at);
}

void tst_NewMap::typedMapComesBackAfterARestart_data()
{
    QTest::addColumn<bool>("ribbon");
    // With the ribbon switched off the window has the classic menu bar: the same journey
    // goes through it and the shortcuts.
    QTest::newRow("ribbon") << true;
    QTest::newRow("classic menus") << false;
}

void tst_NewMap::typedMapComesBackAfterARestart()
{
    QFETCH(bool, ribbon);
    Journey j(ribbon ? QStringLiteral("newmap") : QStringLiteral("classicmenus"));
    m_journey = &j;
    m_ribbon = ribbon;
    QVERIFY(j.isReady());
    if (!ribbon)
        QVERIFY(j.writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")}));
    TestSupport::XServer &x = j.x();

    startFirstTime();
    if (QTest::currentTestFailed())
        return;

    // The empty map's first idea takes the central title; Return starts the next idea, and
    // an empty one ends the run.
    QVERIFY(j.focus(m_window));
    // The empty map makes its first idea a moment after it shows, with its title open for
    // typing; a person waits to see it.
    QVERIFY2(waitForTitleEditor(), "the empty map makes no first idea");
    QVERIFY(x.type(QStringLiteral("Garden plan")));
    QVERIFY(x.keys({QStringLiteral("Return"), QStringLiteral("Return")}));

    // Auto-link makes each typed idea a child of the selected one.
    const QStringList children{QStringLiteral("Beds"), QStringLiteral("Paths"), QStringLiteral("Pond"),
                               QStringLiteral("Shed"), QStringLiteral("Hedge")};
    const QVector<QRect> central = settledPatches(kCentralColour);
    QCOMPARE(central.size(), 1);
    QVERIFY(selectIdea(middle(central.first())));
    QVERIFY(startAutoLink());
    QVERIFY2(waitForTitleEditor(), "auto-link opens no new idea");
    for (const QString &title : children) {
        QVERIFY(x.type(title));
        QVERIFY(x.keys({QStringLiteral("Return")}));
    }
    QVERIFY(x.keys({QStringLiteral("Return")}));

    // Two grandchildren under a child that stands apart from the others, the one nearest
    // the middle of the window, so that the ideas placed around it are in sight.
    const QVector<QRect> childPatches = settledPatches(kChildColour);
    j.shot(QStringLiteral("children"));
    const QPoint windowMiddle = x.windowGeometry(m_window).translated(-x.windowGeometry(m_window).topLeft()).center();
    const auto single = std::min_element(childPatches.begin(), childPatches.end(), [&](const QRect &a, const QRect &b) {
        if (isOneIdea(a) != isOneIdea(b))
            return isOneIdea(a);
        return (middle(a) - windowMiddle).manhattanLength() < (middle(b) - windowMiddle).manhattanLength();
    });
    QVERIFY2(single != childPatches.end() && isOneIdea(*single), "no child idea stands alone");
    QVERIFY(selectIdea(middle(*single)));
    QVERIFY(startAutoLink());
    QVERIFY2(waitForTitleEditor(), "auto-link opens no new idea");
    for (const QString &title : {QStringLiteral("Gravel"), QStringLiteral("Stones")}) {
        QVERIFY(x.type(title));
        QVERIFY(x.keys({QStringLiteral("Return")}));
    }
    QVERIFY(x.keys({QStringLiteral("Return")}));

    // A link drawn with the mouse from the central idea to a grandchild. The central idea is
    // selected first: its title editor may scroll the view to show it whole.
    const QPoint mapMiddle(m_journey->x().windowGeometry(m_window).width() / 2, 400);
    int turns = 0;
    const auto turnWheel = [&](bool up) {
        // A pointer already where it is sent never reports having moved: each turn goes elsewhere.
        ++turns;
        return x.click(m_window, mapMiddle + QPoint(3 * (turns % 8), 0), up ? 4 : 5);
    };
    // An idea cut by the view's edge shows less than its round shape: a person turns the
    // wheel to see it whole before clicking it.
    const auto isCut = [](const QRect &patch) { return qAbs(patch.width() - patch.height()) > 6; };
    QVector<QRect> centralNow = settledPatches(kCentralColour);
    for (int turn = 0; centralNow.size() == 1 && isCut(centralNow.first()) && turn < 4; ++turn) {
        QVERIFY(turnWheel(centralNow.first().center().y() < mapMiddle.y()));
        centralNow = settledPatches(kCentralColour);
    }
    QCOMPARE(centralNow.size(), 1);
    QVERIFY(selectIdea(middle(centralNow.first())));
    QVERIFY(startLinking());

    // Where the window is low (the classic one's tool bars), the second grandchild may stand
    // above or below the view: a person turns the wheel up, and then down, to bring it in.
    QVector<QRect> grandchildren = settledPatches(kGrandchildColour);
    for (int turn = 0; grandchildren.size() < 2 && turn < 12; ++turn) {
        QVERIFY(turnWheel(turn < 4));
        grandchildren = settledPatches(kGrandchildColour);
    }
    // A grandchild cut by the view's edge (its title editor would show less than the idea)
    // is brought in whole the same way.
    const auto cutPatch = [&grandchildren, &isCut]() -> int {
        for (int i = 0; i < grandchildren.size(); ++i) {
            if (isCut(grandchildren.at(i)))
                return i;
        }
        return -1;
    };
    for (int turn = 0; cutPatch() >= 0 && turn < 3; ++turn) {
        QVERIFY(turnWheel(grandchildren.at(cutPatch()).center().y() < mapMiddle.y()));
        grandchildren = settledPatches(kGrandchildColour);
    }
    j.shot(QStringLiteral("grandchildren"));
    QCOMPARE(grandchildren.size(), 2);
    // Where the view cannot bring a grandchild in whole, that one gets the link, which may end
    // on any part of it; the other is clicked for its title editor, which must show whole.
    if (cutPatch() == 1)
        std::swap(grandchildren[0], grandchildren[1]);
    QVERIFY(x.click(m_window, middle(grandchildren.first())));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    // A click on the empty canvas, off the ideas, ends the selection: a selected idea shows
    // a lighter fill, and the pointer left on an idea its hover look.
    QVERIFY(x.click(m_window, QPoint(20, x.windowGeometry(m_window).height() - 80)));
    j.shot(QStringLiteral("linked"));

    // The view may scroll to show the new link: a person looks for the other grandchild
    // again. Both moved alike, so of the two ways to pair them up, the one with one shift
    // for both holds.
    const QRect linkedWas = grandchildren.first();
    const QRect otherWas = grandchildren.last();
    j.waitForPatches(m_window, kGrandchildColour, 2);
    grandchildren = settledPatches(kGrandchildColour);
    QCOMPARE(grandchildren.size(), 2);
    const QPoint keep = (middle(grandchildren.at(0)) - middle(linkedWas)) - (middle(grandchildren.at(1)) - middle(otherWas));
    const QPoint swap = (middle(grandchildren.at(1)) - middle(linkedWas)) - (middle(grandchildren.at(0)) - middle(otherWas));
    const QRect other = keep.manhattanLength() <= swap.manhattanLength() ? grandchildren.at(1) : grandchildren.at(0);

    // The other grandchild gets another shape and fill colour; kept selected, it shows its
    // new look at once.
    QVERIFY(selectIdea(middle(other)));
    QVERIFY(pickShape());
    QVERIFY(pickFillColour());
    QElapsedTimer waited;
    waited.start();
    bool restyled = false;
    while (!(restyled = showsOnMap(kUndoneFill)) && !waited.hasExpired(20000))
        QTest::qWait(50);
    j.shot(QStringLiteral("restyled"));
    QVERIFY2(restyled, "the fill colour does not show");

    // Three steps back take the colour, the shape and the link away; two forward bring the
    // link and the shape back.
    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}));
    const bool undone = waitForNoPatch(kUndoneFill);
    j.shot(QStringLiteral("undone"));
    QVERIFY2(undone, "undo leaves the fill colour");
    QVERIFY(x.keys({QStringLiteral("ctrl+y"), QStringLiteral("ctrl+y")}));
    j.shot(QStringLiteral("redone"));

    // The text beside the map: every idea in outline order.
    QVERIFY(showMapAndText());
    settledPatches(kCentralColour);
    j.shot(QStringLiteral("map-and-text"));

    // A new document asks for its name when it is first saved.
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    QVERIFY2(saveNewDocument(plan), "saving a new document asks for no name");
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    j.shot(QStringLiteral("saved"));

    const QByteArray saved = TestSupport::programFileBytes(plan);
    const SavedMap map = SavedMap::read(saved);
    QStringList titles = children + QStringList{QStringLiteral("Garden plan"), QStringLiteral("Gravel"),
                                                QStringLiteral("Stones")};
    titles.sort();
    QCOMPARE(map.ideas.keys(), titles);
    // Seven links of the tree and the one drawn by hand.
    QCOMPARE(map.links.size(), 8);
    for (const QString &child : children)
        QVERIFY2(map.links.contains(QStringLiteral("Garden plan -> ") + child), qPrintable(child));
    const QStringList drawn = map.links.filter(QRegularExpression(QStringLiteral("^Garden plan -> (Gravel|Stones)$")));
    QCOMPARE(drawn.size(), 1);
    int reshaped = 0;
    for (const SavedIdea &idea : map.ideas) {
        reshaped += idea.shape != QLatin1String("circle");
        QVERIFY(QColor(idea.fill) != kUndoneFill);
    }
    QCOMPARE(reshaped, 1);

    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);

    // The next start with the file shows the same map: saved again under another name, it
    // holds the same ideas where they stood, in their shapes and colours, and the same links.
    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved map does not open again");
    j.shot(QStringLiteral("reopened"));
    QVERIFY(!x.windowName(m_window).contains(QLatin1String("plan.twvd*")));
    const QString again = j.documentPath(QStringLiteral("plan-again.twvd"));
    QVERIFY(saveAs(again));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan-again\\.twvd - ")).isEmpty());
    SavedMap reopened;
    QTRY_VERIFY_WITH_TIMEOUT(
        (reopened = SavedMap::read(TestSupport::programFileBytes(again))).ideas.size() == map.ideas.size(), 10000);
    QCOMPARE(reopened.ideas.keys(), map.ideas.keys());
    for (const QString &title : map.ideas.keys())
        QVERIFY2(reopened.ideas.value(title) == map.ideas.value(title), qPrintable(title));
    QCOMPARE(reopened.links, map.links);

    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);
}

void tst_NewMap::classicMenusTypedMapComesBack()
{
    Journey j(QStringLiteral("classictyping"));
    m_journey = &j;
    m_ribbon = false;
    QVERIFY(j.isReady());
    QVERIFY(j.writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")}));
    TestSupport::XServer &x = j.x();

    startFirstTime();
    if (QTest::currentTestFailed())
        return;
    const QString window = m_window;

    // The empty map's first idea takes the typed title; each Return starts the next idea, and
    // an empty one ends the run.
    const QStringList titles{QStringLiteral("Garden plan"), QStringLiteral("Beds"), QStringLiteral("Paths"),
                             QStringLiteral("Pond"),        QStringLiteral("Shed"), QStringLiteral("Hedge")};
    QVERIFY(j.focus(window));
    // An empty map makes its first idea a moment after it shows and opens its title for
    // typing; a person waits to see it before typing.
    QVERIFY2(waitForTitleEditor(), "the empty map makes no first idea");
    j.shot(QStringLiteral("first-idea"));
    for (const QString &title : titles) {
        QVERIFY(x.type(title));
        QVERIFY(x.keys({QStringLiteral("Return")}));
    }
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("^Document1\\* - ")).isEmpty());
    QCOMPARE(x.windowName(window).count(QStringLiteral("Think Weave")), 1);
    j.shot(QStringLiteral("typed"));
    // Each new idea is one step back: three undos take the last three away, two redos bring
    // two of them back. The keys are handled in order, so the save below sees their result.
    QVERIFY(x.keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}));
    j.shot(QStringLiteral("undone"));
    QVERIFY(x.keys({QStringLiteral("ctrl+y"), QStringLiteral("ctrl+y")}));
    j.shot(QStringLiteral("redone"));
    const QStringList kept = titles.mid(0, 5);
    const QString undone = titles.last();

    // A new document asks for its name when it is first saved.
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    QVERIFY2(saveNewDocument(plan), "saving a new document asks for no name");
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    j.shot(QStringLiteral("saved"));
    const QByteArray saved = TestSupport::programFileBytes(plan);
    for (const QString &title : kept)
        QVERIFY2(saved.contains(title.toUtf8()), qPrintable(title));
    QVERIFY2(!saved.contains(undone.toUtf8()), "an undone idea was saved");

    QVERIFY(j.focus(window));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);

    // The next start with the file shows the same map, unchanged.
    QVERIFY(j.start({plan}));
    const QString reopened = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!reopened.isEmpty(), "the saved map does not open again");
    j.shot(QStringLiteral("reopened"));
    QVERIFY(!x.windowName(reopened).contains(QLatin1String("plan.twvd*")));
    QVERIFY(j.focus(reopened));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);
}

TW_TEST_MAIN(tst_NewMap)
#include "tst_newmap.moc"
