#include "framework/binding/RecordValueBox.h"

#include <cmath>
#include <type_traits>

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace binding {
namespace {

const char* const kFilling = "quilRecordValueFill";

bool IsFilling(const QWidget* box)
{
    return box->property(kFilling).toBool();
}

// Committed values only: with keyboard tracking on, each keystroke of "1.41" on the way to
// "1.41042" would be moved under the person's cursor.
template <typename Box, typename Value, typename Kept>
void Take(Box* box, Kept kept)
{
    if (box == nullptr || !kept)
        return;
    box->setKeyboardTracking(false);
    box->setProperty(kKeepsRecordValues, true);
    QObject::connect(box, QOverload<Value>::of(&Box::valueChanged), box, [box, kept](Value value) {
        if (IsFilling(box))
            return;
        const Value nearest = kept(value);
        if constexpr (std::is_floating_point_v<Value>) {
            if (!std::isfinite(nearest))
                return;
        }
        // The box shows what it can of the kept value (its decimals and limits); that is what
        // the Write reads of it.
        const CRecordValueFill settled(box);
        box->setValue(nearest);
    });
}

}  // namespace

void TakeRecordValues(QDoubleSpinBox* box, KeptDecimal kept)
{
    Take<QDoubleSpinBox, double>(box, std::move(kept));
}

void TakeRecordValues(QSpinBox* box, KeptWhole kept)
{
    Take<QSpinBox, int>(box, std::move(kept));
}

bool IsRecordValueFill(const QWidget* box)
{
    return box != nullptr && IsFilling(box);
}

CRecordValueFill::CRecordValueFill(QWidget* box) : m_box(box), m_wasFilling(box != nullptr && IsFilling(box))
{
    if (m_box)
        m_box->setProperty(kFilling, true);
}

CRecordValueFill::~CRecordValueFill()
{
    if (m_box)
        m_box->setProperty(kFilling, m_wasFilling);
}

}  // namespace binding
