#include "View/Tx/CLteTpcPage.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"

namespace {

const QString kSecondPathStart = QStringLiteral("set tx second path start...");
const QString kSecondPathDone = QStringLiteral("set tx second path done");
const QString kSecondPathFailed = QStringLiteral("set tx second path failed.");

// The first PA control column and the PGA 12A/12B label suffix that shows it.
struct SMirror {
    const char* source;
    const char* target;
};
constexpr SMirror kMirrors[] = {
    {"paMode0", "PaMode"}, {"pRf0", "Prf"}, {"dc2dcLevel0", "Dc2dc"},
    {"vBiasDac0", "VBiasdac"}, {"vm00", "Vm0"}, {"vm10", "Vm1"},
};

template <typename T>
T* FindByMember(QWidget* content, const QString& member)
{
    for (T* widget : content->findChildren<T*>())
        if (widget->objectName().startsWith(QLatin1String("calDataIf_data_")) &&
            widget->objectName().endsWith(QStringLiteral("_memberProperty_") + member))
            return widget;
    return nullptr;
}

QString ShownText(QWidget* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    return QString();
}

}  // namespace

CLteTpcController::CLteTpcController() : CRadioBenchCore(CLteBenchCore::GetInstance())
{
}

CLteTpcController::~CLteTpcController()
{
    // The jobs emit this controller's signal.
    WaitForJobs();
}

void CLteTpcController::TxSecondPathStart()
{
    RunJob([this] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunTxSecondPath();
        emit Signal_TxSecondPathDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

CRadioBenchCore::SCalDataFamily CLteTpcPage::TpcFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE TPC");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("TPC")}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetTpcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetTpcCalibrationData(page);
    };
    return family;
}

CLteTpcPage::CLteTpcPage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options)
    : CSelectorCalDataPage(parent, title, QStringLiteral("TPC Profile"), std::make_unique<CLteTpcController>(), content,
                           TpcFamily(), lte_dpd_page::DpdButtons()),
      m_options(options)
{
    if (QPushButton* reset = FindButton(QStringLiteral("m_btnResetPaGain")))
        connect(reset, &QPushButton::clicked, this, &CLteTpcPage::ResetPaGain);
    if (QPushButton* reset = FindButton(QStringLiteral("m_btnResetPd")))
        connect(reset, &QPushButton::clicked, this, &CLteTpcPage::ResetPd);
    if (m_options.secondPath)
        if (QPushButton* second = FindButton(QStringLiteral("m_btnSecondPath")))
            connect(second, &QPushButton::clicked, this, &CLteTpcPage::RunTxSecondPath);
    // Captions whose form text is the model's with trailing blanks keep the blanks, which set the
    // width of their column; the binding would give them the model's bare caption.
    for (QLabel* label : m_content->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (label->objectName().endsWith(QLatin1String("_caption")) && !text.isEmpty() && text.back().isSpace())
            connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, label, [label, text] {
                if (label->text() == text.trimmed())
                    label->setText(text);
            });
    }
    if (m_options.pgaMirrors) {
        for (const SMirror& mirror : kMirrors) {
            QWidget* source = FindByMember<QWidget>(m_content, QLatin1String(mirror.source));
            if (auto* combo = qobject_cast<QComboBox*>(source))
                connect(combo, &QComboBox::currentTextChanged, this, &CLteTpcPage::MirrorFirstColumn);
            if (auto* spin = qobject_cast<QSpinBox*>(source))
                connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &CLteTpcPage::MirrorFirstColumn);
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(source))
                connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &CLteTpcPage::MirrorFirstColumn);
        }
    }
}

CLteTpcPage::~CLteTpcPage() = default;

CLteTpcController* CLteTpcPage::TpcController() const
{
    return static_cast<CLteTpcController*>(m_controller.get());
}

void CLteTpcPage::ResetPaGain()
{
    // Only the PA gain cells (double spin boxes): a UL frequency row in the same table keeps
    // its values.
    lte_dpd_page::ResetPaGain(m_content->findChild<QTableWidget*>(m_options.paGainTable));
}

void CLteTpcPage::ResetPd()
{
    lte_dpd_page::ResetPaGain(m_content->findChild<QTableWidget*>(m_options.pdTable));
}

void CLteTpcPage::RunTxSecondPath()
{
    // One run at a time: the page is busy (its buttons disabled) until the answer.
    if (m_isBusy)
        return;
    SetBusy(true);
    m_secondPathDone = connect(TpcController(), &CLteTpcController::Signal_TxSecondPathDone, this,
                               [this](SEachItemOperationResult result) {
                                   disconnect(m_secondPathDone);
                                   SetBusy(false);
                                   if (result.m_resultCode != 0) {
                                       emit Signal_UpdateStatus(kSecondPathFailed, 0);
                                       m_msgBox.ShowMsgBox(
                                           EMessageBoxType_Warning, QStringLiteral("TPC Profile"),
                                           QStringLiteral("Please check the software stability or connection status"),
                                           QStringLiteral("Set TX second path failed."), QString(), -1);
                                       return;
                                   }
                                   emit Signal_UpdateStatus(kSecondPathDone, 0);
                               });
    TpcController()->TxSecondPathStart();
    emit Signal_UpdateStatus(kSecondPathStart, 0);
}

void CLteTpcPage::MirrorFirstColumn()
{
    for (const SMirror& mirror : kMirrors) {
        const QString text = ShownText(FindByMember<QWidget>(m_content, QLatin1String(mirror.source)));
        for (const char* pga : {"pga12a", "pga12b"})
            if (auto* label = FindByMember<QLabel>(m_content, QLatin1String(pga) + QLatin1String(mirror.target)))
                if (!text.isEmpty())
                    label->setText(text);
    }
}
