/*
 * Installs the built program into a staging folder once, then checks the installed files and runs
 * the program from there. The staged tree under m_work is the shared state: initTestCase fills it,
 * and the checks of links, icons, desktop files and leaked paths read it, as does the first run of
 * the program. The package test makes a tree of its own with CPack and does not use the staged
 * one. Both runs go through startInstalled, which relies on initTestCase having found out whether
 * the trees can be hidden, and both watch an X server for window titles.
 */
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/XServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::runToEnd;
using TestSupport::XServer;

namespace {

// The desktop entry, the metainfo file and the icons are all named after this id, and the entry's
// Icon line must give the same one.
const QString installedAppId = QStringLiteral("example.orvanworks.Thinkweave");

// A variable that is not set gives an empty string, so a missing tool path shows up in
// initTestCase's check.
QString fromEnvironment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

// The program as a user gets it: installed under a prefix (here in a staging folder, as a
// package build does), and as the Debian package unpacked into a fresh root. The installed
// program runs with the source and build trees hidden, so it can only find what was installed.
class tst_Installing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installHonoursPrefixAndDestdir();
    void installedDesktopFilesValidate();
    void installedFilesNameNoBuildFolder();
    void installedProgramRunsWithTheTreesHidden();
    void packageUnpacksAndRuns();

private:
    // A process of the program from an installed tree, in a mount namespace of its own where
    // the source and build trees are empty folders when the system lets us make one.
    void startInstalled(QProcess &process, const QString &program, const QStringList &arguments,
                        const QString &root, const QString &display);
    bool hidesTrees() const { return m_canHide; }

    QString m_source;
    QString m_build;
    QString m_cmake;
    QString m_cpack;
    // Holds the staged install, the package and its unpacked tree, and is removed with the test
    // object. It must lie outside the source and build trees, or hiding them would hide the
    // installed program too.
    QTemporaryDir m_work;
    QString m_stage;
    // Starts with a slash, so it can be appended to m_stage as it is: the staged program lies
    // under stage/opt/thinkweave.
    const QString m_prefix = QStringLiteral("/opt/thinkweave");
    bool m_canHide = false;
};

// Qt Test runs this once before the other tests and skips them if it fails, so they may take the
// staged install for granted.
void tst_Installing::initTestCase()
{
    // The canonical path has its links resolved and is empty for a folder that does not exist,
    // which the check below turns into a failure.
    m_source = QDir(fromEnvironment("TW_SOURCE_DIR")).canonicalPath();
    m_build = QDir(fromEnvironment("TW_BUILD_DIR")).canonicalPath();
    m_cmake = fromEnvironment("TW_CMAKE");
    m_cpack = fromEnvironment("TW_CPACK");
    QVERIFY2(!m_source.isEmpty() && !m_build.isEmpty() && !m_cmake.isEmpty() && !m_cpack.isEmpty(),
             "the test needs TW_SOURCE_DIR, TW_BUILD_DIR, TW_CMAKE and TW_CPACK");
    QVERIFY(m_work.isValid());
    m_stage = m_work.filePath(QStringLiteral("stage"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The install step puts DESTDIR in front of the prefix, so nothing is written to the real
    // /opt.
    environment.insert(QStringLiteral("DESTDIR"), m_stage);
    QByteArray output;
    QCOMPARE(runToEnd(m_cmake, {QStringLiteral("--install"), m_build, QStringLiteral("--prefix"), m_prefix}, &output,
                 environment),
             0);
    // Tries the namespace options startInstalled will use on a command that does nothing. A result
    // other than 0 leaves the trees in view.
    m_canHide = runToEnd(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--map-root-user"),
                                                QStringLiteral("true")})
                == 0;
    if (!m_canHide)
        qWarning("no mount namespace here: the installed program runs with the trees in view");
}

void tst_Installing::installHonoursPrefixAndDestdir()
{
    const QDir prefix(m_stage + m_prefix);
    // The command on the path is a link to the program in its own folder, whose data links
    // lead into the shared data folder.
    const QFileInfo command(prefix.filePath(QStringLiteral("bin/thinkweave")));
    QVERIFY(command.isSymLink());
    // Both sides are resolved, so a link higher up in the temporary path does no harm. If the
    // target were missing both would be empty and equal; the check for an executable after this
    // one catches that.
    QCOMPARE(command.canonicalFilePath(), QFileInfo(prefix.filePath(QStringLiteral("lib/thinkweave/thinkweave"))).canonicalFilePath());
    QVERIFY(command.isExecutable());
    QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("lib/thinkweave/helpviewer"))).isExecutable());
    for (const char *file : {"lib/thinkweave/Copyright.html", "lib/thinkweave/Resources/en/Manual/contents.html",
                             "lib/thinkweave/Resources/en/Tips/undo.html", "lib/thinkweave/Resources/en/Demos/getting_started.html",
                             "share/thinkweave/Copyright.html", "share/thinkweave/Resources/en/Manual/index.html"}) {
        // isFile follows links, so the files named under lib/thinkweave count when they are
        // reached through its data links.
        QVERIFY2(QFileInfo(prefix.filePath(QLatin1String(file))).isFile(), file);
    }
    QVERIFY(!QFileInfo(prefix.filePath(QStringLiteral("share/thinkweave/Resources/en/Manual/contents.html"))).isSymLink());

    QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(installedAppId))).isFile());
    QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(installedAppId))).isFile());
    QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(installedAppId))).isFile());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // The first arg fills both places of %1 and the second fills %2: size 16 gives
        // hicolor/16x16/apps and the id with .png. An icon that is missing or unreadable has an
        // empty format and fails the next check.
        QImageReader icon(prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(installedAppId)));
        QCOMPARE(icon.format(), QByteArray("png"));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    // The desktop entry passes the files a file manager opens with it, and names no type of
    // document: the program registers none.
    QFile entry(prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(installedAppId)));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray entryText = entry.readAll();
    // The line breaks on both sides pin the whole line, so a longer command or further arguments
    // would not match.
    QVERIFY(entryText.contains("\nExec=thinkweave %F\n"));
    QVERIFY(entryText.contains(QStringLiteral("\nIcon=%1\n").arg(installedAppId).toUtf8()));
    QVERIFY(!entryText.contains("MimeType="));
}

