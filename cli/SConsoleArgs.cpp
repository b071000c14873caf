#include "cli/SConsoleArgs.h"

#include <QDir>
#include <QFileInfo>

#include "cli/CConsoleLine.h"
#include "common/TIniFile.h"

SConsoleArgs::SConsoleArgs() = default;
SConsoleArgs::~SConsoleArgs() = default;

void SConsoleArgs::Open(QString path)
{
    ini.reset();
    if (QDir::isRelativePath(path))
        path = QDir::currentPath() + "/" + path;
    settingFileDir = QFileInfo(path).absoluteDir().path();
    ini = std::make_unique<TIniFile>(path.toStdWString().c_str());
}

void SConsoleArgs::ReadSections()
{
    connection.Read(ini.get(), settingFileDir);
    log.Read(ini.get(), settingFileDir);
    modemAction.Read(ini.get(), settingFileDir);
    disconnection.Read(ini.get(), settingFileDir);
    calibration.Read(ini.get(), settingFileDir);
}

bool SConsoleArgs::Parse(QString path)
{
    Open(path);
    if (!ini->LoadFile())
        return false;
    ReadSections();
    return true;
}

bool SConsoleArgs::ParseText(const char* data, std::size_t size, QString path)
{
    Open(path);
    if (!ini->LoadText(data, size))
        return false;
    ReadSections();
    return true;
}

std::vector<const CArgCommon*> SConsoleArgs::Readers() const
{
    std::vector<const CArgCommon*> readers{&connection, &log, &disconnection, &calibration};
    for (int n = 0; n < CArgModemAction::kModemSlots; ++n) {
        for (const auto& item : modemAction.Slot(n))
            readers.push_back(item.get());
    }
    return readers;
}

bool SConsoleArgs::Check()
{
    const struct {
        CArgCommon* section;
        const char* closingLine;
    } order[] = {
        {&connection, "Connection section check failed"},
        {&log, "section check failed"},
        {&modemAction, "ModemAction section check failed"},
        {&disconnection, "Disconnection section check failed"},
        {&calibration, "RadioCalRunner section check failed"},
    };
    for (const auto& entry : order) {
        if (!entry.section->Check()) {
            CConsoleLine::Print(EConsoleLevel::Error, entry.closingLine);
            return false;
        }
    }
    return true;
}
