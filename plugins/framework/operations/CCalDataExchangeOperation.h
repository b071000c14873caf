#pragma once
// One direction of a calibration-data exchange: Read (flash to page), Write (page to flash),
// Import (file to page) or Export (page to file) of one item family through the page's
// controller. Import and Export first choose their file (CFileDialogMan); a cancelled choice
// starts nothing and calls the page's no-file handler. Busy in between (the page's form off),
// the error box before the failed text, the model of a Read or Import shown. It cannot be
// stopped.
#include "framework/operations/CPageOperation.h"
#include "framework/shell/CRadioBenchCore.h"

class CCalDataExchangeOperation : public CPageOperation {
    Q_OBJECT
public:
    enum class EKind { Read, Write, Import, Export };

    CCalDataExchangeOperation(CRadioBenchPage* page, EKind kind, const CRadioBenchPage::SOperation& texts,
                              CRadioBenchCore::SCalDataFamily family);
    ~CCalDataExchangeOperation() override;

    EKind Kind() const { return m_kind; }
    // "Read", "Write", "Import" or "Export".
    static QString KindName(EKind kind);
    // Called when Import or Export is left without a file.
    void SetNoFileHandler(std::function<void()> handler) { m_noFile = std::move(handler); }

    // The core's refusal of this transfer of the family on the target (CalDataRefusal).
    QString Refusal() const override;

protected:
    bool Prepare() override;
    void Launch(const Done& done) override;

private:
    EKind m_kind;
    CRadioBenchCore::SCalDataFamily m_family;
    QString m_file;
    std::function<void()> m_noFile;
};
