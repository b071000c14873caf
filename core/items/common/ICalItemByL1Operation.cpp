#include "items/common/ICalItemByL1Operation.h"

ICalItemByL1Operation::ICalItemByL1Operation(QObject* parent) : IGeneralOperation(parent) {}

ICalItemByL1Operation::~ICalItemByL1Operation() = default;
