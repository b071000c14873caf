#pragma once
// What the console's parameter-update tests share.
#include <QByteArray>
#include <QString>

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
