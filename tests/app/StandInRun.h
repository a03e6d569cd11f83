#pragma once

#include "tests/app/ProgramFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

namespace TestSupport {

// The program with a stand-in user (tests/app/user_standin.cpp) in the folders below root,
// doing what the mode asks; killed when the run ends.
class StandInRun
{
public:
    StandInRun(const QString &root, const QByteArray &mode, const QStringList &arguments,
               const QString &target = QString())
    {
        QProcessEnvironment env = programEnvironment(root);
        env.insert(QStringLiteral("TW_STANDIN"), QString::fromLatin1(mode));
        if (!target.isEmpty())
            env.insert(QStringLiteral("TW_STANDIN_TARGET"), target);
        m_process.setProcessEnvironment(env);
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(program(), arguments);
    }
    ~StandInRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The stand-in program, built beside the tests.
    static QString program()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/thinkweave_standin");
    }

    // What follows "STANDIN <word> " in the first line of that kind; null when none came
    // before the program ended or the time ran out.
    // The time is generous: a loaded machine running a sanitizer build starts the program slowly.
    QString waitFor(const QString &word, int timeoutMs = 90000)
    {
        const QString marker = QStringLiteral("STANDIN ") + word + QLatin1Char(' ');
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines.append(line);
                if (line.startsWith(marker))
                    return line.mid(marker.size());
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning
                || !m_process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
                return QString();
        }
    }

    QProcess &process() { return m_process; }
    QString transcript() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QProcess m_process;
    QStringList m_lines;
};

} // namespace TestSupport
