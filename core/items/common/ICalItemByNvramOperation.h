#pragma once
// Base of the items whose data live in NVRAM records of the target, addressed by LID name and
// record index. They read and write whole records through m_nvramMan and convert between
// record bytes and their own fields through the NVRAM database.
//
// DecomposeData, ComposeData and InitLidBuffer return device-library results (QUIL_RESULT);
// the upload and download turn them into 101, 102 and 100 with the library's error text. The
// four shared operations follow the result contract of ICalItemByL1Operation. The standard
// upload and download sequences are offered to items that follow them unchanged; an item whose
// sequence differs writes its own from the frame's steps (see IGeneralOperation).
#include <initializer_list>
#include <vector>

#include "items/common/CNvramLidBuffer.h"
#include "nvram/CNvramMan.h"
#include "items/common/IGeneralOperation.h"
#include "items/common/SRfCapabilitySet.h"

class TIniFile;

class ICalItemByNvramOperation : public IGeneralOperation {
public:
    explicit ICalItemByNvramOperation(QObject* parent = nullptr);
    ~ICalItemByNvramOperation() override;

    virtual int DecomposeData() = 0;
    virtual int ComposeData() = 0;
    virtual int InitLidBuffer() = 0;
    virtual int UploadFromFlash() = 0;
    virtual int DownloadToFlash() = 0;
    virtual int ReadFromFile(TIniFile* file) = 0;
    virtual int WriteToFile(TIniFile* file) = 0;

protected:
    // How a failed step's library text goes into m_message.
    enum class EMessageForm { BareText, ResultPrefixed };

    // The standard upload: BeginUpload; InitLidBuffer (100), record 1 of every LID read into
    // its buffer (3), DecomposeData (101); then m_isDataValid set and 0.
    int StandardNvramUpload(const std::vector<CNvramLidBuffer*>& lids, EMessageForm form);
    // The standard download: BeginDownload (2 without valid data); InitLidBuffer (100),
    // ComposeData (102), record 1 of every LID written (3); 0.
    int StandardNvramDownload(std::initializer_list<CNvramLidBuffer*> lids, EMessageForm form);
    // The download of an item that holds only some fields of its records: InitLidBuffer (100),
    // the target's records of current read into the buffers (3), ComposeData (102), the records
    // of written written (3); 0. The fields the item does not compose keep the target's values,
    // also when no upload filled the buffers before. The data-valid check is the item's.
    int MergingNvramDownload(const std::vector<CNvramLidBuffer*>& current,
                             const std::vector<CNvramLidBuffer*>& written, EMessageForm form);
    // Sets m_message to the library text of result in the given form and returns code.
    int FailWith(int code, int result, EMessageForm form);
    // A failed device command with its text in the given form: 3.
    using IGeneralOperation::FailCommand;
    int FailCommand(int quilResult, EMessageForm form);
    // Record 1 of every LID in list order, read into or written from its buffer through
    // m_nvramMan; the first failed transfer's result ends the list.
    int ReadRecords(const std::vector<CNvramLidBuffer*>& lids);
    int WriteRecords(const std::vector<CNvramLidBuffer*>& lids);

    SRfCapabilitySet m_rfCapSet;
    CNvramMan m_nvramMan;
};
