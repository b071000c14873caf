#pragma once
// Common ground of the calibration tests: an application object, a capture of the tool-log
// lines, and a fixture that gives every test its own folders and a fresh simulated target,
// connected when the test asks for it.
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "calibration/CalibrationRecords.h"

// Collects the text of every Qt message while alive; restores the previous handler after.
class CCalLogCapture {
public:
    CCalLogCapture();
    ~CCalLogCapture();
    CCalLogCapture(const CCalLogCapture&) = delete;
    CCalLogCapture& operator=(const CCalLogCapture&) = delete;

    QStringList Lines() const;
    bool Has(const QString& line) const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
};

class CCalibrationTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a target profile into the simulator (a fresh handset) and connects it.
    void Connect(const std::string& profile = std::string());
    void LoadProfile(const std::string& profile);
    // Writes a file below the test's folder; returns its path.
    QString WriteFile(const QString& relativePath, const QByteArray& content);
    QString TempPath(const QString& relativePath = QString()) const;
    static QByteArray ReadFile(const QString& path);

    // File settings naming CFG and INI files that exist, with the results going to "results".
    SFileInfoFromUI ExistingFiles();

    QTemporaryDir m_dir;
    QTemporaryDir m_configDir;
};
