/*
 * Drives one running program through a series of exports of the same example map and checks each
 * result by reading the file back. initTestCase opens the example and keeps its window in
 * m_window; the later slots save from that window through Journey::saveAs, wait for the file to
 * gain bytes and compare what a reader finds with kEssay. Text is mostly checked for order as well
 * as presence, and pictures by counting patches of one colour. Since the slots share the window, a
 * window that one of them opens has to be closed before the next slot starts.
 */
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/TestRegistry.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

using TestSupport::Journey;

namespace {

// The shipped essay example: each idea's title and the opening words of its body, in the
// order its outline reads.
struct EssayIdea
{
    // Has to be the idea's whole title, because the titles of a re-imported map are compared for
    // equality.
    const char *title;
    // Looked for as one run of characters in text whose spaces were run together, so it needs
    // single spaces between its words.
    const char *opening;
};

// An idea added to the example needs an entry here at its place in the order, or the re-imported
// outlines no longer match.
const EssayIdea kEssay[] = {
    {"Should towns plant more trees?", "An example of an essay planned on the map"},
    {"Introduction", "Walk down a street lined with trees"},
    {"Cooler streets", "Trees shade pavements and walls"},
    {"Cleaner air", "Leaves catch dust and take up"},
    {"Healthier people", "People walk more where streets are green"},
    {"But they cost money", "Trees must be planted, watered and cared for"},
    {"Conclusion", "Trees make towns cooler, cleaner and healthier"},
};

// The fill of the three ideas that argue for trees.
const QColor kArgumentFill(0x8f, 0xd3, 0xa8);

// Titles alone, for the checks that do not look for body text: the PDF, the re-imported outlines
// and the SVG.
QStringList essayTitles()
{
    QStringList titles;
    for (const EssayIdea &idea : kEssay)
        titles.append(QString::fromUtf8(idea.title));
    return titles;
}

// Title and opening words alternate, so a search in order also asks that each body stands after
// its own title and before the next one.
QStringList essayTitlesAndTexts()
{
    QStringList parts;
    for (const EssayIdea &idea : kEssay)
        parts << QString::fromUtf8(idea.title) << QString::fromUtf8(idea.opening);
    return parts;
}

// The first of the parts missing from the text in their order (spaces run together), empty
// when all stand there one after another.
QString firstMissingInOrder(const QString &text, const QStringList &parts)
{
    // Line breaks in the text become single spaces, so a title wrapped over two lines is still
    // found.
    const QString flat = text.simplified();
    int from = 0;
    for (const QString &part : parts) {
        const int at = flat.indexOf(part, from);
        if (at < 0)
            return part;
        // The search goes on behind the match. With the text "A B C" and the parts A, C, B, the
        // search for B starts at position 5, behind the C, and B is returned as missing.
        from = at + part.size();
    }
    return QString();
}

// The titles of the ideas in a saved document, in the order it holds them.
QStringList savedTitles(const QString &path)
{
    QDomDocument dom;
    QStringList titles;
    // A file that does not parse, such as one still being written, gives an empty list; the caller
    // compares repeatedly until its time-out.
    if (!dom.setContent(TestSupport::programFileBytes(path)))
        return titles;
    // The elements come in document order, which is what lets the result be compared with the
    // outline's order. Elements without a title are passed over.
    const QDomNodeList elements = dom.elementsByTagName(QStringLiteral("Text"));
    for (int i = 0; i < elements.size(); ++i) {
        const QString title = elements.at(i).toElement().attribute(QStringLiteral("title"));
        if (!title.isEmpty())
            titles.append(title);
    }
    return titles;
}

// Separate patches of a colour in a picture of at least minPixels, counted by rows of runs.
int patchesOf(const QImage &image, const QColor &colour, int minPixels)
{
    // One mark for each pixel, row after row: in a picture 100 wide, the pixel at x 3, y 2 is
    // entry 203. Zero means not reached yet, another number the patch it belongs to.
    QVector<int> label(image.width() * image.height(), 0);
    int patches = 0;
    int next = 0;
    // The differences of the three channels are added up and must stay below 12. For the fill
    // (143, 211, 168), the pixel (146, 207, 164) differs by 3 + 4 + 4 = 11 and belongs to it,
    // while (147, 207, 164) differs by 12 and does not.
    auto near = [&](int x, int y) {
        const QColor pixel = image.pixelColor(x, y);
        return qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                   + qAbs(pixel.blue() - colour.blue())
            < 12;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (label[y * image.width() + x] || !near(x, y))
                continue;
            // Flood the patch from here.
            ++next;
            int size = 0;
            // A stack of its own instead of recursion, so that a patch of many thousand pixels
            // does not use up the call stack.
            QVector<QPoint> stack{QPoint(x, y)};
            label[y * image.width() + x] = next;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++size;
                // Only the four direct neighbours count, so two patches that meet at a corner stay
                // separate.
                for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // Has to come before the index is formed: an x of -1 would otherwise land on
                    // the last pixel of the row above.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height())
                        continue;
                    int &mark = label[q.y() * image.width() + q.x()];
                    if (!mark && near(q.x(), q.y())) {
                        // Marked when it is pushed, not when it is taken off, so that a pixel
                        // reached from two sides enters the stack once and is counted once in
                        // size.
                        mark = next;
                        stack.append(q);
                    }
                }
            }
            // A smaller patch keeps its marks and is not flooded again, but adds nothing to the
            // count.
            if (size >= minPixels)
                ++patches;
        }
    }
    return patches;
}

} // namespace

