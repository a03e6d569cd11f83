#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QStandardItemModel;
class QStringListModel;

namespace Ui {
class SpellOptionsDialogBase;
}

namespace Orvan {
namespace UIUtil {
class CheckListModel;
}

namespace SpellOptionsUI {

class SpellSettingsContainer;

// The "Spellchecker" page of the program options: the installed dictionaries (one ticked),
// the subject dictionaries, and the personal word list with its file.
class SpellOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    SpellOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent);
    ~SpellOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;
    void setCurrentTab(int index) override;

    Ui::SpellOptionsDialogBase *form() const { return m_ui.get(); }
    QStandardItemModel *dictionariesModel() const { return m_dictionariesModel; }
    Orvan::UIUtil::CheckListModel *subjectModel() const { return m_subjectModel; }
    QStringListModel *wordsModel() const { return m_wordsModel; }
    bool isWordsModified() const { return m_wordsModified; }
    // Writes the shown word list to the path; false when it could not be written (with the
    // reason in *failure) or the user kept a file that is no word list (*failure left empty).
    bool writeWordList(const QString &path, QString *failure = nullptr);

public slots:
    void browsePersonalDictionaryFile();
    void savePersonalDictionaryFile();
    void addWord();
    void deleteWord();
    void readPersonalDictionaryFile(const QString &path);
    void personalWordListChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    void loadDictionaries();
    void loadSubjectDictionaries();
    void handleDictionaryItemChanged(int row);
    QStringList wordEntries() const;

    std::unique_ptr<Ui::SpellOptionsDialogBase> m_ui;
    SpellSettingsContainer *m_settings = nullptr;
    QStandardItemModel *m_dictionariesModel;
    Orvan::UIUtil::CheckListModel *m_subjectModel;
    QStringListModel *m_wordsModel;
    bool m_wordsModified = false;
    bool m_ticking = false;
};

} // namespace SpellOptionsUI
} // namespace Orvan
