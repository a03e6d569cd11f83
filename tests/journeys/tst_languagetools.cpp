#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellMenuEntries.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTextDocument>

using TestSupport::Journey;

namespace {

// The body of one idea as the saved file holds it, as plain text.
QString savedBody(const QByteArray &file, const QString &title)
{
    QDomDocument dom;
    if (!dom.setContent(file))
        return QString();
    const QDomNodeList ideas = dom.elementsByTagName(QStringLiteral("Text"));
    for (int i = 0; i < ideas.size(); ++i) {
        const QDomElement idea = ideas.at(i).toElement();
        if (idea.attribute(QStringLiteral("title")) == title) {
            QTextDocument text;
            text.setHtml(idea.firstChildElement(QStringLiteral("RTFText")).text());
            return text.toPlainText().trimmed();
        }
    }
    return QString();
}

// Pixels of the spelling underline's red.
int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110 ? 1 : 0;
        }
    }
    return red;
}

// The corrections a word's menu offers first, as the dictionary the program reads gives them.
QStringList menuCorrections(const QString &word)
{
    Orvan::SpellCheckerLib::SpellChecker *checker = Orvan::SpellCheckerLib::SpellChecker::instance();
    checker->setDictionary(QFileInfo(qEnvironmentVariable("TW_PROGRAM"))
                               .dir()
                               .filePath(QStringLiteral("Resources/Dictionaries/en_US/en_US")));
    checker->start();
    return checker->suggest(word).mid(0, Orvan::SpellCheckerLib::MenuCorrections);
}

// The planning phrase bank the program ships, beside it.
QString planningBank()
{
    return QFileInfo(qEnvironmentVariable("TW_PROGRAM")).dir().filePath(
        QStringLiteral("Resources/Phrasebanks/Planning/Planning.twvd"));
}

} // namespace

// A person writes with the language tools: a paragraph with three misspelt words typed in the
// text view, where they are underlined; one corrected from its context menu, one added to the
// personal word list, the third left for the spell check over the document to find; a word
// found across map and text; a sentence read aloud; a phrase of the phrase bank put in at the
// cursor; saved, with the words as the person left them.
class tst_LanguageTools : public QObject
{
    Q_OBJECT
private slots:
    void writingWithTheLanguageTools();

private:
    QPoint fromBottomRight(int right, int bottom) const;
    bool showMapAndText();
    // The text side of the window, where the body is typed.
    QRect textSide() const;
    // Waits until the text side shows at least (or, with more false, at most) this many red
    // pixels; the count seen last.
    int waitForRed(int count, bool more);
    // Opens the text's context menu with the menu key, takes the shot, picks the entry so
    // many places above the end, and waits until the menu is gone and the text drawn again:
    // on a loaded machine the keys reached the text before the menu, and a grab of the place
    // the menu left showed underlines missing.
    // Opens the word's menu with the menu key and picks its entry by so many Down presses.
    bool chooseFromTheMenu(const QString &shot, int downPresses);

    Journey *m_journey = nullptr;
    QString m_window;
};

QPoint tst_LanguageTools::fromBottomRight(int right, int bottom) const
{
    const QRect frame = m_journey->x().windowGeometry(m_window);
    return QPoint(frame.width() - right, frame.height() - bottom);
}

QRect tst_LanguageTools::textSide() const
{
    const QRect frame = m_journey->x().windowGeometry(m_window);
    return QRect(frame.width() / 2 + 10, 180, frame.width() / 2 - 30, 200);
}

bool tst_LanguageTools::showMapAndText()
{
    // The split view switch stands in the status bar, at the same distance from the corner.
    return m_journey->focus(m_window)
        && m_journey->clickAndWaitForChange(m_window, fromBottomRight(431, 17), textSide(), 20000);
}

bool tst_LanguageTools::chooseFromTheMenu(const QString &shot, int downPresses)
{
    const QString menu = m_journey->keysAndWaitForMenu({QStringLiteral("Menu")});
    if (menu.isEmpty())
        return false;
    m_journey->shot(shot);
    QStringList keys;
    for (int i = 0; i < downPresses; ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    return m_journey->chooseFromMenu(menu, keys, m_window, textSide());
}

int tst_LanguageTools::waitForRed(int count, bool more)
{
    int seen = 0;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(15000)) {
        seen = redPixels(m_journey->grab(m_window, textSide()));
        if (more ? seen >= count : seen <= count)
            break;
        QTest::qWait(100);
    }
    return seen;
}

