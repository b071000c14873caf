#pragma once
// The model behind the GP Radio Bench window: it turns the modem message database into
// editable message structures and sends one general-purpose RF request, returning the confirm.
// The core interprets only the message-ID enumeration "FT_MESSAGE_ID", the naming rules of
// structures, the fields "type" and "param" of a request message and the 8-byte headers it
// writes in front of a message and of a PDU; everything else about a layout is the library's.
// GUI thread only.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "Controller/CGprfMan.h"
#include "QuilCoreGprf.h"

// One structure instance, owned by its holder: the library's handle and a zeroed buffer of the
// structure's size.
struct S_ROOT_NODE {
    QUIL_MSGSTRUCT handle = nullptr;
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;
};

class CGpRadioBenchCore : public QObject {
public:
    // Structure kinds, the index of g_structNameSuffix.
    enum EStructKind : unsigned char { ReqParam = 0, ReqPdu = 1, CnfParam = 2, CnfPdu = 3 };
    static constexpr int kBufferSize = QUIL_GPRF_BUFFER_SIZE;
    static constexpr int kMaxPduSize = QUIL_GPRF_BUFFER_SIZE - QUIL_GPRF_HEADER_SIZE;

    CGpRadioBenchCore();
    ~CGpRadioBenchCore() override;

    bool OpenDb(std::uint32_t dbAddr);
    QStringList GetCmdCatList();
    QStringList GetCmdTypeList(const QString& cmdCat);
    void GetStructHandle(S_ROOT_NODE& node, const QString& cmdType, unsigned char kind);
    void ReleaseStruct(S_ROOT_NODE& node);
    bool SendRequest(const QString& cmdCat, const QString& cmdType, S_ROOT_NODE& reqParam, S_ROOT_NODE& reqPdu,
                     S_ROOT_NODE& cnfParam, S_ROOT_NODE& cnfPdu);
    QString GetLastMessage() const { return m_gprfMan.GetMessage(); }

    QUIL_MSGFIELD GetRootField(S_ROOT_NODE& node);
    int GetChildCount(QUIL_MSGFIELD field);
    QUIL_MSGFIELD GetChildField(QUIL_MSGFIELD field, int index);
    QString GetFieldName(QUIL_MSGFIELD field);
    char GetFieldType(QUIL_MSGFIELD field);
    void GetFieldEnumList(QStringList& out, QUIL_MSGFIELD field);
    void GetFieldValue(QString& out, QUIL_MSGFIELD field, S_ROOT_NODE& node);
    bool IsFieldModified(QUIL_MSGFIELD field);
    QUIL_MSGFIELD GetFieldByPath(S_ROOT_NODE& node, const QList<int>& path, bool excludeLast);
    void SetModifiedFlag(S_ROOT_NODE& node, const QList<int>& path);
    void SetDisplayFormat(QUIL_MSGFIELD field, char format);
    bool SetFieldValue(const QString& text, QUIL_MSGFIELD field, S_ROOT_NODE& node, bool* changed = nullptr,
                       bool* layoutChanged = nullptr);

    // The naming rules of the message database.
    static QString ConfirmName(const QString& cmdCat);
    static QString CmdTypeEnumName(const QString& cmdCat);
    static QString RequestStructName(const QString& cmdCat);
    static QString ConfirmStructName(const QString& cmdCat);
    static QString TypeStructName(const QString& cmdType, unsigned char kind);

    // The request message header into buf (bufSize bytes, zeroed first): byte 0 = 1, the low 16
    // bits of the structure size at 2 and of the request ID at 6, the command type at the "type"
    // field with its width. False when the width is not 1, 2 or 4 or the field lies outside buf.
    static bool WriteRequestHeader(std::uint8_t* buf, int bufSize, std::uint32_t structSize, std::uint32_t reqId,
                                   int typeOffset, int typeSize, std::uint32_t cmdType);
    // The PDU header and the PDU into buf (bufSize bytes, zeroed first); the length handed to the
    // library (PDU size + 8), or -1 when it does not fit.
    static int WritePdu(std::uint8_t* buf, int bufSize, const std::uint8_t* pdu, std::uint32_t pduSize);

private:
    // Copies size bytes of from at offset into to (toSize bytes); false when that leaves to.
    static bool FitsAt(int offset, std::uint32_t size, int bufferSize);

    QUIL_MSGDB m_dbHandle = nullptr;
    CGprfMan m_gprfMan;
    std::unique_ptr<std::uint8_t[]> m_reqLocalBuf;
    std::unique_ptr<std::uint8_t[]> m_reqPeerBuf;
    std::unique_ptr<std::uint8_t[]> m_cnfLocalBuf;
    std::unique_ptr<std::uint8_t[]> m_cnfPeerBuf;
};
