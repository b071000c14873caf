#pragma once
// The merge tests' runs: the fixture runs hold only the values the merge fixture is about, so
// each test writes them out whole, as the handset's calibration data export would, through the
// items the merge reads them with (the connected handset's band classes).
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "common/TIniFile.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTpc.h"

// The run's own lines stay first, in their order, as the merge's output keeps the reference's.
inline void WriteWholeC2kRun(const QString& sparse, const QString& whole)
{
    ASSERT_TRUE(QFile::copy(sparse, whole)) << whole.toStdString();
    ASSERT_TRUE(QFile::setPermissions(whole, QFile::ReadOwner | QFile::WriteOwner));
    TIniFile in(sparse.toStdWString().c_str());
    TIniFile out(whole.toStdWString().c_str());
    CC2kPathLoss pathLoss(0);
    CC2kTpc tpc;
    CC2kDpd dpd;
    ASSERT_EQ(pathLoss.ReadFromFile(&in), 0) << sparse.toStdString();
    ASSERT_EQ(tpc.ReadFromFile(&in), 0) << sparse.toStdString();
    ASSERT_EQ(dpd.ReadFromFile(&in), 0) << sparse.toStdString();
    ASSERT_EQ(pathLoss.WriteToFile(&out), 0);
    ASSERT_EQ(tpc.WriteToFile(&out), 0);
    ASSERT_EQ(dpd.WriteToFile(&out), 0);
    ASSERT_TRUE(out.SaveFile()) << whole.toStdString();
}
