#pragma once

#include "platform/singleapp/SingleInstanceApplication.h"

#include <QTranslator>

namespace Orvan {
namespace UIUtil {

// The program's application object: loads the user-interface translation, turns any
// error escaping an event handler into a message box instead of a crash, and can swallow
// tool tips.
class SingleApplication : public Platform::SingleInstanceApplication
{
    Q_OBJECT
public:
    SingleApplication(const QString &appId, int &argc, char **argv);
    ~SingleApplication() override;

    QString translationFolder() const { return m_translationFolder; }
    void setTranslationFolder(const QString &folder) { m_translationFolder = folder; }
    // The translation file's base name with %1 for the language code.
    QString translationPattern() const { return m_translationPattern; }
    void setTranslationPattern(const QString &pattern) { m_translationPattern = pattern; }

    bool toolTipsSuppressed() const { return m_toolTipsSuppressed; }
    void setToolTipsSuppressed(bool suppressed) { m_toolTipsSuppressed = suppressed; }

    bool notify(QObject *receiver, QEvent *event) override;

    // What another start may send: "show", or "open " and paths joined by "?", none of
    // them empty or holding control characters.
    static bool isWellFormedMessage(const QString &message);

public slots:
    void loadLanguage(const QString &code);

protected:
    bool acceptMessage(const QString &message) const override;

private:
    QString m_translationFolder;
    QString m_translationPattern;
    QTranslator m_translator;
    bool m_toolTipsSuppressed = false;
};

} // namespace UIUtil
} // namespace Orvan
