#include "cli/CUnitTestRunner.h"
#include "cli/ConsoleLogging.h"

#include <cstdint>
#include <vector>

#include <QDebug>
#include <QStringList>

#include "connection/CConnectionCtrl.h"
#include "cli/CConsoleLine.h"

bool CUnitTestRunner::RunUnitTest(const QString& list, QuilUnitTestMessageCallback callback, void* user)
{
    std::vector<std::uint32_t> ids;
    for (const QString& part : list.split(QLatin1Char(','))) {
        bool converted = false;
        const uint id = part.toUInt(&converted, 10);
        ids.push_back(converted ? id : 0u);
    }
    const int result = QuilCore_RunUnitTest(CConnectionCtrl::GetConnectionContext(), kTimeoutMs, ids.data(),
                                            static_cast<std::uint32_t>(ids.size()), callback, user);
    return result == 0;
}

void CUnitTestRunner::PrintUnitMessage(const char* msg, void*)
{
    const QString text = msg ? QString::fromLocal8Bit(msg) : QString();
    CConsoleLine::Print(QStringLiteral("Unit test: %1").arg(text));
    qCDebug(lcConsole).noquote() << QStringLiteral("[user] Unit test: ") + text;
}