// A person sends the shipped essay example out in every form the program writes, from the
// File menu's Save As, and reads each file back with a program made for its format.
class tst_Exporting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot first and cleanupTestCase last, with the others between them in the
    // order declared. If this one fails, the tests between are not run.
    void initTestCase();
    void officeFilesShowTheEssay_data();
    void officeFilesShowTheEssay();
    void pagesShowTheEssayInABrowser();
    void textFilesHoldTheOutline();
    void outlinesComeBackThroughTheImporters_data();
    void outlinesComeBackThroughTheImporters();
    void picturesShowTheMap();
    void cleanupTestCase();

private:

    std::unique_ptr<Journey> m_journey;
    QString m_window;
};

void tst_Exporting::initTestCase()
{
    m_journey = std::make_unique<Journey>(QStringLiteral("exporting"));
    QVERIFY(m_journey->isReady());
    // The classic window reaches Save As from its File menu by keys alone.
    QVERIFY(m_journey->writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")}));
    const QString example = QFileInfo(qEnvironmentVariable("TW_PROGRAM")).dir().filePath(
        QStringLiteral("Resources/Examples/en/Essay Example.twvd"));
    QVERIFY2(QFileInfo::exists(example), qPrintable(example));
    // Read before the program starts, so the comparison at the end notices a write at opening as
    // well as one by the save.
    const QByteArray shipped = TestSupport::programFileBytes(example);
    QVERIFY(m_journey->start({example}));
    // The shipped example opens as a new untitled copy.
    m_window = m_journey->waitForWindow(QStringLiteral("^Document[0-9]+ - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the example does not open as an untitled copy");
    m_journey->shot(QStringLiteral("example-open"));
    // Save asks where to keep the copy, and the example stays as shipped.
    QVERIFY(m_journey->focus(m_window));
    QVERIFY(m_journey->x().keys({QStringLiteral("ctrl+s")}));
    const QString asked = m_journey->waitForWindow(QStringLiteral("^Save File As"));
    QVERIFY2(!asked.isEmpty(), "Save does not ask where to keep the example's copy");
    QVERIFY(m_journey->focus(asked));
    // The dialog is cancelled and waited away, so that it is not in the way of the first export.
    QVERIFY(m_journey->x().keys({QStringLiteral("Escape")}));
    QVERIFY(m_journey->waitForNoWindow(QStringLiteral("^Save File As")));
    QCOMPARE(TestSupport::programFileBytes(example), shipped);
}

void tst_Exporting::officeFilesShowTheEssay_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    // Whether the opening words of the bodies are looked for too, or the titles alone.
    QTest::addColumn<bool>("texts");

    // The filter is matched against the beginning of a type's text in the dialog's list, so the
    // two Word rows need their full names to pick different types.
    QTest::newRow("docx") << QStringLiteral("Microsoft Word 2007 Document") << QStringLiteral("essay.docx") << true;
    QTest::newRow("odt") << QStringLiteral("Open Document Format Document") << QStringLiteral("essay.odt") << true;
    QTest::newRow("doc") << QStringLiteral("Microsoft Word Document") << QStringLiteral("essay.doc") << true;
    QTest::newRow("pptx") << QStringLiteral("Microsoft PowerPoint") << QStringLiteral("essay.pptx") << true;
    QTest::newRow("pdf") << QStringLiteral("PDF File") << QStringLiteral("essay.pdf") << false;
}

void tst_Exporting::officeFilesShowTheEssay()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(bool, texts);
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is missing");
    const QString path = m_journey->documentPath(name);
    QVERIFY(m_journey->saveAs(m_window, filter, path));
    // saveAs returns once the dialog has taken the path, which can be before the file is written.
    // A new QFileInfo on each try reads the size afresh.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 60000);
    m_journey->shot(QStringLiteral("exported-") + name);

    QString error;
    // A prefix for the page pictures, not a file: for essay.docx it ends in "read-docx", and the
    // first page is expected as "read-docx-1.png".
    const QString pages = m_journey->besideShots(QStringLiteral("read-") + QFileInfo(name).suffix());
    const QString text = TestSupport::officeFileText(path, &error, nullptr, pages);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QVERIFY2(QFileInfo::exists(pages + QStringLiteral("-1.png")), "no picture of the first page");
    const QString missing = firstMissingInOrder(text, texts ? essayTitlesAndTexts() : essayTitles());
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\"%1\" is not in its place in:\n%2").arg(missing, text)));
}

