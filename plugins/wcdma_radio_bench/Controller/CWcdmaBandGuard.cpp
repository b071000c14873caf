/*
 * Parses a page's JSON, reads the band it selects and calls the caller's function only when that
 * band lies inside the tables, so the callback may index by band without a check of its own. Get
 * and Set take the same path and differ in the refusal: Get hands back its input, Set returns
 * false.
 */
#include "Controller/CWcdmaBandGuard.h"

#include <QJsonDocument>

#include "Controller/WcdmaLogging.h"
#include "framework/model/JsonModelPath.h"

int CWcdmaBandGuard::SelectedBand(QJsonObject& page)
{
    return GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.band")).toString().toInt();
}

std::string CWcdmaBandGuard::Get(const std::string& pageJson,
                                 const std::function<std::string(QJsonObject& page, int band)>& get)
{
    QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(pageJson)).object();
    const int band = SelectedBand(page);
    if (!InTable(band)) {
        qCWarning(lcWcdmaBenchCore).noquote() << "Band" << band << "is outside the tables (1 to 19): the page keeps its values.";
        // The text goes back as it came, not parsed and written again, so even text that is no
        // JSON object returns unchanged.
        return pageJson;
    }
    return get(page, band);
}

bool CWcdmaBandGuard::Set(const std::string& pageJson, const std::function<void(QJsonObject& page, int band)>& set)
{
    QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(pageJson)).object();
    const int band = SelectedBand(page);
    if (!InTable(band)) {
        qCWarning(lcWcdmaBenchCore).noquote() << "Band" << band << "is outside the tables (1 to 19): nothing is stored.";
        return false;
    }
    set(page, band);
    return true;
}
