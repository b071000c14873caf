/*
 * Builds the panel of file choices and keeps its fields in step with one group of the user
 * settings file. A changed field reaches StoreIfSenderEnabled through its signal, and from there
 * FileSettingsExportToFile writes the whole panel. InitFileConfig goes the other way: it sets up
 * the modem rows for the connected target, then reads the stored values back. Two flags,
 * m_isImporting and m_isInitializing, hold off the export while the panel is being set up or
 * filled from the file. GetFileInfo turns the current fields into the record that a run works
 * with.
 */
#include "View/CRadioCalRunnerFileConfig.h"
#include "RadioCalRunnerLogging.h"

#include "common/TIniFile.h"
#include "framework/gui/CalibrationWindowParts.h"
#include "connection/QuilPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>

const char CRadioCalRunnerFileConfig::kSettingsGroup[] = "RadioCalRunnerFileSettings";

namespace {

// This text is both shown and tested: GetFileInfo and MdActivated look for it in the combo entry
// to tell the two sources apart, so the auto-loading entries must keep containing it.
const QString kAutoLoading = QStringLiteral("Auto loading");
const QString kAutoLoadingHint = QStringLiteral("Tool will auto-load DB from target");
const QString kFromFile = QStringLiteral("From file...");

const char kKeyResultName[] = "Result file name";
const char kKeyMdPath1[] = "MDPath1";
const char kKeyMdPath2[] = "MDPath2";
const char kKeySuccessInc[] = "Increase barcode when success";
const char kKeyFailedInc[] = "Increase barcode when failed";
const char kKeyBackUp[] = "Back up CAL data";

// Paths are shown in the platform's own form; the run gets them with "/" (a settings file
// written on another platform may still hold "\").
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ForRun(const QLineEdit* field)
{
    // A field showing C:\cal\a.cfg yields C:/cal/a.cfg; the field itself keeps its text.
    return QString(field->text()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The user settings file, loaded; null (with the log line) when it cannot be loaded.
std::unique_ptr<TIniFile> LoadSettings()
{
    // Each call reads the file anew, so an export changes what is on disk at that moment and not a
    // copy held since start-up.
    auto file = std::make_unique<TIniFile>(QuilUserLatestSettingsFile().toStdWString().c_str());
    if (!file->LoadFile()) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("pFile->LoadIni() failed");
        return nullptr;
    }
    return file;
}

QLineEdit* PathField(const char* name, bool readOnly = true)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Read-only stops typing but not setText, and textChanged still fires, so a path chosen in a
    // dialog is stored like typed text.
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* Button(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QComboBox* Increments(const char* name, bool withEmpty)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    // Index and number agree, 0 at index 0 up to 9 at index 9; the import relies on this when it
    // passes the stored number to setCurrentIndex.
    for (int i = 0; i <= 9; ++i)
        combo->addItem(QString::number(i));
    // The empty entry sits at index 10 and counts as 0, because toInt on an empty text gives 0.
    if (withEmpty)
        combo->addItem(QString());
    combo->setCurrentIndex(1);
    return combo;
}

QLabel* DbWarning(const char* name)
{
    auto* label = new QLabel(QStringLiteral("<html><head/><body><p><span style=\" color:#ff0000;\">Inconsistent with "
                                            "SW version!!</span></p></body></html>"));
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

}  // namespace

CRadioCalRunnerFileConfig::CRadioCalRunnerFileConfig(QWidget* parent) : QFrame(parent)
{
    // The widgets must exist before the connections, and the first texts set in SetupUi store
    // nothing, because no slot is connected yet.
    SetupUi();
    m_lblDbWarning->hide();
    m_lblDbWarning2->hide();
    for (QLineEdit* edit : {m_edtApDbPath, m_edtCfgFile, m_edtIniFile, m_edtMdPath1, m_edtMdPath2, m_edtResultPath,
                            m_edtResultNaming})
        connect(edit, &QLineEdit::textChanged, this, &CRadioCalRunnerFileConfig::LineEditerTextChanged);
    for (QComboBox* combo : {m_cbFailedInc, m_cbSuccessInc})
        connect(combo, &QComboBox::currentTextChanged, this, &CRadioCalRunnerFileConfig::CobomBoxcurrentTextChanged);
    // Unlike toggled, clicked does not fire on setChecked, so the import does not come back here
    // as a change.
    connect(m_cbBackUp, &QCheckBox::clicked, this, &CRadioCalRunnerFileConfig::CheckBoxClicked);
    connect(m_btnExpandSetting, &QPushButton::clicked, this, &CRadioCalRunnerFileConfig::on_btnExpandSetting_clicked);
    connect(m_btnCfgFile, &QPushButton::clicked, this, &CRadioCalRunnerFileConfig::on_btnCfgFile_clicked);
    connect(m_btnIniFile, &QPushButton::clicked, this, &CRadioCalRunnerFileConfig::on_btnIniFile_clicked);
    connect(m_btnCalResultPath, &QPushButton::clicked, this, &CRadioCalRunnerFileConfig::on_btnCalResultPath_clicked);
    connect(m_btnApDB, &QPushButton::clicked, this, &CRadioCalRunnerFileConfig::on_btnApDB_clicked);
    // textActivated fires only on a person's choice, even of the entry already shown, so picking
    // the file entry again reopens the dialog, while setCurrentIndex in the import opens none.
    connect(m_cbMd1, &QComboBox::textActivated, this,
            &CRadioCalRunnerFileConfig::on_cbMd1_activated);
    connect(m_cbMd2, &QComboBox::textActivated, this,
            &CRadioCalRunnerFileConfig::on_cbMd2_activated);
}

CRadioCalRunnerFileConfig::~CRadioCalRunnerFileConfig()
{
    // Deleting the widgets must not store their emptied state.
    m_isImporting = true;
}

void CRadioCalRunnerFileConfig::SetupUi()
{
    setObjectName(QStringLiteral("CRadioCalRunnerFileConfig"));
    setWindowTitle(QStringLiteral("Frame"));
    resize(870, 470);
    setFont(QFont(QStringLiteral("Arial")));
    setFrameShape(QFrame::Box);

    QFrame* header = calwindow::MakeFileConfigHeader(&m_btnExpandSetting);

    m_frameFileConfig = new QFrame;
    m_frameFileConfig->setObjectName(QStringLiteral("frameFileConfig"));
    m_frameFileConfig->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(m_frameFileConfig);
    rows->setObjectName(QStringLiteral("verticalLayout"));

    // The captions of the four file buttons are also the keys their paths are stored under, so
    // with a new caption or translation the path is looked up under a new key.
    m_btnCfgFile = Button("btnCfgFile", tr("CFG file..."));
    m_edtCfgFile = PathField("edtCfgFile");
    m_btnIniFile = Button("btnIniFile", tr("INI file..."));
    m_edtIniFile = PathField("edtIniFile");
    m_btnCalResultPath = Button("btnCalResultPath", tr("Cal. Result file path..."));
    m_edtResultPath = PathField("edtResultPath");
    m_cbBackUp = new QCheckBox(tr("Back up CAL data to the target after CAL success"));
    m_cbBackUp->setObjectName(QStringLiteral("cbBackUp"));
    m_cbBackUp->setChecked(true);
    m_edtResultNaming = PathField("edtResultNaming", false);
    m_edtResultNaming->setText(QStringLiteral("0"));
    m_cbSuccessInc = Increments("cbSuccessInc", false);
    m_cbFailedInc = Increments("cbFailedInc", true);
    m_btnApDB = Button("btnApDB", tr("AP DB file..."));
    m_edtApDbPath = PathField("edtApDbPath");
    m_edtApDbPath->setPlaceholderText(
        tr("AP DB file should be selected only when you want to run the \"Co-VLM\" calibration."));
    m_cbMd1 = new QComboBox;
    m_cbMd1->setObjectName(QStringLiteral("cbMd1"));
    m_cbMd1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbMd1->setDuplicatesEnabled(false);
    // The entries given to the two modem boxes here last only until InitMdDbComboBox replaces them
    // for a box that has a connection.
    m_cbMd1->addItem(QStringLiteral("MD DB  file- MD1 SW1: Auto loading"));
    m_edtMdPath1 = PathField("edtMdPath1");
    m_lblDbWarning = DbWarning("lblDbWarning");
    m_cbMd2 = new QComboBox;
    m_cbMd2->setObjectName(QStringLiteral("cbMd2"));
    m_cbMd2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbMd2->addItems({QStringLiteral("MD DB  file- MD1 SW1: Auto loading"), QStringLiteral("MD DB (MD1 SW2) - From file...")});
    m_edtMdPath2 = PathField("edtMdPath2");
    m_lblDbWarning2 = DbWarning("lblDbWarning2");

    auto* line6 = new QFrame;
    line6->setObjectName(QStringLiteral("line_6"));
    line6->setFrameShape(QFrame::VLine);
    auto* line5 = new QFrame;
    line5->setObjectName(QStringLiteral("line_5"));
    line5->setFrameShape(QFrame::VLine);
    auto* namingLabel = new QLabel(tr("Result file name (Barcode)"));
    namingLabel->setObjectName(QStringLiteral("label_6"));
    auto* successLabel = new QLabel(tr("Increase barcode when success:"));
    successLabel->setObjectName(QStringLiteral("label_20"));
    auto* failedLabel = new QLabel(tr("Increase barcode when failed"));
    failedLabel->setObjectName(QStringLiteral("label_22"));

    rows->addLayout(Row({m_btnCfgFile, m_edtCfgFile}));
    rows->addLayout(Row({m_btnIniFile, m_edtIniFile}));
    rows->addLayout(Row({m_btnCalResultPath, m_edtResultPath, line6, m_cbBackUp}));
    rows->addLayout(Row({namingLabel, m_edtResultNaming, successLabel, m_cbSuccessInc, line5, failedLabel, m_cbFailedInc}));
    rows->addLayout(Row({m_btnApDB, m_edtApDbPath}));
    rows->addLayout(Row({m_cbMd1, m_edtMdPath1, m_lblDbWarning}));
    rows->addLayout(Row({m_cbMd2, m_edtMdPath2, m_lblDbWarning2}));

    auto* grid = new QVBoxLayout(this);
    grid->addWidget(header);
    grid->addWidget(m_frameFileConfig);
    UpdateExpandIcon();
}

SFileInfoFromUI CRadioCalRunnerFileConfig::GetFileInfo() const
{
    SFileInfoFromUI info;
    info.m_cfgFilePath = ForRun(m_edtCfgFile);
    info.m_iniFilePath = ForRun(m_edtIniFile);
    info.m_resultFolderPath = ForRun(m_edtResultPath);
    info.m_resultFileName = ForRun(m_edtResultNaming);
    info.m_apDbFilePath = ForRun(m_edtApDbPath);
    const std::pair<QComboBox*, QLineEdit*> rows[] = {{m_cbMd1, m_edtMdPath1}, {m_cbMd2, m_edtMdPath2}};
    // m_mdCount is the number of connections, at most 2, so an unused modem row does not reach the
    // run. With one connection named MD1 set to a file, the list gets one entry, labelled "MD DB
    // file(MD1)-From file..." with source 1.
    for (int i = 0; i < m_mdCount && i < 2; ++i) {
        SMdDbFileInfoFromUI md;
        md.m_label = rows[i].first->currentText();
        // Source 0 leaves the database to auto loading, 1 means the file in m_path.
        md.m_source = md.m_label.contains(kAutoLoading) ? 0 : 1;
        md.m_path = ForRun(rows[i].second);
        info.m_mdDbFiles << md;
    }
    info.m_isBackupCalData = m_cbBackUp->isChecked();
    info.m_increaseBarcodeOnSuccess = m_cbSuccessInc->currentText().toInt();
    info.m_increaseBarcodeOnFailure = m_cbFailedInc->currentText().toInt();
    return info;
}

void CRadioCalRunnerFileConfig::InitFileConfig(SCalTestInfo info)
{
    // Clearing the path fields in InitMdDbComboBox fires textChanged; this flag keeps the export
    // from storing the empty paths before the import below has read the saved ones.
    m_isInitializing = true;
    m_lblDbWarning2->hide();
    m_lblDbWarning->hide();
    m_btnApDB->setVisible(info.m_isCoVlmApDbNeeded);
    m_edtApDbPath->setVisible(info.m_isCoVlmApDbNeeded);
    if (!info.m_isTargetDbSupported) {
        for (QComboBox* combo : {m_cbMd1, m_cbMd2}) {
            combo->setStyleSheet(QStringLiteral(
                "QComboBox::drop-down {border-width: 0px;} QComboBox::down-arrow {image: url(noimg); border-width: 0px;}"));
            combo->setFont(QFont(QStringLiteral("Arial")));
        }
    }
    const QStringList& names = info.m_connectionNames;
    m_cbMd1->setVisible(!names.isEmpty());
    m_cbMd2->setVisible(names.size() >= 2);
    // The panel has two modem rows, so three names still give 2; GetFileInfo and ShowDbWarning
    // take the count from here.
    m_mdCount = int(std::min<qsizetype>(names.size(), 2));
    m_edtMdPath1->setVisible(m_cbMd1->isVisibleTo(this));
    m_edtMdPath2->setVisible(m_cbMd2->isVisibleTo(this));
    if (!names.isEmpty())
        InitMdDbComboBox(m_cbMd1, m_edtMdPath1, info.m_isTargetDbSupported, names.at(0));
    if (names.size() >= 2)
        InitMdDbComboBox(m_cbMd2, m_edtMdPath2, info.m_isTargetDbSupported, names.at(1));
    // Fold and unfold: the window refits the panel's row to the unfolded size.
    m_isFrameHidden = true;
    UpdateExpandIcon();
    m_frameFileConfig->hide();
    emit Signal_frameHiddenChanged();
    // Turns the true set above into false, so the panel ends unfolded even if it was folded
    // before, with a second signal sent at the full size.
    on_btnExpandSetting_clicked();
    // Comes after the boxes have their entries, because the import selects them by index.
    FileSettingsImportFromFile(info.m_isTargetDbSupported);
    m_isInitializing = false;
}

// For a modem named MD1 the entries read "MD DB file(MD1)-Auto loading" and "MD DB file(MD1)-From
// file...". The order counts: the import takes index 0 for auto loading and 1 for a file, and
// index 0 when the file entry is the only one.
void CRadioCalRunnerFileConfig::InitMdDbComboBox(QComboBox* combo, QLineEdit* pathEdit, bool isAutoLoadSupported,
                                                 const QString& mdName)
{
    combo->clear();
    const QString prefix = QStringLiteral("MD DB file(") + mdName + QStringLiteral(")-");
    if (isAutoLoadSupported) {
        combo->addItems({prefix + kAutoLoading, prefix + kFromFile});
        pathEdit->setPlaceholderText(kAutoLoadingHint);
        pathEdit->clear();
    } else {
        combo->addItem(prefix + kFromFile);
        pathEdit->setEnabled(true);
        pathEdit->setPlaceholderText(QString());
        pathEdit->clear();
    }
    combo->adjustSize();
}

void CRadioCalRunnerFileConfig::UpdateResultNaming(SRuntimeIterationInfo info)
{
    // During a run the field is disabled, so the change this fires is not written to the settings
    // file for each iteration.
    m_edtResultNaming->setText(info.m_resultFileName);
}

void CRadioCalRunnerFileConfig::SetControlsEnabled(bool enabled)
{
    // The path fields are left out, as they are read-only anyway. The list's type is spelled out
    // because the pointers are of different classes.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_btnApDB, m_btnCalResultPath, m_edtResultNaming, m_btnCfgFile,
                                                           m_btnIniFile, m_cbBackUp, m_cbFailedInc, m_cbSuccessInc,
                                                           m_cbMd1, m_cbMd2})
        widget->setEnabled(enabled);
}

