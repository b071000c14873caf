#include "Controller/CGpRadioBenchCore.h"

#include "Controller/GpRadioBenchLog.h"

#include <cstring>


namespace {

const char* const g_structNameSuffix[4] = {"_req_param_struct", "_req_pdu_struct", "_cnf_param_struct",
                                           "_cnf_pdu_struct"};
const char kMessageIdEnum[] = "FT_MESSAGE_ID";

// Names go to the library in the local 8-bit code page; its texts come back as UTF-8.
QByteArray Name(const QString& text)
{
    return text.toLocal8Bit();
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

void PutLittle(std::uint8_t* at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

CGpRadioBenchCore::CGpRadioBenchCore()
    : m_reqLocalBuf(new std::uint8_t[kBufferSize]()),
      m_reqPeerBuf(new std::uint8_t[kBufferSize]()),
      m_cnfLocalBuf(new std::uint8_t[kBufferSize]()),
      m_cnfPeerBuf(new std::uint8_t[kBufferSize]())
{
}

CGpRadioBenchCore::~CGpRadioBenchCore()
{
    if (m_dbHandle)
        QuilCore_MsgDb_Close(&m_dbHandle);
}

QString CGpRadioBenchCore::ConfirmName(const QString& cmdCat)
{
    QString name = cmdCat;
    return name.replace(QStringLiteral("REQ_ID"), QStringLiteral("CNF_ID"), Qt::CaseSensitive);
}

QString CGpRadioBenchCore::CmdTypeEnumName(const QString& cmdCat)
{
    return cmdCat.toLower() + QStringLiteral("_cmd_enum_type");
}

QString CGpRadioBenchCore::RequestStructName(const QString& cmdCat)
{
    return cmdCat.toLower() + QStringLiteral("_struct");
}

QString CGpRadioBenchCore::ConfirmStructName(const QString& cmdCat)
{
    return ConfirmName(cmdCat).toLower() + QStringLiteral("_struct");
}

QString CGpRadioBenchCore::TypeStructName(const QString& cmdType, unsigned char kind)
{
    return (cmdType + QLatin1String(g_structNameSuffix[kind & 3])).toLower();
}

bool CGpRadioBenchCore::FitsAt(int offset, std::uint32_t size, int bufferSize)
{
    return offset >= 0 && static_cast<std::int64_t>(offset) + size <= static_cast<std::int64_t>(bufferSize);
}

bool CGpRadioBenchCore::WriteRequestHeader(std::uint8_t* buf, int bufSize, std::uint32_t structSize,
                                           std::uint32_t reqId, int typeOffset, int typeSize, std::uint32_t cmdType)
{
    std::memset(buf, 0, static_cast<std::size_t>(bufSize));
    buf[0] = 1;
    buf[1] = 0;
    PutLittle(buf + 2, structSize, 2);
    PutLittle(buf + 6, reqId, 2);
    if ((typeSize != 1 && typeSize != 2 && typeSize != 4) || !FitsAt(typeOffset, static_cast<std::uint32_t>(typeSize), bufSize))
        return false;
    PutLittle(buf + typeOffset, cmdType, typeSize);
    return true;
}

int CGpRadioBenchCore::WritePdu(std::uint8_t* buf, int bufSize, const std::uint8_t* pdu, std::uint32_t pduSize)
{
    if (!FitsAt(QUIL_GPRF_HEADER_SIZE, pduSize, bufSize))
        return -1;
    std::memset(buf, 0, static_cast<std::size_t>(bufSize));
    PutLittle(buf, pduSize, 2);
    buf[2] = 1;
    std::memcpy(buf + QUIL_GPRF_HEADER_SIZE, pdu, pduSize);
    return static_cast<int>(pduSize) + QUIL_GPRF_HEADER_SIZE;
}

bool CGpRadioBenchCore::OpenDb(std::uint32_t dbAddr)
{
    if (m_dbHandle)
        QuilCore_MsgDb_Close(&m_dbHandle);
    m_dbHandle = QuilCore_MsgDb_Open(dbAddr);
    return m_dbHandle != nullptr;
}

QStringList CGpRadioBenchCore::GetCmdCatList()
{
    qCDebug(lcGpRadioBench).noquote() << "GetCmdCatList";
    QStringList list;
    if (!m_dbHandle) {
        qCDebug(lcGpRadioBench).noquote() << "GetCmdCatList: Failed to get command categories";
        return list;
    }
    const int n = QuilCore_MsgDb_GetMessageIdCount(m_dbHandle, kMessageIdEnum);
    qCDebug(lcGpRadioBench).noquote() << "GetCmdCatList: CmdCatNum:" << n << kMessageIdEnum;
    for (int i = 0; i < n; ++i)
        list << Text(QuilCore_MsgDb_GetMessageIdName(m_dbHandle, kMessageIdEnum, i));
    return list;
}

QStringList CGpRadioBenchCore::GetCmdTypeList(const QString& cmdCat)
{
    qCDebug(lcGpRadioBench).noquote() << "GetCmdTypeList";
    QStringList list;
    if (!m_dbHandle) {
        qCDebug(lcGpRadioBench).noquote() << "GetCmdTypeList: Failed to get command types of " + cmdCat;
        return list;
    }
    const QByteArray enumName = Name(CmdTypeEnumName(cmdCat));
    const int n = QuilCore_MsgDb_GetEnumItemCount(m_dbHandle, enumName.constData());
    qCDebug(lcGpRadioBench).noquote() << "GetCmdTypeList: CmdTypeNum:" << n << enumName;
    for (int i = 0; i < n; ++i)
        list << Text(QuilCore_MsgDb_GetEnumItemName(m_dbHandle, enumName.constData(), i));
    return list;
}

void CGpRadioBenchCore::ReleaseStruct(S_ROOT_NODE& node)
{
    delete[] node.buffer;
    if (node.handle)
        QuilCore_MsgDb_ReleaseStruct(&node.handle);
    node.handle = nullptr;
    node.buffer = nullptr;
    node.size = 0;
}

void CGpRadioBenchCore::GetStructHandle(S_ROOT_NODE& node, const QString& cmdType, unsigned char kind)
{
    const QString name = TypeStructName(cmdType, kind);
    qCDebug(lcGpRadioBench).noquote() << "GetStructHandle" << name;
    ReleaseStruct(node);
    node.handle = QuilCore_MsgDb_GetStructHandle(m_dbHandle, Name(name).constData());
    const int size = QuilCore_MsgDb_GetStructSize(node.handle);
    if (size > 0) {
        node.buffer = new std::uint8_t[static_cast<std::size_t>(size)]();
        node.size = static_cast<std::uint32_t>(size);
    }
}

bool CGpRadioBenchCore::SendRequest(const QString& cmdCat, const QString& cmdType, S_ROOT_NODE& reqParam,
                                    S_ROOT_NODE& reqPdu, S_ROOT_NODE& cnfParam, S_ROOT_NODE& cnfPdu)
{
    qCDebug(lcGpRadioBench).noquote() << "SendRequest" << cmdCat << cmdType;
    SGprfRequest request{};
    const QString cnfName = ConfirmName(cmdCat);
    request.reqId = static_cast<std::uint32_t>(QuilCore_MsgDb_GetEnumValue(m_dbHandle, kMessageIdEnum, Name(cmdCat).constData()));
    request.cnfId = static_cast<std::uint32_t>(QuilCore_MsgDb_GetEnumValue(m_dbHandle, kMessageIdEnum, Name(cnfName).constData()));
    request.cmdType = static_cast<std::uint32_t>(QuilCore_MsgDb_GetEnumValue(
        m_dbHandle, Name(CmdTypeEnumName(cmdCat)).constData(), Name(cmdType).constData()));

    const QByteArray reqStruct = Name(RequestStructName(cmdCat));
    const int reqSize = QuilCore_MsgDb_GetStructSizeByName(m_dbHandle, reqStruct.constData());
    // Every copy below stays inside the 65535-byte buffers: a layout that does not fit is
    // refused with a text instead of being sent.
    if (!FitsAt(0, static_cast<std::uint32_t>(reqSize), kBufferSize) || reqSize < QUIL_GPRF_HEADER_SIZE) {
        m_gprfMan.SetMessage(QStringLiteral("The request message %1 of %2 bytes does not fit a request of %3 bytes")
                                 .arg(QString::fromLocal8Bit(reqStruct))
                                 .arg(reqSize)
                                 .arg(kBufferSize));
        qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << GetLastMessage();
        return false;
    }
    const int typeOffset = QuilCore_MsgDb_GetFieldOffset(m_dbHandle, reqStruct.constData(), "type");
    const int typeSize = QuilCore_MsgDb_GetFieldSize(m_dbHandle, reqStruct.constData(), "type");
    if (!WriteRequestHeader(m_reqLocalBuf.get(), kBufferSize, static_cast<std::uint32_t>(reqSize), request.reqId,
                            typeOffset, typeSize, request.cmdType)) {
        qCDebug(lcGpRadioBench).noquote() << "BuildLocalParam error";
        return false;
    }
    const int paramOffset = QuilCore_MsgDb_GetFieldOffset(m_dbHandle, reqStruct.constData(), "param");
    if (reqParam.buffer && reqParam.size > 0) {
        if (!FitsAt(paramOffset, reqParam.size, kBufferSize)) {
            m_gprfMan.SetMessage(QStringLiteral("The request parameters (%1 bytes at %2) do not fit a request of %3 bytes")
                                     .arg(reqParam.size)
                                     .arg(paramOffset)
                                     .arg(kBufferSize));
            qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << GetLastMessage();
            return false;
        }
        std::memcpy(m_reqLocalBuf.get() + paramOffset, reqParam.buffer, reqParam.size);
    }
    request.localParam = m_reqLocalBuf.get();
    request.localParamLen = static_cast<std::uint32_t>(reqSize);

    if (reqPdu.buffer && reqPdu.size > 0) {
        const int peerLen = WritePdu(m_reqPeerBuf.get(), kBufferSize, reqPdu.buffer, reqPdu.size);
        if (peerLen < 0) {
            m_gprfMan.SetMessage(QStringLiteral("The request PDU of %1 bytes is larger than %2 bytes")
                                     .arg(reqPdu.size)
                                     .arg(kMaxPduSize));
            qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << GetLastMessage();
            return false;
        }
        request.peerBuf = m_reqPeerBuf.get();
        request.peerBufLen = static_cast<std::uint32_t>(peerLen);
    }
    qCDebug(lcGpRadioBench).noquote() << QStringLiteral("SendRequest: req_id:%1, cnf_id:%2, cmdType:%3")
                                             .arg(request.reqId)
                                             .arg(request.cnfId)
                                             .arg(request.cmdType);

    // Where the confirm lands, checked before anything is sent.
    const QByteArray cnfStruct = Name(ConfirmStructName(cmdCat));
    const int cnfParamOffset = QuilCore_MsgDb_GetFieldOffset(m_dbHandle, cnfStruct.constData(), "param");
    const bool hasCnfParam = cnfParam.buffer && cnfParam.size > 0;
    const bool hasCnfPdu = cnfPdu.buffer && cnfPdu.size > 0;
    if ((hasCnfParam && !FitsAt(cnfParamOffset, cnfParam.size, kBufferSize)) ||
        (hasCnfPdu && !FitsAt(QUIL_GPRF_HEADER_SIZE, cnfPdu.size, kBufferSize))) {
        m_gprfMan.SetMessage(QStringLiteral("The confirm of %1 does not fit a confirm of %2 bytes")
                                 .arg(QString::fromLocal8Bit(cnfStruct))
                                 .arg(kBufferSize));
        qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << GetLastMessage();
        return false;
    }

    std::memset(m_cnfLocalBuf.get(), 0, kBufferSize);
    SGprfConfirm confirm{m_cnfLocalBuf.get(), static_cast<std::uint32_t>(kBufferSize), nullptr, 0};
    if (hasCnfPdu) {
        std::memset(m_cnfPeerBuf.get(), 0, kBufferSize);
        confirm.peerBuf = m_cnfPeerBuf.get();
        confirm.peerBufLen = static_cast<std::uint32_t>(kBufferSize);
    }
    if (m_gprfMan.SendGprfRequest(&request, &confirm) != 0) {
        qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << GetLastMessage();
        return false;
    }
    qCDebug(lcGpRadioBench).noquote() << "SendRequest:" << cnfStruct << "paramOffset:" << cnfParamOffset;
    if (hasCnfParam)
        std::memcpy(cnfParam.buffer, m_cnfLocalBuf.get() + cnfParamOffset, cnfParam.size);
    if (hasCnfPdu)
        std::memcpy(cnfPdu.buffer, m_cnfPeerBuf.get() + QUIL_GPRF_HEADER_SIZE, cnfPdu.size);
    return true;
}

QUIL_MSGFIELD CGpRadioBenchCore::GetRootField(S_ROOT_NODE& node)
{
    return QuilCore_MsgDb_GetRootField(node.handle, 0);
}

int CGpRadioBenchCore::GetChildCount(QUIL_MSGFIELD field)
{
    return QuilCore_MsgDb_GetChildCount(field);
}

QUIL_MSGFIELD CGpRadioBenchCore::GetChildField(QUIL_MSGFIELD field, int index)
{
    return QuilCore_MsgDb_GetChildField(field, index);
}

QString CGpRadioBenchCore::GetFieldName(QUIL_MSGFIELD field)
{
    return Text(QuilCore_MsgDb_GetFieldName(field));
}

char CGpRadioBenchCore::GetFieldType(QUIL_MSGFIELD field)
{
    return QuilCore_MsgDb_GetFieldKind(m_dbHandle, field);
}

void CGpRadioBenchCore::GetFieldEnumList(QStringList& out, QUIL_MSGFIELD field)
{
    out.clear();
    const int n = QuilCore_MsgDb_GetFieldEnumCount(field);
    for (int i = 0; i < n; ++i)
        out << Text(QuilCore_MsgDb_GetFieldEnumItem(field, i));
}

void CGpRadioBenchCore::GetFieldValue(QString& out, QUIL_MSGFIELD field, S_ROOT_NODE& node)
{
    out = Text(QuilCore_MsgDb_GetFieldValueText(m_dbHandle, field, node.buffer));
}

bool CGpRadioBenchCore::IsFieldModified(QUIL_MSGFIELD field)
{
    return (QuilCore_MsgDb_IsFieldModified(field) & 0xFF) != 0;
}

QUIL_MSGFIELD CGpRadioBenchCore::GetFieldByPath(S_ROOT_NODE& node, const QList<int>& path, bool excludeLast)
{
    QUIL_MSGFIELD field = GetRootField(node);
    const int n = excludeLast ? path.size() - 1 : path.size();
    for (int i = 0; i < n; ++i)
        field = GetChildField(field, path.at(i));
    return field;
}

void CGpRadioBenchCore::SetModifiedFlag(S_ROOT_NODE& node, const QList<int>& path)
{
    QUIL_MSGFIELD field = GetRootField(node);
    QuilCore_MsgDb_SetFieldModified(field, 1);
    for (int index : path) {
        field = GetChildField(field, index);
        QuilCore_MsgDb_SetFieldModified(field, 1);
    }
}

void CGpRadioBenchCore::SetDisplayFormat(QUIL_MSGFIELD field, char format)
{
    const int children = GetChildCount(field);
    if (GetFieldType(field) == 'E' || children == 0) {
        QuilCore_MsgDb_SetFieldDisplayFormat(field, format);
        return;
    }
    for (int i = 0; i < children; ++i)
        SetDisplayFormat(GetChildField(field, i), format);
}

bool CGpRadioBenchCore::SetFieldValue(const QString& text, QUIL_MSGFIELD field, S_ROOT_NODE& node, bool* changed,
                                      bool* layoutChanged)
{
    QString before;
    if (changed)
        GetFieldValue(before, field, node);
    std::uint8_t layout = 0;
    const bool ok = (QuilCore_MsgDb_SetFieldValueText(node.buffer, layoutChanged ? &layout : nullptr, m_dbHandle,
                                                      field, Name(text).constData()) &
                     0xFF) != 0;
    if (layoutChanged)
        *layoutChanged = ok && layout != 0;
    if (changed) {
        QString after;
        GetFieldValue(after, field, node);
        *changed = ok && after != before;
    }
    return ok;
}
