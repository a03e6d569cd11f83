#pragma once

#include "framework/views/SpellResult.h"

#include <QDialog>

#include <memory>

class QListWidgetItem;
class QRect;

namespace Ui {
class SpellCheckDialogBase;
}

namespace Orvan {
namespace SpellCheckerLib {

// The modal dialog of a spell-check run: the misspelled word with its suggestions, each button
// turned into a SpellResult. It deletes itself when closed.
class SpellCheckDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SpellCheckDialog(QWidget *parent);
    ~SpellCheckDialog() override;

    void setResult(const SpellResult &result);
    SpellResult result() const { return m_result; }
    void showChoicePage();
    // Moves the dialog beside the word (screen coordinates) when it is not shown yet or
    // covers it, so the word stays in sight; an empty rectangle leaves it where it is.
    void standBeside(const QRect &word);
    void appendLog(const QString &line);
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    int progressValue() const;
    bool isStopped() const { return m_stopped; }
    void setStopped(bool stopped) { m_stopped = stopped; }
    bool hasSuggestions() const { return m_hasSuggestions; }
    void setHasSuggestions(bool has) { m_hasSuggestions = has; }

    Ui::SpellCheckDialogBase *form() const { return m_ui.get(); }

signals:
    void cancelled();
    void choiceMade(const Orvan::SpellCheckerLib::SpellResult &result);
    void closing();

public slots:
    void handleShowDetailsToggled(bool on);
    void handleCancelClicked();
    void replacePressed();
    void replaceAllPressed();
    void ignorePressed();
    void ignoreAllPressed();
    void addPressed();
    void stopPressed();
    void suggestionHighlighted(QListWidgetItem *current, QListWidgetItem *previous);
    void suggestionSelected(QListWidgetItem *item);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(int choice, bool takeReplacement);
    void announceClosing();

    std::unique_ptr<Ui::SpellCheckDialogBase> m_ui;
    bool m_stopped = false;
    bool m_hasSuggestions = false;
    bool m_closing = false;
    SpellResult m_result;
};

} // namespace SpellCheckerLib
} // namespace Orvan
