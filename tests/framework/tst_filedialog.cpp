/*
 * Checks that a restricted FileDialog keeps the user inside its root folder, and how image file
 * names are completed from the chosen filter or the source format. initTestCase() first builds a
 * temporary home with a documents folder, a sibling, an outside folder and a link; the other tests
 * take their paths from it. Tests of the static functions that show a modal dialog must call
 * onNextFileDialog() beforehand, since the static call returns only after the dialog has closed.
 */
#include "core/SpecialFolders.h"
#include "framework/dialogs/FileDialog.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <functional>

using Orvan::UIUtil::FileDialog;

namespace {

// Acts on the next modal file dialog once it is up.
void onNextFileDialog(const std::function<void(FileDialog *)> &act)
{
    // The timer fires inside the modal dialog's own event loop, polling every 10 ms until a
    // FileDialog is the active modal widget. It has no parent and deletes itself once it has found
    // one.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // act is copied into the lambda because the reference may be bound to a temporary that is gone
    // when the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<FileDialog *>(QApplication::activeModalWidget())) {
            // Stopping before act() keeps the timer from firing again if act() processes events.
            // deleteLater() is needed because the timer is still emitting its signal here.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Returns the complete filter text, as selectNameFilter() expects it: for "png", the entry ending
// in "(*.png)". An empty result means that no such format is offered, and the caller skips its
// row.
QString filterFor(const char *extension)
{
    const QStringList filters = FileDialog::imageSaveFilter().split(QStringLiteral(";;"));
    for (const QString &filter : filters) {
        if (filter.endsWith(QStringLiteral("(*.%1)").arg(QLatin1String(extension))))
            return filter;
    }
    return QString();
}

} // namespace

class tst_FileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void insideRoot_data();
    void insideRoot();
    void enteringOutsideGoesBack();
    void emptyRootIsTheCurrentFolder();
    void acceptRefusesPathsOutside();

    void restrictedFolderEndsWithSlash();

    void imageNames_data();
    void imageNames();
    void imageNameThroughTheDialog_data();
    void imageNameThroughTheDialog();
    void sourceFormatComesFirst();

private:
    // Removes the whole folder tree when the test object is destroyed.
    QTemporaryDir m_home;
    // Absolute path of the documents folder, without a trailing slash, set in initTestCase().
    // Tests append parts such as "/sub" to it.
    QString m_docs;
};

void tst_FileDialog::initTestCase()
{
    // The environment has to change before the documents folder is first looked up. On Linux, Qt's
    // standard paths follow HOME, and a user-dirs.dirs file under XDG_CONFIG_HOME could place the
    // documents elsewhere. The last check of this function confirms that the redirection took
    // effect.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    m_docs = m_home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(m_docs + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Documents2"))));
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("outside"))));
    QVERIFY(QFile::link(m_home.filePath(QStringLiteral("outside")), m_docs + QStringLiteral("/link")));
    QCOMPARE(QDir::fromNativeSeparators(Orvan::Util::documentsFolderPath()), m_docs);
}

void tst_FileDialog::insideRoot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("the root") << QStringLiteral("Documents") << true;
    QTest::newRow("a sub-folder") << QStringLiteral("Documents/sub") << true;
    // The file does not exist yet; it is enough that its folder does and lies inside the root.
    QTest::newRow("a new file to save") << QStringLiteral("Documents/sub/new.png") << true;
    // A plain string prefix test would accept this one, as "Documents2" starts with "Documents".
    QTest::newRow("sibling sharing the prefix") << QStringLiteral("Documents2") << false;
    QTest::newRow("up and over") << QStringLiteral("Documents/../Documents2/x.png") << false;
    // By its text the path is inside the root, but the link resolves to the outside folder. The
    // same holds for a file that does not exist behind the link.
    QTest::newRow("link leading out") << QStringLiteral("Documents/link") << false;
    QTest::newRow("file behind a link leading out") << QStringLiteral("Documents/link/x.png") << false;
    // Here the parent folder is missing too, and the path is refused although its text lies below
    // the root.
    QTest::newRow("missing folder") << QStringLiteral("Documents/none/x.png") << false;
}

void tst_FileDialog::insideRoot()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    // isInsideRoot() gives its answer without setRestricted(true) having been called.
    FileDialog dialog;
    // The root defaults to the user's documents folder.
    QCOMPARE(QDir::fromNativeSeparators(dialog.rootFolder()), m_docs);
    QCOMPARE(dialog.isInsideRoot(m_home.filePath(path)), inside);
}

