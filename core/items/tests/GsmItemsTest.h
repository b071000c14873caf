#pragma once
// Common ground of the GSM item tests: a GSM phone whose [Capability.GSM] the test chooses, the
// target's stored NVRAM records, and calibration files saved to disk and read back as a new
// file object (what a user's next run sees).
#include <cstdio>
#include <memory>
#include <string>

#include <QByteArray>
#include <QFile>

#include "GeneralItemsTest.h"
#include "QuilCoreNvram.h"
#include "connection/CConnectionCtrl.h"

namespace gsm_items_test {

using general_items_test::CGeneralItemsTestBase;

// A GSM-only phone with the given [Capability.GSM] lines.
inline std::string GsmProfile(const std::string& capability)
{
    return "[Target]\nName = GSM items test phone\nModems = 1\n"
           "[Modem0]\nServiceType = 1\nRats = GSM\nSoftwareVersion0 = TEST.GSM.1\n"
           "[Capability.GSM]\n" +
           capability;
}

class CGsmItemsTestBase : public CGeneralItemsTestBase {
protected:
    // Record 1 of a LID as the target keeps it now (empty when the read fails).
    static QByteArray TargetRecord(const char* lid)
    {
        int size = 0;
        if (QuilCore_NVRAM_GetRecLen(lid, &size) != 0 || size <= 0)
            return QByteArray();
        QUIL_NVRAM_READ_REQ req{};
        std::snprintf(req.lid, sizeof(req.lid), "%s", lid);
        req.recordIndex = 1;
        QUIL_NVRAM_READ_CNF cnf{size, 0};
        QByteArray bytes(size, '\0');
        if (QuilCore_NVRAM_Read_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, &cnf,
                                  reinterpret_cast<std::uint8_t*>(bytes.data())) != 0)
            return QByteArray();
        return bytes;
    }

    QByteArray FileText(const QString& name) const
    {
        QFile file(m_fileDir.path() + QStringLiteral("/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Saves the file object and opens the file again, as a later run would.
    std::unique_ptr<TIniFile> SaveAndReopen(std::unique_ptr<TIniFile> file, const QString& name)
    {
        EXPECT_TRUE(file->SaveFile());
        file.reset();
        return OpenIni(name);
    }
};

}  // namespace gsm_items_test
