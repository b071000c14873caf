#include "framework/check/ModelVocabulary.h"

#include <iterator>

namespace binding {

namespace {

constexpr SDataKind kKinds[] = {
    {"list", false},  {"range", true},   {"pointRange", true},
    {"label", false}, {"boolean", false}, {"unsignedRange", true},
};

}  // namespace

const SDataKind* DataKinds(int* count)
{
    *count = static_cast<int>(std::size(kKinds));
    return kKinds;
}

const SDataKind* FindDataKind(const QString& dataType)
{
    for (const SDataKind& kind : kKinds) {
        if (dataType == QLatin1String(kind.dataType))
            return &kind;
    }
    return nullptr;
}

bool IsKnownDataType(const QString& dataType)
{
    return FindDataKind(dataType) != nullptr;
}

bool HasLimits(const QString& dataType)
{
    const SDataKind* kind = FindDataKind(dataType);
    return kind && kind->hasLimits;
}

QString PathOfObjectName(const QString& objectName)
{
    return QString(objectName).replace(QLatin1Char('_'), QLatin1Char('.'));
}

bool IsBindingName(const QString& objectName)
{
    return objectName.contains(QLatin1String("cmdIf_")) || objectName.contains(QLatin1String("calDataIf_"));
}

}  // namespace binding
