#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractButton;
class QCloseEvent;
class QEvent;
class QMessageBox;
class QToolButton;

namespace Ui {
class SettingsDialogBase;
}

namespace Orvan {
namespace Document {
class DocumentObj;
class DocumentSettings;
}
namespace OrvanUtil {
class SettingsPageSet;
}

namespace SettingsUI {

class SettingsUIManager;

// The Options dialog (program-wide settings) or the Document Settings dialog (the styles of
// the current document), built from the registered page factories of its kind: a strip of
// large page buttons beside (or, on a portrait screen, above) the page area. OK and Apply tell
// every page to store its values; the Document Settings dialog also moves the pages' values
// to and from style files. Each opening makes a new dialog with fresh pages.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens on the page whose number is pageNumber (the first page when none has it), and on
    // tab tabIndex of that page when it is 0 or more. accessUnlocked: the dialog's own access
    // password was given, so pages behind a lock of their own need not ask again.
    SettingsDialog(SettingsUIManager *manager, QWidget *parent, const QString &name, int pageNumber, bool options,
                   int tabIndex, bool accessUnlocked = false);
    ~SettingsDialog() override;

    bool isOptionsDialog() const { return m_options; }
    // The pages in button order.
    int pageCount() const;
    QStringList pageTitles() const { return m_titles; }
    QList<QToolButton *> pageButtons() const { return m_buttons; }
    // -1 until a page has been shown.
    int currentPageIndex() const;
    // The page widget at the index, null for none.
    QWidget *pageWidget(int index) const;
    // Whether the page buttons stand in the top strip (else the left one).
    bool buttonsOnTop() const { return m_strip == Strip::Top; }

signals:
    // OK stored the values of every page.
    void okPressed();

public slots:
    void okClicked();
    void applyClicked();
    void helpClicked();
    void cancelClicked();
    void handleButtonClicked(QAbstractButton *button);
    void showDialog(int index);
    void keepDialogButtonDepressed();
    void handleImportSettingsClicked();
    void handleExportSettingsClicked();
    // Each answers whether its strip was shown before.
    bool enableButtonsLeft();
    bool enableButtonsTop();
    void handleScreenResized(int screen);
    void startImportingSettings(int parts, Orvan::Document::DocumentSettings *settings);
    void deleteDocumentSettings();
    void doCloseDialog();
    void reject() override;

protected:
    // Return or Enter on a page button opens its page; Up and Down open the page before or
    // after the current one while a page button has the keyboard focus.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Strip { None, Left, Top };

    void addPageButtons();
    void sizeStrips();
    // Opens large enough for the largest page, within the screen.
    void fitWidestPage();
    // Shows the strip with the page buttons in it and hides the other; answers whether it
    // was shown already.
    bool showStrip(Strip strip);
    void openPage(int index);
    bool screenIsPortrait() const;
    int screenIndex() const;
    Orvan::Document::DocumentObj *currentDocument() const;
    // Asks for the restart when a page needs one; answers whether it did.
    bool askForRestart();
    // The restart message: what waits for the restart, or the general request when no page
    // named its setting.
    static QString restartText(const QStringList &settings);
    // Ends the dialog with the result, telling the factories and the language hooks.
    void finish(int result);

    std::unique_ptr<Ui::SettingsDialogBase> m_ui;
    QPointer<SettingsUIManager> m_manager;
    bool m_options;
    std::unique_ptr<Orvan::OrvanUtil::SettingsPageSet> m_pages;
    QStringList m_titles;
    QList<QToolButton *> m_buttons;
    Strip m_strip = Strip::None;
    QString m_languageCode;
    QPointer<Orvan::Document::DocumentSettings> m_documentSettings;
    QPointer<QMessageBox> m_restartBox;
    bool m_finishing = false;
};

} // namespace SettingsUI
} // namespace Orvan
