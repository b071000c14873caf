#include "framework/pages/AfcSlopeBox.h"

#include <QDoubleSpinBox>

#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/binding/RecordValueBox.h"

namespace afc_page {

QDoubleSpinBox* SlopeBox(const QObject* root)
{
    return root->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
}

double MultiRatKeptSlope(const QDoubleSpinBox* box, double slope)
{
    return CGeneralCoreAfcRelay::KeptSlope(slope, box->minimum(), box->maximum());
}

void TakeMultiRatSlopes(QDoubleSpinBox* box)
{
    binding::TakeRecordValues(box, [box](double slope) { return MultiRatKeptSlope(box, slope); });
}

void ShowComputedSlope(QDoubleSpinBox* box, double slope)
{
    // Set as an entry is: the box's record rule moves it to the slope of the word the Write makes.
    box->setValue(slope);
}

CStartStopOperation::SDeclaration AfcControlTest()
{
    CStartStopOperation::SDeclaration test = CStartStopOperation::Texts(
        QStringLiteral("AFC start..."), QStringLiteral("AFC start failed."), QStringLiteral("AFC stop."),
        QStringLiteral("AFC stop failed."));
    test.locks = true;
    return test;
}

}  // namespace afc_page
