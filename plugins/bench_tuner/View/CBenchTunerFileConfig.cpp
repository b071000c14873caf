#include "View/CBenchTunerFileConfig.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "View/BenchTunerUserSettings.h"
#include "common/TIniFile.h"
#include "framework/gui/CalibrationWindowParts.h"
#include "BenchTunerLogging.h"

#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const char CBenchTunerFileConfig::kSettingsGroup[] = "BenchTunerFileSettings";

namespace {

const char kResultNameKey[] = "Result file name";

QString ForRun(const QLineEdit* field)
{
    return QString(field->text()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QLineEdit* Field(const char* name, bool readOnly)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* Button(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QHBoxLayout* Row(QWidget* left, QWidget* field)
{
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(field, 1);
    return row;
}

}  // namespace

CBenchTunerFileConfig::CBenchTunerFileConfig(QWidget* parent) : QFrame(parent)
{
    SetupUi();
    m_edtIniFile->setPlaceholderText(QStringLiteral("INI file could be ignored when you only select the ") +
                                     QLatin1Char('"') + QStringLiteral("GSM crystal AFC sweep") + QLatin1Char('"') +
                                     QStringLiteral(" or ") + QLatin1Char('"') +
                                     QStringLiteral("GSM saturate and noise floor") + QLatin1Char('"') +
                                     QLatin1Char('.'));
    FitIniFileHint();
    for (QLineEdit* edit : {m_edtCfgFile, m_edtIniFile, m_edtResultPath, m_edtResultNaming})
        connect(edit, &QLineEdit::textChanged, this, &CBenchTunerFileConfig::LineEditerTextChanged);
    connect(m_btnExpandSetting, &QPushButton::clicked, this, &CBenchTunerFileConfig::on_btnExpandSetting_clicked);
    connect(m_btnCfgFile, &QPushButton::clicked, this, &CBenchTunerFileConfig::on_btnCfgFile_clicked);
    connect(m_btnIniFile, &QPushButton::clicked, this, &CBenchTunerFileConfig::on_btnIniFile_clicked);
    connect(m_btnCalResultPath, &QPushButton::clicked, this, &CBenchTunerFileConfig::on_btnCalResultPath_clicked);
}

void CBenchTunerFileConfig::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // The form's font comes while the form is still being built, before the field is there.
    if (event->type() == QEvent::FontChange && m_edtIniFile)
        FitIniFileHint();
}

void CBenchTunerFileConfig::FitIniFileHint()
{
    // The field draws its text 2 pixels in from each side of its frame.
    QStyleOptionFrame option;
    option.initFrom(m_edtIniFile);
    const int frame = m_edtIniFile->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edtIniFile);
    m_edtIniFile->setMinimumWidth(m_edtIniFile->fontMetrics().horizontalAdvance(m_edtIniFile->placeholderText()) +
                                  2 * frame + 6);
}

CBenchTunerFileConfig::~CBenchTunerFileConfig()
{
    // Taking the widgets down must not store their emptied state.
    m_isImporting = true;
}

void CBenchTunerFileConfig::SetupUi()
{
    setObjectName(QStringLiteral("CBenchTunerFileConfig"));
    setWindowTitle(QStringLiteral("Frame"));
    resize(905, 272);
    setFont(QFont(QStringLiteral("Arial")));
    setFrameShape(QFrame::Box);

    QFrame* header = calwindow::MakeFileConfigHeader(&m_btnExpandSetting);
    m_btnExpandSetting->setIcon(QIcon(QStringLiteral(":/ViewIcon/View/Icon/chevron-down.png")));

    m_frameFileConfig = new QFrame;
    m_frameFileConfig->setObjectName(QStringLiteral("frameFileConfig"));
    m_frameFileConfig->setFrameShape(QFrame::StyledPanel);
    m_btnCfgFile = Button("btnCfgFile", tr("CFG file..."));
    m_edtCfgFile = Field("edtCfgFile", true);
    m_btnIniFile = Button("btnIniFile", tr("INI file..."));
    m_edtIniFile = Field("edtIniFile", true);
    m_btnCalResultPath = Button("btnCalResultPath", tr("Cal. Result file path..."));
    m_edtResultPath = Field("edtResultPath", true);
    auto* namingLabel = new QLabel(tr("Result file name"));
    namingLabel->setObjectName(QStringLiteral("label_6"));
    m_edtResultNaming = Field("edtResultNaming", false);
    m_edtResultNaming->setText(QStringLiteral("0"));
    auto* rows = new QVBoxLayout(m_frameFileConfig);
    rows->addLayout(Row(m_btnCfgFile, m_edtCfgFile));
    rows->addLayout(Row(m_btnIniFile, m_edtIniFile));
    rows->addLayout(Row(m_btnCalResultPath, m_edtResultPath));
    rows->addLayout(Row(namingLabel, m_edtResultNaming));

    auto* grid = new QVBoxLayout(this);
    grid->addWidget(header);
    grid->addWidget(m_frameFileConfig);
}

SFileInfoFromUI CBenchTunerFileConfig::GetFileInfo() const
{
    SFileInfoFromUI info;
    info.m_cfgFilePath = ForRun(m_edtCfgFile);
    info.m_iniFilePath = ForRun(m_edtIniFile);
    info.m_resultFolderPath = ForRun(m_edtResultPath);
    info.m_resultFileName = ForRun(m_edtResultNaming);
    return info;
}

void CBenchTunerFileConfig::SetBrowseButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {m_btnCfgFile, m_btnIniFile, m_btnCalResultPath})
        button->setEnabled(enabled);
}

