#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// The stand-in help viewer (tests/app/helpviewer_stub.cpp) while the object lives: what it is to
// do, and what it noted of its starts and of the pages it was sent.
class StubViewer
{
public:
    explicit StubViewer(const QByteArray &mode = QByteArray())
    {
        qputenv("TW_STUB_VIEWER_MODE", mode);
        qputenv("TW_STUB_VIEWER_RECORD", m_dir.filePath(QStringLiteral("record.txt")).toLocal8Bit());
    }
    ~StubViewer()
    {
        qunsetenv("TW_STUB_VIEWER_MODE");
        qunsetenv("TW_STUB_VIEWER_RECORD");
    }
    StubViewer(const StubViewer &) = delete;
    StubViewer &operator=(const StubViewer &) = delete;

    // The folder holding the stand-in as "HelpViewer".
    static QString folder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/stubviewer"); }

    // Copies the stand-in to the path, as the program's own viewer would lie there.
    static bool installAs(const QString &path)
    {
        return QFile::copy(folder() + QStringLiteral("/HelpViewer"), path)
            && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void setMode(const QByteArray &mode) { qputenv("TW_STUB_VIEWER_MODE", mode); }

    // The pages received, in order, by every start so far.
    QStringList pages() const { return linesStarting("page "); }
    int starts() const { return linesStarting("start ").size(); }

private:
    QStringList linesStarting(const char *prefix) const
    {
        QFile file(m_dir.filePath(QStringLiteral("record.txt")));
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        const QString start = QLatin1String(prefix);
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QString text = QString::fromLocal8Bit(line);
            if (text.startsWith(start))
                found.append(text.mid(start.size()));
        }
        return found;
    }

    QTemporaryDir m_dir;
};

} // namespace TestSupport
