#include "wlan/beamforming/CZvbResultFile.h"

#include "wlan/platform/CZvbPaths.h"

bool CZvbResultFile::Create(const std::string& path, const std::string& header)
{
    m_path = path;
    m_content = header;
    return CZvbPaths::WriteWhole(m_path, m_content.data(), m_content.size());
}

bool CZvbResultFile::Append(const std::string& line)
{
    m_content += line;
    return CZvbPaths::WriteWhole(m_path, m_content.data(), m_content.size());
}
