/*
 * Answers questions about data types and widget names without touching a widget. The data types
 * come from value_kinds, copied once into a list that the lookups share; the name functions work
 * on the string alone.
 */
#include "framework/check/ModelVocabulary.h"

#include <vector>

#include "framework/model/ValueKinds.h"

namespace binding {

namespace {

// The model's kinds, in the order the value kinds list them.
const std::vector<SDataKind>& Kinds()
{
    static const std::vector<SDataKind> kinds = [] {
        int count = 0;
        const value_kinds::SValueKind* valueKinds = value_kinds::Kinds(&count);
        std::vector<SDataKind> made;
        for (int i = 0; i < count; ++i)
            made.push_back({valueKinds[i].dataType, valueKinds[i].hasLimits});
        return made;
    }();
    return kinds;
}

}  // namespace

const SDataKind* DataKinds(int* count)
{
    *count = static_cast<int>(Kinds().size());
    return Kinds().data();
}

const SDataKind* FindDataKind(const QString& dataType)
{
    for (const SDataKind& kind : Kinds()) {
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
    // An unknown type answers false, the same as a known type without limits; IsKnownDataType
    // tells them apart.
    const SDataKind* kind = FindDataKind(dataType);
    return kind && kind->hasLimits;
}

QString PathOfObjectName(const QString& objectName)
{
    // Each underscore becomes a dot, so a key "et_Mode" would turn into two steps, "et.Mode".
    return QString(objectName).replace(QLatin1Char('_'), QLatin1Char('.'));
}

bool IsBindingName(const QString& objectName)
{
    return objectName.contains(QLatin1String("cmdIf_")) || objectName.contains(QLatin1String("calDataIf_"));
}

bool IsSelectorName(const QString& objectName, bool declaredSelector)
{
    // The declared flag wins over the name, captions included.
    return (objectName.startsWith(QLatin1String("calDataIf_config_")) && !objectName.contains(QLatin1String("caption"))) ||
           declaredSelector;
}

}  // namespace binding
