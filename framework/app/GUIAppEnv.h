/*
 * Declares the single object that answers the GUI questions of GUIAppEnvIF and also serves as a
 * proxy for setting variables. Page settings and the language have no fields here, because the
 * printer and the user store hold them.
 */
#pragma once

#include "core/Singleton.h"
#include "framework/app/GUIAppEnvIF.h"
#include "framework/settings/SettingsVariableContainerProxy.h"

#include <QObject>

#include <memory>

namespace Orvan {
namespace UIUtil {

// The process-wide GUI environment. Switches and the language are read from the user
// store; without one every read answers its default and writes are skipped.
class GUIAppEnv : public QObject,
                  public SettingsVariableContainerProxy,
                  public Orvan::Util::Singleton,
                  public GUIAppEnvIF
{
    Q_OBJECT
public:
    static GUIAppEnv *instance();
    // Defined in the source file, where QPrinter and QFontDatabase are complete types, as the
    // unique_ptr members need in order to delete them.
    ~GUIAppEnv() override;

    void shutdown() override;

    QPrinter *printer() override;
    QFontDatabase *fontDatabase() override;
    bool createPrinter() override;
    void loadFonts(const QString &folder) override;
    bool printerAvailable() override;
    int pageSize() override;
    void setPageSize(int pageSize) override;
    int orientation() override;
    void setOrientation(int orientation) override;
    bool showSplashScreen() override;
    int doubleClickInterval() override;
    bool showToolTips() override;
    QString productCode() override;
    void setProductCode(const QString &code) override;
    QString productTitleHtml() override;
    QString productTitle() override;
    void setProductTitle(const QString &title) override;
    QString productName() override;
    void setProductName(const QString &name) override;
    QString creatorText() override;
    void setCreatorText(const QString &text) override;
    QString languageCode() override;
    void setLanguageCode(const QString &code) override;
    QString language() override;
    QStringList languageFallbacks() override;

signals:
    // Sent after the page size or orientation of the shared printer was changed by its setter;
    // createPrinter() does not send it.
    void printOptionsChanged();

private:
    GUIAppEnv();

    static GUIAppEnv *s_instance;

    // Zero until the first read.
    int m_doubleClickInterval = 0;
    bool m_toolTipsRead = false;
    bool m_showToolTips = true;
    QString m_productCode;
    // This text and the next two start as "Unknown", while the product code starts empty.
    QString m_productTitle;
    QString m_productName;
    QString m_creatorText;
    // Owned here; callers get a plain pointer that lasts until the next createPrinter().
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerAvailable = false;
    std::unique_ptr<QFontDatabase> m_fontDatabase;
};

} // namespace UIUtil
} // namespace Orvan
