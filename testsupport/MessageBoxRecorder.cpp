#include "testsupport/MessageBoxRecorder.h"

CMessageBoxRecorder::CMessageBoxRecorder()
{
    m_previous = CMessageBoxMan::SetInteractionHook([this](const SMessageBoxRecord& record) {
        m_boxes.append(record);
        return int(QMessageBox::Close);
    });
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    CMessageBoxMan::SetInteractionHook(m_previous);
}
