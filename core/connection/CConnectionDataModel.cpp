#include "connection/CConnectionDataModel.h"

CConnectionDataModel* CConnectionDataModel::GetInstance()
{
    static CConnectionDataModel instance;
    return &instance;
}

CConnectionDataModel::CConnectionDataModel() : QObject(nullptr) {}

CConnectionDataModel::~CConnectionDataModel() = default;
