#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QColor>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextList>
#include <QVector>

using TestSupport::Journey;

namespace {

// The body of one idea as the saved file holds it: its paragraphs in order, the runs
// written in bold, and for each paragraph the style of the list it stands in (0: none).
struct SavedBody
{
    QStringList paragraphs;
    QStringList boldRuns;
    QList<int> listStyles;
    int lists = 0;

    static SavedBody of(const QByteArray &file, const QString &title)
    {
        SavedBody body;
        QDomDocument dom;
        if (!dom.setContent(file))
            return body;
        const QDomNodeList ideas = dom.elementsByTagName(QStringLiteral("Text"));
        QString html;
        for (int i = 0; i < ideas.size(); ++i) {
            const QDomElement idea = ideas.at(i).toElement();
            if (idea.attribute(QStringLiteral("title")) == title)
                html = idea.firstChildElement(QStringLiteral("RTFText")).text();
        }
        QTextDocument text;
        text.setHtml(html);
        QList<QTextList *> seen;
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty() && !block.textList())
                continue;
            body.paragraphs.append(block.text());
            QTextList *list = block.textList();
            body.listStyles.append(list ? int(list->format().style()) : 0);
            if (list && !seen.contains(list))
                seen.append(list);
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold)
                    body.boldRuns.append(fragment.fragment().text());
            }
        }
        body.lists = seen.size();
        return body;
    }
};

// The central idea of the plan before it is selected; a selected idea shows lighter.
const QColor kPlanColour(0xfd, 0x8a, 0x5e);

} // namespace

// A person writes: a saved plan opened, the text shown beside the map, two paragraphs typed
// into the central idea, a word made bold, a bulleted list added while the map's word count
// follows, saved, and the same text and formatting on the next start.
class tst_Writing : public QObject
{
    Q_OBJECT
private slots:
    void writtenTextComesBackAfterARestart();

private:
    bool showMapAndText();
    // Whether the window shows its text beside the map without being asked.
    bool textShowsBesideTheMap();
    // The central idea's corner on the map, where its word count shows.
    QRect planBadgeArea();
    // The area once it stands still: a selected idea pulses, a deselected one fades back.
    QImage settledLook(const QRect &area);
    QPoint fromBottomRight(int right, int bottom) const;
    // Saves with the keyboard, waits for the file to be written and quits.
    bool saveAndQuit();

    Journey *m_journey = nullptr;
    QString m_window;
};

QPoint tst_Writing::fromBottomRight(int right, int bottom) const
{
    const QRect frame = m_journey->x().windowGeometry(m_window);
    return QPoint(frame.width() - right, frame.height() - bottom);
}

bool tst_Writing::showMapAndText()
{
    // The split view switch stands in the status bar, at the same distance from the corner.
    const QRect frame = m_journey->x().windowGeometry(m_window);
    const QRect textSide(frame.width() / 2 + 20, 200, frame.width() / 2 - 40, 200);
    return m_journey->focus(m_window)
        && m_journey->clickAndWaitForChange(m_window, fromBottomRight(431, 17), textSide, 20000);
}

bool tst_Writing::textShowsBesideTheMap()
{
    // The text side holds dark letters (the title and the body), where the map alone would
    // show its empty canvas.
    const QRect frame = m_journey->x().windowGeometry(m_window);
    const QRect textSide(frame.width() / 2 + 20, 180, frame.width() / 2 - 40, 120);
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(20000)) {
        const QImage seen = m_journey->grab(m_window, textSide);
        int dark = 0;
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x)
                dark += qGray(seen.pixel(x, y)) < 80 ? 1 : 0;
        }
        if (dark > 200)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QRect tst_Writing::planBadgeArea()
{
    // The map settles once the window has laid out its views.
    QVector<QRect> before;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(20000)) {
        const QVector<QRect> now = m_journey->findPatches(m_window, kPlanColour);
        if (now.size() == 1 && now == before)
            return QRect(now.first().topLeft() - QPoint(6, 6), QSize(44, 44));
        before = now;
        QTest::qWait(200);
    }
    return QRect();
}

QImage tst_Writing::settledLook(const QRect &area)
{
    QImage before = m_journey->grab(m_window, area);
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(10000)) {
        QTest::qWait(200);
        const QImage now = m_journey->grab(m_window, area);
        if (now == before)
            return now;
        before = now;
    }
    return QImage();
}

bool tst_Writing::saveAndQuit()
{
    TestSupport::XServer &x = m_journey->x();
    if (!m_journey->focus(m_window) || !x.keys({QStringLiteral("ctrl+s")}))
        return false;
    // The name loses its change mark once the file is written.
    if (m_journey->waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty())
        return false;
    m_journey->shot(QStringLiteral("saved"));
    return x.keys({QStringLiteral("ctrl+q")}) && m_journey->waitForExit();
}