void tst_FileDialog::enteringOutsideGoesBack()
{
    FileDialog dialog(nullptr, QStringLiteral("Open"), m_docs);
    dialog.setRestricted(true);
    // The slot is called directly, as if the user had entered the folder. An accepted folder is
    // remembered, and a refused one sends the dialog back to it: here to sub, not to the root.
    dialog.handleDirEntered(m_docs + QStringLiteral("/sub"));
    QCOMPARE(dialog.lastAcceptedFolder(), m_docs + QStringLiteral("/sub"));
    dialog.handleDirEntered(m_home.filePath(QStringLiteral("Documents2")));
    QCOMPARE(dialog.directory().absolutePath(), m_docs + QStringLiteral("/sub"));
    QCOMPARE(dialog.lastAcceptedFolder(), m_docs + QStringLiteral("/sub"));

    // An unrestricted dialog goes wherever the user goes.
    FileDialog free(nullptr, QStringLiteral("Open"), m_docs);
    // Without the restriction nothing is recorded, so the last accepted folder stays empty.
    free.handleDirEntered(m_home.filePath(QStringLiteral("outside")));
    QCOMPARE(free.lastAcceptedFolder(), QString());
}

void tst_FileDialog::emptyRootIsTheCurrentFolder()
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_docs + QStringLiteral("/sub"));
    FileDialog dialog;
    dialog.setRootFolder(QString());
    // Results are stored and the working folder restored before anything is verified. A failing
    // QVERIFY returns at once and would leave later tests running in the wrong folder.
    const bool inside = dialog.isInsideRoot(m_docs + QStringLiteral("/sub/x.png"));
    const bool above = dialog.isInsideRoot(m_docs);
    QDir::setCurrent(previous);
    QVERIFY(inside);
    QVERIFY(!above);
}

void tst_FileDialog::acceptRefusesPathsOutside()
{
    FileDialog dialog(nullptr, QStringLiteral("Save"), m_docs);
    dialog.setRestricted(true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An overwrite question would wait for an answer inside accept().
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // open() returns immediately, whereas exec() would block before the test could call accept().
    dialog.open();
    // A typed absolute path never passes through the folder the dialog shows.
    dialog.selectFile(m_home.filePath(QStringLiteral("outside/stolen.png")));
    dialog.accept();
    // A refused accept() leaves the dialog open, so the same dialog can go on to take a valid
    // path.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);

    dialog.selectFile(m_docs + QStringLiteral("/sub/fine.png"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{m_docs + QStringLiteral("/sub/fine.png")});
}

void tst_FileDialog::restrictedFolderEndsWithSlash()
{
    onNextFileDialog([this](FileDialog *dialog) {
        // Accepting with nothing typed chooses the folder shown.
        dialog->setDirectory(m_docs + QStringLiteral("/sub"));
        dialog->accept();
    });
    const QString chosen = FileDialog::getExistingDirectory(true, nullptr, QStringLiteral("Folder"), m_docs);
    QCOMPARE(chosen, m_docs + QStringLiteral("/sub/"));

    // The helper acts on one dialog only, so it is armed again. Cancelling must give an empty
    // string, not a lone slash.
    onNextFileDialog([](FileDialog *dialog) { dialog->reject(); });
    QCOMPARE(FileDialog::getExistingDirectory(true, nullptr, QStringLiteral("Folder"), m_docs), QString());
}

void tst_FileDialog::imageNames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("filterExtension");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("chosenFormat");
    QTest::newRow("no extension under PNG") << QStringLiteral("/d/pic") << QStringLiteral("png")
                                            << QStringLiteral("/d/pic.png") << QStringLiteral("png");
    // A known extension wins over the filter: the name stays as typed and the format argument is
    // not written.
    QTest::newRow("jpg kept under PNG") << QStringLiteral("/d/pic.jpg") << QStringLiteral("png")
                                        << QStringLiteral("/d/pic.jpg") << QStringLiteral("unchanged");
    // Under TIFF no extension is added, but the format is written, as an empty string.
    QTest::newRow("TIFF adds nothing") << QStringLiteral("/d/pic") << QStringLiteral("tiff")
                                       << QStringLiteral("/d/pic") << QString();
    // "v2" is no known image extension, so it counts as part of the name and .jpg is appended.
    QTest::newRow("unknown extension completed") << QStringLiteral("/d/pic.v2") << QStringLiteral("jpg")
                                                 << QStringLiteral("/d/pic.v2.jpg") << QStringLiteral("jpg");
    QTest::newRow("extension case matters") << QStringLiteral("/d/pic.PNG") << QStringLiteral("png")
                                            << QStringLiteral("/d/pic.PNG.png") << QStringLiteral("png");
    QTest::newRow("cancelled stays empty") << QString() << QStringLiteral("png") << QString()
                                           << QStringLiteral("unchanged");
}

void tst_FileDialog::imageNames()
{
    QFETCH(QString, answer);
    QFETCH(QString, filterExtension);
    QFETCH(QString, expected);
    QFETCH(QString, chosenFormat);
    // The filter texts as offered; the known extensions still come from the installed writers.
    const QString filter = QStringLiteral("Some Image File (*.%1)").arg(filterExtension);
    // This marker tells a format left alone apart from one set to empty, which the TIFF row
    // expects.
    QString chosen = QStringLiteral("unchanged");
    QCOMPARE(FileDialog::completeImageFileName(answer, filter, &chosen), expected);
    QCOMPARE(chosen, chosenFormat);
}

void tst_FileDialog::imageNameThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filterExtension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pic under PNG") << QStringLiteral("pic") << QStringLiteral("png") << QStringLiteral("pic.png");
    QTest::newRow("pic under TIFF") << QStringLiteral("pic") << QStringLiteral("tiff") << QStringLiteral("pic");
}

