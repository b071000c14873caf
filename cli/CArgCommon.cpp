#include "cli/CArgCommon.h"

#include <QDir>

#include "cli/CConsoleLine.h"
#include "common/TIniFile.h"

QString CArgCommon::ReadText(TIniFile* ini, const char* key, const QString& defaultValue) const
{
    const QByteArray section = m_sectionName.toUtf8();
    const QByteArray def = defaultValue.toUtf8();
    return QString::fromStdString(ini->ReadString(section.constData(), key, def.constData()));
}

bool CArgCommon::ReadFlag(TIniFile* ini, const char* key, bool defaultValue) const
{
    return ini->ReadBool(m_sectionName.toUtf8().constData(), key, defaultValue);
}

int CArgCommon::ReadNumber(TIniFile* ini, const char* key, int defaultValue) const
{
    return ini->ReadInteger(m_sectionName.toUtf8().constData(), key, defaultValue);
}

QString CArgCommon::ResolvePath(const QString& path, const QString& settingFileDir)
{
    if (settingFileDir.isEmpty() || path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return settingFileDir + "/" + path;
}

void CArgCommon::PrintRuleError(const QString& message) const
{
    CConsoleLine::Print(EConsoleLevel::Error, message.arg(m_sectionName));
}