void tst_Writing::writtenTextComesBackAfterARestart()
{
    Journey j(QStringLiteral("writing"));
    m_journey = &j;
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }

    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved plan does not open");
    j.shot(QStringLiteral("opened"));
    QVERIFY2(showMapAndText(), "the text view does not show beside the map");
    j.shot(QStringLiteral("map-and-text"));

    // The map's word counts, from the Map group's labels menu on the Ideamap page.
    const QRect badge = planBadgeArea();
    QVERIFY2(!badge.isNull(), "the central idea does not show on the map");
    QVERIFY(j.clickAndWaitForChange(m_window, QPoint(621, 72), QRect(593, 90, 240, 310)));
    j.shot(QStringLiteral("labels-menu"));
    QVERIFY2(j.keysAndWaitForChange(m_window, {QStringLiteral("w")}, badge), "no word count shows on the idea");
    j.shot(QStringLiteral("word-count"));
    // The count of the titles alone, while the idea is not selected (a selected idea pulses).
    const QImage titlesCount = settledLook(badge);
    QVERIFY(!titlesCount.isNull());

    // Two paragraphs in the central idea's body; the last word of the second made bold.
    QVERIFY2(m_journey->enterFirstIdeaBody(m_window), "the text view's first idea takes no click");
    QVERIFY(x.type(QStringLiteral("The garden needs a plan before spring.")));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(x.type(QStringLiteral("Beds come first and the paths come last")));
    QVERIFY(x.keys({QStringLiteral("ctrl+shift+Left")}));
    const QRect boldButton(155, 100, 26, 26);
    QVERIFY2(j.keysAndWaitForChange(m_window, {QStringLiteral("ctrl+b")}, boldButton), "Ctrl+B does not bold");
    // A new paragraph takes the format before it: bold is switched off again there.
    QVERIFY(x.keys({QStringLiteral("End"), QStringLiteral("Return")}));
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("ctrl+b")}, boldButton));
    j.shot(QStringLiteral("paragraphs"));

    // A bulleted list from the Paragraph group's list button.
    const QRect listButton(540, 100, 40, 26);
    QVERIFY2(j.clickAndWaitForChange(m_window, listButton.center() - QPoint(7, 0), listButton),
             "the list button does not start a list");
    QVERIFY(x.type(QStringLiteral("Tomatoes")));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(x.type(QStringLiteral("Beans")));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd\\* - ")).isEmpty());
    j.shot(QStringLiteral("written"));
    // A click on the empty map lets the idea go: its count shows the words written, as it
    // will on the next start.
    QVERIFY(x.click(m_window, QPoint(400, 620)));
    QCOMPARE(planBadgeArea(), badge);
    const QImage writtenCount = settledLook(badge);
    QVERIFY(!writtenCount.isNull());
    QVERIFY2(writtenCount != titlesCount, "the map's word count does not follow the text");

    QVERIFY2(saveAndQuit(), j.errorOutput().right(2000).constData());
    const QStringList paragraphs{QStringLiteral("The garden needs a plan before spring."),
                                 QStringLiteral("Beds come first and the paths come last"), QStringLiteral("Tomatoes"),
                                 QStringLiteral("Beans")};
    const SavedBody saved = SavedBody::of(TestSupport::programFileBytes(plan), QStringLiteral("Plan"));
    QCOMPARE(saved.paragraphs, paragraphs);
    QCOMPARE(saved.boldRuns, QStringList{QStringLiteral("last")});
    QCOMPARE(saved.listStyles, (QList<int>{0, 0, QTextListFormat::ListDisc, QTextListFormat::ListDisc}));
    QCOMPARE(saved.lists, 1);

    // The next start shows the same text; the list goes on where it ended.
    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved plan does not open again");
    j.shot(QStringLiteral("reopened"));
    // Saved with map and text side by side, the plan opens that way: its text shows at once.
    QVERIFY2(textShowsBesideTheMap(), "the plan does not open with the text beside the map, as it was saved");
    // The map counts the words of the text read, before anything is typed.
    QCOMPARE(planBadgeArea(), badge);
    const QImage reopenedCount = settledLook(badge);
    j.shot(QStringLiteral("reopened-text"));
    QVERIFY2(reopenedCount == writtenCount, "the reopened map counts other words than were written");
    QVERIFY(m_journey->enterFirstIdeaBody(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+End"), QStringLiteral("Return")}));
    QVERIFY(x.type(QStringLiteral("Peas")));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd\\* - ")).isEmpty());
    j.shot(QStringLiteral("added"));
    QVERIFY2(saveAndQuit(), j.errorOutput().right(2000).constData());
    const SavedBody again = SavedBody::of(TestSupport::programFileBytes(plan), QStringLiteral("Plan"));
    QCOMPARE(again.paragraphs, paragraphs + QStringList{QStringLiteral("Peas")});
    QCOMPARE(again.boldRuns, saved.boldRuns);
    QCOMPARE(again.listStyles, saved.listStyles + QList<int>{QTextListFormat::ListDisc});
    QCOMPARE(again.lists, 1);
}

TW_TEST_MAIN(tst_Writing)
#include "tst_writing.moc"