void CBenchTunerFileConfig::LoadFileSettings()
{
    m_isLoading = true;
    FileSettingsImportFromFile();
    m_isLoading = false;
}

void CBenchTunerFileConfig::FileSettingsExportToFile()
{
    if (m_isImporting || m_isLoading)
        return;
    std::unique_ptr<TIniFile> file = LoadBenchTunerSettings(BenchTunerUserSettingsFile());
    if (!file)
        return;
    FileSettingsExport(file.get());
    // One save through a temporary and a rename: the file is never left half written.
    file->SaveFile();
}

void CBenchTunerFileConfig::FileSettingsExport(TIniFile* file)
{
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Export To File Start=======");
    const auto put = [&](const QString& key, const QString& value) {
        file->WriteString(kSettingsGroup, key.toUtf8().constData(), value.toUtf8().constData());
    };
    put(m_btnCfgFile->text(), m_edtCfgFile->text());
    put(m_btnIniFile->text(), m_edtIniFile->text());
    put(m_btnCalResultPath->text(), m_edtResultPath->text());
    put(QString::fromLatin1(kResultNameKey), m_edtResultNaming->text());
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Export To File Done========");
}

void CBenchTunerFileConfig::FileSettingsImportFromFile()
{
    TIniFile file(BenchTunerUserSettingsFile().toStdWString().c_str());
    if (!file.LoadFile()) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("pFile->LoadIni() failed");
        return;
    }
    FileSettingsImport(file);
}

void CBenchTunerFileConfig::FileSettingsImport(TIniFile& file)
{
    if (!file.SectionExists(kSettingsGroup)) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Tool can't find the Radio Cal Runner in the file");
        return;
    }
    m_isImporting = true;
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Import From File Start=======");
    const auto get = [&](const QString& key) {
        return QString::fromUtf8(file.ReadString(kSettingsGroup, key.toUtf8().constData(), "").c_str());
    };
    m_edtCfgFile->setText(get(m_btnCfgFile->text()));
    m_edtIniFile->setText(get(m_btnIniFile->text()));
    m_edtResultPath->setText(get(m_btnCalResultPath->text()));
    m_edtResultNaming->setText(get(QString::fromLatin1(kResultNameKey)));
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Import From File Done=======");
    m_isImporting = false;
}

void CBenchTunerFileConfig::on_btnExpandSetting_clicked()
{
    m_isFrameHidden = !m_isFrameHidden;
    m_btnExpandSetting->setIcon(QIcon(m_isFrameHidden ? QStringLiteral(":/ViewIcon/View/Icon/chevron-down.png")
                                                      : QStringLiteral(":/ViewIcon/View/Icon/chevron-up.png")));
    m_frameFileConfig->setVisible(!m_isFrameHidden);
    emit Signal_frameHiddenChanged();
}

void CBenchTunerFileConfig::BrowseFile(QLineEdit* field, const QString& filter)
{
    QString chosen;
    m_fileDialog.GetOpenFileName(&chosen, QString(), filter);
    if (!chosen.isEmpty())
        field->setText(QDir::toNativeSeparators(chosen));
}

void CBenchTunerFileConfig::on_btnCfgFile_clicked()
{
    BrowseFile(m_edtCfgFile, QStringLiteral("Config file (*.cfg)|*.cfg"));
}

void CBenchTunerFileConfig::on_btnIniFile_clicked()
{
    BrowseFile(m_edtIniFile, QStringLiteral("Initial file (*.ini *.cal)"));
}

void CBenchTunerFileConfig::on_btnCalResultPath_clicked()
{
    QString chosen;
    m_fileDialog.GetExistingDirectory(&chosen);
    if (!chosen.isEmpty())
        m_edtResultPath->setText(QDir::toNativeSeparators(chosen));
}

void CBenchTunerFileConfig::LineEditerTextChanged(const QString&)
{
    FileSettingsExportToFile();
}
