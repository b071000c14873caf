#pragma once
// Answers every message box of the framework while it lives and keeps what each would have shown.
#include "framework/binding/CMessageBoxMan.h"

#include <QList>

class CMessageBoxRecorder {
public:
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    const QList<SMessageBoxRecord>& Boxes() const { return m_boxes; }

private:
    QList<SMessageBoxRecord> m_boxes;
    CMessageBoxMan::InteractionHook m_previous;
};
