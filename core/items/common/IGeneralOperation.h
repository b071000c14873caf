#pragma once
// Root of every calibration-data item. It carries what all items share: the way to the
// connection context of the current target, the item's last message, its data-valid flag and
// the steps that begin most operations. It adds no virtual operation beyond QObject's; the
// families below (ICalItemByL1Operation, ICalItemByNvramOperation) declare the operations.
//
// How an item uses it. Every operation is written out in the item, step by step in the order
// its description gives; the frame only offers the steps that recur, as calls the item makes
// where its sequence has them. The usual shape:
//
//   int CMyItem::ReadFromFile(TIniFile* file)
//   {
//       if (const int code = BeginRead(file, kSection))  // message, flag cleared; 50; 51
//           return code;
//       ... the keys, in the item's order ...
//       m_isDataValid = true;
//       return EQuilAppStatusCode_Success;
//   }
//   int CMyItem::WriteToFile(TIniFile* file)
//   {
//       if (const int code = BeginWrite(file))  // message cleared; 50
//           return code;
//       ...
//   }
//   UploadFromFlash:  BeginUpload();  ... read ...  m_isDataValid = true;
//   DownloadToFlash:  if (const int code = BeginDownload()) return code;  ... write ...
//   section probe:    return HasSection(file, kSection);
//
// Where an item's sequence differs (it keeps the message, reads its defaults without the
// section, tests the section its own way), it takes the smaller steps instead: CheckFile,
// RefuseInvalidData, or m_message and m_isDataValid directly. Result codes are the names of
// EQuilAppStatusCode; a failed device command gives FailCommand's code and message.
#include <QObject>
#include <QString>

#include "common/QuilErrorCode.h"
#include "connection/CConnectionAccessor.h"

class TIniFile;

class IGeneralOperation : public QObject {
public:
    explicit IGeneralOperation(QObject* parent = nullptr);
    ~IGeneralOperation() override;
    IGeneralOperation(const IGeneralOperation&) = delete;
    IGeneralOperation& operator=(const IGeneralOperation&) = delete;

    // The item's last message: set before an operation returns a failure, read by the cores
    // into the item's result after each call.
    const QString& GetMessage() const { return m_message; }
    // Whether the item holds data a download may write (uploaded, loaded or set).
    bool IsDataValid() const { return m_isDataValid; }

    // True when the file holds the section; false for a null file.
    static bool HasSection(TIniFile* file, const char* section);

protected:
    QuilContext ConnectionContext() const { return m_connectionAccessor.GetConnectionContext(); }

    // The steps operations begin with. Each returns 0 (go on) or the code the operation returns.
    // Clears the message and the data-valid flag; then CheckFile.
    int BeginRead(TIniFile* file, const char* section = nullptr);
    // Clears the message; then CheckFile without a section.
    int BeginWrite(TIniFile* file);
    // Clears the message and the data-valid flag.
    void BeginUpload();
    // Clears the message; without valid data the refusal (RefuseInvalidData).
    int BeginDownload();
    // Touches nothing: 50 for a null file, 51 when a section is named and the file lacks it.
    static int CheckFile(TIniFile* file, const char* section = nullptr);

    // The refusal of a download without valid data: the message and 2.
    int RefuseInvalidData();
    // A failed device command: "QUIL_RESULT = " + the library's text, and 3.
    int FailCommand(int quilResult);

    CConnectionAccessor m_connectionAccessor;
    QString m_message;
    bool m_isDataValid = false;
};
