#pragma once

#include <QString>
#include <QStringList>

namespace Orvan {
namespace OrvanApp {

// The program's command line: document paths and switches. Only "/nosingleapp" and
// "/restart" (in any case) are switches; every other argument after the program path,
// absolute paths included, is a document path. The id that follows "/restart" is therefore
// a document path too; it is only opened when no session is restored.
class CommandLine
{
public:
    // The arguments as QCoreApplication gives them, the program path first.
    static CommandLine parse(const QStringList &arguments);

    // In command-line order, unchanged.
    QStringList documentPaths() const { return m_documentPaths; }
    // Every argument, the program path included, in lower case.
    QStringList switches() const { return m_switches; }
    bool hasSwitch(const QString &lowerCaseSwitch) const;
    // False when "/nosingleapp" asks for an instance of its own.
    bool handOverWanted() const;

private:
    QStringList m_documentPaths;
    QStringList m_switches;
};

// What a second start sends to the running instance: "show" without paths, else "open "
// and the paths joined by "?". Relative paths are made absolute against the sender's working
// folder (URLs stay as they are), and "%" and "?" inside a path are percent-encoded first,
// since "?" may occur in a file name here.
QString handOverMessage(const QStringList &documentPaths, const QString &workingFolder);

// The paths of a received "open" message, decoded; empty for any other message.
QStringList handOverPaths(const QString &message);

} // namespace OrvanApp
} // namespace Orvan
