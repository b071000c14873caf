/*
 * Keeps the library's fixed-layout record beside Qt copies of its seven paths and converts the
 * paths to raw pointers only on request. Because the record itself holds no pointer into the
 * texts, an object can be copied freely, but Pointers() must be called on the object that will
 * outlive the library call.
 */
#include "calibration/SCalLibConfig.h"

#include <cstring>

SCalLibConfig::SCalLibConfig()
{
    Clear();
}

void SCalLibConfig::Clear()
{
    std::memset(&m_record, 0, sizeof(m_record));
    for (int i = 0; i < ePathCount; ++i) {
        m_paths[i].clear();
        m_hasPath[i] = false;
    }
}

void SCalLibConfig::SetPath(EPath path, const QString& text)
{
    // A deep copy: a text made with QString::fromRawData would otherwise be re-allocated by
    // utf16() on a const object, behind the pointer already handed out.
    m_paths[path] = QString(text.constData(), text.size());
    // Presence is stored apart from the text, so a path given as empty yields a pointer to an
    // empty string, not null.
    m_hasPath[path] = true;
}

void SCalLibConfig::ClearPath(EPath path)
{
    m_paths[path].clear();
    m_hasPath[path] = false;
}

const char* SCalLibConfig::PathName(EPath path)
{
    static const char* const names[ePathCount] = {"cfg_path",        "ini_path",
                                                  "log_path",        "output_path",
                                                  "cal_result_path", "sp_nvram_database_path",
                                                  "md_nvram_database_path"};
    return path >= 0 && path < ePathCount ? names[path] : "";
}

QUILCalibrationLibrary_COMMON_CFG_Ptrs SCalLibConfig::Pointers() const
{
    auto text = [this](EPath path) -> const char16_t* {
        // The pointer leads into the stored QString, so SetPath, ClearPath or Clear on that path
        // ends its validity.
        return m_hasPath[path] ? reinterpret_cast<const char16_t*>(m_paths[path].utf16()) : nullptr;
    };
    QUILCalibrationLibrary_COMMON_CFG_Ptrs ptrs;
    ptrs.cfg_path = text(ePathCfg);
    ptrs.ini_path = text(ePathIni);
    ptrs.log_path = text(ePathLog);
    ptrs.output_path = text(ePathOutput);
    ptrs.cal_result_path = text(ePathResult);
    ptrs.sp_nvram_database_path = text(ePathSpDb);
    ptrs.md_nvram_database_path = text(ePathMdDb);
    return ptrs;
}

std::uint8_t SCalLibConfig::ByteAt(int offset) const
{
    if (offset < 0 || offset >= static_cast<int>(sizeof(m_record)))
        return 0;
    return reinterpret_cast<const std::uint8_t*>(&m_record)[offset];
}

std::int32_t SCalLibConfig::IntAt(int offset) const
{
    std::int32_t value = 0;
    // All four bytes must lie inside the record; in a record of 200 bytes 196 is the last offset
    // that is read. The copy below allows offsets that are not aligned for an integer.
    if (offset < 0 || offset + static_cast<int>(sizeof(value)) > static_cast<int>(sizeof(m_record)))
        return 0;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&m_record) + offset, sizeof(value));
    return value;
}
