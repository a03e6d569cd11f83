#pragma once

#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"

#include <QPointer>
#include <QString>
#include <QTreeView>

namespace Orvan {
namespace PhraseBankMan {

class PhraseBankTreeItem;


// The phrase tree of the phrase-bank panel. Choosing a phrase remembers its text as the
// program's own, so that an idea text editor takes it when dropped or pasted without asking
// whether it is a quotation. A phrase longer than the panel is wide wraps onto more lines.
class PhraseBankPhraseView : public QTreeView
{
    Q_OBJECT
public:
    PhraseBankPhraseView(QWidget *parent, PhraseBankTreeModel *model, const QString &language = QString());
    ~PhraseBankPhraseView() override;

    PhraseBankTreeModel *phraseModel() const { return m_model.data(); }
    // The live item of an index of the model; null otherwise.
    PhraseBankTreeItem *itemOf(const QModelIndex &index) const;
    // A leaf that is neither a comment nor a link.
    static bool isPhrase(const PhraseBankTreeItem *item);
    QString language() const { return m_language; }
    bool translate() const { return m_translate; }

signals:
    void refreshStarted();
    void refreshEnded();
    void dirPathChanged(const QString &opath, const QString &npath);
    void showHelpPage(const QString &page);

public slots:
    void clear() {}
    void stopRefresh() {}
    void setDirPath(const QString &path, bool forceReread) { Q_UNUSED(path) Q_UNUSED(forceReread) }
    void setDirPath(const QString &path) { Q_UNUSED(path) }
    void setTranslate(bool on) { m_translate = on; }
    void setLanguage(const QString &language) { m_language = language; }
    void handleItemDoubleClicked(const QModelIndex &mi);
    void handleItemClicked(const QModelIndex &index);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rememberPhrase(const QModelIndex &index);

    QPointer<PhraseBankTreeModel> m_model;
    QString m_language;
    bool m_translate = false;
};

} // namespace PhraseBankMan
} // namespace Orvan
