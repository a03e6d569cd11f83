#pragma once

#include <QListWidgetItem>
#include <QString>

class QIcon;
class QListWidget;

namespace Orvan {
namespace ClipartView {

// One icon of the clip-art view: a folder or picture on disk (its absolute path) or an entry
// of the open archive (its archive path, "tar:" and the path inside the archive).
class ClipartIconViewItem : public QListWidgetItem
{
public:
    // Appends the item to the view.
    ClipartIconViewItem(QListWidget *view, const QString &label, const QIcon &icon, const QString &path);
    ~ClipartIconViewItem() override;

    QString filePath() const { return m_path; }

private:
    QString m_path;
};

} // namespace ClipartView
} // namespace Orvan
