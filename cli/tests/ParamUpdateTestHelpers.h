#pragma once
// What the console's parameter-update tests share.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include "testsupport/CProgramRun.h"
#include "testsupport/CTestFolders.h"

// The setting file: a USB smart phone, logs in the run's folder, the modem database loaded from
// the target, then the step under test.

inline QString SettingFile(const QString& step, const QString& logFolder = QStringLiteral("logs"))
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = " + logFolder + "\n[Modem0Action1]\nDB = Load from target\n" +
           step;
}

inline QByteArray ReadBytes(const QString& path) { return CTestFolders::ReadFile(path); }

// A target of the profile under another name (so of other data) in a state folder of its own:
// the run writes first.ini to it and saves what it then holds as second.ini. Returns the
// program's exit code.
inline int WriteToAnotherTargetAndSave(CProgramRun& run, const QString& profilePath)
{
    QString other = QString::fromUtf8(ReadBytes(profilePath));
    other.replace(QRegularExpression("^Name = (.*)$", QRegularExpression::MultilineOption), "Name = \\1 B");
    run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("other-profile.ini", other));
    run.SetEnv("QUIL_SIM_STATE", run.Path("other-state"));
    const QString writeAndSave = run.WriteFile(
        "write.ini", SettingFile("CalibrationFilePath = first.ini\nOutputCalibrationDataFilePath = second.ini\n"));
    return run.Run({"-i", writeAndSave});
}
