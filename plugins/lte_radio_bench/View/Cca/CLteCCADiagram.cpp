#include "View/Cca/CLteCCADiagram.h"

#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "Controller/CLteCcaCalculator.h"
#include "framework/binding/CMessageBoxMan.h"
#include "ui_LteCCADiagram.h"

namespace {

constexpr int kDefaultChoice = 5;  // "100 RB"
const char* const kResultLabels[] = {"m_lblCCABw", "m_lblCentFreq", "m_lblFreqGap",
                                     "m_lblF1",    "m_lblFreqLow",  "m_lblFreqHigh"};

}  // namespace

// The picture under the diagram is a resource of the static library: a page opened without the
// plug-in's window (a test, another window) takes it in itself.
static void InitLteCcaDiagramPicture()
{
    Q_INIT_RESOURCE(LteRadioBench);
}

CLteCCADiagram::CLteCCADiagram(QWidget* parent) : CAutoBindingDataModelDockWidget(parent)
{
    InitLteCcaDiagramPicture();
    auto* content = new QWidget(this);
    Ui::LteCCADiagramForm form;
    form.setupUi(content);
    setWidget(content);
    setWindowTitle(QStringLiteral("RF Diagram "));
    // Named as the window's other pages are, after its class: a script raises it by that name.
    setObjectName(QStringLiteral("CLteCCADiagram"));
    m_lower = form.m_cbUlBw;
    m_upper = form.m_cbUlBwV2;
    m_f0 = form.m_sbF0;
    for (QComboBox* box : {m_lower, m_upper}) {
        box->clear();
        for (int i = 0; i < CLteCcaCalculator::kChoices; ++i)
            box->addItem(CLteCcaCalculator::ChoiceText(i));
        box->setCurrentIndex(kDefaultChoice);
    }
    // Connected only now: nothing is computed until the user changes a value.
    connect(m_lower, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLteCCADiagram::UpdateCCADiagram);
    connect(m_upper, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLteCCADiagram::UpdateCCADiagram);
    connect(m_f0, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            UpdateCCADiagram();
    });
}

CLteCCADiagram::~CLteCCADiagram() = default;

void CLteCCADiagram::RequestDataModel()
{
    Slot_GetDataModelDone(std::string());
}

void CLteCCADiagram::UpdateCCADiagram()
{
    const int i0 = m_lower->currentIndex();
    const int i1 = m_upper->currentIndex();
    const CLteCcaCalculator::SPlan plan = CLteCcaCalculator::Plan(i0, i1, m_f0->value());
    // The box comes before any label changes.
    if (!plan.valid)
        CMessageBoxMan().ShowMsgBox(EMessageBoxType_Error, QStringLiteral("CCA Rf Diagram"),
                                    CLteCcaCalculator::ErrorText(i0, i1), QString(), QString(), -1);
    const auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
    label("m_lblUlBw")->setText(QStringLiteral("= %1 (Unit: 100khz)").arg(CLteCcaCalculator::ChannelBandwidth(i0)));
    label("m_lblUlBwV2")->setText(QStringLiteral("= %1 (Unit: 100khz)").arg(CLteCcaCalculator::ChannelBandwidth(i1)));
    if (!plan.valid) {
        for (const char* name : kResultLabels)
            label(name)->setText(QStringLiteral("Error"));
        return;
    }
    const float values[] = {plan.ccaBandwidth, plan.central, plan.gap, plan.f1, plan.lowEdge, plan.highEdge};
    for (int i = 0; i < 6; ++i)
        label(kResultLabels[i])->setText(CLteCcaCalculator::Text(values[i]));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteCCADiagram)