void tst_Exporting::pagesShowTheEssayInABrowser()
{
    if (ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is missing");
    const QString page = m_journey->documentPath(QStringLiteral("essay.html"));
    // The opening parenthesis marks the end of the type's name, so that a type with a longer name
    // starting with the same words is not chosen.
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Single HTML Document ("), page));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(page).size() > 0, 60000);
    const QString pageDom = ChromiumPage::dom(page);
    const QString missing = firstMissingInOrder(ChromiumPage::text(pageDom), essayTitlesAndTexts());
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(ChromiumPage::screenshot(page, m_journey->besideShots(QStringLiteral("read-html.png"))));

    // The web site: a folder of pages, each link of each leading to a file of the site.
    const QString siteFolder = m_journey->documentPath(QStringLiteral("site"));
    // The site gets a folder of its own, so that the walk below counts its pages and not the
    // single page exported above. It is made first because the path typed into the dialog lies
    // inside it.
    QVERIFY(QDir().mkpath(siteFolder));
    const QString index = QDir(siteFolder).filePath(QStringLiteral("index.html"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Website Files"), index));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(index).size() > 0, 60000);
    m_journey->shot(QStringLiteral("exported-site"));
    QVERIFY(ChromiumPage::screenshot(index, m_journey->besideShots(QStringLiteral("read-site.png"))));
    // The site is named by the essay's title, never by a file's path.
    const QString indexDom = ChromiumPage::dom(index);
    QVERIFY2(indexDom.contains(QLatin1String("<title>Should towns plant more trees?</title>")), qPrintable(indexDom.left(400)));
    QString siteText;
    int pages = 0;
    for (QDirIterator it(siteFolder, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        const QString dom = ChromiumPage::dom(file);
        QVERIFY2(!dom.isEmpty(), qPrintable(file));
        const QStringList unresolved = ChromiumPage::unresolved(file, dom);
        QVERIFY2(unresolved.isEmpty(), qPrintable(file + QStringLiteral(": ") + unresolved.join(QStringLiteral(", "))));
        // The pages come in whatever order the folder lists them, so their text is gathered and
        // later searched without regard to order. The space keeps the last word of one page apart
        // from the first of the next.
        siteText += ChromiumPage::text(dom) + QLatin1Char(' ');
        ++pages;
    }
    // A single page holding the whole essay would pass the text check below, so the number of
    // pages is checked by itself.
    QVERIFY2(pages > 1, "the site has one page");
    for (const QString &part : essayTitlesAndTexts())
        QVERIFY2(siteText.contains(part), qPrintable(part));
}

void tst_Exporting::textFilesHoldTheOutline()
{
    const QString path = m_journey->documentPath(QStringLiteral("essay.txt"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Text File"), path));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 60000);
    const QString text = QString::fromUtf8(TestSupport::programFileBytes(path));
    // HTML source would hold the same words in the same order, so the search below would not
    // notice markup.
    QVERIFY2(!text.trimmed().startsWith(QLatin1Char('<')), "the text file holds markup");
    const QString missing = firstMissingInOrder(text, essayTitlesAndTexts());
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\"%1\" is not in its place in:\n%2").arg(missing, text)));
}

void tst_Exporting::outlinesComeBackThroughTheImporters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    // Whether the program first asks if the file should be read as an outline; that question has
    // to be answered before the map's window can come.
    QTest::addColumn<bool>("askedAsOutline");

    QTest::newRow("tab outline") << QStringLiteral("Tabulated Outline") << QStringLiteral("essay-tabs.txt") << true;
    QTest::newRow("csv") << QStringLiteral("CSV File (") << QStringLiteral("essay-table.csv") << false;
}

void tst_Exporting::outlinesComeBackThroughTheImporters()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(bool, askedAsOutline);
    TestSupport::XServer &x = m_journey->x();
    const QString path = m_journey->documentPath(name);
    const bool exported = m_journey->saveAs(m_window, filter, path);
    QVERIFY(exported);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 60000);

    // Opened again, the outline becomes a map of its own, saved beside the file.
    const QStringList before = x.windows(QStringLiteral("."));
    QVERIFY(m_journey->openThroughDialogs(m_window, path));
    if (askedAsOutline) {
        const QString question = m_journey->waitForWindow(QStringLiteral("^Filetype unknown"));
        QVERIFY2(!question.isEmpty(), "the outline is not offered as an outline");
        QVERIFY(m_journey->focus(question));
        // Answers yes to the question, upon which the file is read as an outline.
        QVERIFY(x.keys({QStringLiteral("alt+y")}));
    }
    // The example's own window matches this pattern as well; the list taken before opening is what
    // rules it out.
    const QString imported = m_journey->waitForNewWindow(before, QStringLiteral(" - "));
    QVERIFY2(!imported.isEmpty(), "the outline opens in no window");
    m_journey->shot(QStringLiteral("imported-") + name);
    // The name the program is expected to choose by itself: essay-tabs.txt becomes essay-tabs.twvd
    // in the same folder.
    const QString saved = m_journey->documentPath(QFileInfo(name).completeBaseName() + QStringLiteral(".twvd"));
    QVERIFY(m_journey->focus(imported));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(saved), 30000);
    QVERIFY(m_journey->focus(imported));
    QVERIFY(x.keys({QStringLiteral("ctrl+w")}));
    // The name is escaped because its dot would otherwise match any character. Waiting for the
    // window to go leaves the next row with the example's window to work from.
    QVERIFY(m_journey->waitForNoWindow(QRegularExpression::escape(QFileInfo(saved).fileName())));
    // Tried repeatedly, as the file can exist before its content is complete.
    QTRY_COMPARE_WITH_TIMEOUT(savedTitles(saved), essayTitles(), 30000);
}