void CRadioCalRunnerFileConfig::ShowDbWarning(bool show, bool secondModem)
{
    if (secondModem)
        m_lblDbWarning2->setVisible(show && m_mdCount == 2);
    else
        m_lblDbWarning->setVisible(show && m_mdCount >= 1);
}

void CRadioCalRunnerFileConfig::FileSettingsExportToFile()
{
    if (m_isImporting || m_isInitializing)
        return;
    std::unique_ptr<TIniFile> file = LoadSettings();
    // When the file cannot be loaded nothing is saved, so it is not replaced by one that holds
    // this group alone.
    if (!file)
        return;
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("FileSettingsExportToFile Start=======");
    const auto put = [&](const QString& key, const QString& value) {
        file->WriteString(kSettingsGroup, key.toUtf8().constData(), value.toUtf8().constData());
    };
    put(m_btnCfgFile->text(), m_edtCfgFile->text());
    put(m_btnIniFile->text(), m_edtIniFile->text());
    put(m_btnCalResultPath->text(), m_edtResultPath->text());
    put(m_btnApDB->text(), m_edtApDbPath->text());
    put(QString::fromLatin1(kKeyResultName), m_edtResultNaming->text());
    // Only the paths are stored for the modem rows, not the chosen entry; the import works that
    // out from whether the path is empty.
    put(QString::fromLatin1(kKeyMdPath1), m_edtMdPath1->text());
    put(QString::fromLatin1(kKeyMdPath2), m_edtMdPath2->text());
    file->WriteInteger(kSettingsGroup, kKeySuccessInc, m_cbSuccessInc->currentText().toInt());
    // An empty choice is stored as 0 and so comes back as the entry "0".
    file->WriteInteger(kSettingsGroup, kKeyFailedInc, m_cbFailedInc->currentText().toInt());
    file->WriteInteger(kSettingsGroup, kKeyBackUp, m_cbBackUp->isChecked() ? 1 : 0);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("FileSettingsExportToFile Done========");
    // One save through a temporary and a rename: the file is never left half written.
    file->SaveFile();
}

