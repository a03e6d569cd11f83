#pragma once

#include "editors/lists/IdeaListView.h"

#include <QStringList>

class QComboBox;

namespace Orvan {
namespace DocUI {

// What the views of the lists of images and of tables add: the choice of the image (table)
// set that the list idea lists, among the sets of the document's style.
class IdeaCaptionListView : public IdeaListView
{
    Q_OBJECT
public:
    ~IdeaCaptionListView() override;

    QComboBox *setList() const { return m_setList; }

protected:
    // images: the list of images, else of tables.
    IdeaCaptionListView(Orvan::Document::IdeaNode *idea, QWidget *parent, int layer, bool images);

    // Sets up the form and the set list, which the idea then follows; building the view
    // writes nothing to the idea.
    void setUpCaptionForm(const Form &form, QComboBox *setList, Orvan::Document::IdeaListModelBase *model,
                          bool withTitle);

    // Puts the names into the set list, each with its index as data, and selects the idea's
    // set again: a new style list is no choice of the user's.
    void fillSets(const QStringList &names);
    // Selects the set's entry; none when no entry has the set.
    void showSet(int set);
    // The style changed: its set names go into the list again.
    void refillSets();
    // The user chose an entry: it becomes the idea's set (one undo step when it differs).
    void chooseSet();

    QString emptyListNote() const override;

private:
    int ideaSet() const;

    QComboBox *m_setList = nullptr;
    bool m_images;
};

} // namespace DocUI
} // namespace Orvan
