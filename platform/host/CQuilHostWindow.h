#pragma once
// The host's own window for a person: the plug-ins of the folder with their type, name,
// version, launch requirement and live state, and the host's calls on the selected one.
#include <QMainWindow>

class CHostTarget;
class CPluginCatalog;
class QAction;
class QTableWidget;

class CQuilHostWindow : public QMainWindow {
    Q_OBJECT
public:
    CQuilHostWindow(CHostTarget* target, CPluginCatalog* catalog, QString pluginDir, QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_table; }

public slots:
    void Rescan();
    void OpenSelected();

private:
    int SelectedIndex() const;
    void ShowRow(int index);
    void UpdateActions();
    void Report(const QString& text, bool isError);

    CHostTarget* m_target;
    CPluginCatalog* m_catalog;
    QString m_pluginDir;
    QTableWidget* m_table;
    QAction* m_connect;
    QAction* m_disconnect;
    QList<QAction*> m_pluginActions;
};