void CRadioCalRunnerFileConfig::FileSettingsImportFromFile(bool isAutoLoadSupported)
{
    std::unique_ptr<TIniFile> file = LoadSettings();
    if (!file)
        return;
    // Without the group the panel keeps what it has, such as the increments of 1 and the ticked
    // back-up box from SetupUi.
    if (!file->SectionExists(kSettingsGroup)) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("Tool can't find the Radio Cal Runner in the file");
        return;
    }
    // Each setText that changes a field fires textChanged; the flag keeps a half-filled panel from
    // being written back.
    m_isImporting = true;
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("FileSettingsImportFromFile Start=======");
    const auto get = [&](const QString& key) {
        return QString::fromUtf8(file->ReadString(kSettingsGroup, key.toUtf8().constData(), "").c_str());
    };
    m_edtCfgFile->setText(get(m_btnCfgFile->text()));
    m_edtIniFile->setText(get(m_btnIniFile->text()));
    m_edtResultPath->setText(get(m_btnCalResultPath->text()));
    m_edtApDbPath->setText(get(m_btnApDB->text()));
    m_edtResultNaming->setText(get(QString::fromLatin1(kKeyResultName)));
    for (const auto& row : {std::make_tuple(m_cbMd1, m_edtMdPath1, kKeyMdPath1),
                            std::make_tuple(m_cbMd2, m_edtMdPath2, kKeyMdPath2)}) {
        QLineEdit* path = std::get<1>(row);
        path->setText(get(QString::fromLatin1(std::get<2>(row))));
        // A stored path selects the file entry, an empty one auto loading. Both rows are read even
        // with one modem, so a second modem's saved path stays in its hidden field and survives
        // the next export.
        std::get<0>(row)->setCurrentIndex(isAutoLoadSupported && !path->text().isEmpty() ? 1 : 0);
    }
    // A missing key gives 0, not the 1 a new panel starts with. A stored 3 selects index 3, which
    // shows "3".
    m_cbSuccessInc->setCurrentIndex(file->ReadInteger(kSettingsGroup, kKeySuccessInc, 0));
    m_cbFailedInc->setCurrentIndex(file->ReadInteger(kSettingsGroup, kKeyFailedInc, 0));
    m_cbBackUp->setChecked(file->ReadBool(kSettingsGroup, kKeyBackUp, false));
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("FileSettingsImportFromFile Done========");
    m_isImporting = false;
}

