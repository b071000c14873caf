// The item tree's settings group: storing the whole tree, applying a file over the built-in
// defaults, and the Export, Import and Reset buttons.
#include "View/CRadioCalRunnerItemSelection.h"
#include "RadioCalRunnerLogging.h"

#include "common/TIniFile.h"
#include "connection/QuilPaths.h"
#include "framework/gui/CFileDialogMan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const char kCheckSuffix[] = "/Check";
const char kTesterEquipmentKey[] = "Tester Equipment";
const char kReadOnlyModeKey[] = "ReadOnlyMode";

QString Read(TIniFile* file, const QString& key)
{
    return QString::fromUtf8(
        file->ReadString(CRadioCalRunnerItemSelection::kSettingsGroup, key.toUtf8().constData(), "").c_str());
}

void Write(TIniFile* file, const QString& key, const QString& value)
{
    file->WriteString(CRadioCalRunnerItemSelection::kSettingsGroup, key.toUtf8().constData(),
                      value.toUtf8().constData());
}

bool IsUserSettingsFile(const QString& path)
{
    return QDir::cleanPath(path) == QDir::cleanPath(QuilUserLatestSettingsFile());
}

}  // namespace

void CRadioCalRunnerItemSelection::StoreUserSettings()
{
    TreeSettingsExportToFile(QuilUserLatestSettingsFile());
}

void CRadioCalRunnerItemSelection::TreeSettingsExportToFile(const QString& path)
{
    if (m_isImporting || m_isRebuilding)
        return;
    if (!QFileInfo::exists(path)) {
        // NewOnly: a file that appeared meanwhile is kept as it is.
        QFile created(path);
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    TIniFile file(path.toStdWString().c_str());
    if (!file.LoadFile()) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("pFile->LoadIni() failed");
        return;
    }
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("TreeSettingsExportToFile Start=======");
    ExportTreeToFile(m_treeCalItem, QStringLiteral("CalItem"), &file);
    ExportTreeToFile(m_treeTestItem, QStringLiteral("TestItem"), &file);
    TesterSettingsExportToFile(&file);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("TreeSettingsExportToFile Done========");
    // One save through a temporary and a rename: the other groups of the file survive whole.
    emit Signal_StatusUpdate(file.SaveFile() ? QStringLiteral("Export to file successfully")
                                             : QStringLiteral("Export to file failed"));
}

void CRadioCalRunnerItemSelection::ExportTreeToFile(QTreeWidget* tree, const QString& name, TIniFile* file)
{
    const QString prefix = name + QLatin1Char('/');
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (QComboBox* mode = ComboOf(tree, root))
            Write(file, prefix + root->text(0), mode->currentText());
        for (int j = 0; j < root->childCount(); ++j)
            ExportItemToFile(tree, root->child(j), prefix + root->text(0) + QLatin1Char('/'), file);
    }
}

