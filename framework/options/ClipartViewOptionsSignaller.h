#pragma once

#include <QObject>
#include <QString>

namespace Orvan {
namespace Util {
class VariableContainer;
}

namespace ClipartViewOptionsUI {

// Turns the store's changes of the clip-art options (group 17) into one typed signal per
// option. The last visited clip-art folder belongs to the program options and says nothing.
class ClipartViewOptionsSignaller : public QObject
{
    Q_OBJECT
public:
    // parent is the store seen as a QObject; its variableChanged(int, QString) drives the signals.
    ClipartViewOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent);
    ~ClipartViewOptionsSignaller() override;

signals:
    void clipartViewDefaultFolderChanged(const QString &folder);
    void clipartViewFileIconSizeChanged(int size);
    void clipartViewTranslateChanged(bool on);
    void clipartViewLanguageChanged(const QString &code);
    void clipartViewShowFileNamesChanged(bool on);
    void clipartViewShowFileExtensionsChanged(bool on);
    void clipartViewFileOperationsEnabledChanged(bool on);
    void clipartViewMaxNoImagesChanged(int count);
    void clipartViewMaxTextLengthChanged(int length);
    void showClipartViewerChanged(bool on);

public slots:
    void handleVariableChanged(int group, const QString &key);

private:
    Orvan::Util::VariableContainer *m_store;
};

} // namespace ClipartViewOptionsUI
} // namespace Orvan