void CRadioCalRunnerFileConfig::UpdateExpandIcon()
{
    m_btnExpandSetting->setIcon(QIcon(m_isFrameHidden ? QStringLiteral(":/ViewIcon/View/Icon/chevron-down.png")
                                                      : QStringLiteral(":/ViewIcon/View/Icon/chevron-up.png")));
}

void CRadioCalRunnerFileConfig::on_btnExpandSetting_clicked()
{
    m_isFrameHidden = !m_isFrameHidden;
    UpdateExpandIcon();
    // Visibility changes before the signal, because the window's slot reads the panel's size hint
    // at once.
    m_frameFileConfig->setVisible(!m_isFrameHidden);
    emit Signal_frameHiddenChanged();
}

void CRadioCalRunnerFileConfig::BrowseFile(QLineEdit* field, const QString& filter)
{
    QString chosen;
    m_fileDialog.GetOpenFileName(&chosen, QString(), filter);
    if (!chosen.isEmpty())
        field->setText(Shown(chosen));
}

void CRadioCalRunnerFileConfig::on_btnCfgFile_clicked()
{
    BrowseFile(m_edtCfgFile, QStringLiteral("Config file (*.cfg)|*.cfg"));
}

void CRadioCalRunnerFileConfig::on_btnIniFile_clicked()
{
    BrowseFile(m_edtIniFile, QStringLiteral("Initial file (*.ini *.cal)"));
}

