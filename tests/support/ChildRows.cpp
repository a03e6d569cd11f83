/*
 * Runs a test function again in a child process and reports the child's outcome for each row in
 * the parent. The first row of a function to reach verifyCurrentRow starts the child and waits for
 * it; the XML log is then sorted by data tag and kept, so later rows only look their outcome up.
 * An environment variable marks the child, which keeps it from starting a child of its own. Giving
 * up root also hangs on that mark, so the parent keeps its rights.
 */
#include "tests/support/ChildRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Only its presence counts; the value is not read.
constexpr char kChildVariable[] = "TW_TEST_CHILD_ROWS";
// The child runs every row of one function; a hang is cut off well before CTest's own limit.
constexpr int kChildTimeLimitMs = 200000;
// "nobody" on every Linux system.
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

struct RowOutcome
{
    // Set by an incident alone. A row that logged messages and then took the child down with it
    // still counts as not run.
    bool ran = false;
    bool failed = false;
    bool skipped = false;
    QString report;
    // The row's warnings and debug lines, shown after its failure.
    QString messages;
};

struct ChildRun
{
    QHash<QString, RowOutcome> rows;
    // What went wrong with the child itself, and the end of what it printed.
    QString trouble;
};

// Holds one run per function name until the program ends. There is no lock, so it is for the
// test's own thread.
QHash<QString, ChildRun> &childRuns()
{
    static QHash<QString, ChildRun> runs;
    return runs;
}

// The incidents and messages of the function in Qt Test's XML log, row by row.
void readLog(const QByteArray &log, const QString &function, ChildRun *run)
{
    QXmlStreamReader xml(log);
    bool inFunction = false;
    // A log cut short by a crash ends the loop too, because atEnd() is also true after a parse
    // error. The rows read up to there are kept.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("TestFunction"))
            inFunction = xml.attributes().value(QLatin1String("name")) == function;
        if (!inFunction || !xml.isStartElement()
            || (xml.name() != QLatin1String("Incident") && xml.name() != QLatin1String("Message")))
            continue;
        const bool incident = xml.name() == QLatin1String("Incident");
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        const QString where = QStringLiteral("%1(%2)").arg(xml.attributes().value(QLatin1String("file")).toString(),
                                                          xml.attributes().value(QLatin1String("line")).toString());
        // Stays empty for a function without data rows, which matches the empty tag
        // verifyCurrentRow then looks up.
        QString tag;
        QString description;
        // Each branch has to read its element to the end; otherwise the next call would step down
        // into it instead of on to its sibling.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("DataTag"))
                tag = xml.readElementText();
            else if (xml.name() == QLatin1String("Description"))
                description = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        // Creates the row at its first entry; further entries with the same tag add to it.
        RowOutcome &row = run->rows[tag];
        if (!incident) {
            row.messages += type + QStringLiteral(": ") + description + QLatin1Char('\n');
            continue;
        }
        row.ran = true;
        if (type == QLatin1String("skip")) {
            row.skipped = true;
            row.report += description;
        } else if (type != QLatin1String("pass")) {
            row.failed = true;
            row.report += QStringLiteral("%1 at %2: %3\n").arg(type, where, description);
        }
    }
}

ChildRun runChild(const QString &function)
{
    ChildRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // An ordinary user cannot use root's run-time folder.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    // The name it was started by picks the test class, so the child is started by that name.
    const QString name = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    // Only the file name comes from the first argument. The folder is the running program's own,
    // so a relative start path does no harm.
    child.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    // Naming the function without a tag runs all its rows in one go. The log goes to standard
    // output as XML, the form readLog takes.
    child.setArguments({function, QStringLiteral("-o"), QStringLiteral("-,xml")});
    child.start();
    if (!child.waitForFinished(kChildTimeLimitMs)) {
        child.kill();
        child.waitForFinished(5000);
        run.trouble = QStringLiteral("The child did not finish.\n");
    }
    // Read after a timeout as well, so rows that finished before the hang keep their outcome.
    const QByteArray log = child.readAllStandardOutput();
    readLog(log, function, &run);
    if (child.exitStatus() != QProcess::NormalExit)
        run.trouble += QStringLiteral("The child crashed.\n");
    // Just the tail is kept, as the last output before a crash tells the most.
    run.trouble += QString::fromLocal8Bit(child.readAllStandardError().right(4000));
    run.trouble += QString::fromUtf8(log.right(2000));
    return run;
}

} // namespace

bool ChildRows::inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

void ChildRows::verifyCurrentRow()
{
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (!childRuns().contains(function))
        childRuns().insert(function, runChild(function));
    const ChildRun &run = childRuns()[function];
    // A tag the child never logged yields a default outcome with ran false, which fails the row
    // below.
    const RowOutcome row = run.rows.value(QString::fromLocal8Bit(QTest::currentDataTag()));
    if (!row.ran)
        QFAIL(qPrintable(QStringLiteral("The child gave no outcome for this row.\n") + row.messages.right(3000)
                         + run.trouble));
    if (row.skipped)
        QSKIP(qPrintable(row.report));
    QVERIFY2(!row.failed, qPrintable(row.report + row.messages.right(3000)));
}

void ChildRows::becomeOrdinaryUserInChild()
{
    if (!inChild() || geteuid() != 0)
        return;
    // The order matters: changing groups needs root's rights, so the user goes last. The message
    // on standard error ends up in the parent's trouble text.
    if (setgroups(0, nullptr) != 0 || setgid(kOrdinaryGroup) != 0 || setuid(kOrdinaryUser) != 0)
        std::fprintf(stderr, "The child could not leave the root account\n");
}

} // namespace TestSupport
