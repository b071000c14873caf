#pragma once
// The connected test base for the calibration flow: what the target was asked before a
// connection never answers for it, and a test's calibration files are at hand.
#include <string>

#include "calibration/CalibrationRecords.h"
#include "connection/CConnectionCtrl.h"
#include "testsupport/CConnectedTest.h"

class CCalibrationTestBase : public CConnectedTest {
protected:
    // A fresh target of the profile (the built-in one when empty), connected.
    void ConnectWith(const std::string& profile = std::string())
    {
        CConnectedTest::ConnectWith(profile);
        CConnectionCtrl::ResetCapabilityCaches();
    }

    // File settings naming CFG and INI files that exist, with the results going to "results"
    // and the logs to the test's log folder.
    SFileInfoFromUI ExistingFiles()
    {
        SFileInfoFromUI files;
        files.m_cfgFilePath = WriteFile(QString::fromUtf8("cal/flow.cfg"), "[tweaks]\niterative_calibration=1\n");
        files.m_iniFilePath = WriteFile(QString::fromUtf8("cal/flow.ini"), "[General]\n");
        files.m_resultFolderPath = TempPath(QString::fromUtf8("results"));
        files.m_resultFileName = QString::fromUtf8("SN0001");
        files.m_logFolderPath = LogDir();
        SMdDbFileInfoFromUI md;
        md.m_label = QString::fromUtf8("MD DB file(MD1)-Auto loading");
        files.m_mdDbFiles << md;
        return files;
    }
};
