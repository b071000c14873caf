#pragma once
// The four operations of the TD-SCDMA selector pages (RX path loss, TPC): Import, Export (INI
// files), Read and Write (the target); the Write's texts are the page's own.
#include "framework/CCalDataPage.h"

inline QList<CCalDataPage::SButton> TdsSelectorButtons(const QString& writeSubject)
{
    using E = CCalDataPage::EOperation;
    CRadioBenchPage::SOperation exportFile = CRadioBenchPage::Operation(
        QStringLiteral("m_btnSave"), QStringLiteral("Export"), QStringLiteral("Export data to file"));
    exportFile.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return {
        {E::Import, CRadioBenchPage::Operation(QStringLiteral("m_btnLoad"), QStringLiteral("Import"),
                                               QStringLiteral("Import data from file"))},
        {E::Export, exportFile},
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"), writeSubject)},
    };
}
