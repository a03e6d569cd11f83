#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/SpellManagerIF.h"

#include <QAction>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Orvan {
namespace OrvanWidgets {
class SpellCheckerToolButtonMenu;
}

namespace SpellCheckerLib {
class SpellCheckController;
class SpellChecker;
}

namespace SpellMan {

// The window's spell button and its commands, watched, not owned.
struct SpellManagerUIWidgets
{
    QPointer<OrvanWidgets::SpellCheckerToolButtonMenu> button;
    QPointer<QAction> check;
    QPointer<QAction> continuous;
};

// The spelling of one document window: the spell button with its commands, "S&pell" in view
// menus, the spell-check run over the focused view, and the only feeder of the process-wide
// checker: the dictionary from the options, the subject dictionaries and the personal word
// list, which it also writes back.
class SpellManager : public OrvanBase::Manager, public DocLib::DocGuard, public SpellManagerIF
{
    Q_OBJECT
public:
    explicit SpellManager(QObject *container);
    ~SpellManager() override;

    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    SpellCheckerLib::SpellChecker *spellChecker() override;
    bool isSpellCheckerRunning() const override;
    void addSpellMenuActions(SpellView *view, QMenu *menu, bool editBlocked) override;
    void startSpellCheck(SpellCheckerLib::SpellCheckJob *job, QObject *parent) override;
    void setEnableSyntaxHighlighter(bool enabled) override;

    void startSpellChecker();
    // The dictionary's base path from the options; empty when its folder is missing or the
    // option is no bare folder name.
    QString dictionaryPath() const;
    void loadWordLists();
    // The words of a word list file by its suffix: text, comma-separated or a native document.
    static QStringList readWordListFile(const QString &path);

    QObject *currentSpellView() const { return m_currentSpellView.data(); }
    QObject *currentDictionaryView() const { return m_currentDictionaryView.data(); }
    SpellCheckerLib::SpellCheckController *controller() const;
    const SpellManagerUIWidgets &widgets() const { return *m_widgets; }

public slots:
    void abort() {}
    void variableChanged(int group);
    void docLocked(const QString &name);
    void docUnlocked(const QString &name);
    void startSpell();
    void saveAddedWords();
    void showSpellOptions();
    void handleFinishSpellChecker();
    void launchSpellOptions();
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    void forgetSpellView();
    void forgetDictionaryView();
    void openSettingsPage(int tab);

    QPointer<QObject> m_currentSpellView;
    QPointer<QObject> m_currentDictionaryView;
    QPointer<SpellCheckerLib::SpellChecker> m_checker;
    std::unique_ptr<SpellManagerUIWidgets> m_widgets;
    QPointer<QObject> m_controller;
    // A start that failed is tried again only after the options changed.
    bool m_startTried = false;
};

} // namespace SpellMan
} // namespace Orvan