void CRadioCalRunnerFileConfig::on_btnApDB_clicked()
{
    BrowseFile(m_edtApDbPath, QString());
}

void CRadioCalRunnerFileConfig::on_btnCalResultPath_clicked()
{
    QString chosen;
    m_fileDialog.GetExistingDirectory(&chosen);
    if (!chosen.isEmpty())
        m_edtResultPath->setText(Shown(chosen));
}

void CRadioCalRunnerFileConfig::MdActivated(const QString& text, QLineEdit* pathEdit)
{
    if (m_isImporting || m_isInitializing)
        return;
    if (text.contains(kAutoLoading)) {
        pathEdit->setPlaceholderText(kAutoLoadingHint);
        // Clearing the path also stores it empty, which makes the next import choose auto loading
        // again.
        pathEdit->clear();
        return;
    }
    QString chosen;
    m_fileDialog.GetOpenFileName(&chosen, QString(), QString());
    pathEdit->setPlaceholderText(QString());
    if (!chosen.isEmpty())
        pathEdit->setText(Shown(chosen));
}

void CRadioCalRunnerFileConfig::on_cbMd1_activated(const QString& text)
{
    MdActivated(text, m_edtMdPath1);
}

void CRadioCalRunnerFileConfig::on_cbMd2_activated(const QString& text)
{
    MdActivated(text, m_edtMdPath2);
}

// sender() is set only while a slot runs for a signal; the three slots below call this directly,
// so it still names the widget that changed. Called outside a signal it finds no sender and stores
// nothing.
void CRadioCalRunnerFileConfig::StoreIfSenderEnabled()
{
    auto* widget = qobject_cast<QWidget*>(sender());
    // isEnabled() is also false while a parent is disabled, so nothing is stored while the window
    // is locked for its init.
    if (widget && widget->isEnabled())
        FileSettingsExportToFile();
}

void CRadioCalRunnerFileConfig::LineEditerTextChanged(const QString&)
{
    StoreIfSenderEnabled();
}

void CRadioCalRunnerFileConfig::CobomBoxcurrentTextChanged(const QString&)
{
    StoreIfSenderEnabled();
}

void CRadioCalRunnerFileConfig::CheckBoxClicked()
{
    StoreIfSenderEnabled();
}
