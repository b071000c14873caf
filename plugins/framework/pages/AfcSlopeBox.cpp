#include "framework/pages/AfcSlopeBox.h"

#include <cmath>

#include <QDoubleSpinBox>

#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/binding/RecordValueBox.h"

namespace afc_page {

QDoubleSpinBox* SlopeBox(const QObject* root)
{
    return root->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
}

std::pair<double, double> SlopeBoxLimits(const QDoubleSpinBox* box)
{
    // Just under half a unit of the last digit: a slope that shows as the end, and no other.
    const double half = 0.5 * std::pow(10.0, -box->decimals()) * (1 - 1e-9);
    return {box->minimum() - half, box->maximum() + half};
}

double MultiRatKeptSlope(const QDoubleSpinBox* box, double slope)
{
    const auto [minimum, maximum] = SlopeBoxLimits(box);
    return CGeneralCoreAfcRelay::KeptSlope(slope, minimum, maximum);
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
