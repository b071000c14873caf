#include "framework/gui/CFilePathRecordSentry.h"

#include "common/TIniFile.h"
#include "connection/QuilPaths.h"

const char CFilePathRecordSentry::kGroup[] = "Last User Open Path";
const char CFilePathRecordSentry::kKey[] = "last_open_path";

CFilePathRecordSentry::CFilePathRecordSentry(QString* startFolder, QString* chosenPath) : m_chosenPath(chosenPath)
{
    startFolder->clear();
    m_settings = std::make_unique<TIniFile>(QuilUserLatestSettingsFile().toStdWString().c_str());
    // A missing file reads as the empty default: the dialog then opens where the toolkit likes.
    *startFolder = QString::fromStdWString(m_settings->ReadWString(kGroup, kKey, L""));
}

CFilePathRecordSentry::~CFilePathRecordSentry()
{
    // The whole file is saved through a temporary and a rename, so the other groups of the
    // shared file survive and a crash cannot leave it half written.
    if (m_settings && m_chosenPath && !m_chosenPath->isEmpty()
        && m_settings->WriteWString(kGroup, kKey, m_chosenPath->toStdWString().c_str()))
        m_settings->SaveFile();
}