void tst_Exporting::picturesShowTheMap()
{
    const QString svg = m_journey->documentPath(QStringLiteral("essay.svg"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Scalable Vector"), svg));
    const QString png = m_journey->documentPath(QStringLiteral("essay.png"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("PNG Graphics"), png));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(svg).size() > 0 && QFileInfo(png).size() > 0, 60000);

    QDomDocument drawing;
    QVERIFY(drawing.setContent(TestSupport::programFileBytes(svg)));
    const QDomElement root = drawing.documentElement();
    // The unit is cut off and the number rounded to whole pixels, so "812.4px" gives 812. A size
    // in another unit, such as "10cm", does not convert, gives 0 and fails the comparison with the
    // PNG.
    const QSize svgSize(qRound(root.attribute(QStringLiteral("width")).remove(QStringLiteral("px")).toDouble()),
                        qRound(root.attribute(QStringLiteral("height")).remove(QStringLiteral("px")).toDouble()));
    // A long title is drawn a line at a time.
    QString drawn;
    const QDomNodeList texts = drawing.elementsByTagName(QStringLiteral("text"));
    // The pieces are joined with spaces, so that a title split over several text elements reads as
    // one again once the spaces are run together.
    for (int i = 0; i < texts.size(); ++i)
        drawn += texts.at(i).toElement().text() + QLatin1Char(' ');
    for (const QString &title : essayTitles())
        QVERIFY2(drawn.simplified().contains(title), qPrintable(title + QStringLiteral(" not in: ") + drawn.simplified()));

    const QImage picture(png);
    QVERIFY(!picture.isNull());
    QFile::copy(png, m_journey->besideShots(QStringLiteral("read-png.png")));
    // The PNG and the SVG cover the same area of the map, the whole canvas: the drawn ideas
    // fit in both.
    QCOMPARE(svgSize, picture.size());
    // Grows to the smallest rectangle around the pixels that are not fully transparent and have a
    // grey value below 240, which leaves out white and very pale ground.
    QRect drawnArea;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) > 0 && qGray(pixel) < 240)
                drawnArea |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(drawnArea.width() <= svgSize.width() + 2 && drawnArea.height() <= svgSize.height() + 2
                 && svgSize.width() <= picture.width() && svgSize.height() <= picture.height(),
             qPrintable(QStringLiteral("png %1x%2 with ideas over %3x%4, svg %5x%6")
                            .arg(picture.width()).arg(picture.height()).arg(drawnArea.width())
                            .arg(drawnArea.height()).arg(svgSize.width()).arg(svgSize.height())));
    // Each of the three ideas has to show as a patch of its own: if the fills of two touched, they
    // would flood as one and the count would be 2.
    QCOMPARE(patchesOf(picture, kArgumentFill, 200), 3);
}

void tst_Exporting::cleanupTestCase()
{
    if (m_journey)
        QVERIFY(m_journey->kill());
}

TW_TEST_MAIN(tst_Exporting)
#include "tst_exporting.moc"
