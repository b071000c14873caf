#include "items/c2k/CC2kSelfCal.h"

#include <new>
#include <string>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "QuilCore.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"

namespace {

constexpr const char* kNewMemoryFailed = "New memory failed";

QByteArray PocSection(int bandClass)
{
    return c2kini::Section(bandClass, "POC DATA");
}

}  // namespace

CC2kSelfCal::CC2kSelfCal() = default;

CC2kSelfCal::~CC2kSelfCal() = default;

const std::vector<std::uint8_t>* CC2kSelfCal::Block(int bandClass) const
{
    if (bandClass < 0 || bandClass >= kC2kBands || !m_hasBlock[bandClass])
        return nullptr;
    return &m_blocks[bandClass];
}

bool CC2kSelfCal::IsAnySelfCalSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && file->SectionExists(PocSection(band).constData()))
            return true;
    return false;
}

int CC2kSelfCal::ParsePocText(const char* text, std::uint8_t* out, int capacity)
{
    enum class EState { BeforeByte, AfterFirstDigit, AfterByte };
    EState state = EState::BeforeByte;
    int stored = 0;
    int high = 0;
    for (const char* p = text; p && *p && stored < capacity; ++p) {
        const int digit = HexDigitValue(*p);
        if (*p == ' ') {
            if (state == EState::AfterFirstDigit)
                break;
            state = EState::BeforeByte;
        } else if (digit >= 0 && state == EState::BeforeByte) {
            high = digit;
            state = EState::AfterFirstDigit;
        } else if (digit >= 0 && state == EState::AfterFirstDigit) {
            out[stored++] = static_cast<std::uint8_t>(high << 4 | digit);
            state = EState::AfterByte;
        } else {
            break;  // a digit right after a byte, or any other character
        }
    }
    return stored;
}

bool CC2kSelfCal::QueryPocSize(std::int32_t* size, int* result)
{
    *size = 0;
    *result = QuilCore_C2K_GetPocSize(ConnectionContext(), kC2kTimeoutMs, 0, size);
    if (*result == 0 && *size < 0)
        *result = QUIL_CORE_ERROR;  // no block has a negative size
    if (*result != 0) {
        m_message = CQuilDeviceCall::ResultMessage(*result);
        return false;
    }
    return true;
}

bool CC2kSelfCal::Reallocate(int bandClass)
{
    m_hasBlock[bandClass] = false;
    std::vector<std::uint8_t>().swap(m_blocks[bandClass]);
    try {
        m_blocks[bandClass].assign(static_cast<std::size_t>(m_pocSize), 0);
    } catch (const std::bad_alloc&) {
        m_message = QString::fromLatin1(kNewMemoryFailed);
        return false;
    }
    m_hasBlock[bandClass] = true;
    return true;
}

int CC2kSelfCal::UploadFromFlash()
{
    BeginUpload();
    int result = 0;
    if (!QueryPocSize(&m_pocSize, &result))
        return EQuilAppStatusCode_General_CommandFailed;
    const QuilContext ctx = ConnectionContext();
    for (int band = 0; band < kC2kBands && result == 0; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        if (!Reallocate(band))
            return EQuilAppStatusCode_General_Error;
        result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, band, QUIL_C2K_ID_POC, m_blocks[band].data(), m_pocSize);
    }
    m_message = CQuilDeviceCall::ResultMessage(result);
    if (result != 0)
        return EQuilAppStatusCode_General_CommandFailed;
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kSelfCal::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    std::int32_t size = 0;
    int result = 0;
    if (!QueryPocSize(&size, &result))
        return EQuilAppStatusCode_General_CommandFailed;
    // The blocks were taken with the size of their upload or file read; sending a changed size
    // from them would read past them or send a block the target does not expect.
    if (size != m_pocSize) {
        m_message = QStringLiteral("Target's POC data size(%1) is not equal to the POC data size(%2) of the data to write.")
                        .arg(size)
                        .arg(m_pocSize);
        return EQuilAppStatusCode_General_Error;
    }
    // A band without its block refuses the whole write before any band is sent.
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && !m_hasBlock[band])
            return RefuseInvalidData();
    const QuilContext ctx = ConnectionContext();
    for (int band = 0; band < kC2kBands && result == 0; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, band, QUIL_C2K_ID_POC, m_blocks[band].data(), m_pocSize);
    }
    m_message = CQuilDeviceCall::ResultMessage(result);
    return result != 0 ? EQuilAppStatusCode_General_CommandFailed : EQuilAppStatusCode_Success;
}

int CC2kSelfCal::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnySelfCalSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    int result = 0;
    if (!QueryPocSize(&m_pocSize, &result))
        return EQuilAppStatusCode_General_CommandFailed;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        if (!Reallocate(band))
            return EQuilAppStatusCode_General_Error;
        const QByteArray section = PocSection(band);
        const std::string text = file->ReadString(section.constData(), kKey, "");
        const int stored = ParsePocText(text.c_str(), m_blocks[band].data(), m_pocSize);
        if (stored != m_pocSize) {
            m_message = QStringLiteral("INI's POC data size(%1) is not equal to target's POC data size(%2)")
                            .arg(stored)
                            .arg(m_pocSize);
            return EQuilAppStatusCode_General_Error;
        }
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kSelfCal::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        if (!m_hasBlock[band]) {
            RefuseInvalidData();
            return EQuilAppStatusCode_General_Error;
        }
        std::string text;
        if (m_pocSize > 0) {
            try {
                text.assign(static_cast<std::size_t>(m_pocSize) * 3, '\0');
            } catch (const std::bad_alloc&) {
                m_message = QString::fromLatin1(kNewMemoryFailed);
                return EQuilAppStatusCode_General_Error;
            }
            BytesToSpacedHex(m_blocks[band].data(), static_cast<unsigned>(m_pocSize), &text[0],
                             static_cast<unsigned>(text.size()));
            text.resize(static_cast<std::size_t>(m_pocSize) * 3 - 1);
        }
        file->WriteString(PocSection(band).constData(), kKey, text.c_str());
    }
    return EQuilAppStatusCode_Success;
}
