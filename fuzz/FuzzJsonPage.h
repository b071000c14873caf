#pragma once
// Qt 5.15's JSON reader leaks the values a repeated key replaces, and the model checker refuses
// such a model before anything reads it: a target takes a page model from its input only when no
// key repeats in it, and passes over the input otherwise.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/check/DataModelLint.h"

inline bool FuzzReadJsonPage(const std::uint8_t* data, std::size_t size, QJsonObject* page)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!DuplicateJsonKeys(text).isEmpty())
        return false;
    *page = QJsonDocument::fromJson(text).object();
    return true;
}

// A console tool's request file, as the tools read it: at most 64 KiB here, which holds every
// page's model many times over and keeps an input's run short.
inline bool FuzzReadRequestPage(const std::uint8_t* data, std::size_t size, QJsonObject* page)
{
    constexpr std::size_t kMaxRequestSize = 64 * 1024;
    return size <= kMaxRequestSize && FuzzReadJsonPage(data, size, page);
}
