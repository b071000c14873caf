#pragma once
// A box whose record keeps fewer values than the box can show (an inverse slope word behind a
// slope of five decimals, a sine/cosine word behind whole degrees) takes what a person enters as
// the value the record will keep: once the entry is committed (typed and left, a step, a value
// set) the box shows the nearest value the record holds, which is what the Write sends and a new
// Read shows. What the page's Read puts into the box is not moved: the value the handset holds
// stands as it was shown, so a box nobody edits writes back the held word. Such a box carries the
// property kKeepsRecordValues (true), by which a tool that drives the pages tells it.
#include <functional>

class QDoubleSpinBox;
class QSpinBox;
class QWidget;

namespace binding {

constexpr char kKeepsRecordValues[] = "keepsRecordValues";

// The nearest value the box's record keeps of an entered one.
using KeptDecimal = std::function<double(double)>;
using KeptWhole = std::function<int(int)>;

void TakeRecordValues(QDoubleSpinBox* box, KeptDecimal kept);
void TakeRecordValues(QSpinBox* box, KeptWhole kept);

// Whether the page is filling the box itself: its change is no person's.
bool IsRecordValueFill(const QWidget* box);

// The page's own filling of a box (a Read, an Import): while one lives, the box's committed
// values are the handset's and are not moved.
class CRecordValueFill {
public:
    explicit CRecordValueFill(QWidget* box);
    ~CRecordValueFill();
    CRecordValueFill(const CRecordValueFill&) = delete;
    CRecordValueFill& operator=(const CRecordValueFill&) = delete;

private:
    QWidget* m_box;
    bool m_wasFilling;
};

}  // namespace binding