void CRadioCalRunnerItemSelection::ExportItemToFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& path,
                                                    TIniFile* file)
{
    const QString key = path + node->text(0);
    if (!IsOptionNode(node)) {
        Write(file, key + QLatin1String(kCheckSuffix),
              node->checkState(0) != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0"));
        if (QComboBox* setting = ComboOf(tree, node))
            Write(file, key, setting->currentText());
    }
    for (int i = 0; i < node->childCount(); ++i)
        ExportItemToFile(tree, node->child(i), key + QLatin1Char('/'), file);
}

void CRadioCalRunnerItemSelection::TesterSettingsExportToFile(TIniFile* file)
{
    for (QCheckBox* box : {m_chbTesterReset, m_chb2Port})
        Write(file, box->text() + QLatin1String(kCheckSuffix), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Write(file, QString::fromLatin1(kTesterEquipmentKey), m_cbTester->currentText());
}

void CRadioCalRunnerItemSelection::TreeSettingsImportFromFile(const QString& path)
{
    // Whatever the file lacks keeps its default.
    ImportTreeDefaultSettings();
    TIniFile file(path.toStdWString().c_str());
    ImportFrom(&file, path, false);
}

void CRadioCalRunnerItemSelection::ImportTreeDefaultSettings()
{
    QFile resource(QString::fromLatin1(kDefaultsResource));
    const bool isRead = resource.open(QIODevice::ReadOnly);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("copy ret: ") << isRead;
    if (!isRead)
        return;
    const QByteArray text = resource.readAll();
    // Parsed where it lies: applying the defaults writes and removes no file anywhere.
    TIniFile defaults(L"");
    defaults.LoadText(text.constData(), static_cast<std::size_t>(text.size()));
    ImportFrom(&defaults, QString::fromLatin1(kDefaultsResource), true);
}

bool CRadioCalRunnerItemSelection::ImportFrom(TIniFile* file, const QString& path, bool isDefaults)
{
    if (!file->LoadFile()) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("pFile->LoadIni() failed");
        emit Signal_StatusUpdate(QStringLiteral("Import from file failed"));
        return false;
    }
    if (!file->SectionExists(kSettingsGroup)) {
        if (!isDefaults && IsUserSettingsFile(path))
            return false;
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("Tool can't find the Radio Cal Runner in the file");
        emit Signal_StatusUpdate(QStringLiteral("Import from file failed"));
        return false;
    }
    m_isImporting = true;
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("TreeSettingsImportFromFile Start=======");
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("File Path: ") + path;
    ImportTreeFromFile(m_treeCalItem, QStringLiteral("CalItem"), file);
    ImportTreeFromFile(m_treeTestItem, QStringLiteral("TestItem"), file);
    TesterSettingsImportFromFile(file);
    m_isReadOnlyMode = Read(file, QString::fromLatin1(kReadOnlyModeKey)) == QLatin1String("1");
    SetTreeEnabled(!m_isReadOnlyMode);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("TreeSettingsImportFromFile Done========");
    m_isImporting = false;
    if (!isDefaults)
        StoreUserSettings();
    emit Signal_StatusUpdate(QStringLiteral("Import from file successfully"));
    return true;
}

void CRadioCalRunnerItemSelection::ImportTreeFromFile(QTreeWidget* tree, const QString& name, TIniFile* file)
{
    const QString prefix = name + QLatin1Char('/');
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        // A root's own check mark follows its items; its "/Check" key is never applied.
        if (QComboBox* mode = ComboOf(tree, root)) {
            const QString value = Read(file, prefix + root->text(0));
            if (!value.isEmpty())
                ChooseText(mode, value);
        }
        ApplyClickRules(root);
        for (int j = 0; j < root->childCount(); ++j)
            ImportItemFromFile(tree, root->child(j), prefix + root->text(0) + QLatin1Char('/'), file);
    }
}

void CRadioCalRunnerItemSelection::ImportItemFromFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& path,
                                                      TIniFile* file)
{
    const QString key = path + node->text(0);
    if (!IsOptionNode(node)) {
        const QString check = Read(file, key + QLatin1String(kCheckSuffix));
        if (!check.isEmpty())
            node->setCheckState(0, check == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        if (QComboBox* setting = ComboOf(tree, node)) {
            const QString value = Read(file, key);
            if (!value.isEmpty())
                ChooseText(setting, value);
        }
        ApplyClickRules(node);
    }
    for (int i = 0; i < node->childCount(); ++i)
        ImportItemFromFile(tree, node->child(i), key + QLatin1Char('/'), file);
}

void CRadioCalRunnerItemSelection::TesterSettingsImportFromFile(TIniFile* file)
{
    for (QCheckBox* box : {m_chbTesterReset, m_chb2Port}) {
        const QString value = Read(file, box->text() + QLatin1String(kCheckSuffix));
        if (!value.isEmpty())
            box->setChecked(value == QLatin1String("1"));
    }
    const QString tester = Read(file, QString::fromLatin1(kTesterEquipmentKey));
    if (!tester.isEmpty())
        ChooseText(m_cbTester, tester);
}

void CRadioCalRunnerItemSelection::on_btnExport_clicked()
{
    CFileDialogMan dialog;
    QString path;
    dialog.GetSaveFileName(&path, QString(), QString());
    if (path.isEmpty()) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("on_btnExport_clicked: filePath is empty");
        return;
    }
    TreeSettingsExportToFile(path);
}

void CRadioCalRunnerItemSelection::on_btnImport_clicked()
{
    CFileDialogMan dialog;
    QString path;
    dialog.GetOpenFileName(&path, QString(), QString());
    if (path.isEmpty())
        return;
    TreeSettingsImportFromFile(path);
    m_btnImport->setToolTip(path);
}

void CRadioCalRunnerItemSelection::on_btnReset_clicked()
{
    ImportTreeDefaultSettings();
    m_btnImport->setToolTip(QString());
    emit Signal_StatusUpdate(QStringLiteral("Reset successfully"));
}
