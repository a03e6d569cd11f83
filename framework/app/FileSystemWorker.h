#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QProgressDialog;

namespace Orvan {
namespace UIUtil {

// Searches a folder tree for files and folders whose display names contain a text. Runs on
// the GUI thread and processes events after every entry, so a Stop button stays live.
class FileSystemWorker : public QObject
{
    Q_OBJECT
public:
    // The search ends once more than this many paths were found.
    static constexpr int MaxHits = 1000;

    explicit FileSystemWorker(QObject *parent = nullptr, QProgressDialog *dialog = nullptr);

    void find(const QString &folder, const QString &text);

    bool translateNames() const { return m_translateNames; }
    void setTranslateNames(bool on) { m_translateNames = on; }
    QStringList excludedSuffixes() const { return m_excludedSuffixes; }
    // Lower-case suffixes without the dot.
    void setExcludedSuffixes(const QStringList &suffixes) { m_excludedSuffixes = suffixes; }
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code) { m_languageCode = code; }

    bool isStopped() const { return m_stopped; }
    QStringList found() const { return m_found; }

public slots:
    void stop() { m_stopped = true; }

signals:
    void fileFound(const QString &path);

private:
    void search(const QString &folder, const QString &lowerText);

    bool m_translateNames = true;
    QStringList m_excludedSuffixes;
    QString m_languageCode;
    bool m_stopped = false;
    QStringList m_found;
    QPointer<QProgressDialog> m_progressDialog;
};

} // namespace UIUtil
} // namespace Orvan