void tst_FileDialog::imageNameThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, filterExtension);
    QFETCH(QString, expected);
    // The temporary from toLatin1() lives until the end of this statement, so the pointer stays
    // valid during the call.
    const QString filter = filterFor(filterExtension.toLatin1().constData());
    if (filter.isEmpty())
        QSKIP("this image writer is not installed");
    // Capturing by reference works because getSaveImageFileName() below does not return before the
    // dialog has closed, so the locals are still alive.
    onNextFileDialog([&](FileDialog *dialog) {
        dialog->selectNameFilter(filter);
        // Typed, as a user would.
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        nameEdit->setText(typed);
        dialog->accept();
        // Should accept() be refused, closing the dialog lets the static call return, and the
        // comparison below fails instead of the test hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    const QString name = FileDialog::getSaveImageFileName(true, nullptr, QStringLiteral("Save"), m_docs);
    QCOMPARE(name, m_docs + QLatin1Char('/') + expected);
}

void tst_FileDialog::sourceFormatComesFirst()
{
    // The source format is matched regardless of case, as "GIF" yields the "*.gif" entry, and its
    // filter is moved or added to the front.
    const QStringList filters = FileDialog::imageSaveFilter(QStringLiteral("GIF")).split(QStringLiteral(";;"));
    QCOMPARE(filters.first(), QStringLiteral("Graphics Interchange Format (*.gif)"));
    QCOMPARE(FileDialog::imageSaveFilter(QStringLiteral("mng")).split(QStringLiteral(";;")).first(),
             QStringLiteral("Multiple-image Network Graphics (*.mng)"));
    // Not every source format alters the list: for bmp it equals the one built without a source.
    QCOMPARE(FileDialog::imageSaveFilter(QStringLiteral("bmp")), FileDialog::imageSaveFilter());

    QString chosen;
    // The fourth argument names the source format, so "/d/anim" becomes "/d/anim.gif" and gif is
    // reported as the format.
    QCOMPARE(FileDialog::completeImageFileName(QStringLiteral("/d/anim"), filters.first(), &chosen,
                                               QStringLiteral("gif")),
             QStringLiteral("/d/anim.gif"));
    QCOMPARE(chosen, QStringLiteral("gif"));
    // A name already carrying the source format's extension is not extended twice.
    QCOMPARE(FileDialog::completeImageFileName(QStringLiteral("/d/anim.gif"), filters.first(), &chosen,
                                               QStringLiteral("gif")),
             QStringLiteral("/d/anim.gif"));
}

// FileDialog is a widget, and widgets cannot be constructed without a QApplication. The moc output
// is included below because the Q_OBJECT class is declared in a .cpp file.
TW_TEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
