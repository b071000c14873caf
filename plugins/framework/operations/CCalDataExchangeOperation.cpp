#include "framework/operations/CCalDataExchangeOperation.h"

#include "framework/gui/CFileDialogMan.h"
#include "framework/pages/CCalDataPage.h"

CCalDataExchangeOperation::CCalDataExchangeOperation(CRadioBenchPage* page, EKind kind,
                                                     const CRadioBenchPage::SOperation& texts,
                                                     CRadioBenchCore::SCalDataFamily family)
    : CPageOperation(page, texts), m_kind(kind), m_family(std::move(family))
{
    SetDialogBeforeStatus(true);
}

CCalDataExchangeOperation::~CCalDataExchangeOperation() = default;

QString CCalDataExchangeOperation::KindName(EKind kind)
{
    switch (kind) {
        case EKind::Read:
            return QStringLiteral("Read");
        case EKind::Write:
            return QStringLiteral("Write");
        case EKind::Import:
            return QStringLiteral("Import");
        case EKind::Export:
            break;
    }
    return QStringLiteral("Export");
}

QString CCalDataExchangeOperation::Refusal() const
{
    using ETransfer = CRadioBenchCore::ECalTransfer;
    ETransfer transfer = ETransfer::Export;
    switch (m_kind) {
        case EKind::Read:
            transfer = ETransfer::Read;
            break;
        case EKind::Write:
            transfer = ETransfer::Write;
            break;
        case EKind::Import:
            transfer = ETransfer::Import;
            break;
        case EKind::Export:
            break;
    }
    return CRadioBenchCore::CalDataRefusal(m_family, transfer);
}

bool CCalDataExchangeOperation::Prepare()
{
    // The package the last fill renews is of the page that fill left.
    if (auto* page = qobject_cast<CCalDataPage*>(m_page))
        page->PackageAnswerNow();
    m_file.clear();
    if (m_kind != EKind::Import && m_kind != EKind::Export)
        return true;
    CFileDialogMan dialogs(m_page);
    if (m_kind == EKind::Import)
        dialogs.GetOpenFileName(&m_file, m_texts.fileCaption, m_texts.fileFilter);
    else
        dialogs.GetSaveFileName(&m_file, m_texts.fileCaption, m_texts.fileFilter);
    if (!m_file.isEmpty())
        return true;
    if (m_noFile)
        m_noFile();
    return false;
}

void CCalDataExchangeOperation::Launch(const Done& done)
{
    CRadioBenchCore* controller = m_page->Controller();
    const std::string request = PageRequest();
    const auto plain = [done](SEachItemOperationResult result) { done(result, std::string()); };
    switch (m_kind) {
        case EKind::Read:
            controller->UploadFromFlash(m_family, request, done);
            break;
        case EKind::Write: {
            // One rule for every page: a Write sends what a Read or an Import of this page brought
            // from the handset now connected, never the values the page opened with.
            auto* page = qobject_cast<CCalDataPage*>(m_page);
            if (page != nullptr && !page->HoldsHandsetData()) {
                const SEachItemOperationResult refusal = page->NoHandsetDataRefusal();
                QMetaObject::invokeMethod(this, [done, refusal] { done(refusal, std::string()); }, Qt::QueuedConnection);
                break;
            }
            controller->DownloadToFlash(m_family, request, plain);
            break;
        }
        case EKind::Import:
            controller->LoadFromFile(m_family, m_file, request, done);
            break;
        case EKind::Export:
            controller->SaveToFile(m_family, m_file, request, plain);
            break;
    }
}
