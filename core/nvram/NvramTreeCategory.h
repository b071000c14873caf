#pragma once
// A named group of LIDs in the NVRAM tree, in database order.
#include <cstdint>

#include <QList>
#include <QString>

struct NvramTreeLid;

class NvramTreeCategory {
public:
    NvramTreeCategory() = default;
    explicit NvramTreeCategory(const QString& name) : m_name(name) {}

    // Exact-name search that starts where the last one succeeded and wraps around once, so a
    // file that names LIDs in tree order finds each at once.
    NvramTreeLid* FindLidByName(const QString& name);

    QString m_name;
    QList<NvramTreeLid*> m_lids;  // owned by the workbench core's tree
    std::int32_t m_lastFoundIndex = 0;
};
