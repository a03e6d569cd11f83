#pragma once

#include "framework/views/PhraseBankView.h"

class QTextEdit;

namespace Orvan {
namespace PhraseBankMan {

// The phrase-bank side of an editor of a text idea: phrases go into its text edit and
// the phrase path is kept on the idea. A missing, deleted or non-text idea takes nothing.
class IdeaNodeTextEditPhraseBankView : public PhraseBankView
{
public:
    explicit IdeaNodeTextEditPhraseBankView(QObject *container);
    ~IdeaNodeTextEditPhraseBankView() override;

    bool canInsertPhrase() const override;
    bool insertPhrase(const QString &phrase, const QString &phrasePath) override;
    void setPhrasePath(const QString &path) override;
    QString phrasePath() const override;

    // Null when the editor has no text edit (then only the path is stored).
    virtual QTextEdit *textEdit() const = 0;
    virtual void phraseInserted() = 0;
    virtual QObject *ideaNode() const = 0;
};

} // namespace PhraseBankMan
} // namespace Orvan
