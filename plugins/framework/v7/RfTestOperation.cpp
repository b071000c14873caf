#include "framework/v7/RfTestOperation.h"

#include "QuilCore.h"
#include "framework/model/FrameworkLogging.h"

int RunRfTestOperation(const SRfTestOperation& op, const std::function<int()>& call, QString* message)
{
    const int result = call();
    if (result == QUIL_CORE_OK)
        return 0;
    qCDebug(lcRfOperations).noquote() << op.name << "ordinal" << op.ordinal << "result" << result;
    const char* text = QuilCore_GetErrorText(result);
    const QString libraryText = text != nullptr ? QString::fromUtf8(text) : QString();
    if (op.failureText == ERfFailureText::kPrefixedText)
        *message = QStringLiteral("QUIL_RESULT = ") + libraryText;
    else if (op.failureText == ERfFailureText::kPlainText)
        *message = libraryText;
    return 3;
}
