#pragma once

#include <QString>
#include <QStringList>

class QFontDatabase;
class QPrinter;

namespace Orvan {
namespace UIUtil {

// The GUI side of the application environment: the shared printer, application fonts,
// start-up and tool-tip switches, product identity texts and the language.
class GUIAppEnvIF
{
public:
    virtual ~GUIAppEnvIF() = default;

    // Created by createPrinter() on first use.
    virtual QPrinter *printer() = 0;
    // Null until loadFonts() ran.
    virtual QFontDatabase *fontDatabase() = 0;
    // Makes a new shared printer; true when it names a printer.
    virtual bool createPrinter() = 0;
    virtual void loadFonts(const QString &folder) = 0;
    virtual bool printerAvailable() = 0;
    virtual int pageSize() = 0;
    virtual void setPageSize(int pageSize) = 0;
    // 0 portrait, 1 landscape.
    virtual int orientation() = 0;
    virtual void setOrientation(int orientation) = 0;
    virtual bool showSplashScreen() = 0;
    virtual int doubleClickInterval() = 0;
    virtual bool showToolTips() = 0;
    virtual QString productCode() = 0;
    virtual void setProductCode(const QString &code) = 0;
    // The title with "(c)" as "&copy;".
    virtual QString productTitleHtml() = 0;
    virtual QString productTitle() = 0;
    virtual void setProductTitle(const QString &title) = 0;
    virtual QString productName() = 0;
    virtual void setProductName(const QString &name) = 0;
    // The name of the product's maker, "Unknown" until set.
    virtual QString creatorText() = 0;
    virtual void setCreatorText(const QString &text) = 0;
    virtual QString languageCode() = 0;
    virtual void setLanguageCode(const QString &code) = 0;
    // The code cut to two letters.
    virtual QString language() = 0;
    // The code, its two-letter language, then "en", without repeats.
    virtual QStringList languageFallbacks() = 0;
};

} // namespace UIUtil
} // namespace Orvan
