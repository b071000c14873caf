#include "items/wcdma/CWcdmaGroupRecords.h"

#include <QStringList>

#include "items/wcdma/WcdmaItemTexts.h"

std::vector<std::vector<int>> CWcdmaGroupPacker::Groups(const std::vector<int>& bands, int perCall)
{
    std::vector<std::vector<int>> groups;
    for (const int band : bands) {
        if (groups.empty() || static_cast<int>(groups.back().size()) >= perCall)
            groups.emplace_back();
        groups.back().push_back(band);
    }
    return groups;
}

QString CWcdmaGroupPacker::IgnoredMessage(const std::vector<int>& bands)
{
    QStringList list;
    for (const int band : bands)
        list << QString::number(band);
    return QString::fromLatin1(wcdma_texts::kBandOutOfRange).arg(list.join(QStringLiteral(", ")));
}