void tst_Installing::installedDesktopFilesValidate()
{
    const QDir prefix(m_stage + m_prefix);
    QByteArray output;
    QVERIFY2(runToEnd(QStringLiteral("desktop-file-validate"),
                 {prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(installedAppId))}, &output)
                 == 0,
             output.constData());
    // The validator can print warnings or hints and still exit with 0, so the output has to be
    // empty as well.
    QVERIFY2(output.trimmed().isEmpty(), output.constData());
    // With --no-net the links in the metainfo are not looked up, so the result does not depend on
    // a network.
    QVERIFY2(runToEnd(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                  prefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(installedAppId))},
                 &output)
                 == 0,
             output.constData());
}

void tst_Installing::installedFilesNameNoBuildFolder()
{
    // Nothing installed may lead back into the trees the program was built from.
    QDirIterator files(m_stage, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        // The slash at the end keeps a neighbour with a longer name from matching: a source tree
        // /src/tw is not found in /src/tw-data/x.
        QVERIFY2(!bytes.contains(m_source.toUtf8() + '/'), qPrintable(file.fileName()));
        QVERIFY2(!bytes.contains(m_build.toUtf8() + '/'), qPrintable(file.fileName()));
        ++checked;
    }
    // Without a lower limit, an empty or missing stage would pass, since the loop would have
    // nothing to check.
    QVERIFY(checked > 10);
}

