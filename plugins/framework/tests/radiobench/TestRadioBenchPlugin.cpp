// The plug-in object of one build of the test radio bench (QUIL_SECOND_BENCH picks the second).
// Its properties show the addresses of the shared code's process-wide objects as this plug-in
// sees them, so a test can tell whether two plug-ins share them.
#include "Controller/CTestRadioBenchCore.h"
#include "View/CTestRadioBenchForm.h"
#include "connection/CConnectionCtrl.h"
#include "cores/CGeneralCore.h"

#ifdef QUIL_SECOND_BENCH
#include "CSecondTestRadioBenchPlugin.h"
#define QUIL_BENCH_CLASS CSecondTestRadioBenchPlugin
#define QUIL_BENCH_NAME "Second Test Radio Bench"
#else
#include "CTestRadioBenchPlugin.h"
#define QUIL_BENCH_CLASS CTestRadioBenchPlugin
#define QUIL_BENCH_NAME "Test Radio Bench"
#endif

QUIL_BENCH_CLASS::QUIL_BENCH_CLASS()
    : CRadioBenchPlugin(QStringLiteral(QUIL_BENCH_NAME),
                        std::make_unique<CTestRadioBenchForm>(QStringLiteral(QUIL_BENCH_NAME)))
{
    setProperty("testCore", QVariant::fromValue(reinterpret_cast<quintptr>(CTestRadioBenchCore::GetInstance())));
    setProperty("generalCore", QVariant::fromValue(reinterpret_cast<quintptr>(CGeneralCore::GetInstance())));
    setProperty("connectionContext",
                QVariant::fromValue(reinterpret_cast<quintptr>(CConnectionCtrl::GetConnectionContextRef())));
}
