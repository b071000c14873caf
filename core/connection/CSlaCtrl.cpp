#include "connection/CSlaCtrl.h"

CSlaCtrl* CSlaCtrl::GetInstance()
{
    static CSlaCtrl instance;
    return &instance;
}

CSlaCtrl::CSlaCtrl() : QObject(nullptr) {}

CSlaCtrl::~CSlaCtrl() = default;