// Starts the process and returns without waiting; callers wait for the start, for the end or for a
// window. Without a namespace the program is started directly, in the same environment.
void tst_Installing::startInstalled(QProcess &process, const QString &program, const QStringList &arguments,
                                    const QString &root, const QString &display)
{
    QProcessEnvironment environment = TestSupport::programEnvironment(root);
    // The tests look for windows on the X display, so the program must use the X11 platform
    // whatever the test itself runs with.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // An inherited authority file would belong to the session the test was started from, not to
    // the display given here.
    environment.remove(QStringLiteral("XAUTHORITY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root);
    // The program's error output appears among the test's own, where it helps to explain a window
    // that never came.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!m_canHide) {
        process.start(program, arguments);
        return;
    }
    // The build tree may lie inside the source tree: hide the build tree first.
    const QString script = QStringLiteral(
        "mount -t tmpfs hidden \"$1\" && { [ ! -d \"$2\" ] || mount -t tmpfs hidden \"$2\"; } && shift 2 && exec \"$@\"");
    // The second sh becomes $0, so $1 is the build tree and $2 the source tree; shift 2 leaves the
    // program and its arguments. Had the source tree been hidden first, a build tree inside it
    // would be gone and its mount would fail. In the opposite nesting the source folder vanishes
    // with the build tree, hence the -d test. A failed mount ends the chain before the program
    // starts, and exec replaces the shell, so kill and the exit code concern the program itself.
    process.start(QStringLiteral("unshare"), QStringList{QStringLiteral("--mount"), QStringLiteral("--map-root-user"),
                                                         QStringLiteral("sh"), QStringLiteral("-c"), script,
                                                         QStringLiteral("sh"), m_build, m_source, program}
                                                 + arguments);
}

void tst_Installing::installedProgramRunsWithTheTreesHidden()
{
    const QDir prefix(m_stage + m_prefix);
    QTemporaryDir root;
    QVERIFY(root.isValid() && TestSupport::makeProgramFolders(root.path()));
    const QString plan = QDir(root.path()).filePath(QStringLiteral("plan.twvd"));
    const QString second = QDir(root.path()).filePath(QStringLiteral("second.twvd"));
    {
        // The fixture is needed just to write the documents and is gone again before the program
        // starts.
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
        QVERIFY(TestSupport::writeNativePlan(second));
    }
    // Declared after the root folder and before the processes: when a check fails and returns
    // early, the processes are destroyed first, which kills them, then the display, then the
    // folder.
    XServer x;
    QVERIFY(!x.display().isEmpty());

    QProcess program;
    startInstalled(program, prefix.filePath(QStringLiteral("bin/thinkweave")), {plan}, root.path(), x.display());
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(x.hasWindow(QStringLiteral("plan\\.twvd - Think Weave")), 60000);

    // A second start, as "Open with" in a file manager makes it, hands its document over and
    // ends; the running program opens it.
    QProcess handOver;
    // Gets the same root and display as the first start, so that it meets the running program.
    startInstalled(handOver, prefix.filePath(QStringLiteral("bin/thinkweave")), {second}, root.path(), x.display());
    QVERIFY(handOver.waitForFinished(60000));
    QCOMPARE(handOver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(handOver.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(x.hasWindow(QStringLiteral("second\\.twvd - Think Weave")), 60000);
    // The second process has ended by now, so the new window belongs to the first one, which must
    // have survived the hand-over.
    QCOMPARE(program.state(), QProcess::Running);

    // The help viewer beside the program finds the pages in the data folder: a page it could
    // not read would leave its window titled "Help" alone.
    QProcess help;
    startInstalled(help, prefix.filePath(QStringLiteral("lib/thinkweave/helpviewer")), {QStringLiteral("contents")},
                   root.path(), x.display());
    QVERIFY(help.waitForStarted());
    // The pattern asks for at least one character before " - Help", so the bare title "Help" does
    // not match.
    QTRY_VERIFY_WITH_TIMEOUT(x.hasWindow(QStringLiteral(".+ - Help$")), 60000);

    for (QProcess *process : {&help, &program}) {
        process->kill();
        process->waitForFinished();
    }
}

void tst_Installing::packageUnpacksAndRuns()
{
    QByteArray output;
    const QString packages = m_work.filePath(QStringLiteral("package"));
    // -G picks the Debian generator whatever the configuration names, and -B sends the package to
    // a folder of its own, so older packages in the build tree are not picked up.
    QCOMPARE(runToEnd(m_cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                           QDir(m_build).filePath(QStringLiteral("CPackConfig.cmake")), QStringLiteral("-B"), packages},
                 &output),
             0);
    const QStringList debs = QDir(packages).entryList({QStringLiteral("thinkweave_*.deb")}, QDir::Files);
    // Exactly one match makes first() below unambiguous; otherwise CPack's output is shown.
    QVERIFY2(debs.size() == 1, output.constData());
    const QString deb = QDir(packages).filePath(debs.first());

    // Its dependencies are the Debian packages of what the program uses.
    QCOMPARE(runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Depends")}, &output), 0);
    // The names are looked for as parts of the field, so version conditions after them do not
    // matter.
    for (const char *package : {"libqt5widgets5", "libqt5svg5", "libkf5archive5", "zlib1g", "breeze-icon-theme"})
        QVERIFY2(output.contains(package), output.constData());

    const QString unpacked = m_work.filePath(QStringLiteral("unpacked"));
    // Extracts the files without registering the package or running its scripts, so no root rights
    // are needed.
    QCOMPARE(runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked}), 0);
    // The package installs under /usr, not under m_prefix, so this run also shows that the program
    // works from another prefix.
    const QDir usr(unpacked + QStringLiteral("/usr"));
    QVERIFY(QFileInfo(usr.filePath(QStringLiteral("share/applications/%1.desktop").arg(installedAppId))).isFile());

    QTemporaryDir root;
    QVERIFY(root.isValid() && TestSupport::makeProgramFolders(root.path()));
    const QString plan = QDir(root.path()).filePath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    XServer x;
    QVERIFY(!x.display().isEmpty());
    QProcess program;
    startInstalled(program, usr.filePath(QStringLiteral("bin/thinkweave")), {plan}, root.path(), x.display());
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(x.hasWindow(QStringLiteral("plan\\.twvd - Think Weave")), 60000);
    program.kill();
    program.waitForFinished();
}

TW_TEST_MAIN(tst_Installing)
#include "tst_installing.moc"
