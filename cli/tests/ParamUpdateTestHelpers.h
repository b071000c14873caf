#pragma once
// What the console's parameter-update tests share.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"

// The setting file: a USB smart phone, logs in the run's folder, the modem database loaded from
// the target, then the step under test.
inline QString SettingFile(const QString& step, const QString& logFolder = QString::fromUtf8("logs"))
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = " + logFolder + "\n[Modem0Action1]\nDB = Load from target\n" +
           step;
}

inline QByteArray ReadBytes(const QString& path) { return CTestFolders::ReadFile(path); }

// The example profile's path.
inline QString ExampleProfile(const char* name)
{
    return QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + name;
}

// An upload-and-save of every item into first.ini on a target of the profile.
inline void UploadAndSave(CProgramRun& run, const QString& profile)
{
    run.SetEnv("QUIL_SIM_PROFILE", profile);
    const QString save = run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = first.ini\n"));
    ASSERT_EQ(run.Run({"-i", save}), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Upload and save calibration data done"));
}

// A target of another name starts from other data (a state of its own): the profile with " B"
// added to its name.
inline void UseOtherTarget(CProgramRun& run, const QString& profile)
{
    QString other = QString::fromUtf8(ReadBytes(profile));
    other.replace(QRegularExpression("^Name = (.*)$", QRegularExpression::MultilineOption), "Name = \\1 B");
    run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("other-profile.ini", other));
    run.SetEnv("QUIL_SIM_STATE", run.Path("other-state"));
}

// A target of the profile under another name (so of other data) in a state folder of its own:
// the run writes first.ini to it and saves what it then holds as second.ini. Returns the
// program's exit code.
inline int WriteToAnotherTargetAndSave(CProgramRun& run, const QString& profilePath)
{
    UseOtherTarget(run, profilePath);
    const QString writeAndSave = run.WriteFile(
        "write.ini", SettingFile("CalibrationFilePath = first.ini\nOutputCalibrationDataFilePath = second.ini\n"));
    return run.Run({"-i", writeAndSave});
}

// first.ini written to another target and saved again as second.ini: the same file byte for
// byte.
inline void ExpectWriteBackGivesTheSameFile(CProgramRun& run, const QString& profile)
{
    ASSERT_EQ(WriteToAnotherTargetAndSave(run, profile), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Write calibration file done"));
    EXPECT_EQ(ReadBytes(run.Path("second.ini")), ReadBytes(run.Path("first.ini")));
}

// The round trip of an example profile: upload and save into first.ini, then write that file to
// a fresh target of another name (other data) and save again into second.ini, which must be the
// same byte for byte. The names of the saved sections matching sectionPattern (one capture of
// the name), in file order.
inline QStringList ExpectSaveAndWriteBack(CProgramRun& run, const QString& profile, const QString& sectionPattern)
{
    QStringList sections;
    UploadAndSave(run, profile);
    const QRegularExpression header(sectionPattern, QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(ReadBytes(run.Path("first.ini")))); it.hasNext();)
        sections << it.next().captured(1);
    ExpectWriteBackGivesTheSameFile(run, profile);
    return sections;
}