void tst_LanguageTools::writingWithTheLanguageTools()
{
    Journey j(QStringLiteral("languagetools"));
    m_journey = &j;
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    // Reading aloud is switched on in the options, as a person does before using it.
    QVERIFY(j.writeSettings({QStringLiteral("speechEnabled\\Type=Bool"), QStringLiteral("speechEnabled\\Value=true"),
                             QStringLiteral("phrasebankfileslist\\Type=String"),
                             QStringLiteral("phrasebankfileslist\\Value=") + planningBank()}));

    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved plan does not open");
    QVERIFY2(showMapAndText(), "the text view does not show beside the map");
    QVERIFY(j.waitForStill(m_window, textSide()));
    const int redBefore = redPixels(j.grab(m_window, textSide()));

    // A paragraph with three misspelt words; each gets its wavy red line.
    QVERIFY2(m_journey->enterFirstIdeaBody(m_window), "the text view's first idea takes no click");
    QVERIFY(x.type(QStringLiteral("Our veggiebeds get more sun becuase the hedge goes tomorow.")));
    // The words are checked one after another: the count is taken once every line is drawn.
    waitForRed(redBefore + 60, true);
    QVERIFY(j.waitForStill(m_window, textSide()));
    const int redTyped = redPixels(j.grab(m_window, textSide()));
    j.shot(QStringLiteral("typed"));
    QVERIFY2(redTyped >= redBefore + 60, qPrintable(QStringLiteral("red pixels: %1 before, %2 typed")
                                                        .arg(redBefore)
                                                        .arg(redTyped)));

    // The first misspelt word goes to the personal word list from its context menu: the word
    // selected, the menu key, the entry after the corrections.
    QVERIFY(x.keys({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Right"),
                    QStringLiteral("ctrl+Right"), QStringLiteral("Left"), QStringLiteral("ctrl+shift+Left")}));
    const int firstCorrections = menuCorrections(QStringLiteral("veggiebeds")).size();
    QVERIFY2(chooseFromTheMenu(QStringLiteral("menu-add"), firstCorrections + 1),
             "the word's menu does not come and go");
    const int redAdded = waitForRed(redTyped - 8, false);
    j.shot(QStringLiteral("added"));
    QVERIFY2(redAdded <= redTyped - 8, qPrintable(QStringLiteral("red pixels: %1 typed, %2 after adding")
                                                       .arg(redTyped)
                                                       .arg(redAdded)));

    // The second is corrected from the menu's corrections, which come first.
    QVERIFY(x.keys({QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                    QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"), QStringLiteral("Left"),
                    QStringLiteral("ctrl+shift+Left")}));
    const int because = menuCorrections(QStringLiteral("becuase")).indexOf(QStringLiteral("because"));
    QVERIFY(because >= 0);
    QVERIFY2(chooseFromTheMenu(QStringLiteral("menu-correct"), because + 1), "the word's menu does not come and go");
    const int redCorrected = waitForRed(redAdded - 8, false);
    j.shot(QStringLiteral("corrected"));
    QVERIFY2(redCorrected <= redAdded - 8, qPrintable(QStringLiteral("red pixels: %1 added, %2 corrected")
                                                           .arg(redAdded)
                                                           .arg(redCorrected)));
    QVERIFY2(redCorrected >= redBefore + 20, "the third misspelt word lost its underline");

    // "Check spelling" over the document passes the added and corrected words and stops at
    // the third, which is replaced there by the suggestion the dialog offers first.
    QVERIFY(x.click(m_window, QPoint(706, 100)));
    const QString checker = j.waitForWindow(QStringLiteral("^Spell Checker"));
    QVERIFY2(!checker.isEmpty(), "the spell check shows no dialog");
    QVERIFY(j.waitForStill(checker, QRect(QPoint(0, 0), x.windowGeometry(checker).size())));
    j.shot(QStringLiteral("spell-check"));
    QVERIFY(j.focus(checker));
    QVERIFY(x.keys({QStringLiteral("alt+e")}));
    j.shot(QStringLiteral("spell-check-replaced"));
    // The end of the check is told; Return closes the message.
    const QString told = j.waitForNewWindow({checker}, QStringLiteral("^Spell Checker"));
    QVERIFY2(!told.isEmpty(), "the end of the spell check is not told");
    QVERIFY(j.waitForStill(told, QRect(QPoint(0, 0), x.windowGeometry(told).size())));
    j.shot(QStringLiteral("spell-check-done"));
    QVERIFY(j.focus(told));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Spell Checker")));

    // A word found in the text, then in the map: the find bar searches the view last used.
    QVERIFY(j.focus(m_window));
    const QRect mapSide(10, 180, x.windowGeometry(m_window).width() / 2 - 40, 480);
    QVERIFY(j.waitForStill(m_window, textSide()));
    QVERIFY(x.keys({QStringLiteral("ctrl+f")}));
    QVERIFY(x.type(QStringLiteral("hedge")));
    QVERIFY2(j.keysAndWaitForChange(m_window, {QStringLiteral("Return")}, textSide()), "the text shows no word found");
    j.shot(QStringLiteral("found-in-text"));
    QVERIFY(x.click(m_window, QPoint(400, 620)));
    QVERIFY(j.waitForStill(m_window, mapSide));
    // Letters typed on the map would start an idea: the bar's text field takes them.
    QVERIFY(x.click(m_window, QPoint(60, 189)));
    QVERIFY(x.keys({QStringLiteral("ctrl+a")}));
    QVERIFY(x.type(QStringLiteral("Step")));
    QVERIFY2(j.keysAndWaitForChange(m_window, {QStringLiteral("Return")}, mapSide), "the map shows no idea found");
    j.shot(QStringLiteral("found-on-map"));

    // The body read aloud from the Text page's Narration: either the machine's speech engine
    // reads it, selecting the sentence read, or the program says why it cannot.
    QVERIFY(j.focus(m_window));
    const QRect ribbonTabs(400, 0, 300, 55);
    QVERIFY(j.clickAndWaitForChange(m_window, QPoint(560, 293), ribbonTabs));
    QVERIFY(j.waitForStill(m_window, textSide()));
    const QStringList shown = x.windows(QStringLiteral("."));
    // The Narration button as it looks while nothing is read.
    const QRect narrationButton(846, 117, 95, 20);
    const QImage notReading = j.grab(m_window, narrationButton);
    QVERIFY(x.click(m_window, QPoint(900, 127)));
    QElapsedTimer reading;
    reading.start();
    QString refusal;
    bool selected = false;
    const QImage before = j.grab(m_window, textSide());
    while (!reading.hasExpired(20000) && refusal.isEmpty() && !selected) {
        refusal = j.waitForNewWindow(shown, QStringLiteral("^Text-to-Speech"), 100);
        selected = j.grab(m_window, textSide()) != before;
    }
    // The message box covers the text as it opens.
    if (refusal.isEmpty())
        refusal = j.waitForNewWindow(shown, QStringLiteral("^Text-to-Speech"), 1000);
    j.shot(QStringLiteral("narration"));
    QVERIFY2(!refusal.isEmpty() || selected, "Narration neither reads nor says why it cannot");
    if (!refusal.isEmpty()) {
        QVERIFY(j.focus(refusal));
        QVERIFY(x.keys({QStringLiteral("Return")}));
        QVERIFY(j.waitForNoWindow(QStringLiteral("^Text-to-Speech")));
    } else {
        // The reading runs to its end, which gives the keyboard back to the text it started
        // in: the next steps wait for that, with the pointer off the button (the Tools group's
        // name, where a click does nothing).
        QVERIFY(x.click(m_window, QPoint(891, 151)));
        QTRY_VERIFY2_WITH_TIMEOUT(j.grab(m_window, narrationButton) == notReading, "Narration does not end", 60000);
        QVERIFY(j.waitForStill(m_window, textSide()));
    }

    // A phrase of the phrase bank, chosen in its panel, put in at the cursor.
    QVERIFY(j.focus(m_window));
    const QRect panel(760, 225, 240, 200);
    QVERIFY2(j.clickAndWaitForChange(m_window, QPoint(896, 73), panel), "Phrases shows no panel");
    QVERIFY(j.waitForStill(m_window, panel));
    j.shot(QStringLiteral("phrases"));
    // The first category opened, its first phrase chosen.
    QVERIFY(x.click(m_window, QPoint(795, 237)));
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("Right")}, panel));
    // The category's phrases are in before the next key, or Down would reach the next category.
    QVERIFY(j.waitForStill(m_window, panel));
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("Down")}, panel));
    QVERIFY(j.waitForStill(m_window, panel));
    j.shot(QStringLiteral("phrase-chosen"));
    // The panel's copy button, then the cursor put at the end of the body and the phrase
    // pasted there.
    QVERIFY(x.click(m_window, QPoint(729, 243)));
    QVERIFY(x.click(m_window, QPoint(680, 293)));
    QVERIFY(x.keys({QStringLiteral("End"), QStringLiteral("space"), QStringLiteral("ctrl+v")}));
    QVERIFY(j.waitForStill(m_window, textSide()));
    j.shot(QStringLiteral("phrase-inserted"));

    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    QCOMPARE(savedBody(TestSupport::programFileBytes(plan), QStringLiteral("Plan")),
             QStringLiteral("Our veggiebeds get more sun because the hedge goes tomorrow. The goal of this project is to"));
    j.shot(QStringLiteral("saved"));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY(j.waitForExit());
    // The personal word list, written as the program ends, keeps the added word.
    QString personal;
    for (QDirIterator it(QDir::cleanPath(j.documentPath(QStringLiteral("../.."))), {QStringLiteral("MyDictionary.txt")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        personal = it.next();
    QVERIFY2(!personal.isEmpty(), "no personal word list was written");
    QVERIFY(TestSupport::programFileBytes(personal).split('\n').contains("veggiebeds"));

}

TW_TEST_MAIN(tst_LanguageTools)
#include "tst_languagetools.moc"
