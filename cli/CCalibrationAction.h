#pragma once
// The console's calibration run: reads the calibration and test selection that the calibration
// runner exported, adds the run's files and switches from the setting file's "RadioCalRunner"
// section, initialises the calibration library, lets the calibration control collect what the
// target offers and run the flow on the main thread, and prints the library's status texts
// while it runs.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include "cli/CArgCalibration.h"
#include "calibration/CalibrationRecords.h"
#include "cli/SCalItemFileMemory.h"

class QIODevice;

class CCalibrationAction : public QObject {
    Q_OBJECT
public:
    CCalibrationAction(const CArgCalibration& args, const QString& logFolderPath, QObject* parent = nullptr);
    ~CCalibrationAction() override;

    // The whole calibration run; true when the flow ended with success. One run per object.
    bool Start();

    // Reads an exported item file into info, carrying memory from line to line. False (after
    // its Error line) when the file cannot be opened or its first line is not the section
    // header; a line that fits no form is reported and skipped.
    static bool ReadExportedFile(const QString& path, SCalTestInfoFromUI& info, SCalItemFileMemory& memory);
    // The same over the lines of a device already open for reading.
    static bool ReadExportedLines(QIODevice& file, SCalTestInfoFromUI& info, SCalItemFileMemory& memory);
    // The parts of a selection key; item and option names may hold "/".
    static QStringList SplitKey(const QString& key);
    // The run's files and switches from the section.
    void FillFileInfo(SCalTestInfoFromUI& info) const;

    // One console line (an Error line unless isInfo) and one tool-log line.
    static void PrintLog(const QString& message, bool isInfo);

public slots:
    void Slot_CalibrationRuntimeStatusUpdate(QString calStatus, bool isInfo);

private:
    CArgCalibration m_calibrationArgs;
    QString m_logFolderPath;
    QMetaObject::Connection m_statusConnection;
};
